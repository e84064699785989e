#include "app/form_fields.h"

#include <array>
#include <string_view>

#include "app/KestrinIllusion6.h"

namespace kestrin {

namespace {

// The window's edit boxes by their names, which the field table's control column uses.
struct NamedEdit {
    std::string_view name;
    QLineEdit* TForm1::*edit;
};

constexpr auto kEditsByName = std::to_array<NamedEdit>({
    {"Edit1", &TForm1::Edit1},
    {"Edit2", &TForm1::Edit2},
    {"Edit5", &TForm1::Edit5},
    {"Edit6", &TForm1::Edit6},
    {"Edit7", &TForm1::Edit7},
    {"Edit8", &TForm1::Edit8},
    {"Edit9", &TForm1::Edit9},
    {"Edit10", &TForm1::Edit10},
    {"Edit11", &TForm1::Edit11},
    {"Edit12", &TForm1::Edit12},
});

constexpr QLineEdit* TForm1::*EditNamed(std::string_view name) {
    for (const NamedEdit& named : kEditsByName) {
        if (named.name == name) {
            return named.edit;
        }
    }
    throw "the field table names an edit box the window does not have";
}

// The edit box of each text field, in the order of TextField.
constexpr auto kFieldEdits = [] {
    std::array<QLineEdit * TForm1::*, kTextFieldCount> edits{};
    for (std::size_t i = 0; i < kTextFieldCount; ++i) {
        edits[i] = EditNamed(kFieldSpecs[i].control);
    }
    return edits;
}();

}  // namespace

QLineEdit* FieldEdit(const TForm1& form, TextField field) {
    return form.*kFieldEdits[static_cast<std::size_t>(field)];
}

std::string FormFields::FieldText(TextField field) const {
    return FieldEdit(form_, field)->text().toStdString();
}

std::int32_t FormFields::ComparisonLength() const {
    return form_.SpinEdit1->Value();
}

std::int32_t FormFields::ComparisonHeight() const {
    return form_.SpinEdit2->Value();
}

TFigureKind FormFields::FigureKind() const {
    return static_cast<TFigureKind>(form_.RadioGroup1->ItemIndex());
}

}  // namespace kestrin

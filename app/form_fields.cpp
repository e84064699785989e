#include "app/form_fields.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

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
    return nullptr;
}

// A field's name and its control's as a template argument, only so that the compiler, stopping
// at a field whose edit box the window lacks, names them: "[with long unsigned int field = 10;
// FieldAndControl named = FieldAndControl{"VerticalShift", "Edit13"}]".
struct FieldAndControl {
    char field[48]{};
    char control[16]{};

    constexpr explicit FieldAndControl(const FieldSpec& spec) {
        Copy(spec.name, field);
        Copy(spec.control, control);
    }

    template <std::size_t size>
    static constexpr void Copy(std::string_view text, char (&into)[size]) {
        for (std::size_t i = 0; i < text.size() && i + 1 < size; ++i) {
            into[i] = text[i];
        }
    }
};

template <std::size_t field, FieldAndControl named>
constexpr QLineEdit* TForm1::*EditOfField() {
    constexpr QLineEdit* TForm1::*edit = EditNamed(kFieldSpecs[field].control);
    static_assert(edit != nullptr, "the window has no edit box for this field (named above)");
    return edit;
}

// The edit box of each text field, in the order of TextField.
template <std::size_t... field>
constexpr auto FieldEdits(std::index_sequence<field...>) {
    return std::array<QLineEdit * TForm1::*, sizeof...(field)>{
        EditOfField<field, FieldAndControl(kFieldSpecs[field])>()...};
}

constexpr auto kFieldEdits = FieldEdits(std::make_index_sequence<kTextFieldCount>());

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

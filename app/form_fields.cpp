#include "form_fields.h"

#include <array>

#include "KestrinIllusion6.h"

namespace kestrin {

namespace {

// The edit box of each text field, in the order of TextField.
constexpr auto kFieldEdits = std::to_array<QLineEdit * TForm1::*>(
    {&TForm1::Edit1, &TForm1::Edit2, &TForm1::Edit5, &TForm1::Edit6, &TForm1::Edit9, &TForm1::Edit7,
     &TForm1::Edit8, &TForm1::Edit10, &TForm1::Edit11, &TForm1::Edit12});
static_assert(kFieldEdits.size() == kTextFieldCount, "one edit box for each text field");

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

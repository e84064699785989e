#pragma once

// The window's controls seen as a field source: a drawing reads the edit boxes, spin boxes and
// the radio group through this, by the field table's control names.

#include "stimulus/stimulus_params.h"

class QLineEdit;
class TForm1;

namespace kestrin {

// The edit box that holds a text field.
QLineEdit* FieldEdit(const TForm1& form, TextField field);

// The drawings' inputs read from the window's controls at the moment a drawing asks.
class FormFields : public StimulusFieldSource {
  public:
    explicit FormFields(const TForm1& form) : form_(form) {}

    std::string FieldText(TextField field) const override;
    std::int32_t ComparisonLength() const override;
    std::int32_t ComparisonHeight() const override;
    TFigureKind FigureKind() const override;

  private:
    const TForm1& form_;
};

}  // namespace kestrin

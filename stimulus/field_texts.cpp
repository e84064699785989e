#include "stimulus/field_texts.h"

#include <utility>

namespace kestrin {

FieldTexts::FieldTexts() {
    const TStimulusParams defaults;
    for (std::size_t i = 0; i < kFieldSpecs.size(); ++i) {
        if (kFieldSpecs[i].reading == FieldControl::SpinBox) {
            spinValues_[i] = kFieldSpecs[i].member.read(defaults);
        }
    }
    figureKind_ = defaults.FigureKind;
    for (std::size_t i = 0; i < kTextFieldCount; ++i) {
        texts_[i] = DefaultFieldText(static_cast<TextField>(i));
    }
}

void FieldTexts::SetText(TextField field, std::string text) {
    texts_[static_cast<std::size_t>(field)] = std::move(text);
}

void FieldTexts::SetSpinValue(Field field, std::int32_t value) {
    spinValues_[static_cast<std::size_t>(field)] = value;
}

std::string FieldTexts::FieldText(TextField field) const {
    return texts_[static_cast<std::size_t>(field)];
}

}  // namespace kestrin

#pragma once

// The fields as plain values, for the programs that have no window: the renderer, the session,
// the benchmarks and the tests.

#include <array>
#include <cstdint>
#include <string>

#include "stimulus/stimulus_params.h"

namespace kestrin {

// Field inputs held as plain values, every one at the window's default until set: the source
// for scripts and tests.
class FieldTexts : public StimulusFieldSource {
  public:
    FieldTexts();

    void SetText(TextField field, std::string text);
    // The value of a spin-box row of the field table.
    void SetSpinValue(Field field, std::int32_t value);
    void SetComparisonLength(std::int32_t value) { SetSpinValue(Field::ComparisonLength, value); }
    void SetComparisonHeight(std::int32_t value) { SetSpinValue(Field::ComparisonHeight, value); }
    void SetFigureKind(TFigureKind kind) { figureKind_ = kind; }

    std::string FieldText(TextField field) const override;
    std::int32_t ComparisonLength() const override { return SpinValue(Field::ComparisonLength); }
    std::int32_t ComparisonHeight() const override { return SpinValue(Field::ComparisonHeight); }
    TFigureKind FigureKind() const override { return figureKind_; }

  private:
    std::int32_t SpinValue(Field field) const {
        return spinValues_[static_cast<std::size_t>(field)];
    }

    std::array<std::string, kTextFieldCount> texts_;
    // By row; only the spin-box rows are used.
    std::array<std::int32_t, kFieldSpecs.size()> spinValues_{};
    TFigureKind figureKind_;
};

}  // namespace kestrin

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
    void SetComparisonLength(std::int32_t value) { comparisonLength_ = value; }
    void SetComparisonHeight(std::int32_t value) { comparisonHeight_ = value; }
    void SetFigureKind(TFigureKind kind) { figureKind_ = kind; }

    std::string FieldText(TextField field) const override;
    std::int32_t ComparisonLength() const override { return comparisonLength_; }
    std::int32_t ComparisonHeight() const override { return comparisonHeight_; }
    TFigureKind FigureKind() const override { return figureKind_; }

  private:
    std::array<std::string, kTextFieldCount> texts_;
    std::int32_t comparisonLength_;
    std::int32_t comparisonHeight_;
    TFigureKind figureKind_;
};

}  // namespace kestrin

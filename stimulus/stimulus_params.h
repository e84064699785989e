#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrin {

enum TFigureKind { fkInward = 0, fkOutward = 1, fkStacked = 2, fkBrentano = 3 };

// Every figure kind, in the order of their numbers: what a check of a kind's number, a loop over
// the kinds or a table per kind goes by.
inline constexpr auto kFigureKinds = std::to_array({fkInward, fkOutward, fkStacked, fkBrentano});

static_assert(
    [] {
        for (std::size_t i = 0; i < kFigureKinds.size(); ++i) {
            if (static_cast<std::size_t>(kFigureKinds[i]) != i) {
                return false;
            }
        }
        return true;
    }(),
    "kFigureKinds lists the kinds by their numbers, 0, 1, 2 and on");

// The text fields a drawing converts, named after the parameter each one feeds, in the order
// the test drawing reads them.
enum class TextField {
    ShaftLength,
    ShaftWidth,
    FrameGrey,
    InnerGrey,
    FinGrey,
    FrameThickness,
    FinThickness,
    FinLength,
    FinAngle,
    PairGap,
};

inline constexpr std::size_t kTextFieldCount = static_cast<std::size_t>(TextField::PairGap) + 1;

// Where a drawing reads its inputs at the moment it starts: the window's controls, or texts given
// by a test or a script. Reading has no side effects.
class StimulusFieldSource {
  public:
    virtual ~StimulusFieldSource() = default;
    virtual std::string FieldText(TextField field) const = 0;
    // The spin boxes' values, which never fail to read.
    virtual std::int32_t ComparisonLength() const = 0;
    virtual std::int32_t ComparisonHeight() const = 0;
    virtual TFigureKind FigureKind() const = 0;
};

// One drawing's converted values, in pixels, degrees and grey levels.
struct TStimulusParams {
    std::int32_t ShaftLength = 150;
    std::int32_t ShaftWidth = 1;
    std::int32_t FrameGrey = 0;
    std::int32_t InnerGrey = 255;
    std::int32_t FinGrey = 0;
    std::int32_t FrameThickness = 1;
    std::int32_t FinThickness = 1;
    std::int32_t FinLength = 50;
    std::int32_t FinAngle = 30;
    std::int32_t PairGap = 150;
    TFigureKind FigureKind = fkInward;
    std::int32_t ComparisonLength = 150;
    std::int32_t ComparisonHeight = 1;
};

// The text each field holds when the window opens.
std::string DefaultFieldText(TextField field);

// The test drawing's reading order; the first text that does not convert throws EConvertError
// and nothing after it is read. The comparison sizes keep their defaults.
TStimulusParams ReadTestParams(const StimulusFieldSource& source);

// The comparison drawing's reading order: both spin boxes, then the seven text fields from
// FrameGrey to FinAngle; it draws with five values. The shaft's sizes and the gap keep their
// defaults.
TStimulusParams ReadComparisonParams(const StimulusFieldSource& source);

}  // namespace kestrin

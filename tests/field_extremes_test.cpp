// Every value a field can hold must draw, whatever it does to the arithmetic: wrapping sizes,
// reversed corners, pens wider than the panel, coordinates far outside it.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "field_texts.h"
#include "stimulus_drawings.h"

namespace kestrin {
namespace {

constexpr std::array<std::int32_t, 5> kExtremes{-2147483647 - 1, -1, 0, 1, 2147483647};

void DrawBoth(const FieldTexts& fields) {
    StimulusPanel test;
    StimulusPanel comparison;
    DrawTestStimulus(test, fields);
    DrawComparisonStimulus(comparison, fields);
    ASSERT_TRUE(test.Is24Bit() && comparison.Is24Bit());
}

TEST(FieldExtremes, EachFieldAloneAtEachExtreme) {
    for (const TFigureKind kind : kFigureKinds) {
        for (std::size_t f = 0; f < kTextFieldCount; ++f) {
            for (const std::int32_t value : kExtremes) {
                FieldTexts fields;
                fields.SetFigureKind(kind);
                fields.SetText(static_cast<TextField>(f), std::to_string(value));
                SCOPED_TRACE(testing::Message()
                             << "kind " << kind << " field " << f << " = " << value);
                DrawBoth(fields);
            }
        }
        for (const std::int32_t value : kExtremes) {
            FieldTexts fields;
            fields.SetFigureKind(kind);
            fields.SetComparisonLength(value);
            DrawBoth(fields);
            fields.SetComparisonHeight(value);
            DrawBoth(fields);
        }
    }
}

TEST(FieldExtremes, RandomCombinationsOfExtremes) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> pick(0, kExtremes.size() - 1);
    std::uniform_int_distribution<std::size_t> kind(0, kFigureKinds.size() - 1);
    for (int i = 0; i < 300; ++i) {
        FieldTexts fields;
        fields.SetFigureKind(kFigureKinds[kind(random)]);
        for (std::size_t f = 0; f < kTextFieldCount; ++f) {
            fields.SetText(static_cast<TextField>(f), std::to_string(kExtremes[pick(random)]));
        }
        fields.SetComparisonLength(kExtremes[pick(random)]);
        fields.SetComparisonHeight(kExtremes[pick(random)]);
        SCOPED_TRACE(i);
        DrawBoth(fields);
    }
}

}  // namespace
}  // namespace kestrin

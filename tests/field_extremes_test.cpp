// Every value a field can hold must draw, whatever it does to the arithmetic: wrapping sizes,
// reversed corners, pens wider than the panel, coordinates far outside it. What is drawn holds
// two invariants a wrong drawing breaks: every pixel is white or one of the greys the fields give
// the panel, and drawing the same fields again gives the same pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "raster/colour.h"
#include "stimulus/field_texts.h"
#include "stimulus/stimulus_drawings.h"
#include "tests/pixel_set.h"

namespace kestrin {
namespace {

using testing::SamePixels;

constexpr std::array<std::int32_t, 5> kExtremes{-2147483647 - 1, -1, 0, 1, 2147483647};

// The first pixel that is neither white nor one of the colours, as "x,y"; empty when none is.
std::string StrayPixel(const Raster& raster, std::initializer_list<std::int32_t> greys) {
    std::vector<Rgb> allowed{ResolveColour(clWhite)};
    for (const std::int32_t grey : greys) {
        allowed.push_back(ResolveColour(GreyColour(grey)));
    }
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            if (std::find(allowed.begin(), allowed.end(), raster.At(x, y)) == allowed.end()) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

void DrawBoth(const FieldTexts& fields) {
    StimulusPanel test;
    StimulusPanel comparison;
    DrawTestStimulus(test, fields);
    DrawComparisonStimulus(comparison, fields);
    const TStimulusParams p = ReadTestParams(fields);
    EXPECT_EQ(StrayPixel(test.Pixels(), {p.FrameGrey, p.InnerGrey, p.FinGrey}), "");
    EXPECT_EQ(StrayPixel(comparison.Pixels(), {p.FrameGrey, p.InnerGrey}), "");
    StimulusPanel again;
    DrawTestStimulus(again, fields);
    EXPECT_TRUE(SamePixels(again.Pixels(), test.Pixels()));
}

TEST(FieldExtremes, EachFieldAloneAtEachExtreme) {
    for (const TFigureKind kind : kFigureKinds) {
        for (std::size_t f = 0; f < kTextFieldCount; ++f) {
            for (const std::int32_t value : kExtremes) {
                FieldTexts fields;
                fields.SetFigureKind(kind);
                fields.SetText(static_cast<TextField>(f), std::to_string(value));
                SCOPED_TRACE(::testing::Message()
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

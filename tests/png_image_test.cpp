/*
 * Encodes rasters as PNG and reads them back with libpng to check the result. It checks the size,
 * every pixel, the header's bit depth and colour type, a size bound, and that encoding the same
 * drawing twice gives the same bytes.
 */
#include "export/png_image.h"

#include <gtest/gtest.h>

#include "render/render_job.h"
#include "stimulus/field_texts.h"
#include "tests/png_decode.h"

namespace kestrin {
namespace {

using testing::DecodePng;

// Every pixel of the raster, read back from the PNG.
void ExpectSamePixels(const Raster& raster, const std::vector<std::uint8_t>& png) {
    const testing::DecodedPng decoded = DecodePng(png);
    ASSERT_TRUE(decoded.ok);
    ASSERT_EQ(decoded.width, raster.Width());
    ASSERT_EQ(decoded.height, raster.Height());
    // Counting the pixels that differ gives one failure for the whole image instead of one per
    // pixel.
    std::size_t differing = 0;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            // The decoded rows run top-down at 3 bytes per pixel; for example, (x 4, y 2) in a
            // 5-wide image starts at (2 * 5 + 4) * 3 = 42.
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.Width()) +
                 static_cast<std::size_t>(x)) *
                3;
            const Rgb pixel = raster.At(x, y);
            // Each bool converts to 0 or 1, so a pixel adds 1 if any of its channels differs.
            differing += decoded.rgb[at] != pixel.r || decoded.rgb[at + 1] != pixel.g ||
                         decoded.rgb[at + 2] != pixel.b;
        }
    }
    EXPECT_EQ(differing, 0u);
}

TEST(PngImage, EightBitRgbWithTheRastersPixels) {
    struct Case {
        TFigureKind kind;
        const char* innerGrey;
        const char* shaftWidth;
    };
    for (const Case& c :
         {Case{fkInward, "255", "1"}, Case{fkStacked, "128", "30"}, Case{fkBrentano, "7", "399"}}) {
        FieldTexts fields;
        fields.SetFigureKind(c.kind);
        fields.SetText(TextField::InnerGrey, c.innerGrey);
        fields.SetText(TextField::ShaftWidth, c.shaftWidth);
        fields.SetText(TextField::FinGrey, "200");
        StimulusRenderer renderer;
        const Raster& raster = renderer.Draw(fields, false);
        const std::vector<std::uint8_t> png = EncodePng(raster);
        // In the PNG format, the 8-byte signature is followed by the IHDR length and type (8
        // bytes) and its width and height (8 bytes). That puts the bit depth at byte 24 and the
        // colour type at byte 25, so a size above 26 makes both reads valid.
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[24], 8) << "bit depth";
        EXPECT_EQ(png[25], 2) << "colour type RGB";
        ExpectSamePixels(raster, png);
    }
}

TEST(PngImage, SmallAndTheSameEveryTime) {
    StimulusRenderer renderer;
    const std::vector<std::uint8_t> png = EncodePng(renderer.Draw(FieldTexts{}, false));
    EXPECT_LE(png.size(), 2000u);
    // A second draw and encode must give the same bytes, so the encoder output depends only on the
    // pixels.
    EXPECT_EQ(EncodePng(renderer.Draw(FieldTexts{}, false)), png);
}

TEST(PngImage, AColourfulRasterSurvivesToo) {
    Raster raster(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Each channel stays within uint8: x * 50 is at most 200 and y * 100 is at most 200.
            raster.SetPixel(
                x, y,
                Rgb{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7});
        }
    }
    const testing::DecodedPng decoded = DecodePng(EncodePng(raster));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.width, 5);
    // The last pixel (4, 2) was set to 4 * 50, 2 * 100 and 7.
    EXPECT_EQ(decoded.rgb[(2 * 5 + 4) * 3], 200);
    EXPECT_EQ(decoded.rgb[(2 * 5 + 4) * 3 + 1], 200);
    EXPECT_EQ(decoded.rgb[(2 * 5 + 4) * 3 + 2], 7);
}

}  // namespace
}  // namespace kestrin

/*
 * Checks that EncodeBmp writes a 24-bit bottom-up BMP of a raster. It pins the file size and
 * 54-byte header for the drawn default stimulus, and the blue-green-red order of each pixel's
 * bytes with the raster's last row stored first. It also checks that the header sizes and the zero
 * row padding follow the raster's width and height.
 */
#include "export/bmp_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "stimulus/field_texts.h"
#include "stimulus/stimulus_drawings.h"

namespace kestrin {
namespace {

TEST(BmpImage, DefaultTestStimulusHasTheKnownHeaderAndSize) {
    StimulusPanel panel;
    DrawTestStimulus(panel, FieldTexts{});
    const std::vector<std::uint8_t> file = EncodeBmp(panel.Pixels());
    // 400 rows of 400 pixels at 3 bytes make rows of 1200 bytes with no padding, so the file is 54
    // + 400 * 1200 = 480054 bytes.
    ASSERT_EQ(file.size(), 480054u);
    const std::vector<std::uint8_t> header{
        0x42, 0x4D, 0x36, 0x53, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
        0x28, 0x00, 0x00, 0x00, 0x90, 0x01, 0x00, 0x00, 0x90, 0x01, 0x00, 0x00, 0x01, 0x00,
        0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x53, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 54), header);
    // The shaft's row 199 is stored as row 200 from the bottom; the fin tip row 175 as 224.
    const auto offset = [](int x, int y) { return 54 + (399 - y) * 1200 + 3 * x; };
    // Each checked byte is the first of a pixel, its blue: x 124 on row 199 lands at 54 + 200 *
    // 1200 + 372 = 240426, and x 123 and x 274 on the same row are white.
    EXPECT_EQ(file[static_cast<std::size_t>(offset(124, 199))], 0);
    EXPECT_EQ(file[static_cast<std::size_t>(offset(123, 199))], 0xFF);
    EXPECT_EQ(file[static_cast<std::size_t>(offset(274, 199))], 0xFF);
}

TEST(BmpImage, RowsRunBottomUpInBlueGreenRedOrder) {
    Raster raster(400, 400);
    raster.SetPixel(0, 399, {1, 2, 3});  // bottom-left: the first pixel stored
    raster.SetPixel(399, 0, {4, 5, 6});  // top-right: the last
    raster.SetPixel(0, 0, {7, 8, 9});    // top-left
    const std::vector<std::uint8_t> file = EncodeBmp(raster);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 54, file.begin() + 57),
              (std::vector<std::uint8_t>{3, 2, 1}));
    EXPECT_EQ(std::vector<std::uint8_t>(file.end() - 3, file.end()),
              (std::vector<std::uint8_t>{6, 5, 4}));
    // Top-left is raster row 0, stored last of all rows, so its first byte is at 54 + 399 * 1200 =
    // 478854.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 478854, file.begin() + 478857),
              (std::vector<std::uint8_t>{9, 8, 7}));
}

TEST(BmpImage, SizesFollowTheRasterWithRowsPaddedToFourBytes) {
    const Raster raster(5, 3);  // rows of 15 bytes padded to 16
    const std::vector<std::uint8_t> file = EncodeBmp(raster);
    const auto u32 = [&file](std::size_t at) {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24;
    };
    EXPECT_EQ(file.size(), 54u + 48u);
    // The file-size field counts the header too, 54 + 3 rows * 16 bytes = 102, while the field
    // read at 34 holds only the 48 padded pixel bytes.
    EXPECT_EQ(u32(2), 102);
    EXPECT_EQ(u32(18), 5);
    EXPECT_EQ(u32(22), 3);
    EXPECT_EQ(u32(34), 48);
    // Byte 15 of the first stored row is its single padding byte; byte 14 is the red of pixel 4,
    // which shows that an unset pixel is written as white.
    EXPECT_EQ(file[54 + 15], 0);  // padding
    EXPECT_EQ(file[54 + 14], 0xFF);
}

}  // namespace
}  // namespace kestrin

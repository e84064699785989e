#include "pixel_bindings.h"

#include <emscripten/bind.h>
#include <wasm_simd128.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "engine_errors.h"
#include "export/bmp_image.h"
#include "field_bindings.h"
#include "raster/stimulus_panel.h"
#include "render/render_job.h"

namespace kestrin::web {
namespace {

using emscripten::val;

// The bytes the last view shows: a file, or the RGBA hand-over of a drawing.
std::vector<std::uint8_t> file;
std::span<const std::uint8_t> handedOver;

StimulusPanel& Panel() {
    static StimulusPanel panel;
    return panel;
}

// What drawRgba hands over: the colour of every row it does not hold, the runs of rows it holds
// (the rows the drawing changed, and short gaps between them), each as its first row and count,
// and, kRgbaRowsAt bytes in, the panel as RGBA (alpha 255), of which the JavaScript side copies
// the runs' rows and fills the other rows with the colour.
struct RgbaHeader {
    std::array<std::uint8_t, 4> otherRows;  // RGBA
    std::uint32_t runCount;
};
struct RowRun {
    std::uint32_t firstRow;
    std::uint32_t rowCount;
};
static_assert(sizeof(RgbaHeader) == 8 && sizeof(RowRun) == 8, "as kestrin6_api.js reads them");
constexpr std::size_t kPanelPixels =
    static_cast<std::size_t>(StimulusPanel::kSize) * StimulusPanel::kSize;
// Room for the most runs a panel can have: one every other row.
constexpr std::size_t kRgbaRowsAt =
    sizeof(RgbaHeader) + (StimulusPanel::kSize / 2 + 1) * sizeof(RowRun);
static_assert(kRgbaRowsAt == 1616, "kestrin6_api.js reads the rows at this offset");
// Unchanged rows between two runs shorter than this are handed over inside one run: copying them
// costs less than the JavaScript side's two more calls for another run.
constexpr int kShortestGap = 16;

// The runs of changed rows in the band, gaps shorter than kShortestGap closed.
std::vector<RowRun> ChangedRowRuns(const Raster& raster) {
    std::vector<RowRun> runs;
    const Raster::Span band = raster.ChangedRows();
    int lastChanged = -kShortestGap - 1;
    for (int y = band.first; y <= band.last; ++y) {
        const Raster::Span columns = raster.ChangedColumns(y);
        if (columns.last < columns.first) {
            continue;
        }
        if (y - lastChanged - 1 < kShortestGap && !runs.empty()) {
            runs.back().rowCount = static_cast<std::uint32_t>(y) - runs.back().firstRow + 1;
        } else {
            runs.push_back({static_cast<std::uint32_t>(y), 1});
        }
        lastChanged = y;
    }
    return runs;
}

// Pixels of a raster row as RGBA. Sixteen pixels at a time: three loads of their 48 bytes, each
// group of four pixels spread from twelve bytes to sixteen by one shuffle of the one or two loads
// that hold it, the alpha bytes set by an or. Then four at a time, where a load of sixteen bytes
// may not reach past the pixels, and the last ones one by one.
void ToRgba(const Rgb* pixels, std::size_t count, std::uint8_t* out) {
    static_assert(sizeof(Rgb) == 3, "a raster pixel is its three bytes");
    const auto* in = reinterpret_cast<const std::uint8_t*>(pixels);
    const v128_t opaque = wasm_i32x4_splat(static_cast<std::int32_t>(0xFF000000u));
    std::size_t pixel = 0;
    for (; pixel + 16 <= count; pixel += 16, in += 48, out += 64) {
        const v128_t a = wasm_v128_load(in);
        const v128_t b = wasm_v128_load(in + 16);
        const v128_t c = wasm_v128_load(in + 32);
        const v128_t p0 =
            wasm_i8x16_shuffle(a, a, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0);
        const v128_t p1 =
            wasm_i8x16_shuffle(a, b, 12, 13, 14, 0, 15, 16, 17, 0, 18, 19, 20, 0, 21, 22, 23, 0);
        const v128_t p2 =
            wasm_i8x16_shuffle(b, c, 8, 9, 10, 0, 11, 12, 13, 0, 14, 15, 16, 0, 17, 18, 19, 0);
        const v128_t p3 =
            wasm_i8x16_shuffle(c, c, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0);
        wasm_v128_store(out, wasm_v128_or(p0, opaque));
        wasm_v128_store(out + 16, wasm_v128_or(p1, opaque));
        wasm_v128_store(out + 32, wasm_v128_or(p2, opaque));
        wasm_v128_store(out + 48, wasm_v128_or(p3, opaque));
    }
    for (; pixel + 6 <= count; pixel += 4, in += 12, out += 16) {
        const v128_t rgb = wasm_v128_load(in);
        const v128_t rgbx =
            wasm_i8x16_shuffle(rgb, rgb, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0);
        wasm_v128_store(out, wasm_v128_or(rgbx, opaque));
    }
    for (; pixel < count; ++pixel, in += 3, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
    }
}

// The panel's last drawing as RGBA, kept from one drawing to the next: it is all one colour but
// for the pixels of the last drawing, which are listed, so that each drawing rewrites only the
// pixels the last one and it drew.
class RgbaPanel {
  public:
    RgbaPanel() : bytes_(kRgbaRowsAt + kPanelPixels * 4) { FillAll(kWhite); }

    // The pixels raster changed since its last fill, every other pixel its fill colour.
    void Take(const Raster& raster) {
        if (raster.FillColour() == colour_) {
            for (const Drawn& drawn : drawn_) {
                Fill(Pixel(drawn.x, drawn.y), drawn.count, colour_);
            }
        } else {
            FillAll(raster.FillColour());
        }
        drawn_.clear();
        const Raster::Span rows = raster.ChangedRows();
        for (int y = rows.first; y <= rows.last; ++y) {
            const Raster::Span columns = raster.ChangedColumns(y);
            if (columns.first <= columns.last) {
                const Drawn drawn{columns.first, y,
                                  static_cast<std::size_t>(columns.last - columns.first + 1)};
                ToRgba(raster.Row(y) + columns.first, drawn.count, Pixel(drawn.x, drawn.y));
                drawn_.push_back(drawn);
            }
        }
    }
    // The header's place, followed at kRgbaRowsAt by the pixels.
    std::uint8_t* Data() { return bytes_.data(); }
    std::size_t Size() const { return bytes_.size(); }

  private:
    struct Drawn {
        int x;
        int y;
        std::size_t count;
    };

    std::uint8_t* Pixel(int x, int y) {
        return bytes_.data() + kRgbaRowsAt +
               (static_cast<std::size_t>(y) * StimulusPanel::kSize + static_cast<std::size_t>(x)) *
                   4;
    }
    // Four pixels a store, the last ones one by one.
    static void Fill(std::uint8_t* out, std::size_t count, Rgb colour) {
        const v128_t four =
            wasm_u8x16_make(colour.r, colour.g, colour.b, 255, colour.r, colour.g, colour.b, 255,
                            colour.r, colour.g, colour.b, 255, colour.r, colour.g, colour.b, 255);
        std::size_t pixel = 0;
        for (; pixel + 4 <= count; pixel += 4) {
            wasm_v128_store(out + pixel * 4, four);
        }
        for (; pixel < count; ++pixel) {
            wasm_v128_store32_lane(out + pixel * 4, four, 0);
        }
    }
    void FillAll(Rgb colour) {
        Fill(Pixel(0, 0), kPanelPixels, colour);
        colour_ = colour;
    }

    std::vector<std::uint8_t> bytes_;
    Rgb colour_ = kWhite;
    std::vector<Drawn> drawn_;
};

}  // namespace

int DrawRgba(bool comparison) {
    StimulusPanel& panel = Panel();
    const int status = Draw(panel, comparison);
    if (status != kOk) {
        return status;
    }
    // The panel's raster is always 400 x 400 here, as RgbaPanel's pixels are.
    const Raster& raster = panel.Pixels();
    static RgbaPanel rgba;
    rgba.Take(raster);
    const std::vector<RowRun> runs = ChangedRowRuns(raster);
    const Rgb other = raster.FillColour();
    const RgbaHeader header{{other.r, other.g, other.b, 255},
                            static_cast<std::uint32_t>(runs.size())};
    std::memcpy(rgba.Data(), &header, sizeof header);
    std::memcpy(rgba.Data() + sizeof header, runs.data(), runs.size() * sizeof(RowRun));
    handedOver = {rgba.Data(), rgba.Size()};
    // The drawing is in the hand-over now: the panel goes back to its clear (white) over the drawn
    // pixels only, so that the next drawing's clear has nothing left to do.
    panel.RevertPixels();
    return kOk;
}

// As kestrin-render writes one stimulus: both drawings on a fresh pair of panels, so that a text
// either drawing cannot convert fails the file, then the chosen panel encoded.
int DrawBmp(bool comparison) {
    input.lastRead.reset();
    try {
        StimulusRenderer renderer;
        file = EncodeBmp(renderer.Draw(input, comparison));
        handedOver = file;
    } catch (const EConvertError& error) {
        return ConvertFailure(error);
    } catch (const std::bad_alloc&) {
        return OutOfMemory("the drawing");
    }
    return kOk;
}

val HandedOver() {
    return val(emscripten::typed_memory_view(handedOver.size(), handedOver.data()));
}

}  // namespace kestrin::web

// A set's cost per stimulus against the floor of writing its files at all. BM_RenderSet draws,
// encodes, hashes and saves one stimulus as a set does (no sync of its own); BM_WriteFloor only
// hashes and saves the same BMP bytes. Goals: BM_RenderSet/bmp at most 1.5 times BM_WriteFloor,
// BM_RenderSet/png at most 2.5 times BM_WriteFloor. The files go to TMPDIR (default /tmp).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "export/image_format.h"
#include "export/sha256.h"
#include "render/render_job.h"
#include "save/file_save.h"
#include "stimulus/field_texts.h"

namespace {

using kestrin::ImageFormat;

// Files are written over a small ring of names, so a long run does not fill the disk.
constexpr int kNames = 64;

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kestrin-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string Name(std::int64_t i, ImageFormat format) const {
        return path_ + "/" + std::to_string(i % kNames) + "." +
               std::string(kestrin::FormatWord(format));
    }

  private:
    std::string path_;
};

void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::array<std::span<const std::uint8_t>, 1> parts{bytes};
    kestrin::SaveFile(path, parts, kestrin::SaveOptions{.syncToDisk = false});
}

// A sweep of fin angles over the default figure, as a typical set has.
void BM_RenderSet(benchmark::State& state, ImageFormat format) {
    const BenchFolder folder;
    kestrin::StimulusRenderer renderer;
    std::int64_t i = 0;
    for (auto _ : state) {
        kestrin::FieldTexts fields;
        fields.SetText(kestrin::TextField::FinAngle, std::to_string(10 + i % 70));
        const std::vector<std::uint8_t> image = renderer.Render(fields, false, format);
        benchmark::DoNotOptimize(kestrin::Sha256Hex(image));
        Save(folder.Name(i, format), image);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_RenderSet, bmp, ImageFormat::Bmp);
BENCHMARK_CAPTURE(BM_RenderSet, png, ImageFormat::Png);

void BM_WriteFloor(benchmark::State& state) {
    const BenchFolder folder;
    kestrin::StimulusRenderer renderer;
    const std::vector<std::uint8_t> image =
        renderer.Render(kestrin::FieldTexts{}, false, ImageFormat::Bmp);
    std::int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrin::Sha256Hex(image));
        Save(folder.Name(i, ImageFormat::Bmp), image);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteFloor);

}  // namespace

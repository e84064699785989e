// One redraw is both drawings; the floor it is measured against is clearing both rasters.
// Compare each figure with BM_ClearFloor from the same run: BM_DrawDefault should stay within
// 1.5 times the floor, BM_DrawWorst within 50 times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "export/bmp_image.h"
#include "stimulus/field_texts.h"
#include "stimulus/figure_kinds.h"
#include "stimulus/stimulus_drawings.h"

namespace {

using kestrin::FieldTexts;
using kestrin::StimulusPanel;
using kestrin::TextField;

// A kind's part of a benchmark's name: its short name, one word ("stacked_pair").
std::string KindName(const kestrin::FigureKindSpec& spec) {
    std::string name(spec.shortName);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// A panel left white is known to be white and clears for free, so each round marks one pixel
// first: what is timed is whitening both whole rasters, as every redraw after a figure must.
void BM_ClearFloor(benchmark::State& state) {
    StimulusPanel test;
    StimulusPanel comparison;
    for (auto _ : state) {
        for (StimulusPanel* panel : {&test, &comparison}) {
            panel->BeginDrawing();
            panel->LineTo(1, 0);
            panel->Clear();
        }
        benchmark::DoNotOptimize(test.Pixels().Row(0));
        benchmark::DoNotOptimize(comparison.Pixels().Row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearFloor);

void DrawBoth(benchmark::State& state, const FieldTexts& fields) {
    StimulusPanel test;
    StimulusPanel comparison;
    for (auto _ : state) {
        kestrin::DrawTestStimulus(test, fields);
        kestrin::DrawComparisonStimulus(comparison, fields);
        benchmark::DoNotOptimize(test.Pixels().Row(0));
        benchmark::DoNotOptimize(comparison.Pixels().Row(0));
        benchmark::ClobberMemory();
    }
}

FieldTexts WithSizes(kestrin::TFigureKind kind, std::int32_t value) {
    FieldTexts fields;
    fields.SetFigureKind(kind);
    for (const TextField f :
         {TextField::ShaftLength, TextField::ShaftWidth, TextField::FrameThickness,
          TextField::FinThickness, TextField::FinLength, TextField::PairGap}) {
        fields.SetText(f, std::to_string(value));
    }
    fields.SetComparisonLength(value);
    fields.SetComparisonHeight(value);
    return fields;
}

FieldTexts WithThickPens(kestrin::TFigureKind kind) {
    FieldTexts fields;
    fields.SetFigureKind(kind);
    fields.SetText(TextField::FinThickness, "100000");
    fields.SetText(TextField::FrameThickness, "100000");
    return fields;
}

void BM_EncodeBmp(benchmark::State& state) {
    StimulusPanel panel;
    kestrin::DrawTestStimulus(panel, FieldTexts{});
    for (auto _ : state) {
        std::vector<std::uint8_t> file = kestrin::EncodeBmp(panel.Pixels());
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_EncodeBmp);

void RegisterDrawings() {
    for (const kestrin::FigureKindSpec& spec : kestrin::kFigureKindSpecs) {
        FieldTexts defaults;
        defaults.SetFigureKind(spec.kind);
        benchmark::RegisterBenchmark(("BM_DrawDefault/" + KindName(spec)).c_str(),
                                     [defaults](benchmark::State& s) { DrawBoth(s, defaults); });
    }
    for (const kestrin::FigureKindSpec& spec : kestrin::kFigureKindSpecs) {
        const kestrin::TFigureKind kind = spec.kind;
        const std::vector<std::pair<std::string, FieldTexts>> cases{
            {"MaxSizes", WithSizes(kind, 2147483647)},
            {"MinSizes", WithSizes(kind, -2147483647 - 1)},
            {"Pens100000", WithThickPens(kind)},
        };
        for (const auto& [caseName, fields] : cases) {
            benchmark::RegisterBenchmark(
                ("BM_DrawWorst/" + caseName + "/" + KindName(spec)).c_str(),
                [fields = fields](benchmark::State& s) { DrawBoth(s, fields); });
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterDrawings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

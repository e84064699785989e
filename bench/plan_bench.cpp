// Reading a plan's header of many columns. Goal: linear in the number of columns, so the time
// per column (items_per_second) stays the same from 50,000 to 200,000 columns.

#include <benchmark/benchmark.h>

#include <string>

#include "export/stimulus_plan.h"
#include "stimulus/field_texts.h"

namespace {

// A header of passed-over size columns and one row, so that only the header's check counts.
std::string WidePlan(std::int64_t columns) {
    std::string header;
    std::string row;
    for (std::int64_t i = 0; i < columns; ++i) {
        if (i > 0) {
            header += ',';
            row += ',';
        }
        header += std::to_string(i);
        header += "_deg";
        row += '0';
    }
    return header + "\n" + row + "\n";
}

void BM_PlanHeader(benchmark::State& state) {
    const std::string text = WidePlan(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            kestrin::ReadStimulusPlan(text, "wide.csv", kestrin::FieldTexts{}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlanHeader)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once

// The one table of figure kinds: each kind's number, the caption of its item in the window's
// radio group, its English names and its drawing. The radio group's items, the range check of
// FigureKind and its message, the help texts, the session's names of the kinds and its built-in
// plan all go by this table; a new kind is a new row and a new drawing (test_figures.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "raster/stimulus_panel.h"
#include "stimulus/stimulus_values.h"
#include "stimulus/test_figures.h"

namespace kestrin {

struct FigureKindSpec {
    TFigureKind kind;
    std::string_view caption;    // the radio item's caption in the window
    const char* name;            // the session's English name (its Japanese one is the caption)
    std::string_view shortName;  // the word the renderer's help and the manual give
    void (*draw)(StimulusPanel& panel, const TStimulusParams& params);
};

// In the order of the kinds' numbers, which is the order of the radio group's items.
inline constexpr auto kFigureKindSpecs = std::to_array<FigureKindSpec>({
    {fkInward, "内向図形のみ", "inward fins", "inward", DrawInwardFigure},
    {fkOutward, "外向図形のみ", "outward fins", "outward", DrawOutwardFigure},
    {fkStacked, "2つ上下に", "stacked pair", "stacked pair", DrawStackedPair},
    {fkBrentano, "ブレンターノ型", "Brentano", "Brentano", DrawBrentanoFigure},
});

static_assert(
    [] {
        for (std::size_t i = 0; i < kFigureKindSpecs.size(); ++i) {
            if (static_cast<std::size_t>(kFigureKindSpecs[i].kind) != i) {
                return false;
            }
        }
        return true;
    }(),
    "kFigureKindSpecs lists the kinds by their numbers, 0, 1, 2 and on");

// Every figure kind, in the order of their numbers: what a loop over the kinds goes by.
inline constexpr auto kFigureKinds = [] {
    std::array<TFigureKind, kFigureKindSpecs.size()> kinds{};
    std::transform(kFigureKindSpecs.begin(), kFigureKindSpecs.end(), kinds.begin(),
                   [](const FigureKindSpec& spec) { return spec.kind; });
    return kinds;
}();

// The row of a kind's number, or null for a number that is no kind.
constexpr const FigureKindSpec* FindFigureKind(std::int64_t number) {
    if (number < 0 || static_cast<std::uint64_t>(number) >= kFigureKindSpecs.size()) {
        return nullptr;
    }
    return &kFigureKindSpecs[static_cast<std::size_t>(number)];
}

// "0 inward, 1 outward, 2 stacked pair, 3 Brentano": each number with its short name.
std::string FigureKindList();

}  // namespace kestrin

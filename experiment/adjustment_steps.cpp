/*
 * Checks an adjustment row read from a results file. Lengths are parsed strictly within the
 * comparison bounds. A steps cell is summed only if it has the signed, zero-free form. The row is
 * accepted when the start moved by the steps equals the response.
 */
#include "experiment/adjustment_steps.h"

#include <charconv>

#include "experiment/comparison_bounds.h"

namespace kestrin {
namespace {

constexpr std::int64_t kShortest = kShortestComparison;
constexpr std::int64_t kLongest = kLongestComparison;
// A single step can be no longer than the longest length.
constexpr std::int64_t kLargestStep = kLongest;

std::optional<std::int64_t> Length(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading '-', but the range check then rejects it. Trailing characters
    // and empty text are rejected as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < kShortest || value > kLongest) {
        return std::nullopt;
    }
    return value;
}

MessagePattern NoLength() {
    return MessagePattern(Translatable("ResultsReader", "not a length from %1 to %2"),
                          {std::to_string(kShortest), std::to_string(kLongest)});
}

}  // namespace

std::optional<std::int64_t> StepsSum(std::string_view cell) {
    std::int64_t sum = 0;
    std::size_t i = 0;
    while (i < cell.size()) {
        const char sign = cell[i++];
        if (sign != '+' && sign != '-') {
            return std::nullopt;
        }
        const std::size_t digits = i;
        std::int64_t step = 0;
        // Digits stop being read once step exceeds the limit, so it cannot overflow. For "+4000",
        // step goes 4, 40, 400, then reading stops and the cell is rejected.
        while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9' && step <= kLargestStep) {
            step = step * 10 + (cell[i++] - '0');
        }
        // The check i == digits rejects a sign with no digits after it. cell[digits] == '0'
        // rejects leading zeros, and therefore also "+0".
        if (i == digits || cell[digits] == '0' || step > kLargestStep) {
            return std::nullopt;
        }
        sum += sign == '+' ? step : -step;
    }
    return sum;
}

bool IsStepsCell(std::string_view cell) {
    return StepsSum(cell).has_value();
}

std::optional<RowProblem> AdjustmentRowProblem(std::string_view response,
                                               std::span<const std::string> methodCells) {
    const std::optional<std::int64_t> final = Length(response);
    if (!final) {
        return RowProblem{"response", NoLength()};
    }
    const std::optional<std::int64_t> start = Length(methodCells[0]);
    if (!start) {
        return RowProblem{"start_length", NoLength()};
    }
    // A steps cell that does not sum counts as no steps here; the function expects cells already
    // checked against their types.
    const std::int64_t moved = *start + StepsSum(methodCells[1]).value_or(0);
    if (moved != *final) {
        return RowProblem{
            "response",
            MessagePattern(Translatable("ResultsReader", "start_length %1 and the steps make %2"),
                           {methodCells[0], std::to_string(moved)})};
    }
    return std::nullopt;
}

}  // namespace kestrin

/*
 * Builds the response and staircase cells that a forced-choice trial writes, and checks those
 * cells when a results file is read. ConstantRowProblem checks only the response.
 * StaircaseRowProblem checks the response first, then staircase, reversal and step in column
 * order, and returns the first problem it finds.
 */
#include "experiment/forced_choice.h"

#include <charconv>
#include <cstdint>

#include "experiment/comparison_bounds.h"

namespace kestrin {
namespace {

// Whether cell is a whole number from least to most, written as the session writes it.
bool WholeWithin(std::string_view cell, std::int64_t least, std::int64_t most) {
    std::int64_t value = 0;
    // Requiring std::to_string(value) to equal the cell refuses forms the session never writes.
    // For example, from_chars reads "01" and "-0" as 1 and 0, but their texts are "1" and "0".
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return !cell.empty() && error == std::errc() && end == cell.data() + cell.size() &&
           value >= least && value <= most && std::to_string(value) == cell;
}

std::optional<RowProblem> ResponseProblem(std::string_view response) {
    // Only the exact one-character texts pass, so " 1" or "1.0" is a problem.
    if (response != "0" && response != "1") {
        return RowProblem{"response",
                          MessagePattern(Translatable(
                              "ResultsReader", "neither 1 (comparison longer) nor 0 (shorter)"))};
    }
    return std::nullopt;
}

}  // namespace

Response ForcedChoiceResponse(bool longer) {
    return {longer ? "1" : "0", longer ? 1.0 : 0.0};
}

std::vector<std::string> StaircaseCells(const StaircaseTrial& trial, const StaircaseMark& mark) {
    // The staircase id and the step are written as plain integers, the form WholeWithin later
    // requires.
    return {std::to_string(trial.staircase), mark.reversal ? "1" : "0", std::to_string(mark.step)};
}

std::optional<RowProblem> ConstantRowProblem(std::string_view response,
                                             std::span<const std::string> /*methodCells*/) {
    return ResponseProblem(response);
}

std::optional<RowProblem> StaircaseRowProblem(std::string_view response,
                                              std::span<const std::string> methodCells) {
    if (std::optional<RowProblem> problem = ResponseProblem(response)) {
        return problem;
    }
    // Indexes 0 to 2 assume three method cells; RowFits checks that count before it calls this.
    if (!WholeWithin(methodCells[0], 1, 2)) {
        return RowProblem{
            "staircase", MessagePattern(Translatable("ResultsReader",
                                                     "neither 1 (from above) nor 2 (from below)"))};
    }
    if (!WholeWithin(methodCells[1], 0, 1)) {
        return RowProblem{"reversal",
                          MessagePattern(Translatable("ResultsReader", "neither 1 nor 0"))};
    }
    if (!WholeWithin(methodCells[2], 1, kLongestComparison)) {
        return RowProblem{
            "step", MessagePattern(Translatable("ResultsReader", "not a step from %1 to %2"),
                                   std::vector<MessagePart>{std::string("1"),
                                                            std::to_string(kLongestComparison)})};
    }
    return std::nullopt;
}

}  // namespace kestrin

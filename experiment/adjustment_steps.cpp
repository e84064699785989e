#include "experiment/adjustment_steps.h"

namespace kestrin {
namespace {

constexpr std::int64_t kLargestStep = 399;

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
        while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9' && step <= kLargestStep) {
            step = step * 10 + (cell[i++] - '0');
        }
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

}  // namespace kestrin

/*
 * Holds the method table's lookups that need code: the comma list of method names and the checks
 * the results reader applies to each row's method cells.
 */
#include "experiment/method_table.h"

#include <charconv>

namespace kestrin {

std::string MethodList() {
    std::string text;
    for (const MethodSpec& spec : kMethodSpecs) {
        if (!text.empty()) {
            text += ", ";
        }
        text += spec.name;
    }
    return text;
}

bool CellFits(const MethodColumn& column, std::string_view cell) {
    if (column.type == ColumnType::Integer) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        // The whole cell must be consumed, so "12a" or an empty cell fails. Unlike the
        // forced-choice checks, "007" passes here.
        return !cell.empty() && error == std::errc() && end == cell.data() + cell.size();
    }
    return column.valid == nullptr || column.valid(cell);
}

bool RowFits(const MethodSpec& spec, std::string_view response,
             std::span<const std::string> methodCells) {
    // A wrong cell count fails before any rowProblem runs, which lets those checks index the cells
    // directly.
    if (methodCells.size() != spec.columns.size()) {
        return false;
    }
    for (std::size_t i = 0; i < methodCells.size(); ++i) {
        if (!CellFits(spec.columns[i], methodCells[i])) {
            return false;
        }
    }
    return spec.rowProblem == nullptr || !spec.rowProblem(response, methodCells);
}

}  // namespace kestrin

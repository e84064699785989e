/*
 * Reads session plans into conditions and names plans by digest. A plan file's text is read once,
 * its records are expanded by PlanSweeps into the rows they stand for, and each row's fields go to
 * a visitor; ReadSessionPlan takes the SHA-256 of that same text. The built-in design is named by
 * hashing a CSV rendering of its conditions' drawn values. IsPlanCell tells which plan cells a
 * results file may hold.
 */
#include "experiment/session_plan.h"

#include "experiment/plan_sweeps.h"
#include "export/csv_table.h"
#include "export/sha256.h"
#include "export/stimulus_plan.h"
#include "stimulus/field_names.h"

namespace kestrin {
namespace {

// True only for exactly 64 characters, each a lowercase hex digit; an uppercase digit or a
// 63-character text fails.
bool IsSha256Hex(std::string_view text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == text.npos;
}

// Marked [[noreturn]] so a caller can end a branch with it.
[[noreturn]] void ThrowNoDataRows(const std::string& path) {
    throw EPlanError(
        MessagePattern(Translatable("SessionPlan", "%1: the plan has no data rows"), {path}));
}

// Every reading of a session plan: its rows with their ranges and lists spelled out.
void ForEachSessionConditionOfText(std::string_view text, const std::string& source,
                                   const std::function<void(const FieldTexts&)>& visit) {
    // One PlanSweeps serves the whole text: the first callback hands it each parsed record with
    // its fields, and it emits the rows that record stands for to the second callback.
    PlanSweeps sweeps(source);
    // Counts expanded rows, not file lines, so a text with only a header comes to zero.
    std::size_t count = 0;
    ForEachExpandedPlanRow(
        text, source, FieldTexts(),
        [&](const CsvRecord& record, std::span<const std::optional<Field>> fields,
            const std::function<void(const CsvRecord&)>& row) {
            sweeps.Expand(record, fields, row);
        },
        [&](PlanRow&& row) {
            ++count;
            visit(row.fields);
        });
    // The check comes after the whole pass; with zero rows visit has never been called.
    if (count == 0) {
        ThrowNoDataRows(source);
    }
}

}  // namespace

std::string BuiltinIdentity(std::span<const FieldTexts> conditions) {
    // The header is every field name in kFieldNames order, so adding or renaming a field changes
    // every built-in identity.
    const std::vector<std::string> header(kFieldNames.begin(), kFieldNames.end());
    std::string rows = CsvLine(header);
    for (const FieldTexts& condition : conditions) {
        std::vector<std::string> cells;
        // Cells are the drawn integer values, not the condition's texts.
        for (const std::int32_t value : AllFieldValues(DrawnParams(condition))) {
            cells.push_back(std::to_string(value));
        }
        rows += CsvLine(cells);
    }
    // The result is "builtin:" followed by 64 lowercase hex digits, the shape IsPlanCell accepts.
    return std::string(kBuiltinIdentityPrefix) + Sha256Hex(std::string_view(rows));
}

bool IsPlanCell(std::string_view recorded) {
    if (recorded.starts_with(kBuiltinIdentityPrefix)) {
        recorded.remove_prefix(kBuiltinIdentityPrefix.size());
        // A cell with the prefix must be followed by a full digest; "builtin:" alone or
        // "builtin:abc" is refused without trying the other forms.
        return IsSha256Hex(recorded);
    }
    return recorded == kBuiltinPlanName || IsSha256Hex(recorded);
}

SessionPlan ReadSessionPlan(const std::string& path) {
    // One read feeds both the digest and the rows, so the digest names exactly what is shown.
    const std::string text = ReadPlanText(path);
    std::vector<FieldTexts> conditions = ReadSessionPlanText(text, path);
    return {std::move(conditions), Sha256Hex(std::string_view(text))};
}

std::vector<FieldTexts> ReadSessionPlanText(std::string_view text, const std::string& source) {
    std::vector<FieldTexts> conditions;
    ForEachSessionConditionOfText(text, source,
                                  [&](const FieldTexts& fields) { conditions.push_back(fields); });
    return conditions;
}

void ForEachSessionCondition(const std::string& path,
                             const std::function<void(const FieldTexts&)>& visit) {
    ForEachSessionConditionOfText(ReadPlanText(path), path, visit);
}

}  // namespace kestrin

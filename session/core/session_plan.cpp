#include "session_plan.h"

#include "sha256.h"
#include "stimulus_plan.h"

namespace kestrin {

SessionPlan ReadSessionPlan(const std::string& path) {
    // One read feeds both the digest and the rows, so the digest names exactly what is shown.
    const std::string text = ReadPlanText(path);
    const StimulusPlan rows = ReadStimulusPlan(text, path, FieldTexts());
    if (rows.rows.empty()) {
        throw EPlanError(path + ": the plan has no data rows");
    }
    SessionPlan plan{{}, Sha256Hex(std::string_view(text))};
    for (const PlanRow& row : rows.rows) {
        plan.conditions.push_back(row.fields);
    }
    return plan;
}

}  // namespace kestrin

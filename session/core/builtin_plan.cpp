#include "session_plan.h"

#include <array>

// The built-in design, apart from the reading of plan files, so that a build without the digest
// (the web engine's) has it too.

namespace kestrin {

SessionPlan BuiltinPlan() {
    constexpr std::array<const char*, 4> kAngles{"15", "30", "45", "60"};
    SessionPlan plan{{}, kBuiltinPlanName};
    for (const TFigureKind kind : kFigureKinds) {
        for (const char* angle : kAngles) {
            FieldTexts fields;
            fields.SetFigureKind(kind);
            fields.SetText(TextField::FinAngle, angle);
            plan.conditions.push_back(fields);
        }
    }
    return plan;
}

}  // namespace kestrin

/*
 * Builds the built-in plan as one row for each figure kind and built-in fin angle, with figure
 * kinds in the outer loop. It also gives the list of angles for texts and the identity behind a
 * recorded plan name.
 */
#include "experiment/session_plan.h"

// The built-in design, apart from the reading of plan files.

namespace kestrin {

SessionPlan BuiltinPlan() {
    SessionPlan plan;
    for (const TFigureKind kind : kFigureKinds) {
        for (const char* angle : kBuiltinFinAngles) {
            FieldTexts fields;
            fields.SetFigureKind(kind);
            fields.SetText(TextField::FinAngle, angle);
            plan.conditions.push_back(fields);
        }
    }
    // The digest is taken from the finished rows, so it follows their order.
    plan.digest = BuiltinIdentity(plan.conditions);
    return plan;
}

std::string BuiltinFinAngleList() {
    std::string list;
    for (const char* angle : kBuiltinFinAngles) {
        list += list.empty() ? angle : std::string(", ") + angle;
    }
    return list;
}

std::string_view PlanIdentity(std::string_view recorded) {
    return recorded == kBuiltinPlanName ? kPlainBuiltinIdentity : recorded;
}

}  // namespace kestrin

#pragma once

// The plots of a forced-choice summary (constant stimuli and staircases): per condition the
// proportion of "longer" answers against the comparison length, the cumulative normal fitted to
// them drawn through the lengths, and the PSE marked by a dashed drop from the curve's 50 % point
// to the axis; and for staircases each staircase's track, its comparison length against its own
// trial number, reversals marked by rings. Every condition has its colour in both plots.

#include <QChart>
#include <QString>
#include <cstddef>

#include "experiment/session_summary.h"

namespace kestrin {

// The name of a condition in the legends: its number and its shown fields.
QString ForcedChoiceConditionName(const SessionSummary& summary, const ConditionSummary& condition);

// New charts, owned by the caller (or by the view or scene they are given to).
QChart* NewPsychometricChart(const SessionSummary& summary);
// Without a legend of its own: its colours are those of the psychometric chart's legend, and a
// line under it says what its lines and rings mean.
QChart* NewStaircaseTrackChart(const SessionSummary& summary);
// What the track chart's lines and rings mean, for a line under it.
QString StaircaseTrackKey();

// How many points the fitted curve is drawn through between the shortest and longest length.
inline constexpr int kCurvePoints = 201;

}  // namespace kestrin

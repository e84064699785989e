#pragma once

// The summary as a Qt Charts plot against the fin angle, one line per figure kind and per value
// of every other field that varies in the plan: for magnitude estimation the mean answer (with
// +/- SE bars) and the veridical answer 100 x ShaftLength / ComparisonLength as a dashed line; for
// the method of adjustment the illusion in percent of the shaft, (PSE - ShaftLength) /
// ShaftLength x 100, with the PSE's 95 % confidence interval in the same percent as its bars, and
// no illusion (0) as a dashed line. Pictures are rendered
// without any window, so that they can be made without a display: the chart at
// kSummaryPictureSize with its legend below it, every name whole, one entry a row. Constant
// stimuli and staircases: the proportion "longer" against the comparison length with the fitted
// curves (forced_choice_chart.h); a staircase's picture adds each staircase's track under the
// legend, at the chart's width, with the line that says what its lines and rings mean.

#include <QByteArray>
#include <QChart>
#include <QLegendMarker>
#include <QPen>
#include <QSize>
#include <QString>

#include "experiment/session_summary.h"

namespace kestrin {

inline constexpr QSize kSummaryPictureSize(900, 600);  // the chart; the legend adds its rows

// The font of the plots' texts at a pixel size, and the colour of the plots' line index.
QFont SummaryChartFont(int pixelSize);
QColor SummaryLineColour(std::size_t index);

// The pen of the line a legend entry stands for, for a legend drawn outside the chart.
QPen SeriesPen(QLegendMarker& marker);

// A new chart, owned by the caller (or by the view or scene it is given to).
QChart* NewSummaryChart(const SessionSummary& summary);

// The plot as SVG (QSvgGenerator) or PNG bytes.
QByteArray SummarySvg(const SessionSummary& summary);
QByteArray SummaryPng(const SessionSummary& summary);

// Writes the plot to path, as SVG or PNG by its ending, through the project's file save.
void SaveSummaryPicture(const SessionSummary& summary, const QString& path);

// Writes stem.summary.csv, stem.svg and stem.png: the summary beside its results file.
void SaveSummaryFiles(const SessionSummary& summary, const std::string& stem);

}  // namespace kestrin

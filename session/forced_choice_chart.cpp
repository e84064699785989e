#include "session/forced_choice_chart.h"

#include <QCoreApplication>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "session/session_messages.h"
#include "session/summary_axis.h"
#include "session/summary_chart.h"

namespace kestrin {
namespace {

struct Axes {
    QValueAxis* x;
    QValueAxis* y;
};

Axes AddAxes(QChart& chart, const QString& xTitle, const QString& yTitle) {
    auto* x = new QValueAxis;
    x->setTitleText(xTitle);
    auto* y = new QValueAxis;
    y->setTitleText(yTitle);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (QValueAxis* axis : {x, y}) {
        axis->setLabelsFont(SummaryChartFont(13));
        axis->setTitleFont(SummaryChartFont(14));
    }
    return {x, y};
}

void Attach(QChart& chart, const Axes& axes, QAbstractSeries* series) {
    chart.addSeries(series);
    series->attachAxis(axes.x);
    series->attachAxis(axes.y);
}

// Points in the condition's colour, not in the legend (they have no name).
QScatterSeries* Points(const QColor& colour, double size, bool filled) {
    auto* points = new QScatterSeries;
    points->setMarkerSize(size);
    points->setColor(filled ? colour : QColor(Qt::transparent));
    points->setBorderColor(colour);
    QPen border(colour);
    border.setWidthF(2);
    points->setPen(border);
    return points;
}

void SetWholeTicks(QValueAxis& axis, double low, double high) {
    const AnswerTicks ticks = AnswerAxisTicks(low, high);
    axis.setRange(ticks.low, ticks.high);
    axis.setTickCount(ticks.count);
    axis.setLabelFormat(QStringLiteral("%.0f"));
}

void FinishChart(QChart& chart, const QString& title) {
    chart.setTitle(title);
    chart.setBackgroundBrush(Qt::white);
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->setFont(SummaryChartFont(12));
    chart.setTitleFont(SummaryChartFont(16));
}

QPen DashedPen(const QColor& colour) {
    QPen pen(colour);
    pen.setStyle(Qt::DashLine);
    pen.setWidth(2);
    return pen;
}

}  // namespace

QString ForcedChoiceConditionName(const SessionSummary& summary,
                                  const ConditionSummary& condition) {
    QString name = QString::number(condition.condition) + QStringLiteral(": ") +
                   FigureKindName(condition.values[FieldIndex(Field::FigureKind)]);
    for (const Field field : summary.shown) {
        if (field != Field::FigureKind) {
            name += QStringLiteral(", %1 %2")
                        .arg(QString::fromUtf8(FieldName(field).data(),
                                               static_cast<qsizetype>(FieldName(field).size())))
                        .arg(condition.values[FieldIndex(field)]);
        }
    }
    return name;
}

QChart* NewPsychometricChart(const SessionSummary& summary) {
    auto* chart = new QChart;
    const Axes axes =
        AddAxes(*chart, QCoreApplication::translate("SummaryChart", "Comparison length (px)"),
                QCoreApplication::translate("SummaryChart", "Proportion of answers \"longer\""));
    double low = INFINITY;
    double high = -INFINITY;
    for (const ConditionSummary& condition : summary.conditions) {
        for (const PsychometricPoint& point : condition.forcedChoice.tally) {
            low = std::min(low, point.level);
            high = std::max(high, point.level);
        }
    }
    if (!std::isfinite(low)) {
        low = 0;
        high = 200;
    }
    std::size_t index = 0;
    for (const ConditionSummary& condition : summary.conditions) {
        const QColor colour = SummaryLineColour(index++);
        const ForcedChoiceData& data = condition.forcedChoice;
        auto* curve = new QLineSeries;
        curve->setName(ForcedChoiceConditionName(summary, condition));
        QPen pen(colour);
        pen.setWidth(2);
        curve->setPen(pen);
        const PsychometricFit& fit = data.fit;
        if (fit.status == FitStatus::Ok) {
            for (int i = 0; i < kCurvePoints; ++i) {
                const double x = low + (high - low) * i / (kCurvePoints - 1);
                curve->append(x, PsychometricProbability(x, fit.pse, fit.sd, fit.lapse));
            }
        } else if (fit.status == FitStatus::Stepped) {
            curve->append(low, 0);
            curve->append(fit.pse, 0);
            curve->append(fit.pse, 1);
            curve->append(high, 1);
        }
        Attach(*chart, axes, curve);
        auto* points = Points(colour, 9, true);
        for (const PsychometricPoint& point : data.tally) {
            if (point.total > 0) {
                points->append(point.level, static_cast<double>(point.longer) /
                                                static_cast<double>(point.total));
            }
        }
        Attach(*chart, axes, points);
        if (std::isfinite(fit.pse)) {
            // The PSE: down from the curve's 50 % point to the length axis.
            auto* drop = new QLineSeries;
            drop->setPen(DashedPen(colour));
            drop->append(fit.pse, 0.5);
            drop->append(fit.pse, 0);
            Attach(*chart, axes, drop);
        }
    }
    auto* half = new QLineSeries;
    half->setName(QCoreApplication::translate(
        "SummaryChart", "50 %: the PSE, marked by a dashed drop to the length axis"));
    half->setPen(DashedPen(QColor(60, 60, 60)));
    half->append(low, 0.5);
    half->append(high, 0.5);
    Attach(*chart, axes, half);
    SetWholeTicks(*axes.x, low, high);
    axes.y->setRange(0, 1);
    axes.y->setTickCount(5);
    axes.y->setLabelFormat(QStringLiteral("%.2f"));
    FinishChart(*chart, summary.pooled
                            ? QCoreApplication::translate(
                                  "SummaryChart",
                                  "Answers \"longer\" of %1 participants, fitted cumulative normal")
                                  .arg(summary.participantCount)
                            : QCoreApplication::translate(
                                  "SummaryChart", "Answers \"longer\", fitted cumulative normal"));
    return chart;
}

QChart* NewStaircaseTrackChart(const SessionSummary& summary) {
    auto* chart = new QChart;
    const Axes axes =
        AddAxes(*chart, QCoreApplication::translate("SummaryChart", "Trial of the staircase"),
                QCoreApplication::translate("SummaryChart", "Comparison length (px)"));
    double lowest = INFINITY;
    double highest = -INFINITY;
    std::size_t longest = 1;
    std::size_t index = 0;
    for (const ConditionSummary& condition : summary.conditions) {
        const QColor colour = SummaryLineColour(index++);
        for (const StaircaseTrack& track : condition.forcedChoice.tracks) {
            auto* line = new QLineSeries;
            QString name = ForcedChoiceConditionName(summary, condition) +
                           (track.staircase == 1
                                ? QCoreApplication::translate("SummaryChart", ", from above")
                                : QCoreApplication::translate("SummaryChart", ", from below"));
            if (summary.pooled) {
                name += QStringLiteral(", ") + QString::fromStdString(track.participant);
            }
            line->setName(name);
            QPen pen(colour);
            pen.setWidth(2);
            pen.setStyle(track.staircase == 1 ? Qt::SolidLine : Qt::DotLine);
            line->setPen(pen);
            auto* reversals = Points(colour, 11, false);
            for (std::size_t trial = 0; trial < track.lengths.size(); ++trial) {
                const double x = static_cast<double>(trial + 1);
                const double y = track.lengths[trial];
                line->append(x, y);
                if (trial < track.reversals.size() && track.reversals[trial]) {
                    reversals->append(x, y);
                }
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
            longest = std::max(longest, track.lengths.size());
            Attach(*chart, axes, line);
            Attach(*chart, axes, reversals);
        }
    }
    if (!std::isfinite(lowest)) {
        lowest = 0;
        highest = 200;
    }
    SetWholeTicks(*axes.x, 1, static_cast<double>(longest));
    SetWholeTicks(*axes.y, lowest, highest);
    FinishChart(*chart, QCoreApplication::translate("SummaryChart", "Staircase tracks"));
    // The colours are those of the psychometric plot's legend; the key line says the rest.
    chart->legend()->hide();
    return chart;
}

QString StaircaseTrackKey() {
    return QCoreApplication::translate(
        "SummaryChart",
        "Colours as in the legend; solid: the staircase from above, dotted: from below; rings: "
        "reversals.");
}

}  // namespace kestrin

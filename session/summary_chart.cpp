/*
 * Builds the summary plot as a Qt chart and renders it, with no window, to SVG or PNG bytes and
 * files. NewSummaryChart passes constant stimuli and staircases to NewPsychometricChart. For the
 * other methods it groups conditions into one line per LineKey, spreads the lines a little apart
 * at each angle, adds error bars kept out of the legend and dashed reference lines, and sets both
 * axes from the data. SummaryPicture lays that chart out with its own legend in rows beneath it,
 * and for staircases the track chart and its key. SummarySvg and SummaryPng each build a fresh
 * SummaryPicture and paint it.
 */
#include "session/summary_chart.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "save/file_save.h"
#include "session/forced_choice_chart.h"
#include "session/session_messages.h"
#include "session/summary_axis.h"
#include "session/summary_svg_text.h"

namespace kestrin {
namespace {

// A line's key: the figure kind, then every shown field but the angle.
std::vector<std::int32_t> LineKey(const SessionSummary& summary,
                                  const ConditionSummary& condition) {
    // The values of the shown fields in summary.shown order, with FinAngle left out, so conditions
    // that differ only in angle share one key and so one line; the std::map in NewSummaryChart
    // orders lines by this vector lexicographically.
    std::vector<std::int32_t> key;
    for (const Field field : summary.shown) {
        if (field != Field::FinAngle) {
            key.push_back(condition.values[FieldIndex(field)]);
        }
    }
    return key;
}

QString LineName(const SessionSummary& summary, const ConditionSummary& condition) {
    // The name starts with the figure kind whether or not FigureKind is shown, then adds ",
    // <field> <value>" for each other shown field except the angle, e.g. "<kind>, ShaftLength
    // 100".
    QString name = FigureKindName(condition.values[FieldIndex(Field::FigureKind)]);
    for (const Field field : summary.shown) {
        if (field != Field::FinAngle && field != Field::FigureKind) {
            name += QStringLiteral(", %1 %2")
                        .arg(QString::fromUtf8(FieldName(field).data(),
                                               static_cast<qsizetype>(FieldName(field).size())))
                        .arg(condition.values[FieldIndex(field)]);
        }
    }
    return name;
}

// Eight colours; lines take them by index modulo the count, so a ninth line repeats the first
// colour.
const QColor kLineColours[] = {
    QColor(0, 90, 200),  QColor(220, 60, 30), QColor(0, 150, 70),    QColor(150, 60, 170),
    QColor(230, 150, 0), QColor(0, 160, 190), QColor(120, 120, 120), QColor(180, 0, 90),
};

// Starts empty (low +inf, high -inf), so the first finite value sets both ends; NaN and infinite
// values are ignored, and a Range that took nothing keeps a non-finite low, which callers test to
// fall back to a default.
struct Range {
    double low = INFINITY;
    double high = -INFINITY;
    void Take(double value) {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
};

// The smallest gap between two angles of the plan: the axis ticks fall on the angles.
double AngleStep(const SessionSummary& summary) {
    // The set sorts and removes duplicate angles, so each adjacent pair gives a positive gap; e.g.
    // angles 20, 30, 60 give gaps 10 and 30, so the step is 10.
    std::set<std::int32_t> angles;
    for (const ConditionSummary& condition : summary.conditions) {
        angles.insert(condition.values[FieldIndex(Field::FinAngle)]);
    }
    double step = 0;
    for (auto next = angles.begin(); next != angles.end() && std::next(next) != angles.end();
         ++next) {
        // In double: two 32-bit angles can be further apart than an int holds.
        const double gap = static_cast<double>(*std::next(next)) - static_cast<double>(*next);
        step = step == 0 ? gap : std::min(step, gap);
    }
    // Fewer than two distinct angles leave step at 0, and a step of 5 is used instead.
    return step > 0 ? step : 5;
}

// At most this many ticks on the angle axis, whatever the angles: a tick is an item to lay out.
constexpr double kMostAngleTicks = 15;

// Ticks on every angle of the plan (and one step beyond either end) where they are few; else
// about ten at round numbers.
void SetAngleTicks(QValueAxis& axis, const Range& angles, double step) {
    // One tick per step from low - step to high + step; e.g. angles 20 to 60 with step 10 give 40
    // / 10 + 3 = 7 ticks, at 10, 20, ..., 70.
    const double ticks = (angles.high - angles.low) / step + 3;
    axis.setRange(angles.low - step, angles.high + step);
    if (ticks <= kMostAngleTicks) {
        axis.setTickCount(static_cast<int>(std::lround(ticks)));
    } else {
        // Too many ticks: 11 ticks, and applyNiceNumbers may widen the range to round values.
        axis.setTickCount(11);
        axis.applyNiceNumbers();
    }
}

// The series of one condition's bar: from mean - se to mean + se, with a cap at either end, as
// one line that runs back along the caps.
QLineSeries* ErrorBar(double x, double low, double high, double capHalfWidth) {
    // The caller takes the series and adds it to the chart. The path runs along the low cap left
    // to right, back to the centre, up to the high end, then along the high cap, so one series
    // draws the whole bar.
    auto* bar = new QLineSeries;
    bar->append(x - capHalfWidth, low);
    bar->append(x + capHalfWidth, low);
    bar->append(x, low);
    bar->append(x, high);
    bar->append(x - capHalfWidth, high);
    bar->append(x + capHalfWidth, high);
    return bar;
}

// What the plot shows of one condition: the point and its bar (NaN ends: no bar).
struct PlotPoint {
    // A NaN y leaves out the point; a non-finite low or high leaves out the bar.
    double y = 0;
    double low = NAN;
    double high = NAN;
};

// Magnitude estimation: the mean answer ± SE. The method of adjustment: the illusion in percent
// of the shaft, its bar the PSE's 95 % confidence interval in the same percent.
PlotPoint PointOf(const SessionSummary& summary, const ConditionSummary& condition) {
    // Here only magnitude estimation reaches this branch, since NewSummaryChart hands
    // forced-choice methods on before calling PointOf.
    if (summary.method != Method::Adjustment) {
        const Moments& moments = condition.moments;
        return {moments.mean, moments.mean - moments.se, moments.mean + moments.se};
    }
    // Looks a statistic up by its column name in the method's summary columns and reads
    // condition.statistics at the same position; a name that is not found gives NaN, which drops
    // the point or the bar.
    const auto statistic = [&](std::string_view name) {
        const auto columns = SpecOf(summary.method).summaryColumns;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].name == name) {
                return condition.statistics[i];
            }
        }
        return static_cast<double>(NAN);
    };
    const double shaft = condition.values[FieldIndex(Field::ShaftLength)];
    // The length as a percent of the shaft, e.g. shaft 100 and ci_low 95 give -5.
    const auto percent = [shaft](double length) { return (length - shaft) / shaft * 100; };
    return {statistic("illusion_percent"), percent(statistic("ci_low")),
            percent(statistic("ci_high"))};
}

// Bars have empty names; hiding their markers keeps them out of the chart's own legend.
void HideFromLegend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(false);
    }
}

// Views the QByteArray's bytes as a one-part span for SaveFile, so bytes must stay alive for the
// call.
void Save(const std::string& path, const QByteArray& bytes) {
    const std::span<const std::uint8_t> part(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    SaveFile(path, std::span(&part, 1));
}

// The chart at kSummaryPictureSize and under it the legend, one entry a row in one or two
// columns: the chart's own legend would elide names that do not fit one row. Staircases add each
// staircase's track under the legend, at the chart's width, and the line that says what its lines
// and rings mean, wrapped to the width rather than cut.
class SummaryPicture {
  public:
    // The named entries are read from the chart's markers before its legend is hidden, each with
    // the pen of its series.
    explicit SummaryPicture(const SessionSummary& summary) : chart_(NewSummaryChart(summary)) {
        for (QLegendMarker* marker : chart_->legend()->markers()) {
            if (!marker->label().isEmpty()) {  // the bars have no name
                entries_.push_back({SeriesPen(*marker), marker->label()});
            }
        }
        // Hidden before the layout, so that the plot takes the legend's room.
        chart_->legend()->hide();
        // The scene takes ownership of the chart, and resizing it lays the chart out at the
        // picture size.
        scene_.addItem(chart_);
        chart_->resize(kSummaryPictureSize);
        font_ = SummaryChartFont(12);
        const QFontMetricsF metrics(font_);
        double widest = 0;
        for (const Entry& entry : entries_) {
            widest = std::max(widest, metrics.horizontalAdvance(entry.name));
        }
        // Two columns only when the sign and the widest name fit half the width: ColumnWidth(2) =
        // (900 - 24) / 2 = 438, so names up to 406 px wide allow two columns.
        columns_ = kSignWidth + widest <= ColumnWidth(2) ? 2 : 1;
        // Rows are rounded up, e.g. 5 entries in 2 columns take 3 rows.
        rows_ = (static_cast<int>(entries_.size()) + columns_ - 1) / columns_;
        if (summary.method == Method::Staircase) {
            QChart* tracks = NewStaircaseTrackChart(summary);
            trackScene_ = std::make_unique<QGraphicsScene>();
            trackScene_->addItem(tracks);
            tracks->resize(kTrackChartSize);
            trackKey_ = StaircaseTrackKey();
            // The key is wrapped to KeyWidth with a height bound of 1e6, so it is measured
            // unclipped; ceil keeps the last line whole.
            keyHeight_ = static_cast<int>(
                std::ceil(metrics.boundingRect(QRectF(0, 0, KeyWidth(), 1e6), kKeyFlags, trackKey_)
                              .height()));
        }
    }

    QSize Size() const {
        // Staircases add the 450 px track chart, the key's height and one more margin below the
        // plot.
        const int tracks =
            trackScene_ == nullptr ? 0 : kTrackChartSize.height() + keyHeight_ + kMargin;
        return {kSummaryPictureSize.width(), PlotHeight() + tracks};
    }
    QString Title() const { return chart_->title(); }

    void Paint(QPainter& painter) {
        const QRectF chartArea(QPointF(0, 0), kSummaryPictureSize);
        painter.fillRect(QRect(QPoint(0, 0), Size()), Qt::white);
        // Only the chart's area is rendered, with the same source and target rect, so it is drawn
        // at 1:1.
        scene_.render(&painter, chartArea, chartArea);
        painter.setFont(font_);
        for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
            const Entry& entry = entries_[static_cast<std::size_t>(i)];
            // Entries fill column by column: entry i goes to column i / rows_ and row i % rows_;
            // with 3 rows, entry 4 lands in column 1, row 1. With no entries the loop does not
            // run, so rows_ = 0 is never a divisor.
            const double x = kMargin + (i / rows_) * ColumnWidth(columns_);
            const double y = kSummaryPictureSize.height() + kMargin + (i % rows_) * kRowHeight;
            QPen sign = entry.pen;
            // Pens thinner than 2 are widened so that the sign stays visible.
            sign.setWidthF(std::max<qreal>(sign.widthF(), 2));
            painter.setPen(sign);
            painter.drawLine(QPointF(x, y + kRowHeight / 2.0),
                             QPointF(x + 24, y + kRowHeight / 2.0));
            painter.setPen(kTextColour);
            painter.drawText(
                QRectF(x + kSignWidth, y, ColumnWidth(columns_) - kSignWidth, kRowHeight),
                Qt::AlignLeft | Qt::AlignVCenter, entry.name);
        }
        if (trackScene_ != nullptr) {
            const QRectF trackArea(QPointF(0, 0), kTrackChartSize);
            // The track chart goes below the chart and its legend, its source rect shifted down by
            // PlotHeight.
            trackScene_->render(&painter, trackArea.translated(0, PlotHeight()), trackArea);
            painter.setFont(font_);
            painter.setPen(kTextColour);
            painter.drawText(
                QRectF(kMargin, PlotHeight() + kTrackChartSize.height(), KeyWidth(), keyHeight_),
                kKeyFlags, trackKey_);
        }
    }

  private:
    struct Entry {
        QPen pen;
        QString name;
    };
    static constexpr int kMargin = 12;
    static constexpr int kRowHeight = 20;
    static constexpr double kSignWidth = 32;
    // The track chart has the same width as the summary chart.
    static constexpr QSize kTrackChartSize{kSummaryPictureSize.width(), 450};
    static constexpr int kKeyFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    static constexpr QColor kTextColour{64, 64, 68};

    static double ColumnWidth(int columns) {
        return (kSummaryPictureSize.width() - 2.0 * kMargin) / columns;
    }
    static double KeyWidth() { return kSummaryPictureSize.width() - 2.0 * kMargin; }
    // The chart and its legend: the whole picture but for staircases.
    int PlotHeight() const {
        // E.g. 3 legend rows give 600 + 60 + 24 = 684 px.
        return kSummaryPictureSize.height() + rows_ * kRowHeight + 2 * kMargin;
    }

    QGraphicsScene scene_;
    QChart* chart_;  // owned by scene_
    std::vector<Entry> entries_;
    QFont font_;
    int columns_ = 1;
    int rows_ = 0;
    // Null for every method but the staircase; Size and Paint test it before adding the tracks.
    std::unique_ptr<QGraphicsScene> trackScene_;  // staircases only: it owns the track chart
    QString trackKey_;
    int keyHeight_ = 0;
};

}  // namespace

QFont SummaryChartFont(int pixelSize) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

QColor SummaryLineColour(std::size_t index) {
    return kLineColours[index % std::size(kLineColours)];
}

QPen SeriesPen(QLegendMarker& marker) {
    const auto* line = qobject_cast<const QLineSeries*>(marker.series());
    // For a line series its own pen, which carries the colour set on it; any other series falls
    // back to the marker's pen.
    return line != nullptr ? line->pen() : marker.pen();
}

QChart* NewSummaryChart(const SessionSummary& summary) {
    // Forced-choice methods plot proportions against the comparison length, which is a different
    // chart.
    if (summary.method == Method::Constant || summary.method == Method::Staircase) {
        return NewPsychometricChart(summary);
    }
    const bool adjustment = summary.method == Method::Adjustment;
    auto* chart = new QChart;
    if (adjustment) {
        chart->setTitle(
            summary.pooled
                ? QCoreApplication::translate(
                      "SummaryChart",
                      "Illusion of %1 participants (± 95 % CI of the mean PSE across participants)")
                      .arg(summary.participantCount)
                : QCoreApplication::translate("SummaryChart", "Illusion (± 95 % CI of the PSE)"));
    } else {
        chart->setTitle(
            summary.pooled
                ? QCoreApplication::translate(
                      "SummaryChart", "Mean answer of %1 participants (± SE across participants)")
                      .arg(summary.participantCount)
                : QCoreApplication::translate("SummaryChart", "Mean answer (± SE)"));
    }
    chart->setBackgroundBrush(Qt::white);
    auto* xAxis = new QValueAxis;
    xAxis->setTitleText(QCoreApplication::translate("SummaryChart", "Fin angle (degrees)"));
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(
        adjustment ? QCoreApplication::translate("SummaryChart", "Illusion (% of ShaftLength)")
                   : QCoreApplication::translate("SummaryChart", "Answer (comparison = 100)"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // A series has to be in the chart, whose axes were added above, before it can attach to them.
    const auto attach = [&](QAbstractSeries* series) {
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    };

    Range angles;
    Range answers;
    std::map<std::vector<std::int32_t>, QLineSeries*> lines;
    std::set<double> veridicals;
    for (const ConditionSummary& condition : summary.conditions) {
        // This first pass only creates the lines, so lines.size() is final before the spacing is
        // worked out. operator[] inserts a null pointer for a new key, and colours follow the
        // order in which conditions first create their lines.
        QLineSeries*& line = lines[LineKey(summary, condition)];
        if (line == nullptr) {
            line = new QLineSeries;
            line->setName(LineName(summary, condition));
            line->setPointsVisible(true);
            line->setColor(kLineColours[(lines.size() - 1) % std::size(kLineColours)]);
        }
    }
    // Lines at one angle stand a little apart, in the legend's order, so that their bars do not
    // cover each other: together they take at most a third of the gap between two angles.
    const double step = AngleStep(summary);
    // E.g. step 10 and 3 lines give a spacing of 10 / 3 / 3, about 1.11.
    const double spacing = step / 3 / static_cast<double>(lines.size());
    std::map<QLineSeries*, double> offsets;
    for (auto& [key, line] : lines) {
        // The right side is evaluated before offsets[line] inserts (C++17 assignment order), so
        // the k-th line in map order gets spacing × (k - (n - 1) / 2); with the example above that
        // is -1.11, 0 and 1.11.
        offsets[line] = spacing * (static_cast<double>(offsets.size()) -
                                   static_cast<double>(lines.size() - 1) / 2);
    }
    for (const ConditionSummary& condition : summary.conditions) {
        const double angle = condition.values[FieldIndex(Field::FinAngle)];
        angles.Take(angle);
        const double y = PointOf(summary, condition).y;
        answers.Take(y);
        if (adjustment) {
            // No illusion: the PSE is the shaft.
            veridicals.insert(0);
        } else if (!std::isnan(condition.veridical)) {
            veridicals.insert(condition.veridical);
        }
        QLineSeries* line = lines[LineKey(summary, condition)];
        if (std::isfinite(y)) {
            // Points with a non-finite y are left out, and the line joins its neighbours across
            // the gap.
            line->append(angle + offsets[line], y);
        }
    }
    for (auto& [key, line] : lines) {
        // Conditions may come in any angle order, so the points are sorted by x before the line is
        // drawn.
        QList<QPointF> points = line->points();
        std::sort(points.begin(), points.end(),
                  [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        line->replace(points);
        // Lines are attached in key order, which sets the legend's order.
        attach(line);
    }
    for (const ConditionSummary& condition : summary.conditions) {
        const PlotPoint point = PointOf(summary, condition);
        if (!std::isfinite(point.low) || !std::isfinite(point.high)) {
            continue;
        }
        QLineSeries* line = lines[LineKey(summary, condition)];
        const double x = condition.values[FieldIndex(Field::FinAngle)] + offsets[line];
        // The cap half-width is 0.4 × min(spacing, step / 12); with step 10 and 3 lines that is
        // 0.4 × 0.83, about 0.33.
        auto* bar = ErrorBar(x, point.low, point.high, std::min(spacing, step / 12) * 0.4);
        bar->setColor(line->color());
        // The bar ends count toward the answer range, so the y axis holds every whole bar.
        answers.Take(point.low);
        answers.Take(point.high);
        attach(bar);
        HideFromLegend(*chart, bar);
    }
    if (!std::isfinite(angles.low)) {
        // No conditions: a default angle range.
        angles = {0, 90};
    }
    // The dashed lines reach one step past the end angles, as far as the x axis set by
    // SetAngleTicks.
    const double margin = step;
    SetAngleTicks(*xAxis, angles, step);
    xAxis->setLabelFormat(QStringLiteral("%.0f"));
    for (const double veridical : veridicals) {
        // The reference values count toward the answer range, so each dashed line is inside the y
        // axis.
        answers.Take(veridical);
        auto* line = new QLineSeries;
        line->append(angles.low - margin, veridical);
        line->append(angles.high + margin, veridical);
        QPen pen(QColor(60, 60, 60));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(2);
        line->setPen(pen);
        // Where lines differ in their veridical answer, each dashed line says which it is.
        line->setName(
            adjustment
                ? QCoreApplication::translate("SummaryChart", "no illusion (PSE = ShaftLength)")
            : veridicals.size() == 1
                ? QCoreApplication::translate("SummaryChart",
                                              "veridical (100 × ShaftLength / ComparisonLength)")
                : QCoreApplication::translate("SummaryChart",
                                              "veridical %1 (100 × ShaftLength / ComparisonLength)")
                      .arg(QString::fromStdString(SummaryNumber(veridical))));
        attach(line);
    }
    if (!std::isfinite(answers.low)) {
        // Nothing finite to plot: a default answer range.
        answers = {0, 200};
    }
    // The illusion can be negative, so adjustment has no floor at 0.
    const AnswerTicks ticks = adjustment ? SignedAxisTicks(answers.low, answers.high)
                                         : AnswerAxisTicks(answers.low, answers.high);
    // Range and tick count come from AnswerTicks, so ticks fall on whole multiples of its step and
    // the %.0f labels are exact.
    yAxis->setRange(ticks.low, ticks.high);
    yAxis->setTickCount(ticks.count);
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(SummaryChartFont(12));
    chart->setTitleFont(SummaryChartFont(16));
    for (QValueAxis* axis : {xAxis, yAxis}) {
        axis->setLabelsFont(SummaryChartFont(13));
        axis->setTitleFont(SummaryChartFont(14));
    }
    return chart;
}

QByteArray SummarySvg(const SessionSummary& summary) {
    SummaryPicture picture(summary);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.Size());
    // The view box matches the size, so one SVG unit is one picture pixel.
    generator.setViewBox(QRect(QPoint(0, 0), picture.Size()));
    generator.setTitle(picture.Title());
    QPainter painter(&generator);
    picture.Paint(painter);
    // Ending the painter finishes the SVG output into the buffer before the bytes are used.
    painter.end();
    return WithWholeTexts(bytes);
}

QByteArray SummaryPng(const SessionSummary& summary) {
    SummaryPicture picture(summary);
    // RGB32 has no alpha, so the image is filled white before painting.
    QImage image(picture.Size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture.Paint(painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void SaveSummaryPicture(const SessionSummary& summary, const QString& path) {
    // Only a lowercase ".svg" ending gives SVG; every other path gets PNG bytes.
    Save(path.toStdString(),
         path.endsWith(QStringLiteral(".svg")) ? SummarySvg(summary) : SummaryPng(summary));
}

void SaveSummaryFiles(const SessionSummary& summary, const std::string& stem) {
    const std::string csv = SummaryCsv(summary);
    // The CSV, SVG and PNG go beside the stem, and each picture builds its own chart.
    Save(stem + ".summary.csv", QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
    Save(stem + ".svg", SummarySvg(summary));
    Save(stem + ".png", SummaryPng(summary));
}

}  // namespace kestrin

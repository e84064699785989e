#include "summary_chart.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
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
#include <set>

#include "file_save.h"
#include "session_messages.h"

namespace kestrin {
namespace {

// A line's key: the figure kind, then every shown field but the angle.
std::vector<std::int32_t> LineKey(const SessionSummary& summary,
                                  const ConditionSummary& condition) {
    std::vector<std::int32_t> key;
    for (const Field field : summary.shown) {
        if (field != Field::FinAngle) {
            key.push_back(condition.values[FieldIndex(field)]);
        }
    }
    return key;
}

QString LineName(const SessionSummary& summary, const ConditionSummary& condition) {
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

const QColor kLineColours[] = {
    QColor(0, 90, 200),  QColor(220, 60, 30), QColor(0, 150, 70),    QColor(150, 60, 170),
    QColor(230, 150, 0), QColor(0, 160, 190), QColor(120, 120, 120), QColor(180, 0, 90),
};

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
    std::set<std::int32_t> angles;
    for (const ConditionSummary& condition : summary.conditions) {
        angles.insert(condition.values[FieldIndex(Field::FinAngle)]);
    }
    double step = 0;
    for (auto next = angles.begin(); next != angles.end() && std::next(next) != angles.end();
         ++next) {
        const double gap = *std::next(next) - *next;
        step = step == 0 ? gap : std::min(step, gap);
    }
    return step > 0 ? step : 5;
}

QFont ChartFont(int pixelSize) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

void HideFromLegend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(false);
    }
}

void Save(const std::string& path, const QByteArray& bytes) {
    const std::span<const std::uint8_t> part(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    SaveFile(path, std::span(&part, 1));
}

}  // namespace

QChart* NewSummaryChart(const SessionSummary& summary) {
    auto* chart = new QChart;
    chart->setTitle(
        summary.pooled
            ? QCoreApplication::translate(
                  "SummaryChart", "Mean answer of %1 participants (± SE across participants)")
                  .arg(summary.participantCount)
            : QCoreApplication::translate("SummaryChart", "Mean answer (± SE)"));
    chart->setBackgroundBrush(Qt::white);
    auto* xAxis = new QValueAxis;
    xAxis->setTitleText(QCoreApplication::translate("SummaryChart", "Fin angle (degrees)"));
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(QCoreApplication::translate("SummaryChart", "Answer (comparison = 100)"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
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
        const double angle = condition.values[FieldIndex(Field::FinAngle)];
        angles.Take(angle);
        answers.Take(condition.moments.mean);
        veridicals.insert(condition.veridical);
        QLineSeries*& line = lines[LineKey(summary, condition)];
        if (line == nullptr) {
            line = new QLineSeries;
            line->setName(LineName(summary, condition));
            line->setPointsVisible(true);
            line->setColor(kLineColours[(lines.size() - 1) % std::size(kLineColours)]);
        }
        line->append(angle, condition.moments.mean);
    }
    for (auto& [key, line] : lines) {
        QList<QPointF> points = line->points();
        std::sort(points.begin(), points.end(),
                  [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        line->replace(points);
        attach(line);
    }
    for (const ConditionSummary& condition : summary.conditions) {
        if (std::isnan(condition.moments.se)) {
            continue;
        }
        const double angle = condition.values[FieldIndex(Field::FinAngle)];
        const double mean = condition.moments.mean;
        auto* bar = new QLineSeries;
        bar->append(angle, mean - condition.moments.se);
        bar->append(angle, mean + condition.moments.se);
        bar->setColor(lines[LineKey(summary, condition)]->color());
        answers.Take(mean - condition.moments.se);
        answers.Take(mean + condition.moments.se);
        attach(bar);
        HideFromLegend(*chart, bar);
    }
    if (!std::isfinite(angles.low)) {
        angles = {0, 90};
    }
    const double step = AngleStep(summary);
    const double margin = step;
    xAxis->setRange(angles.low - margin, angles.high + margin);
    xAxis->setTickCount(static_cast<int>(std::lround((angles.high - angles.low) / step)) + 3);
    xAxis->setLabelFormat(QStringLiteral("%.0f"));
    bool firstVeridical = true;
    for (const double veridical : veridicals) {
        if (std::isnan(veridical)) {
            continue;
        }
        answers.Take(veridical);
        auto* line = new QLineSeries;
        line->append(angles.low - margin, veridical);
        line->append(angles.high + margin, veridical);
        QPen pen(QColor(60, 60, 60));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(2);
        line->setPen(pen);
        line->setName(QCoreApplication::translate(
            "SummaryChart", "veridical (100 × ShaftLength / ComparisonLength)"));
        attach(line);
        if (!firstVeridical) {
            HideFromLegend(*chart, line);
        }
        firstVeridical = false;
    }
    if (!std::isfinite(answers.low)) {
        answers = {0, 200};
    }
    const double span = std::max(answers.high - answers.low, 10.0);
    // Answers are never negative: the axis starts at 0 at the lowest.
    yAxis->setRange(std::max(0.0, std::floor(answers.low - span * 0.1)),
                    std::ceil(answers.high + span * 0.1));
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(ChartFont(12));
    chart->setTitleFont(ChartFont(16));
    for (QValueAxis* axis : {xAxis, yAxis}) {
        axis->setLabelsFont(ChartFont(13));
        axis->setTitleFont(ChartFont(14));
    }
    return chart;
}

QByteArray SummarySvg(const SessionSummary& summary) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QGraphicsScene scene;
    QChart* chart = NewSummaryChart(summary);
    scene.addItem(chart);
    chart->resize(kSummaryPictureSize);
    const QRectF area(QPointF(0, 0), kSummaryPictureSize);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kSummaryPictureSize);
    generator.setViewBox(area);
    generator.setTitle(chart->title());
    QPainter painter(&generator);
    scene.render(&painter, area, area);
    painter.end();
    return bytes;
}

QByteArray SummaryPng(const SessionSummary& summary) {
    QGraphicsScene scene;
    QChart* chart = NewSummaryChart(summary);
    scene.addItem(chart);
    chart->resize(kSummaryPictureSize);
    const QRectF area(QPointF(0, 0), kSummaryPictureSize);
    QImage picture(kSummaryPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void SaveSummaryPicture(const SessionSummary& summary, const QString& path) {
    Save(path.toStdString(),
         path.endsWith(QStringLiteral(".svg")) ? SummarySvg(summary) : SummaryPng(summary));
}

void SaveSummaryFiles(const SessionSummary& summary, const std::string& stem) {
    const std::string csv = SummaryCsv(summary);
    Save(stem + ".summary.csv", QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
    Save(stem + ".svg", SummarySvg(summary));
    Save(stem + ".png", SummaryPng(summary));
}

}  // namespace kestrin

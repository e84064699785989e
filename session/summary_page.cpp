/*
 * Builds the summary page: a read-only table with a row per condition, the summary chart with a
 * legend of its own that wraps long names, the files text and a Close button. SummaryColumnTitles
 * and SummaryCellText follow one column order (condition, shown fields, count, then the method's
 * statistics or mean, SD and SE), so the two must change together. Magnitude estimation and
 * adjustment put the table beside the plot; constant stimuli and staircases put a height-capped
 * table above the plots, and staircases add the track chart and its key.
 */
#include "session/summary_page.h"

#include <QChartView>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegendMarker>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "session/forced_choice_chart.h"
#include "session/session_messages.h"
#include "session/summary_chart.h"

namespace kestrin {
namespace {

// The two fields every summary shows have words of their own; any other goes by its name.
QString FieldTitle(Field field) {
    if (field == Field::FigureKind) {
        return QCoreApplication::translate("SummaryPage", "figure kind");
    }
    if (field == Field::FinAngle) {
        return QCoreApplication::translate("SummaryPage", "fin angle");
    }
    return QString::fromUtf8(FieldName(field).data(),
                             static_cast<qsizetype>(FieldName(field).size()));
}

// A short stroke in the line's own pen, the legend's sign for it.
QPixmap LineSign(const QPen& linePen) {
    // A 28 × 12 transparent pixmap with the stroke across its middle, at least 2 px wide so that
    // thin lines still show.
    QPixmap sign(28, 12);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen = linePen;
    pen.setWidthF(std::max<qreal>(pen.widthF(), 2));
    painter.setPen(pen);
    painter.drawLine(QPointF(1, 6), QPointF(27, 6));
    return sign;
}

}  // namespace

// The title of a statistic, by its column in the summary CSV: a column without a title of its own
// (a new method's) is shown by its name.
QString StatisticTitle(std::string_view column) {
    // Columns are matched by exact name; any other name is shown as it stands.
    if (column == "pse") {
        return QStringLiteral("PSE");
    }
    if (column == "jnd") {
        return QStringLiteral("JND");
    }
    if (column == "pse_ci_low") {
        return QCoreApplication::translate("SummaryPage", "PSE 95 % CI low");
    }
    if (column == "pse_ci_high") {
        return QCoreApplication::translate("SummaryPage", "PSE 95 % CI high");
    }
    if (column == "reversal_pse") {
        return QCoreApplication::translate("SummaryPage", "mean of last reversals");
    }
    if (column == "sd") {
        return QStringLiteral("SD");
    }
    if (column == "se") {
        return QStringLiteral("SE");
    }
    if (column == "ci_low") {
        return QCoreApplication::translate("SummaryPage", "95 % CI low");
    }
    if (column == "ci_high") {
        return QCoreApplication::translate("SummaryPage", "95 % CI high");
    }
    if (column == "illusion_percent") {
        return QCoreApplication::translate("SummaryPage", "illusion %");
    }
    return QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size()));
}

QStringList SummaryColumnTitles(const SessionSummary& summary) {
    // Column 0 is the condition and columns 1 to shown.size() are the shown fields, then the
    // count; SummaryCellText reads columns in this same order.
    QStringList titles{QCoreApplication::translate("SummaryPage", "condition")};
    for (const Field field : summary.shown) {
        titles << FieldTitle(field);
    }
    titles << (summary.pooled ? QCoreApplication::translate("SummaryPage", "participants")
                              : QStringLiteral("n"));
    // The statistics follow the method's summary columns in order, and SummaryCellText reads
    // condition.statistics at the same positions.
    if (summary.method != Method::Magnitude) {
        for (const SummaryColumn& column : SpecOf(summary.method).summaryColumns) {
            titles << StatisticTitle(column.name);
        }
        return titles;
    }
    titles << QCoreApplication::translate("SummaryPage", "mean") << QStringLiteral("SD")
           << QStringLiteral("SE");
    return titles;
}

QString SummaryCellText(const SessionSummary& summary, std::size_t row, int column) {
    const ConditionSummary& condition = summary.conditions[row];
    if (column == 0) {
        return QString::number(condition.condition);
    }
    const auto shownCount = static_cast<int>(summary.shown.size());
    // E.g. with two shown fields, columns 1 and 2 are fields, 3 is the count and 4 onward are
    // statistics.
    if (column <= shownCount) {
        const Field field = summary.shown[static_cast<std::size_t>(column - 1)];
        const std::int32_t value = condition.values[static_cast<std::size_t>(field)];
        return field == Field::FigureKind ? FigureKindName(value) : QString::number(value);
    }
    if (column - shownCount == 1) {
        // The count is moments.n whether the header says "participants" or "n".
        return QString::number(condition.moments.n);
    }
    if (summary.method != Method::Magnitude) {
        return QString::fromStdString(SummaryNumber(
            condition.statistics.at(static_cast<std::size_t>(column - shownCount - 2))));
    }
    // Magnitude: 2 is the mean, 3 the SD, any later column the SE.
    switch (column - shownCount) {
        case 2:
            return QString::fromStdString(SummaryNumber(condition.moments.mean));
        case 3:
            return QString::fromStdString(SummaryNumber(condition.moments.sd));
        default:
            return QString::fromStdString(SummaryNumber(condition.moments.se));
    }
}

SummaryPage::SummaryPage(const SessionSummary& summary, const QString& filesText, QWidget* parent)
    : QWidget(parent) {
    const QStringList titles = SummaryColumnTitles(summary);
    // A row per condition and a column per title.
    Table = new QTableWidget(static_cast<int>(summary.conditions.size()),
                             static_cast<int>(titles.size()), this);
    Table->setHorizontalHeaderLabels(titles);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t row = 0; row < summary.conditions.size(); ++row) {
        for (int column = 0; column < titles.size(); ++column) {
            auto* item = new QTableWidgetItem(SummaryCellText(summary, row, column));
            // Column 1, the first shown field, is left-aligned; every other column is
            // right-aligned.
            item->setTextAlignment(column == 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(static_cast<int>(row), column, item);
        }
    }
    QFont tableFont = Table->font();
    tableFont.setPixelSize(14);
    Table->setFont(tableFont);
    Table->horizontalHeader()->setFont(tableFont);
    // Sized after the 14 px font is set, so that columns and rows fit the text as shown.
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    // The table asks for the width of all its columns and its scroll bar, so that it is cut only
    // in a window too narrow for it.
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    QChart* chart = NewSummaryChart(summary);
    // The chart view takes ownership of the chart.
    auto* view = new QChartView(chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    Plot = view;

    // The chart's own legend elides names that do not fit one row; this one wraps them.
    auto* legend = new QWidget;
    auto* entries = new QGridLayout(legend);
    entries->setContentsMargins(4, 4, 4, 4);
    entries->setColumnStretch(1, 1);
    // The markers are read before the chart's legend is hidden; each named one takes the next grid
    // row, its sign top-aligned beside its wrapping name.
    for (QLegendMarker* marker : chart->legend()->markers()) {
        // The bars have no name.
        if (marker->label().isEmpty()) {
            continue;
        }
        auto* sign = new QLabel(legend);
        sign->setPixmap(LineSign(SeriesPen(*marker)));
        auto* name = new QLabel(marker->label(), legend);
        name->setWordWrap(true);
        const int row = entries->rowCount();
        entries->addWidget(sign, row, 0, Qt::AlignTop);
        entries->addWidget(name, row, 1);
        LegendEntries << name;
    }
    // Hidden so that the plot takes the legend's room.
    chart->legend()->hide();
    auto* legendArea = new QScrollArea(this);
    legendArea->setWidget(legend);
    legendArea->setWidgetResizable(true);
    legendArea->setFrameShape(QFrame::NoFrame);
    legendArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legendArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Beyond 180 px the legend scrolls rather than taking height from the plot.
    legendArea->setMaximumHeight(180);

    Files = new QLabel(filesText, this);
    Files->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Files->setWordWrap(true);
    Close = new QPushButton(QCoreApplication::translate("SummaryPage", "Close"), this);
    // Closes the top-level window the page is in, not just the page.
    connect(Close, &QPushButton::clicked, this, [this] { window()->close(); });

    auto* plotColumn = new QVBoxLayout;
    plotColumn->addWidget(Plot, 1);
    plotColumn->addWidget(legendArea);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Files, 1);
    bottom->addWidget(Close, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    const bool forcedChoice =
        summary.method == Method::Constant || summary.method == Method::Staircase;
    // The table keeps its natural width and the plot column takes the stretch.
    if (!forcedChoice) {
        auto* columns = new QHBoxLayout;
        columns->addWidget(Table);
        columns->addLayout(plotColumn, 1);
        layout->addLayout(columns, 1);
        layout->addLayout(bottom);
        return;
    }
    // Their table is wide and the curves want the width: the table above, the plots under it.
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The cap is the header, at most six rows at the first row's height, and the frame; e.g. a
    // header of 30, rows of 30 and a frame of 1 give 30 + 180 + 2 + 2 = 214 px.
    Table->setMaximumHeight(Table->horizontalHeader()->height() +
                            Table->rowHeight(0) * std::min(Table->rowCount(), 6) +
                            2 * Table->frameWidth() + 2);
    auto* plots = new QHBoxLayout;
    plots->addLayout(plotColumn, 1);
    if (summary.method == Method::Staircase) {
        // The view owns the track chart; the key below it explains the track chart's lines and
        // rings.
        auto* tracks = new QChartView(NewStaircaseTrackChart(summary), this);
        tracks->setRenderHint(QPainter::Antialiasing);
        Tracks = tracks;
        auto* key = new QLabel(StaircaseTrackKey(), this);
        key->setWordWrap(true);
        auto* trackColumn = new QVBoxLayout;
        trackColumn->addWidget(Tracks, 1);
        trackColumn->addWidget(key);
        plots->addLayout(trackColumn, 1);
    }
    layout->addWidget(Table);
    layout->addLayout(plots, 1);
    layout->addLayout(bottom);
}

}  // namespace kestrin

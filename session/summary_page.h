#pragma once

// The page after the last trial: the table per condition and the plot, where the results and the
// summary files are, and a button that ends the program. Every column of the table and every
// entry of the legend is shown whole: the table takes the width of its columns, and the legend
// lies under the plot as one wrapped line per entry; only what cannot fit the window scrolls.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "experiment/session_summary.h"

namespace kestrin {

class SummaryPage : public QWidget {
    Q_OBJECT

  public:
    SummaryPage(const SessionSummary& summary, const QString& filesText, QWidget* parent);

    QTableWidget* Table = nullptr;
    QWidget* Plot = nullptr;
    QWidget* Tracks = nullptr;     // staircases only: each staircase's track, beside the plot
    QList<QLabel*> LegendEntries;  // the name of each line, as the plot's legend would show it
    QLabel* Files = nullptr;
    QPushButton* Close = nullptr;  // closes the window, which ends the program
};

// The table's column titles: condition, the shown fields, n (or participants), then the method's
// statistics: mean, SD, SE for magnitude estimation; PSE, SD, SE, the 95 % interval and the
// illusion in percent for the method of adjustment; PSE, its 95 % interval, SD, JND, the illusion
// in percent and for staircases the mean of the last reversals for the forced-choice methods.
QStringList SummaryColumnTitles(const SessionSummary& summary);
// One cell's text for condition row and column, as the table and standard output show it.
QString SummaryCellText(const SessionSummary& summary, std::size_t row, int column);

}  // namespace kestrin

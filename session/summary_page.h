#pragma once

// The page after the last trial: the table per condition and the plot, and where the results
// and the summary files are.

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include "session_summary.h"

namespace kestrin {

class SummaryPage : public QWidget {
    Q_OBJECT

  public:
    SummaryPage(const SessionSummary& summary, const QString& filesText, QWidget* parent);

    QTableWidget* Table = nullptr;
    QWidget* Plot = nullptr;
    QLabel* Files = nullptr;
};

// The table's column titles: condition, the shown fields, n (or participants), mean, SD, SE.
QStringList SummaryColumnTitles(const SessionSummary& summary);
// One cell's text for condition row and column, as the table and standard output show it.
QString SummaryCellText(const SessionSummary& summary, std::size_t row, int column);

}  // namespace kestrin

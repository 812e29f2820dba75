#pragma once

// The report's monthly chart: receipts and expenses of each month of the
// period as grouped bars, the net (receipts - expenses) as a line, drawn with
// Qt Charts for the report window and for paper.

#include "accounts/ReportData.h"
#include "accounts/ReportOptions.h"

#include "store/Error.h"
#include "store/LandlordRecord.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QChart;

namespace qv {

class Page;

// One label of the chart's month axis: the months it stands for (indexes into
// the chart's months, first to last) and its text, empty where the months are
// too narrow for it (a part quarter or year at either end).
struct MonthAxisLabel {
    int first = 0;
    int last = 0;
    QString text;
    bool operator==(const MonthAxisLabel&) const = default;
};

enum class MonthAxisUnit { Month, Quarter, Year };

struct MonthAxis {
    MonthAxisUnit unit = MonthAxisUnit::Month;
    int yearsPerLabel = 1; // Year: one label for this many years ("2026-30")
    std::vector<MonthAxisLabel> labels;
};

// Measures a label's text in pixels.
using TextWidth = std::function<double(const QString&)>;

// The labels of a month axis `width` pixels wide, always written across: each
// month ("Mar 2026") when every one fits, else each quarter ("Q1 2026"), else
// each year ("2026"), else runs of 2, 5, 10, ... years ("2020-24").
MonthAxis monthAxis(const std::vector<QDate>& months, double width, const TextWidth& textWidth);

// The chart of `months`; `money` is the company's money symbol for the value axis.
std::unique_ptr<QChart> monthlyChart(const std::vector<MonthFigures>& months, const QString& money);

// The printed chart: the company name, the title and the period centred, the
// chart across the page, then the monthly figures. Ends the document.
Status printMonthlyChart(Page& page, const LandlordRecord& landlord, const ReportOptions& options,
                         const std::vector<MonthFigures>& months);

} // namespace qv

#pragma once

// The report's monthly chart: receipts and expenses of each month of the
// period as grouped bars, the net (receipts - expenses) as a line, drawn with
// Qt Charts for the report window and for paper.

#include "accounts/ReportData.h"
#include "accounts/ReportOptions.h"

#include "store/Error.h"
#include "store/LandlordRecord.h"

#include <QString>

#include <memory>
#include <vector>

class QChart;

namespace qv {

class Page;

// The chart of `months`; `money` is the company's money symbol for the value axis.
std::unique_ptr<QChart> monthlyChart(const std::vector<MonthFigures>& months, const QString& money);

// The printed chart: the company name, the title and the period centred, the
// chart across the page, then the monthly figures. Ends the document.
Status printMonthlyChart(Page& page, const LandlordRecord& landlord, const ReportOptions& options,
                         const std::vector<MonthFigures>& months);

} // namespace qv

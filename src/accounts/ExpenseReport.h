#pragma once

// The expense report, drawn on the page device.

#include "accounts/Expenses.h"

#include "store/Error.h"
#include "store/LandlordRecord.h"
#include "store/Page.h"

#include <QDate>
#include <QString>

namespace qv {

// "Expenses by Property", "Expenses by Code" or "Expenses by Date".
QString expenseReportTitle(ExpenseView view);

// The company's name, the view's title with today's date and a rule of dots,
// then each listed expense from column 10 and the total under the costs; ends
// the document.
Status printExpenseReport(Page& page, const LandlordRecord& company, ExpenseView view, const QDate& today,
                          const ExpenseBook& book, const ExpenseListing& listing);

} // namespace qv

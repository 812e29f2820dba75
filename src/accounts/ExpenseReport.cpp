/*
 * Prints the expense report on a page. It sets the company name in 18-point Courier New, then the
 * view's title with today's short date, then a rule of dots as wide as a report line. Each listed
 * expense's line follows from column 10, then the listing's total, and the document is closed.
 */
#include "accounts/ExpenseReport.h"

#include "store/DateText.h"
#include "store/Letterhead.h"
#include "store/Numbers.h"

namespace qv {
namespace {

PageFont courier(double size) {
    return PageFont{QStringLiteral("Courier New"), size, false, false, false};
}

// The report's lines start in column 10.
constexpr int kFirstColumn = 10;

// The width of every line of the report: the costs end where it ends.
int lineWidth() {
    // Measured on a fresh record, so the rule and the total's place follow expenseReportLine's
    // columns.
    return int(expenseReportLine(ExpenseRecord::newRecord()).size());
}

} // namespace

QString expenseReportTitle(ExpenseView view) {
    switch (view) {
    case ExpenseView::Property:
        return expensetext::ByPropertyTitle;
    case ExpenseView::Code:
        return expensetext::ByCodeTitle;
    case ExpenseView::Date:
        // Falls through to the by-date title below, as any value outside the switch does.
        break;
    }
    return expensetext::ByDateTitle;
}

Status printExpenseReport(Page& page, const LandlordRecord& company, ExpenseView view, const QDate& today,
                          const ExpenseBook& book, const ExpenseListing& listing) {
    page.newLine();
    page.newLine();
    page.setFont(courier(18));
    printCentred(page, company.Name.trimmed());
    page.newLine();
    page.setFont(courier(12));
    printCentred(page, expenseReportTitle(view) + QString(13, QLatin1Char(' ')) + shortDate(today));
    page.setFont(courier(10));
    printCentred(page, QString(lineWidth(), QLatin1Char('.')));
    page.newLine();
    for (const qint64 n : listing.records)
        page.print({Tab(kFirstColumn), expenseReportLine(book.record(n))});
    page.newLine();
    const QString total = moneyText(listing.total);
    // The tab puts the total's last character under the line's end: width 100 and "125.50" give
    // column 104.
    page.print({Tab(kFirstColumn + lineWidth() - int(total.size())), total});
    return page.endDoc();
}

} // namespace qv

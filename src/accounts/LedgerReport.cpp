/*
 * Draws the ledger report and the copy receipt on a Page, and works out the figures a copy receipt
 * shows. printLedgerReport prints the letterhead and the report dates, then one line per listed
 * entry through listingLine. It follows these with dots, totalsLine and three summary lines, and
 * ends the document. copyReceiptFor takes a date-sorted view of the ledger and sums the amount due
 * over the earlier entries with amountDueBefore. It then looks up the property and tenant by their
 * codes through recordWithCode, and printCopyReceipt draws the result. Each setFont call comes
 * before the prints it is meant to style.
 */
#include "accounts/LedgerReport.h"

#include "accounts/LedgerSort.h"
#include "ledger/LedgerRow.h"

#include "store/CodeLookup.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Letterhead.h"
#include "store/Numbers.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/TenantRecord.h"

#include <algorithm>

namespace qv {
namespace {

PageFont courier(double size, bool bold = false) {
    return PageFont{QStringLiteral("Courier New"), size, bold, false, false};
}

// A summary label ends in column 47, then the money symbol and the amount.
void printSummary(Page& page, int indent, const QString& label, const QString& symbol, double amount) {
    // The labels carry their own trailing space, so the indent plus the label reaches column 47.
    // For example, 10 plus the 37 characters of the rent label gives 47, and 15 plus the 32
    // characters of the "due" label also gives 47.
    page.print({QString(indent, QLatin1Char(' ')) + label + symbol + moneyText(amount)});
}

} // namespace

Status printLedgerReport(Page& page, const LandlordRecord& company, const QString& from, const QString& to,
                         const LedgerSnapshot& ledger, const LedgerListing& listing) {
    printLetterhead(page, company, historytext::ReportTitle);
    page.setFont(courier(12));
    page.print({QStringLiteral("      Report Dates:   ") + from + QStringLiteral(" to ") + to});
    page.newLine();
    page.setFont(courier(8));
    page.print({kReportHeading});
    page.newLine();
    // The loop stops before lines.size(), so listingLine is never asked for its totals row here;
    // the totals are printed separately below the dots.
    for (qsizetype row = 0; row < qsizetype(listing.lines.size()); ++row)
        page.print({listingLine(ledger, listing, row)});
    page.newLine();
    // Dots under the charges, tax and receipts columns, on the line just above the totals.
    page.print({Tab(61), QStringLiteral("......."), Tab(72), QStringLiteral("......"), Tab(81),
                QStringLiteral(".......")});
    page.print({totalsLine(listing)});
    page.newLine();
    const QString symbol = company.MoneySymbol.trimmed();
    // Rent charged is charges plus tax.
    printSummary(page, 10, QStringLiteral("Total Rent charged for report dates: "), symbol,
                 listing.charges + listing.tax);
    printSummary(page, 10, QStringLiteral("Total amount received from tenant/s: "), symbol, listing.receipts);
    // The amount due is charged minus received. For example, charges 100, tax 10 and receipts 80
    // give 30.
    printSummary(page, 15, QStringLiteral("Total amount due from tenant/s: "), symbol,
                 listing.charges + listing.tax - listing.receipts);
    return page.endDoc();
}

// `position` must index `order`. Only entries with the same code as the target count, and only
// those that come earlier in `order`.
float amountDueBefore(const LedgerSnapshot& ledger, const std::vector<qint64>& order, std::size_t position) {
    const LedgerCode code = LedgerRow(ledger.row(order[position])).code();
    float due = 0;
    for (std::size_t i = 0; i < position; ++i) {
        const LedgerRow row(ledger.row(order[i]));
        if (!(row.code() == code))
            continue;
        due = due + finiteOr0(row.charge()) + finiteOr0(row.tax()) - finiteOr0(row.receipt());
        // The running sum is snapped to 0 after each step, so float residue such as 0.1 + 0.2 -
        // 0.3 never shows as a tiny balance.
        if (due > -0.005f && due < 0.005f)
            due = 0;
    }
    return due;
}

namespace {

// The first record of `path` whose `codeField` is `code` (see
// store/CodeLookup.h); a missing file holds none.
template <class Rec>
Result<std::optional<Rec>> recordWithCode(const QString& path, const char* codeField, const QString& code) {
    const auto found = findRecordByCode(RecordFile(path, Rec::Length), fieldSpan<Rec>(codeField), code);
    // A missing file means no record. Any other lookup error is passed back to the caller.
    if (!found) {
        if (found.error().number == err::FileNotFound)
            return std::optional<Rec>();
        return found.error();
    }
    // The lookup succeeded but found no record with that code.
    if (!*found)
        return std::optional<Rec>();
    return std::optional<Rec>(Rec::decode((*found)->bytes));
}

} // namespace

Result<CopyReceipt> copyReceiptFor(const Company& company, const LedgerSnapshot& ledger, qint64 record) {
    // `record` is a 1-based entry number and is checked before any sorting is done.
    if (record < 1 || record > ledger.count())
        return Error::of(err::InvalidPropertyValue, ledger.path(), historytext::NoSuchEntry.arg(record));
    // Date order decides which entries count as "before". An unreadable date anywhere in the
    // ledger fails the whole receipt.
    const auto order = sortedOrder(ledger, SortKey::Date);
    if (!order)
        return order.error();
    // The sort is stable, so entries on the same date that lie earlier in the file count as before
    // this one.
    const auto at = std::find(order->begin(), order->end(), record);
    CopyReceipt r;
    r.entry = ledger.entry(record);
    r.amountDue = amountDueBefore(ledger, *order, std::size_t(at - order->begin()));
    r.received = finiteOr0(double(r.entry.Receipt));
    // For example, an amount due of 250 and a receipt of 200 leave 50 owing.
    r.owing = double(r.amountDue) - r.received;
    const QString property = r.entry.PropertyCode.trimmed();
    const QString tenant = r.entry.TenantCode.trimmed();
    // A property or tenant that is not found leaves its name and address blank and the receipt is
    // still produced. A read error aborts it.
    const auto p = recordWithCode<PropertyRecord>(company.file(files::Property), "PropertyCode", property);
    if (!p)
        return p.error();
    if (*p) {
        r.propertyName = (*p)->PropertyName.trimmed();
        r.propertyAddress1 = (*p)->Address1.trimmed();
    }
    const auto t = recordWithCode<TenantRecord>(company.file(files::Tenant), "TenantCode", tenant);
    if (!t)
        return t.error();
    if (*t) {
        r.tenantName = (*t)->TenantName.trimmed();
        r.tenantAddress1 = (*t)->MailAddress1.trimmed();
    }
    return r;
}

namespace {

// A label at column 20 in bold, then a text at column 30 in Courier New 12.
void printLabelled(Page& page, const QString& label, const QString& text, const QString& next) {
    page.setFont(courier(10, true));
    page.print({Tab(20), label}, false);
    page.setFont(courier(12));
    page.print({Tab(30), text});
    // The second line is printed only when it has text, so a blank address adds no empty line.
    if (!next.isEmpty())
        page.print({Tab(30), next});
}

// An amount line in Arial 14 bold: the label at 30, the symbol at 56, the
// amount ending in column 65.
void printAmount(Page& page, const QString& label, const QString& symbol, const QString& amount) {
    // Starting the amount at 66 minus its length makes it end in column 65. For example, a
    // 7-character amount starts at 59.
    page.print({Tab(30), label, Tab(56), symbol, Tab(66 - int(amount.size())), amount});
}

} // namespace

Status printCopyReceipt(Page& page, const LandlordRecord& company, const CopyReceipt& r) {
    printLetterhead(page, company, historytext::ReceiptTitle);
    page.newLine();
    page.setFont(courier(10));
    // leftJustified with truncation makes the Reference exactly 16 characters and PaidTo exactly
    // 12, cut or padded.
    page.print(
        {Tab(15), r.entry.EntryDate.trimmed(), Tab(55),
         QStringLiteral("Reference.. ") + r.entry.Reference.leftJustified(16, QLatin1Char(' '), true)});
    page.print(
        {Tab(55), QStringLiteral("Paid To.... ") + r.entry.PaidTo.leftJustified(12, QLatin1Char(' '), true)});
    page.newLine();
    printLabelled(page, QStringLiteral("Received from"), r.tenantName, r.tenantAddress1);
    page.newLine();
    printLabelled(page, QStringLiteral("Property"), r.propertyName, r.propertyAddress1);
    // The three amount lines use this font; Courier 10 is set back before the document ends.
    page.setFont(PageFont{QStringLiteral("Arial"), 14, true, false, false});
    const QString symbol = company.MoneySymbol.trimmed();
    printAmount(page, QStringLiteral("Amount Due.."), symbol, moneyText(r.amountDue));
    printAmount(page, QStringLiteral("Received with Thanks.."), symbol, moneyText(r.received));
    printAmount(page, QStringLiteral("Balance Owing.."), symbol, moneyText(r.owing));
    page.setFont(courier(10));
    return page.endDoc();
}

} // namespace qv

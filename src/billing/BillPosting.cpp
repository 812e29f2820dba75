/*
 * Builds ledger postings from a bill: the billing-period text, the History.dat entries for each
 * non-zero charge slot plus a bill marker, and the clearing of one-time charges and once-only
 * messages on the property record. postBill first refuses bills with a bad number or whose
 * property has moved on file, then hands the encoded entries and, when anything was cleared, the
 * encoded property to a PostingBatch. The company-level overload opens and finishes its own batch
 * around the batch-level one and undoes the reported clearing when finishing fails.
 */
#include "billing/BillPosting.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <optional>

namespace qv {

QString billingPeriodOf(const QDate& date, const QString& chargedBy) {
    const QString unit = chargedBy.trimmed();
    if (unit == QLatin1String("Day"))
        return shortDate(date);
    // dayOfWeek runs 1 (Monday) to 7 (Sunday), so addDays(1 - dow) steps back to Monday: Thursday
    // 10/12/2026 has dow 4 and gives 07/12/2026.
    if (unit == QLatin1String("Week"))
        return QStringLiteral("the week of ") + shortDate(date.addDays(1 - date.dayOfWeek()));
    return monthName(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

namespace {

// A number two dates share exactly when billingPeriodOf gives them the same text.
qint64 periodNumber(const QDate& date, const QString& unit) {
    if (unit == QLatin1String("Day"))
        return date.toJulianDay();
    if (unit == QLatin1String("Week"))
        return date.addDays(1 - date.dayOfWeek()).toJulianDay();
    // Months count on from year zero: December 2026 is 2026 × 12 + 12 = 24324 and January 2027 is
    // 24325, so no two months share a number.
    return qint64(date.year()) * 12 + date.month();
}

} // namespace

std::optional<QDate> periodAlreadyPosted(const PropertyLedger& ledger, const QString& chargedBy,
                                         const QDate& billDate) {
    // No bill marker or an unusable bill date never blocks posting.
    if (ledger.lastBillDate.isEmpty() || !billDate.isValid())
        return std::nullopt;
    const std::optional<QDate> last = parseShortDate(ledger.lastBillDate);
    const QString unit = chargedBy.trimmed();
    if (!last || periodNumber(*last, unit) != periodNumber(billDate, unit))
        return std::nullopt;
    return last;
}

double postedTax(const QString& taxField) {
    const double shown = leadingNumber(taxField);
    // A zero field posts exactly 0 without the rounding below.
    if (shown == 0)
        return 0;
    // Adds 0.006 and truncates to cents: 0.125 becomes 0.131, then 13.1, then 13, giving 0.13.
    return intFloor((shown + 0.006) * 100) / 100;
}

std::vector<HistoryRecord> billEntries(const Bill& bill) {
    BilledCharges charges = BilledCharges::of(bill.property);
    for (std::size_t slot = 1; slot <= 6; ++slot)
        charges.tax[slot] = bill.line(static_cast<int>(slot)).tax;
    return billEntries(charges, bill.billDate);
}

std::vector<HistoryRecord> billEntries(const BilledCharges& charges, const QDate& billDate) {
    // Built once and copied for each bill, so every entry starts from the same new-record fields.
    static const HistoryRecord blank = HistoryRecord::newRecord();
    HistoryRecord base = blank;
    base.PropertyCode = charges.propertyCode.trimmed();
    base.TenantCode = charges.tenantCode.trimmed();
    base.EntryDate = shortDate(billDate);

    std::vector<HistoryRecord> entries;
    for (std::size_t slot = 1; slot <= 6; ++slot) {
        const double amount = charges.amount[slot];
        // Amounts within half a cent of zero are skipped: 0.004 posts nothing, 0.01 posts a
        // charge.
        if (!(amount < -0.005 || amount > 0.005))
            continue;
        HistoryRecord charge = base;
        charge.Description = charges.description[slot].left(30);
        charge.Charge = static_cast<float>(moneyValue(charges.amount[slot]));
        charge.Tax = static_cast<float>(moneyValue(postedTax(charges.tax[slot])));
        entries.push_back(charge);
    }
    // The marker is always appended, so even a bill with no charges yields one entry and counts as
    // posted.
    HistoryRecord marker = base;
    marker.Description = HistoryRecord::BillMarker;
    entries.push_back(marker);
    return entries;
}

bool clearOneTimeCharges(PropertyRecord& property) {
    bool changed = false;
    for (std::size_t slot = 4; slot <= 6; ++slot) {
        if (property.ChargeAmount[slot] != 0 || property.TaxPercent[slot] != 0)
            changed = true;
        // Reset unconditionally; `changed` records only whether any slot held a non-zero value
        // before.
        property.ChargeAmount[slot] = 0;
        property.TaxPercent[slot] = 0;
    }
    return changed;
}

bool clearOneTimeMessage(PropertyRecord& property) {
    if (property.PropertyMessageMode != 1 || property.PropertyMessage.isEmpty())
        return false;
    property.PropertyMessage.clear();
    return true;
}

namespace {

// Why a bill of this property cannot be posted now; nothing when it can.
std::optional<Error> refusal(const Company& company, const Bill& bill, const PropertyRecord& stored) {
    if (bill.numberError)
        return bill.numberError;
    if (stored.PropertyCode.trimmed() != bill.property.PropertyCode.trimmed())
        return Error::of(err::InvalidPropertyValue, company.file(files::Property),
                         postingtext::PropertyMoved);
    return std::nullopt;
}

bool wantsPosting(const Bill& bill, bool updateLedger) {
    return updateLedger && !bill.property.TenantCode.trimmed().isEmpty();
}

} // namespace

PostOutcome postBill(PostingBatch& batch, const Bill& bill, bool updateLedger, const PropertyRecord& stored) {
    PostOutcome outcome;
    // Starting from `stored` makes every unposted outcome report the record as it still stands on
    // file.
    outcome.property = stored;
    if (!wantsPosting(bill, updateLedger))
        return outcome;
    if (const auto refused = refusal(batch.company(), bill, stored)) {
        outcome.error = refused;
        outcome.badNumber = bill.numberError.has_value();
        return outcome;
    }
    const std::vector<HistoryRecord> entries = billEntries(bill);
    PropertyRecord property = stored;
    const bool charges = clearOneTimeCharges(property);
    const bool message = clearOneTimeMessage(property);
    QByteArray written = RecordStore<HistoryRecord>::encodeAll(entries);
    if (Status s =
            batch.post(bill.propertyRecord, written, charges || message ? property.encode() : QByteArray());
        !s) {
        outcome.error = s.error();
        return outcome;
    }
    outcome.entriesWritten = static_cast<int>(entries.size());
    outcome.entries = entries;
    outcome.written = std::move(written);
    outcome.cleared = charges || message;
    outcome.property = property;
    return outcome;
}

PostOutcome postBill(const Company& company, const Bill& bill, bool updateLedger,
                     const PropertyRecord& stored) {
    PostOutcome outcome;
    outcome.property = stored;
    if (!wantsPosting(bill, updateLedger))
        return outcome;
    // Checked before a batch is opened, so a refused bill starts no batch.
    if (const auto refused = refusal(company, bill, stored)) {
        outcome.error = refused;
        return outcome;
    }
    auto batch = PostingBatch::begin(company);
    if (!batch) {
        outcome.error = batch.error();
        return outcome;
    }
    outcome = postBill(*batch, bill, updateLedger, stored);
    // A finish error is kept only when posting itself reported none, so the first cause is the one
    // shown.
    if (Status s = batch->finish(); !s && !outcome.error) {
        outcome.error = s.error();
        if (outcome.posted()) {
            // Left for the next start to clear; the record on file still holds them.
            outcome.cleared = false;
            outcome.property = stored;
        }
    }
    return outcome;
}

QString PostOutcome::confirmation() const {
    if (!posted())
        return {};
    double total = 0;
    for (const HistoryRecord& h : entries)
        total += double(h.Charge) + double(h.Tax);
    // The total adds charge and tax of every appended entry; front() exists because posted() means
    // at least one entry.
    return postingtext::Posted.arg(moneyText(total), entries.front().PropertyCode.trimmed());
}

} // namespace qv

/*
 * Sums the entries of History.dat per trimmed property code into a running balance, the balance at
 * the last bill marker, the receipts since it and the last late fee after it, reading each
 * record's fields straight from its bytes. read and readFor make one pass through RecordFile, and
 * takeEntry decodes each record and passes it to take. add feeds take the entries just posted, so
 * the summary matches a re-read. Every step of a balance is rounded to cents through centsOf.
 */
#include "billing/LedgerSummary.h"

#include "store/FieldCodec.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace qv {
namespace {

const QString kLateFee = QStringLiteral("Late Fee");
constexpr int kCodeOffset = 0;
constexpr int kDescriptionOffset = 30;
constexpr int kDescriptionWidth = 30;
constexpr int kChargeOffset = 60;
constexpr int kTaxOffset = 68;
constexpr int kReceiptOffset = 72;

// n / 100 when v lies so close to the cent n that its decimal form at
// `significant` digits rounds to that cent too; the division is correctly
// rounded, so the result equals the cent's text read back.
std::optional<double> nearCent(double v, double limit, double tolerance) {
    // A NaN or infinite amount counts as zero rather than going to moneyValue.
    if (!std::isfinite(v))
        return 0.0;
    // Values at or past the limit are left to moneyValue.
    if (std::fabs(v) >= limit)
        return std::nullopt;
    const double x = v * 100;
    // For example, 12.34f widens to about 12.3400002, x is about 1234.00002 and n is 1234, so
    // 12.34 comes back. A value a third of a cent off any cent fails the 0.1 tolerance.
    const double n = std::nearbyint(x);
    if (std::fabs(x - n) >= tolerance)
        return std::nullopt;
    // A zero cent gives +0.0, never -0.0, so a balance that nets out reads as plain 0.
    return n == 0 ? 0.0 : n / 100;
}

bool isMarkerBytes(const char* p) {
    // The marker text is converted once. Only its own length of bytes is compared, so a
    // description that starts with the marker counts, as add's startsWith does.
    static const QByteArray marker = HistoryRecord::BillMarker.toLatin1();
    return std::memcmp(p + kDescriptionOffset, marker.constData(), static_cast<std::size_t>(marker.size())) ==
           0;
}

QString codeOf(const char* p) {
    // The code is trimmed so it keys accounts_ the same way of() and add() look codes up.
    return readText(p + kCodeOffset, 10).trimmed();
}

bool mayBeLateFee(const char* p) {
    const char* field = p + kDescriptionOffset;
    // Start positions 0 to 22 keep all eight bytes inside the 30-byte field, and testing 'L' first
    // skips most memcmp calls. This is only a prefilter: take still needs the trimmed description
    // to be exactly "Late Fee".
    for (int i = 0; i + 8 <= kDescriptionWidth; ++i)
        if (field[i] == 'L' && std::memcmp(field + i, "Late Fee", 8) == 0)
            return true;
    return false;
}

} // namespace

double centsOf(float v) {
    // A single's 7-digit form keeps at least cents below 100000; within a tenth
    // of a cent (0.4 cent where the form is cents) it cannot reach a half cent.
    const double d = v;
    if (auto c = nearCent(d, 1e5, std::fabs(d) >= 1e4 ? 0.4 : 0.1))
        return *c;
    return moneyValue(v);
}

double centsOf(double v) {
    if (auto c = nearCent(v, 1e9, 0.1))
        return *c;
    return moneyValue(v);
}

void LedgerSummary::take(Account& a, const QString& description, bool isMarker, float charge, float tax,
                         float receipt) {
    // Each amount is rounded to cents before summing and the sum again, so no sub-cent remainder
    // carries from one entry to the next.
    a.running = centsOf(a.running + centsOf(charge) + centsOf(tax) - centsOf(receipt));
    // A marker starts a new span: the balance at it becomes the previous balance, and the paid
    // total and late fee after it start again.
    if (isMarker) {
        a.marker = true;
        a.atMarker = a.running;
        a.paid = 0;
        a.lateFee = false;
        return;
    }
    // The last late fee's charge and tax are kept. Its receipt is not added to paid.
    if (description.trimmed() == kLateFee) {
        a.lateFee = true;
        a.lateCharge = charge;
        a.lateTax = tax;
        return;
    }
    a.paid += centsOf(receipt);
}

void LedgerSummary::takeEntry(Account& a, const char* p) {
    const bool marker = isMarkerBytes(p);
    // Only an entry that may be a late fee has its description decoded.
    const QString description =
        !marker && mayBeLateFee(p) ? readText(p + kDescriptionOffset, kDescriptionWidth) : QString();
    take(a, description, marker, readSingle(p + kChargeOffset), readSingle(p + kTaxOffset),
         readSingle(p + kReceiptOffset));
}

Result<LedgerSummary> LedgerSummary::read(const QString& historyPath) {
    LedgerSummary summary;
    if (!QFileInfo::exists(historyPath))
        return summary; // a missing ledger holds no entries
    RecordFile file(historyPath, HistoryRecord::Length);
    const Status s = file.forEach([&](qint64 n, const QByteArray& bytes) {
        // n is the record number, so after the pass count_ is the number of entries read.
        summary.count_ = n;
        const char* p = bytes.constData();
        // operator[] creates a zeroed account the first time a code is seen.
        summary.takeEntry(summary.accounts_[codeOf(p)], p);
        return true;
    });
    if (!s)
        return s.error();
    return summary;
}

Result<LedgerSummary> LedgerSummary::readFor(const QString& historyPath, const QString& propertyCode) {
    LedgerSummary summary;
    const QString wanted = propertyCode.trimmed();
    // only_ makes add() skip other codes later, while count_ still counts every entry.
    summary.only_ = wanted;
    if (!QFileInfo::exists(historyPath))
        return summary;
    Account a;
    bool any = false;
    RecordFile file(historyPath, HistoryRecord::Length);
    const Status s = file.forEach([&](qint64 n, const QByteArray& bytes) {
        summary.count_ = n;
        const char* p = bytes.constData();
        if (codeOf(p) != wanted)
            return true;
        any = true;
        summary.takeEntry(a, p);
        return true;
    });
    if (!s)
        return s.error();
    // The account is inserted only when an entry matched, so of() gives zeros for a property with
    // none.
    if (any)
        summary.accounts_.insert(wanted, a);
    return summary;
}

PropertyLedger LedgerSummary::of(const QString& propertyCode) const {
    PropertyLedger ledger;
    const auto it = accounts_.constFind(propertyCode.trimmed());
    if (it == accounts_.constEnd())
        return ledger;
    const Account& a = *it;
    // Without a marker, all entries form the previous balance and nothing counts as paid or late
    // since.
    if (!a.marker) {
        ledger.previousBalance = a.running;
        return ledger;
    }
    ledger.previousBalance = a.atMarker;
    ledger.sincePaid = a.paid;
    ledger.hasLateFee = a.lateFee;
    ledger.lateFeeCharge = a.lateCharge;
    ledger.lateFeeTax = a.lateTax;
    return ledger;
}

void LedgerSummary::add(const std::vector<HistoryRecord>& entries) {
    for (const HistoryRecord& h : entries) {
        // count_ grows for every entry, including those only_ filters out, as a re-read would
        // count them.
        ++count_;
        const QString code = h.PropertyCode.trimmed();
        if (only_ && code != *only_)
            continue;
        take(accounts_[code], h.Description, h.Description.startsWith(HistoryRecord::BillMarker), h.Charge,
             h.Tax, h.Receipt);
    }
}

} // namespace qv

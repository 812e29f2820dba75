#pragma once

#include "billing/Bill.h"
#include "billing/PostingJournal.h"

#include "ledger/LedgerRules.h"

#include "store/Error.h"
#include "store/Folders.h"
#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace qv {

// Texts and log labels of posting.
namespace postingtext {
// "The bill for <code> could not be posted to the Ledger: <error>"
inline const QString NotPosted = QStringLiteral("The bill for %1 could not be posted to the Ledger: %2");
// The property on file is no longer the one the bill was worked out for.
inline const QString PropertyMoved =
    QStringLiteral("The property of this bill has changed on file. Show the bill again before posting it.");
inline const QString SaveLabel = QStringLiteral("BillsPostfrm_SaveHistoryRecord");
inline const QString ClearLabel = QStringLiteral("BillsPostfrm_RemoveOneTimeCharges");
// The billing screen's status line after "Update Ledger": the bill's total and property code.
inline const QString Posted = QStringLiteral("Bill of %1 posted to %2");
// Asked before posting a bill whose period the ledger already holds (No the default).
inline const QString PostAgainOne =
    QStringLiteral("The Ledger already holds a bill of %1 dated %2, in %3. Post this bill again?");
inline const QString PostAgainRun = QStringLiteral(
    "The Ledger already holds a bill dated in %2 for %1 of the properties. Post their bills again?\n\n"
    "No posts the others only.");
} // namespace postingtext

// The billing period a date lies in, by the company's unit of billing
// (LandlordRecord.ChargedBy): its calendar month ("December 2026"), its week
// ("the week of 07/12/2026", weeks starting on Monday) or the day itself.
// An unknown unit counts as "Month".
QString billingPeriodOf(const QDate& date, const QString& chargedBy);

// The date of the property's last bill when it falls in the same billing
// period as `billDate`: posting again would bill that period twice. Nothing
// when the property has no bill marker, its date cannot be read, or it lies
// in another period.
std::optional<QDate> periodAlreadyPosted(const PropertyLedger& ledger, const QString& chargedBy,
                                         const QDate& billDate);

// The ledger entries of a bill: one charge entry for each slot 1..6 whose
// stored ChargeAmount is not 0 to the cent, in slot order, then the bill
// marker; all dated with the bill date and coded with the property's and its
// tenant's trimmed codes. Line 7 (a late fee) is in the ledger already.
std::vector<HistoryRecord> billEntries(const Bill& bill);

// What a bill's entries are made of: the property record's codes and, per
// charge slot 1..6, its stored amount and description and the tax its bill
// line shows.
struct BilledCharges {
    QString propertyCode; // PropertyCode as stored
    QString tenantCode;   // TenantCode as stored
    std::array<QString, 7> description;
    std::array<float, 7> amount{};
    std::array<QString, 7> tax;

    // The codes, descriptions and amounts of a property record; no tax yet.
    static BilledCharges of(const PropertyRecord& p) {
        return {p.PropertyCode, p.TenantCode, p.ChargeDescription, p.ChargeAmount, {}};
    }
};
std::vector<HistoryRecord> billEntries(const BilledCharges& charges, const QDate& billDate);

// The tax posted for slot n: Int((tax field + 0.006) x 100) / 100, 0 for a
// field that reads as 0.
double postedTax(const QString& taxField);

// RemoveOneTimeCharges on a record: amount and rate of slots 4..6 become 0,
// their descriptions stay. True when anything changed.
bool clearOneTimeCharges(PropertyRecord& property);
// RemoveOneTimeMessage on a record: a once-only message (mode 1) is blanked.
// True when it was.
bool clearOneTimeMessage(PropertyRecord& property);

// What posting one bill did.
struct [[nodiscard]] PostOutcome {
    int entriesWritten = 0;             // charge entries and the marker; 0 when not posted
    std::vector<HistoryRecord> entries; // what was appended
    QByteArray written;                 // ... as stored
    bool cleared = false;               // the one-time charges were cleared on file
    PropertyRecord property;            // the property as it now stands on file
    std::optional<Error> error;         // what stopped it (nothing written after it)
    bool badNumber = false;             // the error is a number that is none to the cent

    bool posted() const { return entriesWritten > 0; }
    // What was posted, for a status line; empty when nothing was.
    QString confirmation() const;
};

// Posts a bill ("Update Ledger"): when `updateLedger` is set and the property
// has a tenant code, appends the bill's entries to History.dat with one write
// and clears the one-time charges and a once-only message of `stored` (the
// property's record as it stands in Property.dat, record
// `bill.propertyRecord`) as one recoverable step (PostingBatch). A property
// without a tenant code is left as it is. When `stored` no longer carries the
// bill's property code, or the bill holds a number that is none to the cent
// (Bill::numberError), nothing is written. Shows no message: the caller
// reports `error`.
PostOutcome postBill(const Company& company, const Bill& bill, bool updateLedger,
                     const PropertyRecord& stored);

// The same within a run: the entries go into `batch`, whose finish() clears
// the one-time charges of every bill it posted; `property` and `cleared` tell
// what the record will hold then.
PostOutcome postBill(PostingBatch& batch, const Bill& bill, bool updateLedger, const PropertyRecord& stored);

} // namespace qv

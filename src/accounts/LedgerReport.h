#pragma once

// The ledger report and the copy receipt, drawn on the page device.

#include "accounts/PropertyHistory.h"
#include "ledger/LedgerSnapshot.h"

#include "store/Error.h"
#include "store/LandlordRecord.h"
#include "store/Page.h"

#include <QString>

#include <vector>

namespace qv {

// The ledger report: letterhead "Ledger", the report dates, the heading, the
// list's lines, dots under the amounts, the totals line and the three summary
// lines; ends the document.
Status printLedgerReport(Page& page, const LandlordRecord& company, const QString& from, const QString& to,
                         const LedgerSnapshot& ledger, const LedgerListing& listing);

// The figures of a copy receipt for one entry.
struct CopyReceipt {
    HistoryRecord entry;
    QString tenantName;
    QString tenantAddress1;
    QString propertyName;
    QString propertyAddress1;
    float amountDue = 0; // the property's balance over the entries before this one
    double received = 0; // the entry's receipt
    double owing = 0;    // amount due - received
};

// The amount due before the entry at `position` (0-based) of `order`: the
// balance of its property over the entries before it in that order, summed in
// single precision and taken as 0 within half a cent of it.
float amountDueBefore(const LedgerSnapshot& ledger, const std::vector<qint64>& order, std::size_t position);

// The copy receipt of `record` (an entry number) with the amount due worked
// out in date order (a stable sort of a view; the file is not rewritten), the
// property and tenant found by their codes.
[[nodiscard]] Result<CopyReceipt> copyReceiptFor(const Company& company, const LedgerSnapshot& ledger,
                                                 qint64 record);

// Draws the copy receipt and ends the document.
Status printCopyReceipt(Page& page, const LandlordRecord& company, const CopyReceipt& receipt);

} // namespace qv

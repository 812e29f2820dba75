#pragma once

// Sorting the ledger by date, property or tenant: a stable sort (entries with
// equal keys keep their order) in memory, written back once through a work
// file and a rename. The date order is also given as a view, for the copy
// receipt, without rewriting the file.

#include "ledger/LedgerSnapshot.h"

#include "store/Error.h"
#include "store/Folders.h"

#include <QString>

#include <vector>

namespace qv {

namespace sorttext {
inline const QString Caption = QStringLiteral("Sort");
inline const QString ByDate = QStringLiteral("Sort by Date");
inline const QString ByProperty = QStringLiteral("Sort by Property");
inline const QString ByTenant = QStringLiteral("Sort by Tenant");
inline const QString OpenLabel = QStringLiteral("SortLedgerFrm_Form_Load");
inline const QString SortLabel = QStringLiteral("SortLedgerFrm_OkCmd_Click");
// %1: the entry number, %2: its date text.
inline const QString UnreadableDate = QStringLiteral(
    "Entry %1 of the Ledger has a date that cannot be read (\"%2\"). Correct it before sorting by date.");
} // namespace sorttext

enum class SortKey { Date, Property, Tenant };

// The entry numbers 1..count in the order of `key`; equal keys keep their file
// order. Codes compare ordinally after trimming. A date that cannot be read
// is the error, naming its entry.
[[nodiscard]] Result<std::vector<qint64>> sortedOrder(const LedgerSnapshot& ledger, SortKey key);

// Sorts History.dat by `key` and writes it back whole through a work file;
// each EntryDate is written again as short-date text and a Reference of "0"
// as blank, the other bytes as they were.
[[nodiscard]] Status sortLedger(const Company& company, SortKey key);

} // namespace qv

#pragma once

#include "ledger/LedgerRow.h"

#include "store/Error.h"
#include "store/HistoryRecord.h"

#include <QString>

#include <functional>

namespace qv {

namespace detail {
// Runs of whole History.dat records in file order; the number of entries read.
Result<qint64> scanLedgerBlocks(const QString& historyPath,
                                const std::function<void(const char*, qint64)>& block);
} // namespace detail

// Calls each(row) for every entry of the ledger in file order, reading the
// file in large blocks and decoding nothing but what `each` asks of a row.
// A missing ledger holds no entries. Gives the number of entries.
template <class F> Result<qint64> scanLedger(const QString& historyPath, F&& each) {
    return detail::scanLedgerBlocks(historyPath, [&](const char* data, qint64 count) {
        for (qint64 i = 0; i < count; ++i)
            each(LedgerRow(data + i * HistoryRecord::Length));
    });
}

} // namespace qv

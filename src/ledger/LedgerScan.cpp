/*
 * Streams History.dat through RecordFile in blocks of whole records, passing each block on and
 * summing the records.
 */
#include "ledger/LedgerScan.h"

#include "store/RecordFile.h"

#include <QFileInfo>

namespace qv::detail {

Result<qint64> scanLedgerBlocks(const QString& historyPath,
                                const std::function<void(const char*, qint64)>& block) {
    // A missing file is zero entries, not an error, and returning true never stops forEachBlock
    // early.
    if (!QFileInfo::exists(historyPath))
        return qint64(0);
    qint64 entries = 0;
    const Status s = RecordFile(historyPath, HistoryRecord::Length)
                         .forEachBlock([&](qint64, const char* data, qint64 count) {
                             block(data, count);
                             entries += count;
                             return true;
                         });
    if (!s)
        return s.error();
    return entries;
}

} // namespace qv::detail

#pragma once

// History.dat (or history.old) mapped into memory as it was when opened, so a
// list over a million entries is built, filtered again and formatted line by
// line without reading the file twice or holding a copy of it. Every rewrite
// of the ledger replaces the file by a rename, so the mapped content stays as
// it was opened; a later change is seen by isCurrent().

#include "store/DateText.h"
#include "store/Error.h"
#include "store/HistoryRecord.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

class LedgerSnapshot {
public:
    // A missing file holds no entries. A part record at the end counts as the
    // record count rounds it, padded with NUL bytes.
    [[nodiscard]] static Result<LedgerSnapshot> open(const QString& path);
    // No entries; used before anything is read.
    LedgerSnapshot();

    const QString& path() const;
    qint64 count() const;
    // The stored bytes of entry n (1..count).
    const char* row(qint64 n) const;
    HistoryRecord entry(qint64 n) const {
        return HistoryRecord::decode(QByteArray(row(n), HistoryRecord::Length));
    }
    // Lets the system take back the memory that reading entries first..last
    // (1-based, inclusive) took, or every entry's: the bytes stay in the
    // file's cache, so reading them again costs a page fault, not a read. A
    // pass over a large ledger calls it as it goes, so the memory it holds
    // stays flat whatever the ledger's size.
    void releaseRows(qint64 first, qint64 last) const;
    void releaseAll() const { releaseRows(1, count()); }
    // Entry n's bytes copied into `out` (HistoryRecord::Length of them) by a
    // read of the file as opened, not through the mapping: for entries read
    // out of file order (a report's details, tenant by tenant), which would
    // otherwise bring the pages around each into memory. False when the read
    // fails.
    bool copyRow(qint64 n, char* out) const;
    // Bytes past the last whole record (a partial record the count drops or pads).
    qint64 partialBytes() const;
    // The file still holds what was read: same size and modification time.
    bool isCurrent() const;

private:
    struct Mapping;
    std::shared_ptr<const Mapping> m_;
};

// Width of a stored short-date field (EntryDate, ExpenseDate).
inline constexpr int kStoredDateWidth = 10;

// The date of a stored EntryDate field, read as short-date text in `order`;
// nothing when it is no date.
std::optional<QDate> entryDate(const char* row, DateOrder order);

} // namespace qv

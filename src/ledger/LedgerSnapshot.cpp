/*
 * Maps a ledger file read-only with QFile::map and serves records by 1-based number from the
 * mapping, plus a NUL-padded copy for a trailing part record. Copies of a snapshot share one
 * Mapping through shared_ptr, so the open file and mapping outlive every snapshot that uses them.
 * copyRow reads with pread instead of the mapping, releaseRows returns pages with madvise, and
 * isCurrent compares the file's size and modification time with those taken at open.
 */
#include "ledger/LedgerSnapshot.h"

#include "store/DateText.h"
#include "store/FieldCodec.h"
#include "store/FieldSpan.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace qv {

struct LedgerSnapshot::Mapping {
    QString path;
    std::unique_ptr<QFile> file;
    const char* data = nullptr; // whole records of the mapped file
    qint64 count = 0;
    qint64 whole = 0;    // records wholly in the file
    QByteArray lastPart; // the rounded-up last record, padded
    qint64 size = 0;
    QDateTime modified;
};

LedgerSnapshot::LedgerSnapshot() : m_(std::make_shared<Mapping>()) {}

Result<LedgerSnapshot> LedgerSnapshot::open(const QString& path) {
    auto m = std::make_shared<Mapping>();
    m->path = path;
    const QFileInfo info(path);
    LedgerSnapshot snapshot;
    if (!info.exists()) {
        snapshot.m_ = m;
        return snapshot;
    }
    m->file = std::make_unique<QFile>(path);
    if (!m->file->open(QIODevice::ReadOnly))
        return fileError(path, false);
    m->size = m->file->size();
    m->modified = info.lastModified();
    // count may exceed whole when countForLength rounds a part record up. With 170-byte records
    // and 400 bytes, whole is 2 and, if count is 3, lastPart holds the 60 stored bytes plus 110
    // NULs.
    m->count = RecordFile::countForLength(m->size, HistoryRecord::Length);
    m->whole = m->size / HistoryRecord::Length;
    if (m->size > 0) {
        m->data = reinterpret_cast<const char*>(m->file->map(0, m->size));
        if (!m->data)
            return Error::of(err::PathFileAccess, path, m->file->errorString());
    }
    if (m->count > m->whole) {
        m->lastPart = QByteArray(m->data + m->whole * HistoryRecord::Length, m->size % HistoryRecord::Length);
        m->lastPart.append(QByteArray(HistoryRecord::Length - m->lastPart.size(), '\0'));
    }
    snapshot.m_ = m;
    return snapshot;
}

const QString& LedgerSnapshot::path() const {
    return m_->path;
}

qint64 LedgerSnapshot::count() const {
    return m_->count;
}

// n must lie in 1..count; any n past whole is served from the padded part record.
const char* LedgerSnapshot::row(qint64 n) const {
    if (n > m_->whole)
        return m_->lastPart.constData();
    return m_->data + (n - 1) * HistoryRecord::Length;
}

void LedgerSnapshot::releaseRows(qint64 first, qint64 last) const {
    static const qint64 page = qint64(sysconf(_SC_PAGESIZE));
    last = std::min(last, m_->whole);
    if (!m_->data || first > last)
        return;
    // Whole pages only: a page shared with a row outside the range stays.
    const qint64 from = ((first - 1) * HistoryRecord::Length + page - 1) / page * page;
    const qint64 to = last * HistoryRecord::Length / page * page;
    if (to > from)
        madvise(const_cast<char*>(m_->data) + from, std::size_t(to - from), MADV_DONTNEED);
}

bool LedgerSnapshot::copyRow(qint64 n, char* out) const {
    // The part record exists only as the padded copy; any other row is read at its file offset,
    // and true needs all HistoryRecord::Length bytes read.
    if (n > m_->whole || !m_->file) {
        std::memcpy(out, row(n), HistoryRecord::Length);
        return true;
    }
    const off_t at = off_t((n - 1) * HistoryRecord::Length);
    return pread(m_->file->handle(), out, HistoryRecord::Length, at) == HistoryRecord::Length;
}

qint64 LedgerSnapshot::partialBytes() const {
    return m_->size % HistoryRecord::Length;
}

bool LedgerSnapshot::isCurrent() const {
    if (m_->path.isEmpty())
        return false; // nothing was read
    const QFileInfo info(m_->path);
    // A snapshot of a missing file stays current only while the file is still missing.
    if (!m_->file)
        return !info.exists();
    return info.exists() && info.size() == m_->size && info.lastModified() == m_->modified;
}

std::optional<QDate> entryDate(const char* row, DateOrder order) {
    // Looked up once and reused for every row.
    static const FieldSpan field = fieldSpan<HistoryRecord>("EntryDate");
    return storedDate(field.at(row), field.width, order);
}

} // namespace qv

#include "ledger/LedgerSnapshot.h"

#include "store/DateText.h"
#include "store/FieldCodec.h"
#include "store/FieldSpan.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstring>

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

const char* LedgerSnapshot::row(qint64 n) const {
    if (n > m_->whole)
        return m_->lastPart.constData();
    return m_->data + (n - 1) * HistoryRecord::Length;
}

qint64 LedgerSnapshot::partialBytes() const {
    return m_->size % HistoryRecord::Length;
}

bool LedgerSnapshot::isCurrent() const {
    if (m_->path.isEmpty())
        return false; // nothing was read
    const QFileInfo info(m_->path);
    if (!m_->file)
        return !info.exists();
    return info.exists() && info.size() == m_->size && info.lastModified() == m_->modified;
}

namespace {

int twoDigits(const char* p) {
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

} // namespace

int storedDateKey(const char* p, DateOrder order) {
    // The form every writer stores, read without a regular expression.
    if (p[2] == '/' && p[5] == '/') {
        const int first = twoDigits(p);
        const int second = twoDigits(p + 3);
        const int century = twoDigits(p + 6);
        const int rest = twoDigits(p + 8);
        if (first >= 0 && second >= 0 && century >= 0 && rest >= 0) {
            const int day = order == DateOrder::DayFirst ? first : second;
            const int month = order == DateOrder::DayFirst ? second : first;
            const int year = century * 100 + rest;
            return year >= 100 && QDate::isValid(year, month, day) ? year * 10000 + month * 100 + day : 0;
        }
    }
    const auto date = parseShortDate(readText(p, kStoredDateWidth), order);
    return date ? dateKey(*date) : 0;
}

std::optional<QDate> storedDate(const char* p, DateOrder order) {
    const int key = storedDateKey(p, order);
    if (key == 0)
        return std::nullopt;
    return QDate(key / 10000, key / 100 % 100, key % 100);
}

std::optional<QDate> entryDate(const char* row, DateOrder order) {
    static const FieldSpan field = fieldSpan<HistoryRecord>("EntryDate");
    return storedDate(field.at(row), order);
}

} // namespace qv

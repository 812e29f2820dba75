/*
 * Reads and writes fixed-length records numbered from 1, opening the file for each call. Reads go
 * block by block through forEachBlock, padding a partial tail with NULs. Every write first takes
 * the folder's lock and refuses a file that ends in part of a record. remove and rewrite copy the
 * records through a work file that replaces the original on commit.
 */
#include "store/RecordFile.h"

#include "store/CompanyLock.h"

#include "store/FaultPoint.h"
#include "store/FileOps.h"
#include "store/WholeRecords.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv {

qint64 RecordFile::countForLength(qint64 fileLength, int recordLength) {
    if (fileLength <= 0 || recordLength <= 0)
        return 0;
    // Rounds the remainder half to even. With length 100: 260 bytes gives 3 records, 250 gives 2
    // (whole 2 is even) and 350 gives 4 (whole 3 is odd).
    const qint64 whole = fileLength / recordLength;
    const qint64 rest2 = (fileLength % recordLength) * 2;
    if (rest2 > recordLength || (rest2 == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

Result<qint64> RecordFile::count() const {
    const QFileInfo info(path_);
    if (!info.exists())
        return Error::of(err::FileNotFound, path_);
    if (info.isDir())
        return Error::of(err::PathFileAccess, path_);
    return countForLength(info.size(), length_);
}

Result<QByteArray> RecordFile::read(qint64 n) const {
    if (n < 1)
        return Error::of(err::InvalidPropertyValue, path_, QStringLiteral("Bad record number"));
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path_, false);
    QByteArray bytes;
    // A record starting at or past the end of the file is not read at all, so it comes back as
    // length_ NUL bytes.
    if ((n - 1) * length_ < file.size()) {
        if (!file.seek((n - 1) * length_))
            return Error::of(err::PathFileAccess, path_, file.errorString());
        bytes = file.read(length_);
        if (file.error() != QFileDevice::NoError)
            return Error::of(err::PathFileAccess, path_, file.errorString());
    }
    if (bytes.size() < length_)
        bytes.append(QByteArray(length_ - bytes.size(), '\0'));
    return bytes;
}

Status RecordFile::forEach(const std::function<bool(qint64, const QByteArray&)>& each) const {
    // Copies each record out of the block into its own QByteArray.
    return forEachBlock([&](qint64 first, const char* data, qint64 count) {
        for (qint64 i = 0; i < count; ++i)
            if (!each(first + i, QByteArray(data + i * length_, length_)))
                return false;
        return true;
    });
}

Status RecordFile::forEachBlock(const std::function<bool(qint64, const char*, qint64)>& each) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path_, false);
    const qint64 total = countForLength(file.size(), length_);
    // About 1 MiB of whole records per read, and never fewer than one. For 1791-byte records that
    // is 585 records, or 1,047,735 bytes.
    const qint64 perBlock = std::max<qint64>(1, (1 << 20) / length_);
    QByteArray block(perBlock * length_, Qt::Uninitialized);
    qint64 n = 1;
    while (n <= total) {
        const qint64 wanted = std::min(perBlock, total - n + 1) * length_;
        qint64 got = 0;
        while (got < wanted) {
            const qint64 r = file.read(block.data() + got, wanted - got);
            if (r < 0 || file.error() != QFileDevice::NoError)
                return Error::of(err::PathFileAccess, path_, file.errorString());
            if (r == 0)
                break;
            got += r;
        }
        // Nothing more could be read, so the loop stops. The records of total not reached are
        // handled after the loop.
        if (got == 0)
            break;
        // A partial last record (or a count rounded up past the end of the
        // file) reads as padded with NULs.
        const qint64 records = (got + length_ - 1) / length_;
        std::memset(block.data() + got, 0, static_cast<std::size_t>(records * length_ - got));
        // each returning false ends the scan with success, not an error.
        if (!each(n, block.constData(), records))
            return {};
        n += records;
    }
    if (n <= total) {
        // A count rounded up past the end of the file names one record of NULs.
        const QByteArray blank((total - n + 1) * length_, '\0');
        if (!each(n, blank.constData(), total - n + 1))
            return {};
    }
    return {};
}

Status RecordFile::write(qint64 n, const QByteArray& record) {
    if (n < 1 || record.size() != length_)
        return Error::of(err::InvalidPropertyValue, path_, QStringLiteral("Bad record number"));
    const auto lock = CompanyLock::forFile(path_);
    if (!lock)
        return lock.error();
    if (auto torn = partialRecordIn(path_, length_))
        return *torn;
    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite))
        return fileError(path_, true);
    // Writing record 5 of 100 bytes into a 200-byte file first extends it to 400, so records 3 and
    // 4 read back as NULs.
    const qint64 at = (n - 1) * length_;
    if (file.size() < at && !file.resize(at))
        return Error::of(err::PathFileAccess, path_, file.errorString());
    faultPoint();
    if (!file.seek(at) || file.write(record) != record.size() || !file.flush())
        return Error::of(err::PathFileAccess, path_, file.errorString());
    return {};
}

Status RecordFile::append(const QByteArray& records) {
    if (records.size() % length_ != 0)
        return Error::of(err::InvalidPropertyValue, path_, QStringLiteral("Partial record"));
    const auto lock = CompanyLock::forFile(path_);
    if (!lock)
        return lock.error();
    if (auto torn = partialRecordIn(path_, length_))
        return *torn;
    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite))
        return fileError(path_, true);
    // After the partial-record check, the size is a whole number of records, so the append lands
    // at record count + 1.
    const qint64 at = file.size();
    faultPoint();
    if (!file.seek(at) || file.write(records) != records.size() || !file.flush())
        return Error::of(err::PathFileAccess, path_, file.errorString());
    return {};
}

Status RecordFile::update(qint64 n, const std::function<void(QByteArray&)>& change) {
    const auto lock = CompanyLock::forFile(path_);
    if (!lock)
        return lock.error();
    // The lock taken above is held from this read until the write returns.
    auto record = read(n);
    if (!record)
        return record.error();
    // If change alters the record's length, write refuses it and the file is untouched.
    change(*record);
    return write(n, *record);
}

Status RecordFile::remove(qint64 n, const QString& workPath) {
    return rewrite(workPath, [&](qint64 first, QByteArray& block) {
        // at is record n's place within this block. Only the block that holds n drops it, so an n
        // below 1 or past the count leaves the file rewritten unchanged.
        const qint64 at = n - first;
        if (at >= 0 && (at + 1) * length_ <= block.size())
            block.remove(at * length_, length_);
    });
}

Status RecordFile::rewrite(const QString& workPath,
                           const std::function<void(qint64, QByteArray&)>& change) const {
    FileReplacement replacement(path_, workPath);
    if (Status s = replacement.open(); !s)
        return s;
    if (auto torn = partialRecordIn(path_, length_))
        return *torn;
    Status written;
    QByteArray block;
    const Status read = forEachBlock([&](qint64 first, const char* data, qint64 count) {
        // A copy, so change may shrink or grow the block before it is written.
        block = QByteArray(data, count * length_);
        change(first, block);
        written = replacement.write(block.constData(), block.size());
        return written.ok();
    });
    if (!read)
        return read;
    // forEachBlock reports success when each stops early, so a failed write shows only here and
    // commit is skipped.
    if (!written)
        return written;
    return replacement.commit();
}

Status RecordFile::replaceAll(const QByteArray& records, const QString& workPath) {
    const auto lock = CompanyLock::forFile(path_);
    if (!lock)
        return lock.error();
    if (auto torn = partialRecordIn(path_, length_))
        return *torn;
    return replaceFileAtomically(path_, workPath, records);
}

Status RecordFile::create() const {
    // Delegates to createFileIfMissing, with no lock and no partial-record check.
    return createFileIfMissing(path_);
}

} // namespace qv

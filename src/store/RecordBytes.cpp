/*
 * Loads a record file into one buffer in a single pass. The buffer holds as many records as
 * countForLength gives, and a missing file yields zero records. Single records are then read out
 * or replaced in place by number.
 */
#include "store/RecordBytes.h"

#include "store/FileOps.h"
#include "store/RecordFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>

namespace qv {

Result<RecordBytes> RecordBytes::read(const QString& path, int recordLength) {
    RecordBytes records;
    records.length_ = recordLength;
    QFile file(path);
    if (!file.exists())
        return records;
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path, false);
    const qint64 size = file.size();
    // The count can round a partial tail up or down. With 1791-byte records, a 2700-byte file
    // counts 2 records, so the buffer is 3582 bytes and its last 882 stay NUL.
    records.count_ = RecordFile::countForLength(size, recordLength);
    // Bytes past the end of the file stay NUL.
    try {
        // max() covers a count rounded down: the buffer still fits every byte the loop reads.
        records.buffer_ =
            LargeBuffer(static_cast<std::size_t>(std::max(size, records.count_ * recordLength)));
    } catch (const std::bad_alloc&) {
        return Error::of(err::PathFileAccess, path, QStringLiteral("Not enough memory to read the file."));
    }
    qint64 got = 0;
    while (got < size) {
        const qint64 r = file.read(records.buffer_.data() + got, size - got);
        if (r < 0 || file.error() != QFileDevice::NoError)
            return Error::of(err::PathFileAccess, path, file.errorString());
        // A file shorter than its size at open ends the loop, and the bytes not read stay as the
        // buffer held them.
        if (r == 0)
            break;
        got += r;
    }
    return records;
}

void RecordBytes::replace(qint64 n, const QByteArray& bytes) {
    // A number outside 1..count or bytes of the wrong length change nothing and report nothing.
    if (n < 1 || n > count_ || bytes.size() != length_)
        return;
    std::memcpy(buffer_.data() + (n - 1) * length_, bytes.constData(), static_cast<std::size_t>(length_));
}

} // namespace qv

#pragma once

#include "store/Error.h"
#include "store/LargeBuffer.h"

#include <QByteArray>
#include <QString>

namespace qv {

// Every record of a file held as the file's bytes: one read of the file, and
// each record decoded only when it is wanted, so a run over ten thousand
// properties keeps 18 MB of bytes instead of ten thousand decoded records.
class RecordBytes {
public:
    RecordBytes() = default;

    // The records of the file at `path` as RecordFile counts them (a partial
    // last record reads as padded with NULs); a missing file holds none.
    [[nodiscard]] static Result<RecordBytes> read(const QString& path, int recordLength);

    qint64 count() const { return count_; }
    int recordLength() const { return length_; }

    // The bytes of record n (1..count).
    const char* at(qint64 n) const { return buffer_.data() + (n - 1) * length_; }
    // A copy of record n, to decode.
    QByteArray record(qint64 n) const { return QByteArray(at(n), length_); }
    // Record n becomes `bytes` (recordLength of them).
    void replace(qint64 n, const QByteArray& bytes);

private:
    LargeBuffer buffer_;
    int length_ = 0;
    qint64 count_ = 0;
};

} // namespace qv

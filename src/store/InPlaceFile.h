#pragma once

// Writes in place, for the few changes that cannot go through a work file
// and a rename (a record's fields cleared, a ledger cut back, a journal
// line): each write passes a fault point, and nothing counts as done until
// it is synced to the disk.

#include "store/Error.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace qv {

// A file open for reading and writing at given places.
class InPlaceFile {
public:
    explicit InPlaceFile(QString path);

    [[nodiscard]] Status open();
    // Reads up to `size` bytes at `offset`; how many there were.
    Result<qint64> readAt(qint64 offset, char* data, qint64 size);
    // Writes all of `bytes` over what the file holds at `offset`.
    [[nodiscard]] Status overwriteAt(qint64 offset, QByteArrayView bytes);
    // Brings every write so far to the disk.
    [[nodiscard]] Status sync();

    const QString& path() const { return path_; }

private:
    Error lastError() const;

    QString path_;
    QFile file_;
};

// Cuts `path` back to its first `length` bytes and brings the cut to the disk.
Status cutFileTo(const QString& path, qint64 length);

// Brings the content written to `file` to the disk (its times may follow later).
Status syncFileData(QFileDevice& file);

} // namespace qv

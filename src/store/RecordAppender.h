#pragma once

#include "store/CompanyLock.h"
#include "store/Error.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

// Appends to a record file kept open for a whole run, so a run of many
// appends opens, sizes and seeks the file once. Each append is still one
// write of whole records, so a crash never leaves part of one. The folder's
// lock is held while the appender is open.
class RecordAppender {
public:
    // Opens the file (created when missing) at its end; a file that ends in
    // part of a record is refused (see store/WholeRecords.h).
    [[nodiscard]] static Result<RecordAppender> open(const QString& path, int recordLength);

    // Byte offset where the next append goes.
    qint64 end() const { return end_; }
    const QString& path() const { return path_; }
    // Appends whole records with one write. A write that fails is taken back
    // (the file cut to its former end), so no part of it stays behind.
    Status append(const QByteArray& records);
    // Brings what was appended to the disk.
    Status sync();

private:
    RecordAppender() = default;

    std::optional<CompanyLock> lock_;
    std::unique_ptr<QFile> file_;
    QString path_;
    int length_ = 0;
    qint64 end_ = 0;
};

} // namespace qv

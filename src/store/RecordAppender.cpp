/*
 * Appends whole records to a record file kept open for a run. open takes the folder's lock,
 * refuses a file ending in part of a record, and remembers the end offset. append writes at that
 * offset and, on failure, cuts the file back to it. sync forces the appended bytes to disk.
 */
#include "store/RecordAppender.h"

#include "store/FaultPoint.h"
#include "store/FileOps.h"
#include "store/WholeRecords.h"

#include <unistd.h>

namespace qv {

Result<RecordAppender> RecordAppender::open(const QString& path, int recordLength) {
    RecordAppender a;
    auto lock = CompanyLock::forFile(path);
    if (!lock)
        return lock.error();
    // Taken before the partial-record check, so the check and the open both happen while the
    // appender already holds the lock.
    a.lock_.emplace(std::move(*lock));
    if (auto torn = partialRecordIn(path, recordLength))
        return *torn;
    a.length_ = recordLength;
    a.path_ = path;
    a.file_ = std::make_unique<QFile>(path);
    // Unbuffered: a write the file system refuses leaves nothing pending to take back.
    if (!a.file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fileError(path, true);
    // end_ is where the next append goes and where a failed one is cut back to.
    a.end_ = a.file_->size();
    if (!a.file_->seek(a.end_))
        return Error::of(err::PathFileAccess, path, a.file_->errorString());
    return a;
}

Status RecordAppender::append(const QByteArray& records) {
    // With 1791-byte records, 3582 bytes pass and 3583 are refused before the file is touched.
    if (records.size() % length_ != 0)
        return Error::of(err::InvalidPropertyValue, file_->fileName(), QStringLiteral("Partial record"));
    faultPoint();
    if (file_->write(records) != records.size() || !file_->flush()) {
        const Error e = Error::of(err::PathFileAccess, path_, file_->errorString());
        // Whatever part of the write landed goes again; the next append starts at the old end.
        file_->unsetError();
        if (!file_->resize(end_) || !file_->seek(end_))
            return Error::of(err::PathFileAccess, path_,
                             e.description + QLatin1Char(' ') + file_->errorString());
        return e;
    }
    // Advances only after the whole write and the flush succeed, so end_ always sits after a whole
    // record.
    end_ += records.size();
    return {};
}

Status RecordAppender::sync() {
    if (!file_->flush() || ::fsync(file_->handle()) != 0)
        return Error::of(err::PathFileAccess, path_, file_->errorString());
    return {};
}

} // namespace qv

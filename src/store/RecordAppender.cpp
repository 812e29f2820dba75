#include "store/RecordAppender.h"

#include "store/FaultPoint.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"

namespace qv {

Result<RecordAppender> RecordAppender::open(const QString& path, int recordLength) {
    RecordAppender a;
    auto lock = CompanyLock::forFile(path);
    if (!lock)
        return lock.error();
    a.lock_.emplace(std::move(*lock));
    a.length_ = recordLength;
    a.file_ = std::make_unique<QFile>(path);
    if (!a.file_->open(QIODevice::ReadWrite))
        return fileError(path, true);
    const qint64 size = a.file_->size();
    a.end_ = RecordFile::countForLength(size, recordLength) * recordLength;
    if (size < a.end_ && !a.file_->resize(a.end_))
        return Error::of(err::PathFileAccess, path, a.file_->errorString());
    if (!a.file_->seek(a.end_))
        return Error::of(err::PathFileAccess, path, a.file_->errorString());
    return a;
}

Status RecordAppender::append(const QByteArray& records) {
    if (records.size() % length_ != 0)
        return Error::of(err::InvalidPropertyValue, file_->fileName(), QStringLiteral("Partial record"));
    faultPoint();
    if (file_->write(records) != records.size() || !file_->flush())
        return Error::of(err::PathFileAccess, file_->fileName(), file_->errorString());
    end_ += records.size();
    return {};
}

} // namespace qv

/*
 * Carries out the in-place file operations with POSIX calls on the handle of a QFile. Reads and
 * writes at an offset use pread and pwrite, so they leave the file position alone. Each system
 * failure becomes a PathFileAccess error carrying the path and the strerror text of errno. Writes
 * and cuts pass faultPoint first, and open must succeed before the other members, since they all
 * use the handle.
 */
#include "store/InPlaceFile.h"

#include "store/FaultPoint.h"
#include "store/FileOps.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qv {

namespace {

Error systemError(const QString& path) {
    return Error::of(err::PathFileAccess, path, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

InPlaceFile::InPlaceFile(QString path) : path_(std::move(path)), file_(path_) {}

Status InPlaceFile::open() {
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fileError(path_, true);
    return {};
}

Error InPlaceFile::lastError() const {
    return systemError(path_);
}

Result<qint64> InPlaceFile::readAt(qint64 offset, char* data, qint64 size) {
    const ssize_t got = ::pread(file_.handle(), data, static_cast<size_t>(size), static_cast<off_t>(offset));
    if (got < 0)
        return lastError();
    return qint64(got);
}

Status InPlaceFile::overwriteAt(qint64 offset, QByteArrayView bytes) {
    faultPoint();
    const auto size = static_cast<size_t>(bytes.size());
    // A pwrite that returns fewer bytes than asked is reported as an error, not retried.
    if (::pwrite(file_.handle(), bytes.data(), size, static_cast<off_t>(offset)) != ssize_t(size))
        return lastError();
    return {};
}

Status InPlaceFile::sync() {
    if (::fsync(file_.handle()) != 0)
        return lastError();
    return {};
}

Status cutFileTo(const QString& path, qint64 length) {
    QFile file(path);
    faultPoint();
    // Failures here come from QFile, so the message is its errorString rather than errno.
    if (!file.open(QIODevice::ReadWrite) || !file.resize(length))
        return Error::of(err::PathFileAccess, path, file.errorString());
    if (::fsync(file.handle()) != 0)
        return systemError(path);
    return {};
}

Status syncFileData(QFileDevice& file) {
    if (::fdatasync(file.handle()) != 0)
        return systemError(file.fileName());
    return {};
}

} // namespace qv

#include "store/FileOps.h"

#include "store/FaultPoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

Error fileError(const QString& path, bool forWriting) {
    const QFileInfo info(path);
    if (!forWriting && !info.exists())
        return Error::of(err::FileNotFound, path);
    if (!info.dir().exists())
        return Error::of(err::PathFileAccess, path);
    if (info.isDir())
        return Error::of(err::PathFileAccess, path);
    if (info.exists() && (forWriting ? !info.isWritable() : !info.isReadable()))
        return Error::of(err::PermissionDenied, path);
    if (forWriting && !info.exists() && !QFileInfo(info.absolutePath()).isWritable())
        return Error::of(err::PermissionDenied, path);
    return Error::of(err::PathFileAccess, path);
}

Result<QByteArray> readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path, false);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error::of(err::PathFileAccess, path, file.errorString());
    return bytes;
}

Status replaceFileAtomically(const QString& path, const QString& workPath, const QByteArray& bytes) {
    QFile work(workPath);
    if (!work.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fileError(workPath, true);
    // The new content keeps the access rights of the file it replaces.
    const QFileInfo previous(path);
    if (previous.isFile())
        work.setPermissions(previous.permissions());
    faultPoint();
    if (work.write(bytes) != bytes.size() || !work.flush() || ::fsync(work.handle()) != 0) {
        const Error e = Error::of(err::PathFileAccess, workPath, work.errorString());
        work.close();
        QFile::remove(workPath);
        return e;
    }
    work.close();
    faultPoint();
    if (std::rename(QFile::encodeName(workPath).constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        if (code == EACCES || code == EPERM || code == EROFS)
            return Error::of(err::PermissionDenied, path);
        return fileError(path, true);
    }
    // The rename itself must reach the disk too, or a crash could bring back the old file.
    const int dir =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Status appendToFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return fileError(path, true);
    faultPoint();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Error::of(err::PathFileAccess, path, file.errorString());
    return {};
}

Status createFileIfMissing(const QString& path) {
    if (QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileError(path, true);
    return {};
}

Status removeFileIfPresent(const QString& path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    faultPoint();
    if (!QFile::remove(path))
        return fileError(path, true);
    return {};
}

} // namespace qv

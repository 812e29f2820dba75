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

FileReplacement::FileReplacement(QString path, QString workPath)
    : path_(std::move(path)), workPath_(workPath), work_(std::move(workPath)) {}

FileReplacement::~FileReplacement() {
    if (!committed_ && (work_.isOpen() || sealed_)) {
        work_.close();
        work_.remove();
    }
}

Status FileReplacement::open() {
    auto lock = CompanyLock::forFile(path_);
    if (!lock)
        return lock.error();
    lock_.emplace(std::move(*lock));
    if (!work_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fileError(work_.fileName(), true);
    // The new content keeps the access rights of the file it replaces.
    const QFileInfo previous(path_);
    if (previous.isFile())
        work_.setPermissions(previous.permissions());
    faultPoint();
    return {};
}

Status FileReplacement::write(const char* data, qint64 size) {
    if (work_.write(data, size) != size)
        return Error::of(err::PathFileAccess, work_.fileName(), work_.errorString());
    return {};
}

Status FileReplacement::seal() {
    if (sealed_)
        return {};
    if (!work_.flush() || ::fsync(work_.handle()) != 0)
        return Error::of(err::PathFileAccess, work_.fileName(), work_.errorString());
    work_.close();
    sealed_ = true;
    return {};
}

Status FileReplacement::commit() {
    if (Status s = seal(); !s)
        return s;
    committed_ = true;
    return renameOver(workPath_, path_);
}

Status renameOver(const QString& from, const QString& to) {
    faultPoint();
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        const int code = errno;
        if (code == EACCES || code == EPERM || code == EROFS)
            return Error::of(err::PermissionDenied, to);
        return fileError(to, true);
    }
    // The rename itself must reach the disk too, or a crash could bring back the old file.
    const int dir =
        ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Status replaceFileAtomically(const QString& path, const QString& workPath, const QByteArray& bytes) {
    FileReplacement replacement(path, workPath);
    if (Status s = replacement.open(); !s)
        return s;
    if (Status s = replacement.write(bytes.constData(), bytes.size()); !s)
        return s;
    return replacement.commit();
}

Status copyFileThrough(const QString& from, const QString& to, const QString& workPath) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fileError(from, false);
    FileReplacement replacement(to, workPath);
    if (Status s = replacement.open(); !s)
        return s;
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 got = source.read(block.data(), block.size());
        if (got < 0)
            return Error::of(err::PathFileAccess, from, source.errorString());
        if (got == 0)
            break;
        if (Status s = replacement.write(block.constData(), got); !s)
            return s;
    }
    return replacement.commit();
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

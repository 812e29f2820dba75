/*
 * Reads, writes and removes whole files, and turns each failure into an Error through fileError. A
 * replacement goes through FileReplacement in a fixed order. open() takes the company lock and
 * makes a fresh work file. write() adds bytes to it. seal() flushes and fsyncs it. commit() seals,
 * then calls renameOver, which renames the work file over the target and syncs the folder. A
 * FileReplacement destroyed before commit() or release() deletes its work file.
 * replaceFileAtomically and copyFileThrough follow that order. removeTree works on open folder
 * descriptors, through removeEntryAt and clearFolderAt calling each other, so no link is followed.
 */
#include "store/FileOps.h"

#include "store/FaultPoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

// The checks run in order and the first match wins. A missing file being read gives FileNotFound.
// A missing parent folder or a folder at the path gives PathFileAccess. An existing file without
// the needed right gives PermissionDenied, and so does a new file whose folder cannot be written.
// Anything else gives PathFileAccess. For example, writing a new file in an existing read-only
// folder gives PermissionDenied.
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
    // readAll() has no failure return, so error() is checked after it, and a read that stopped
    // part way returns no bytes.
    if (file.error() != QFileDevice::NoError)
        return Error::of(err::PathFileAccess, path, file.errorString());
    return bytes;
}

FileReplacement::FileReplacement(QString path, QString workPath)
    : path_(std::move(path)), workPath_(workPath), work_(std::move(workPath)) {}

FileReplacement::~FileReplacement() {
    // The work file is removed only when open() made it (still open, or sealed), so a replacement
    // whose open() failed early deletes nothing; commit() and release() set committed_ and leave
    // the file.
    if (!committed_ && (work_.isOpen() || sealed_)) {
        work_.close();
        QFile::remove(workPath_);
    }
}

Status FileReplacement::open() {
    auto lock = CompanyLock::forFile(path_);
    if (!lock)
        return lock.error();
    // The lock is kept in the object, so the folder stays locked through write(), commit() and
    // until destruction.
    lock_.emplace(std::move(*lock));
    // The work file is made afresh and never through a link: whatever a
    // killed run or anyone else left at its name is removed as itself first.
    const QByteArray work = QFile::encodeName(workPath_);
    // ENOENT only means nothing stood at the name.
    if (::unlink(work.constData()) != 0 && errno != ENOENT)
        return fileError(workPath_, true);
    // O_EXCL with O_NOFOLLOW fails if anything, even a link, appears at the name after the unlink.
    // The file starts with mode 0600.
    const int fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fileError(workPath_, true);
    // If QFile does not take the descriptor, it is closed here so it does not stay open.
    if (!work_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fileError(workPath_, true);
    }
    // The new content keeps the access rights of the file it replaces.
    const QFileInfo previous(path_);
    // Only an existing regular file passes on its rights; a target that is new keeps 0600.
    if (previous.isFile())
        QFile::setPermissions(workPath_, previous.permissions());
    faultPoint();
    return {};
}

Status FileReplacement::write(const char* data, qint64 size) {
    if (work_.write(data, size) != size)
        return Error::of(err::PathFileAccess, workPath_, work_.errorString());
    return {};
}

Status FileReplacement::seal() {
    // Sealing twice is harmless, so commit() can run on a replacement its caller already sealed.
    if (sealed_)
        return {};
    if (!work_.flush() || ::fsync(work_.handle()) != 0)
        return Error::of(err::PathFileAccess, workPath_, work_.errorString());
    work_.close();
    sealed_ = true;
    return {};
}

Status FileReplacement::commit() {
    if (Status s = seal(); !s)
        return s;
    // committed_ is set before the rename, so the destructor leaves the work file whether or not
    // the rename succeeds.
    committed_ = true;
    return renameOver(workPath_, path_);
}

Status renameOver(const QString& from, const QString& to) {
    faultPoint();
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        // errno is saved first, because fileError makes further calls that may change it.
        const int code = errno;
        if (code == EACCES || code == EPERM || code == EROFS)
            return Error::of(err::PermissionDenied, to);
        return fileError(to, true);
    }
    // The rename itself must reach the disk too, or a crash could bring back the old file.
    syncFolder(QFileInfo(to).absolutePath());
    return {};
}

void syncFolder(const QString& folder) {
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: a folder that cannot be opened, or an fsync that fails,
    // is ignored.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

Status replaceFileAtomically(const QString& path, const QString& workPath, const QByteArray& bytes) {
    FileReplacement replacement(path, workPath);
    if (Status s = replacement.open(); !s)
        return s;
    // An early return destroys `replacement`, whose destructor deletes the work file, and the
    // target is left untouched.
    if (Status s = replacement.write(bytes.constData(), bytes.size()); !s)
        return s;
    return replacement.commit();
}

Status copyFileThrough(const QString& from, const QString& to, const QString& workPath) {
    QFile source(from);
    // The source is opened before the replacement, so a missing source neither takes the lock nor
    // touches the work file.
    if (!source.open(QIODevice::ReadOnly))
        return fileError(from, false);
    FileReplacement replacement(to, workPath);
    if (Status s = replacement.open(); !s)
        return s;
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (true) {
        // The file is read in 1 MiB blocks. A 2.5 MiB file makes writes of 1, 1 and 0.5 MiB, then
        // a read of 0 ends the loop.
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
    // The data is flushed to the system but not fsynced.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Error::of(err::PathFileAccess, path, file.errorString());
    return {};
}

Status createFileIfMissing(const QString& path) {
    // An existing file returns early, because opening it WriteOnly would truncate it.
    if (QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileError(path, true);
    return {};
}

Status removeFileIfPresent(const QString& path) {
    // exists() follows links, so a link that points nowhere reports false; the isSymLink() check
    // lets such a link be removed too.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    faultPoint();
    if (!QFile::remove(path))
        return fileError(path, true);
    return {};
}

bool isSymbolicLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isRealFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The error for a removal that failed with `code`.
Error removalError(const QString& path, int code) {
    // Refusals (EACCES, EPERM, EROFS) become PermissionDenied; every other errno becomes
    // PathFileAccess, with the system's message added.
    const int number =
        code == EACCES || code == EPERM || code == EROFS ? err::PermissionDenied : err::PathFileAccess;
    return Error::of(number, path,
                     QStringLiteral("Could not remove it: ") + QString::fromLocal8Bit(std::strerror(code)));
}

// Declared ahead because it and removeEntryAt call each other for nested folders.
Status clearFolderAt(int folder, const QString& path);

// Removes the entry `name` of the open folder `parent`. A folder is opened
// without following a link, so a link put in its place meanwhile is only unlinked.
Status removeEntryAt(int parent, const char* name, const QString& path) {
    struct stat st {};
    // Without following links, a link is seen as itself, never as its target. ENOENT means the
    // entry is already gone, which counts as success.
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Status() : Status(removalError(path, errno));
    if (S_ISDIR(st.st_mode)) {
        // If a link replaced the folder after fstatat, O_NOFOLLOW makes this fail with ELOOP or
        // ENOTDIR, and the entry is unlinked below as a plain name.
        const int child = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0) {
            const Status cleared = clearFolderAt(child, path);
            ::close(child);
            if (!cleared)
                return cleared;
            // The folder is removed only after its contents are cleared.
            if (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT)
                return {};
            return removalError(path, errno);
        }
        if (errno != ELOOP && errno != ENOTDIR)
            return removalError(path, errno);
    }
    if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT)
        return {};
    return removalError(path, errno);
}

// Removes everything inside the open folder `folder`.
Status clearFolderAt(int folder, const QString& path) {
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // listed and `folder` stays open for removeEntryAt and for the caller.
    const int listing = ::dup(folder);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        const int code = errno;
        if (listing >= 0)
            ::close(listing);
        return removalError(path, code);
    }
    // A default Status is success. Removal goes on past failures, and only the first failure is
    // kept and returned.
    Status first;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const Status s = removeEntryAt(folder, name, path + QLatin1Char('/') + QFile::decodeName(name));
        if (!s && first)
            first = s;
    }
    ::closedir(dir);
    return first;
}

} // namespace

Status removeTree(const QString& path) {
    // cleanPath drops a trailing "/", so fileName() names the last part, not an empty string.
    const QFileInfo info(QDir::cleanPath(path));
    const QByteArray parentName = QFile::encodeName(info.absolutePath());
    const int parent = ::open(parentName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return errno == ENOENT ? Status() : Status(removalError(path, errno));
    const Status s = removeEntryAt(parent, QFile::encodeName(info.fileName()).constData(), path);
    // The parent is synced only when the removal succeeded.
    if (s)
        ::fsync(parent);
    ::close(parent);
    return s;
}

} // namespace qv

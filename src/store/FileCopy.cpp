#include "store/FileCopy.h"

#include "store/FaultPoint.h"
#include "store/FileNames.h"
#include "store/FileOps.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

// Writes everything `source` holds to `out` (the work file `work`) and flushes it to disk.
Status copyInto(QIODevice& source, const QString& sourceName, QFile& out, const QString& work) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    faultPoint();
    for (;;) {
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n < 0)
            return Error::of(err::PathFileAccess, sourceName, source.errorString());
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return Error::of(err::PathFileAccess, work, out.errorString());
    }
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return Error::of(err::PathFileAccess, work, out.errorString());
    return {};
}

// Puts the finished part file of `target` in its place.
Status putPartFileInPlace(const QString& target) {
    const QString work = partFileOf(target);
    faultPoint();
    // The rename replaces the target itself: a link there is replaced, never followed.
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(target).constData()) != 0) {
        const Error e = fileError(target, true);
        QFile::remove(work);
        return e;
    }
    syncFolder(QFileInfo(target).absolutePath());
    return {};
}

} // namespace

QString partFileOf(const QString& target) {
    return target + files::CopyWorkSuffix;
}

Status copyToPartFile(QIODevice& source, const QString& sourceName, const QString& target) {
    const QString work = partFileOf(target);
    // What a killed copy left goes first, as a link if it is one.
    if (Status s = removeFileIfPresent(work); !s)
        return s;
    // Created only where nothing stands, not even a link, so nothing elsewhere is written.
    const int fd = ::open(QFile::encodeName(work).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fileError(work, true);
    Status s;
    {
        QFile out;
        if (out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            s = copyInto(source, sourceName, out, work);
        } else {
            ::close(fd);
            s = Error::of(err::PathFileAccess, work, out.errorString());
        }
    }
    if (!s)
        QFile::remove(work);
    return s;
}

Status copyFileToPartFile(const QString& source, const QString& target) {
    if (QFileInfo(source).isDir())
        return Error::of(err::PathFileAccess, source, QStringLiteral("Is a folder, not a file"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fileError(source, false);
    return copyToPartFile(in, source, target);
}

Status copyDeviceSafely(QIODevice& source, const QString& sourceName, const QString& target) {
    if (Status s = copyToPartFile(source, sourceName, target); !s)
        return s;
    return putPartFileInPlace(target);
}

Status copyFileSafely(const QString& source, const QString& target) {
    if (Status s = copyFileToPartFile(source, target); !s)
        return s;
    return putPartFileInPlace(target);
}

} // namespace qv

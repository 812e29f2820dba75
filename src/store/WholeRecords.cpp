/*
 * Finds record files whose size is not a multiple of the record length, and repairs them.
 * partialRecordIn works from the file size alone. moveTornTail holds the company lock, writes the
 * bytes past the last whole record to a new side file and syncs it, then truncates the original
 * and syncs it.
 */
#include "store/WholeRecords.h"

#include "store/CompanyLock.h"
#include "store/FileOps.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace qv {

Error partialRecordError(const QString& path, qint64 partial, qint64 whole) {
    const QString name = QFileInfo(path).fileName();
    return Error::of(err::TypeMismatch, path,
                     wholerecordstext::PartialRecord.arg(name).arg(partial).arg(whole));
}

std::optional<Error> partialRecordIn(const QString& path, int length) {
    const QFileInfo info(path);
    // A missing file, a folder, or a length of zero or less gives no error, and no division by
    // zero.
    if (length <= 0 || !info.isFile())
        return std::nullopt;
    // For 150-byte records, a 320-byte file leaves partial 20 after whole record 2.
    const qint64 partial = info.size() % length;
    if (partial == 0)
        return std::nullopt;
    return partialRecordError(path, partial, info.size() / length);
}

QString tornTailPath(const QString& path, const QDateTime& when) {
    return path + QLatin1Char('.') + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           wholerecordstext::SideFileSuffix;
}

namespace {

// Writes `bytes` into a new file at `path` (never one already there, never
// through a link) and brings it to the disk.
Status writeNewFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fileError(path, true);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fileError(path, true);
    }
    // A short or unsynced side file is removed, so no partial copy stays under that name.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(fd) != 0) {
        file.close();
        QFile::remove(path);
        return Error::of(err::PathFileAccess, path, file.errorString());
    }
    return {};
}

} // namespace

Result<std::optional<QString>> moveTornTail(const QString& path, int length, const QDateTime& when) {
    const auto lock = CompanyLock::forFile(path);
    if (!lock)
        return lock.error();
    // Checked while the lock is held, so a whole file is left untouched.
    if (!partialRecordIn(path, length))
        return std::optional<QString>();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fileError(path, true);
    // Rounds down to whole records: 320 bytes of 150 gives 300.
    const qint64 whole = file.size() / length * length;
    if (!file.seek(whole))
        return Error::of(err::PathFileAccess, path, file.errorString());
    const QByteArray tail = file.readAll(); // shorter than one record
    if (file.error() != QFileDevice::NoError)
        return Error::of(err::PathFileAccess, path, file.errorString());
    const QString side = tornTailPath(path, when);
    if (Status s = writeNewFile(side, tail); !s)
        return s.error();
    // The file is cut only after the side file is synced, so a crash between the two leaves the
    // tail in both places.
    if (!file.resize(whole) || !file.flush() || ::fsync(file.handle()) != 0)
        return Error::of(err::PathFileAccess, path, file.errorString());
    return std::optional<QString>(side);
}

} // namespace qv

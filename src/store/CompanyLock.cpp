#include "store/CompanyLock.h"

#include "store/PausePoint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace qv {

namespace {

struct Held {
    int fd = -1;
    int depth = 0;
};

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

std::map<QString, Held>& registry() {
    static std::map<QString, Held> held;
    return held;
}

int waitMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QUORVIA_LOCK_WAIT_MS", &ok);
    return ok && ms >= 0 ? ms : 3000;
}

// The lock file, opened without following a link; -1 with errno set.
int openLockFile(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Takes the flock, trying again until `wait` milliseconds have passed.
bool takeLock(int fd, int wait) {
    const QDeadlineTimer deadline(wait);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
        pausePoint(pause::Waiting);
        QThread::msleep(10);
    }
}

// Names this process as the holder: "<pid> <program>" on one line.
void nameHolder(int fd) {
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QStringLiteral("Quorvia");
    const QByteArray line = QByteArray::number(qint64(::getpid())) + ' ' + program.toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, line.constData(), std::size_t(line.size()), 0) < 0)
        return; // the name only helps the Busy message; the lock holds without it
}

} // namespace

qint64 CompanyLock::holderPid(int fd) {
    char text[64] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, int(n)).split(' ').value(0).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

Result<CompanyLock> CompanyLock::acquire(const QString& folder) {
    return acquire(folder, waitMs());
}

Result<CompanyLock> CompanyLock::tryAcquire(const QString& folder) {
    return acquire(folder, 0);
}

Result<CompanyLock> CompanyLock::acquire(const QString& folder, int wait) {
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    std::unique_lock guard(registryMutex());
    if (auto it = registry().find(key); it != registry().end()) {
        ++it->second.depth;
        return CompanyLock(key);
    }
    const QString path = QDir(key).filePath(locktext::FileName);
    const int fd = openLockFile(path);
    if (fd < 0) {
        // A folder that is missing or read-only is not locked: the write that
        // follows meets and reports the same fault. A link in the lock
        // file's place is never followed.
        if (errno == ELOOP)
            return Error::of(err::PermissionDenied, path);
        return CompanyLock(QString());
    }
    if (!takeLock(fd, wait)) {
        const qint64 pid = holderPid(fd);
        ::close(fd);
        return Error::of(err::PermissionDenied, path, locktext::Busy.arg(QDir(key).dirName()).arg(pid));
    }
    pausePoint(pause::LockTaken);
    nameHolder(fd);
    registry()[key] = Held{fd, 1};
    guard.unlock();
    pausePoint(pause::Locked);
    return CompanyLock(key);
}

Result<CompanyLock> CompanyLock::forFile(const QString& path) {
    return acquire(QFileInfo(path).absolutePath());
}

CompanyLock::CompanyLock(CompanyLock&& other) noexcept : key_(std::move(other.key_)) {
    other.key_.clear();
}

CompanyLock& CompanyLock::operator=(CompanyLock&& other) noexcept {
    if (this != &other) {
        release();
        key_ = std::move(other.key_);
        other.key_.clear();
    }
    return *this;
}

CompanyLock::~CompanyLock() {
    release();
}

void CompanyLock::release() {
    if (key_.isEmpty())
        return;
    std::lock_guard guard(registryMutex());
    auto it = registry().find(key_);
    if (it != registry().end() && --it->second.depth == 0) {
        ::close(it->second.fd); // closing the only descriptor lets go of the flock
        registry().erase(it);
    }
    key_.clear();
}

} // namespace qv

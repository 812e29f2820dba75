#include "store/CompanyLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <map>
#include <memory>
#include <mutex>

namespace qv {

namespace {

struct Held {
    std::unique_ptr<QLockFile> file;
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

Error busyError(const QString& folder, QLockFile& file) {
    qint64 pid = 0;
    QString host;
    QString app;
    file.getLockInfo(&pid, &host, &app);
    return Error::of(err::PermissionDenied, QDir(folder).filePath(locktext::FileName),
                     locktext::Busy.arg(QDir(folder).dirName()).arg(pid));
}

} // namespace

Result<CompanyLock> CompanyLock::acquire(const QString& folder) {
    return acquire(folder, waitMs());
}

Result<CompanyLock> CompanyLock::tryAcquire(const QString& folder) {
    return acquire(folder, 0);
}

Result<CompanyLock> CompanyLock::acquire(const QString& folder, int wait) {
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    std::lock_guard guard(registryMutex());
    Held& held = registry()[key];
    if (held.depth > 0) {
        ++held.depth;
        return CompanyLock(key);
    }
    auto file = std::make_unique<QLockFile>(QDir(key).filePath(locktext::FileName));
    file->setStaleLockTime(0); // only a dead owner makes a lock stale
    if (!file->tryLock(wait)) {
        const bool busy = file->error() == QLockFile::LockFailedError;
        registry().erase(key);
        if (busy)
            return busyError(key, *file);
        return CompanyLock(QString());
    }
    held.file = std::move(file);
    held.depth = 1;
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
        it->second.file->unlock();
        registry().erase(it);
    }
    key_.clear();
}

} // namespace qv

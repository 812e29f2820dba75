#pragma once

#include "store/Error.h"

#include <QString>

namespace qv {

namespace locktext {
// "The company <name> is being changed by another Quorvia (pid <n>); try again when it has finished."
inline const QString Busy = QStringLiteral(
    "The company %1 is being changed by another Quorvia (pid %2); try again when it has finished.");
inline const QString FileName = QStringLiteral("Quorvia.lock");
} // namespace locktext

// One Quorvia at a time changes a company. A change holds the lock of the
// folder it writes in from its first read to its last write: an flock on
// Quorvia.lock there, a file that stays in place. The kernel lets go of the
// lock when its holder ends, however it ends, so a lock never outlives its
// process; the file only names the holder (pid and program) for the Busy
// message, and an empty or garbled file blocks nobody. A second writer waits
// a short time (QUORVIA_LOCK_WAIT_MS, 3 seconds unless set) and then gets the
// Busy error. Within one process the lock nests: a change takes it once and
// the store's own writes take it again at no cost. Readers never lock.
class CompanyLock {
public:
    // The lock of `folder`. A folder where no lock file can be made (missing,
    // read-only) is not locked: the write that follows meets and reports the
    // same fault itself.
    [[nodiscard]] static Result<CompanyLock> acquire(const QString& folder);
    // The same without waiting: the Busy error at once when another holds it.
    [[nodiscard]] static Result<CompanyLock> tryAcquire(const QString& folder);
    // The lock of the folder holding `path`.
    [[nodiscard]] static Result<CompanyLock> forFile(const QString& path);

    CompanyLock(CompanyLock&& other) noexcept;
    CompanyLock& operator=(CompanyLock&& other) noexcept;
    CompanyLock(const CompanyLock&) = delete;
    CompanyLock& operator=(const CompanyLock&) = delete;
    ~CompanyLock();

private:
    static Result<CompanyLock> acquire(const QString& folder, int waitMs);
    explicit CompanyLock(QString key) : key_(std::move(key)) {}
    // The holder named in the lock file: its pid, or 0 when the file names none.
    static qint64 holderPid(int fd);
    void release();
    QString key_; // empty: holds nothing
};

} // namespace qv

#pragma once

// The one way to change a company's files: take the company's lock, then
// read, check and write, then let go. Nothing read before the lock is written
// back, so no writer can undo another. Readers that only show data never lock.

#include "store/CompanyLock.h"
#include "store/Error.h"
#include "store/Folders.h"

#include <QString>

#include <type_traits>
#include <utility>

namespace qv {

class CompanyChange {
public:
    // Waits for the lock of `company` (or of any folder written as one: the
    // program folder for the list of companies); the Busy error when another
    // Quorvia keeps it past the wait.
    [[nodiscard]] static Result<CompanyChange> begin(const Company& company) {
        return begin(company.folder());
    }
    [[nodiscard]] static Result<CompanyChange> begin(const QString& folder) {
        auto lock = CompanyLock::acquire(folder);
        if (!lock)
            return lock.error();
        return CompanyChange(std::move(*lock));
    }

private:
    explicit CompanyChange(CompanyLock lock) : lock_(std::move(lock)) {}
    CompanyLock lock_;
};

// Runs `body` as one change of the folder: lock, then everything the body
// reads and writes, then release. The body returns a Status or a Result; the
// Busy error comes back in the same type when the lock cannot be had.
template <class Body> auto changeFolder(const QString& folder, Body&& body) -> std::invoke_result_t<Body> {
    auto change = CompanyChange::begin(folder);
    if (!change)
        return change.error();
    return body();
}

template <class Body> auto changeCompany(const Company& company, Body&& body) -> std::invoke_result_t<Body> {
    return changeFolder(company.folder(), std::forward<Body>(body));
}

} // namespace qv

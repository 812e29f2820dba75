/*
 * Counts calls and ends the process with kFaultExitStatus on the N-th, with N read once from the
 * environment. A missing, non-numeric or non-positive value turns the count off.
 */
#include "store/FaultPoint.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdlib>

namespace qv {
namespace {

long long faultLimit() {
    bool ok = false;
    const long long n = qEnvironmentVariable("QUORVIA_FAULT_AFTER").toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

void faultPoint() {
    static const long long limit = faultLimit();
    // The counter is atomic, so calls from several threads each count once.
    static std::atomic<long long> reached{0};
    if (limit > 0 && ++reached >= limit)
        std::_Exit(kFaultExitStatus);
}

} // namespace qv

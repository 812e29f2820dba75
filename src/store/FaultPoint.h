#pragma once

// A crash on purpose, for the crash tests: with QUORVIA_FAULT_AFTER=N set,
// the process ends at once (as a kill would: no clean-up, no flush of
// buffers) when it reaches its N-th write or rename of a data file. Without
// the variable nothing happens.

namespace qv {

// Exit status of a process stopped by the fault point.
inline constexpr int kFaultExitStatus = 86;

// Counts one write or rename; ends the process when it is the N-th.
void faultPoint();

} // namespace qv

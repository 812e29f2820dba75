#pragma once

// A hold on purpose, for the tests of changes made at once: with
// QUORVIA_PAUSE_AT=<name> and QUORVIA_PAUSE_DIR=<folder> set, the process
// stops the first time it reaches the point of that name, makes
// <folder>/<name>.reached (holding its pid) and goes on only once
// <folder>/<name>.go exists (or after a minute). Without the variables
// nothing happens.

namespace qv {

namespace pause {
// The first lock of a change has been taken and its holder named in the lock
// file; nothing of the change is read yet.
inline constexpr const char* Locked = "locked";
// The lock has been taken but its holder not yet named: the lock file may be
// empty or hold an earlier holder's details.
inline constexpr const char* LockTaken = "lock-taken";
// Another holds the lock: this process is about to wait for it, with
// everything before its change done.
inline constexpr const char* Waiting = "waiting";
} // namespace pause

void pausePoint(const char* name);

} // namespace qv

#pragma once

#include "cli/Cli.h"

#include "store/Access.h"

#include <optional>

namespace qv::cli {

// A protected company's password before a guarded command runs: taken from
// $QUORVIA_PASSWORD, else the first line of standard input. Sets the
// context's access as the start-up prompt sets the windows'. Gives the exit
// status when the command must not run: 1 after "Illegal Password" (nothing
// written) or "Access Denied - PassWord Protected" (the company bars a level-2
// user from `guard`). A company whose folder or record cannot be read is left
// to the command's own refusal.
std::optional<int> passwordGate(Context& c, Guard guard);

// The same bar for a command whose guard depends on its arguments, checked
// after the gate let the run in: 1 after "Access Denied - PassWord Protected"
// when the run's access keeps it out of `guard`.
std::optional<int> refusedFor(Context& c, Guard guard);

// The next line of standard input, without its line end; nothing at its end.
std::optional<QString> readStdinLine();

} // namespace qv::cli

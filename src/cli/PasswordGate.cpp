/*
 * Decides whether a guarded command may run on a password-protected company. passwordGate opens
 * the company and reads its protection record. Only when the company is protected does it take a
 * password from $QUORVIA_PASSWORD or the first stdin line, then store the granted access in the
 * context and on the open company, and apply the guard's bar. refusedFor later reapplies that bar
 * from the stored access, for commands whose guard depends on their arguments. Each returns an
 * exit status to stop the run, or nullopt to go on.
 */
#include "cli/PasswordGate.h"

#include "cli/CliSupport.h"

#include "company/Passwords.h"

#include "store/ActivityLog.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"

#include <cstdio>
#include <string>

namespace qv::cli {

std::optional<QString> readStdinLine() {
    std::string line;
    int ch = 0;
    bool any = false;
    while ((ch = std::getchar()) != EOF) {
        any = true;
        if (ch == '\n')
            break;
        line.push_back(static_cast<char>(ch));
    }
    // A stream already at its end gives nullopt; an empty line gives an empty string.
    if (!any)
        return std::nullopt;
    // Strips a carriage return, so CRLF input gives the same password as LF input.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

std::optional<int> passwordGate(Context& c, Guard guard) {
    if (guard == Guard::None)
        return std::nullopt;
    const auto open = c.openCompany();
    if (!open)
        return std::nullopt;
    const Company& company = (*open)->company();
    const auto record = protectionRecord(company);
    if (!record)
        return c.fail(record.error().description);
    if (!isProtected(*record))
        return std::nullopt;

    Globals g = (*open)->globals();
    g.gPasswordActive = true;
    const QString typed = qEnvironmentVariableIsSet("QUORVIA_PASSWORD")
                              ? qEnvironmentVariable("QUORVIA_PASSWORD")
                              : readStdinLine().value_or(QString());
    StderrDialogs dialogs(c.err);
    const PasswordEntry entry = enterPasswordOrRefuse(g, dialogs, typed, (*open)->log());
    if (entry.level == AccessLevel::Refused)
        return 1;
    c.access = CompanyAccess::of(g);
    (*open)->grant(c.access);
    if (deniedAccess(g, **record, guard, dialogs))
        return 1;
    return std::nullopt;
}

std::optional<int> refusedFor(Context& c, Guard guard) {
    if (!c.access.passwordActive)
        return std::nullopt;
    const OpenCompany* open = c.company();
    if (!open)
        return 1;
    const auto record = protectionRecord(open->company());
    if (!record)
        return c.fail(record.error().description);
    if (!*record)
        return std::nullopt;
    Globals g = open->globals();
    StderrDialogs dialogs(c.err);
    if (deniedAccess(g, **record, guard, dialogs))
        return 1;
    return std::nullopt;
}

} // namespace qv::cli

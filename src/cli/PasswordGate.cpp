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
    if (!any)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

std::optional<Globals> companyGlobals(Context& c) {
    const auto company = currentCompany(c.programFolder);
    if (!company) {
        c.fail(company.error().text());
        return std::nullopt;
    }
    Globals g = globalsFor(*company);
    c.grant(g);
    return g;
}

std::optional<Company> openedCompany(Context& c) {
    const auto g = companyGlobals(c);
    return g ? std::optional<Company>(g->company()) : std::nullopt;
}

std::optional<int> passwordGate(Context& c, Guard guard) {
    if (guard == Guard::None)
        return std::nullopt;
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return std::nullopt;
    const auto record = protectionRecord(*company);
    if (!record)
        return c.fail(record.error().description);
    if (!isProtected(*record))
        return std::nullopt;

    Globals g = globalsFor(*company);
    g.gPasswordActive = true;
    const QString typed = qEnvironmentVariableIsSet("QUORVIA_PASSWORD")
                              ? qEnvironmentVariable("QUORVIA_PASSWORD")
                              : readStdinLine().value_or(QString());
    StderrDialogs dialogs(c.err);
    const PasswordEntry entry = enterPasswordOrRefuse(g, dialogs, typed, ActivityLog(c.programFolder));
    if (entry.level == AccessLevel::Refused)
        return 1;
    c.access = {g.gPasswordActive, g.gLevel1Granted, g.gLevel2Granted};
    if (deniedAccess(g, **record, guard, dialogs))
        return 1;
    return std::nullopt;
}

std::optional<int> refusedFor(Context& c, Guard guard) {
    if (!c.access.passwordActive)
        return std::nullopt;
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    const auto record = protectionRecord(*company);
    if (!record)
        return c.fail(record.error().description);
    if (!*record)
        return std::nullopt;
    Globals g = globalsFor(*company);
    c.grant(g);
    StderrDialogs dialogs(c.err);
    if (deniedAccess(g, **record, guard, dialogs))
        return 1;
    return std::nullopt;
}

} // namespace qv::cli

#pragma once

#include "cli/CommandLine.h"

#include "startup/OpenCompany.h"

#include "store/Error.h"
#include "store/Folders.h"
#include "store/Globals.h"

#include <QString>
#include <QTextStream>

#include <optional>

namespace qv::cli {

// What a command gets: the program folder and its own arguments, read, and
// the company it works on, opened once for the whole command.
struct Context {
    QString programFolder;
    const CommandLine& line;
    QTextStream& out;
    QTextStream& err;
    // Who is working: what the password gave (all false for an unprotected company).
    CompanyAccess access = {};

    // The current company, opened once per command (OpenCompany::open: its
    // folder checked, steps a kill left half done finished) with the run's
    // access; nothing, after its refusal on stderr, when it cannot be opened.
    OpenCompany* company();
    // The same without a word on stderr: the error when it cannot be opened.
    Result<OpenCompany*> openCompany();
    // The settings file's company as it is (OpenCompany::named), with the
    // run's access; nothing after its refusal on stderr.
    std::optional<OpenCompany> namedCompany();

    // An error message on stderr; returns the exit status to give back.
    int fail(const QString& message, int status = 1);
    // The command's usage line on stderr, exit status 2.
    int usage();

    // The company once openCompany() ran (set by it alone).
    std::optional<Result<OpenCompany>> opened = {};
};

// The current company (Context::company) and its run-wide values with the
// run's access; nothing, after the refusal on stderr, when it cannot be opened.
std::optional<Company> openedCompany(Context& c);
std::optional<Globals> companyGlobals(Context& c);

using CommandFn = int (*)(Context&);

// Each command registers itself from its own file.
struct Registration {
    Registration(CommandSpec spec, CommandFn fn);
};

int run(int argc, char** argv);

} // namespace qv::cli

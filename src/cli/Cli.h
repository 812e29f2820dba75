#pragma once

#include "cli/CommandLine.h"

#include "store/Globals.h"

#include <QString>
#include <QTextStream>

namespace qv::cli {

// Who is working, once a protected company's password was given.
struct RunAccess {
    bool passwordActive = false;
    bool level1Granted = false;
    bool level2Granted = false;
};

// What a command gets: the program folder and its own arguments, read.
struct Context {
    QString programFolder;
    const CommandLine& line;
    QTextStream& out;
    QTextStream& err;
    RunAccess access = {};

    // The run's password state for the logic's own bars.
    void grant(Globals& g) const {
        g.gPasswordActive = access.passwordActive;
        g.gLevel1Granted = access.level1Granted;
        g.gLevel2Granted = access.level2Granted;
    }

    // An error message on stderr; returns the exit status to give back.
    int fail(const QString& message, int status = 1);
    // The command's usage line on stderr, exit status 2.
    int usage();
};

using CommandFn = int (*)(Context&);

// Each command registers itself from its own file.
struct Registration {
    Registration(CommandSpec spec, CommandFn fn);
};

int run(int argc, char** argv);

} // namespace qv::cli

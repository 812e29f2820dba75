#pragma once

#include "cli/CommandLine.h"

#include <QString>
#include <QTextStream>

namespace qv::cli {

// What a command gets: the program folder and its own arguments, read.
struct Context {
    QString programFolder;
    const CommandLine& line;
    QTextStream& out;
    QTextStream& err;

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

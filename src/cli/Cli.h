#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace qv::cli {

// What a command gets: the program folder and its own arguments.
struct Context {
    QString programFolder;
    QStringList args; // after the command name
    QTextStream& out;
    QTextStream& err;

    bool takeFlag(const QString& flag);                     // removes and reports `flag`
    std::optional<QString> takeOption(const QString& name); // removes "--name VALUE"
    // An error message on stderr; returns the exit status to give back.
    int fail(const QString& message, int status = 1);
    // The command's usage line on stderr, exit status 2.
    int usage(const char* usageLine);
};

using CommandFn = int (*)(Context&);

// Each command registers itself from its own file.
struct Registration {
    Registration(const char* name, const char* usage, CommandFn fn);
};

int run(int argc, char** argv);

} // namespace qv::cli

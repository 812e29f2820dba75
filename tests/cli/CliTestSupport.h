#pragma once

#include "support/CliRunner.h"
#include "support/TestCompany.h"
#include "support/TestPaths.h"

#include <QFile>

// cliProgram() is the built quorvia-cli.

namespace qv::test {

inline CliRun runCli(const QStringList& args) {
    return runProgram(qv::test::cliProgram(), args);
}

// Runs quorvia-cli on the program folder `home`.
inline CliRun runCli(const QString& home, const QStringList& args) {
    return runCli(QStringList{QStringLiteral("--home"), home} + args);
}

// Runs quorvia-cli on the test company's program folder with `input` on its
// standard input.
inline CliRun runCliWithInput(const TestCompany& company, const QStringList& args, const QByteArray& input) {
    return runProgram(qv::test::cliProgram(),
                      QStringList{QStringLiteral("--home"), company.programFolder()} + args, 60000, input);
}

// Runs quorvia-cli on the test company's program folder.
inline CliRun runCli(const TestCompany& company, const QStringList& args) {
    return runCli(company.programFolder(), args);
}

// The commands quorvia-cli registers, as its usage text lists them.
inline QStringList registeredCommands() {
    const CliRun run = runCli({QStringLiteral("--help")});
    const QString list = run.out.section(QStringLiteral("commands:\n"), 1);
    QStringList names;
    for (const QString& line : list.split('\n', Qt::SkipEmptyParts))
        names << line.trimmed().section(' ', 0, 0);
    names.removeDuplicates();
    return names;
}

// A file of the source tree, by its path from the top.
inline QString sourceFile(const QString& relative) {
    QFile file(testDataFolder() + QStringLiteral("/../../") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace qv::test

#pragma once

#include "support/CliRunner.h"
#include "support/TestCompany.h"
#include "support/TestPaths.h"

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

} // namespace qv::test

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qv::test {

// What a command-line program did: its exit status and both output streams.
struct CliRun {
    int status;
    QString out;
    QString err;
};

// Runs `program` with `args` and waits for it. A program that cannot start,
// does not finish in time or crashes gets status -1 and a note on err, so no
// test reads a hang or a crash as success.
inline CliRun runProgram(const QString& program, const QStringList& args, int timeoutMs = 60000,
                         const QByteArray& input = {}) {
    QProcess p;
    p.start(program, args);
    // Standard input ends after `input`, so a program reading it never waits.
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(timeoutMs);
    CliRun run{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
               QString::fromUtf8(p.readAllStandardError())};
    if (!finished || p.exitStatus() != QProcess::NormalExit) {
        run.status = -1;
        run.err += QStringLiteral("\n[%1 did not finish normally: %2]").arg(program, p.errorString());
    }
    return run;
}

} // namespace qv::test

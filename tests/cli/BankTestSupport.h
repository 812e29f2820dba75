#pragma once

// What the bank command's crash tests share.

#include "cli/CliTestSupport.h"

#include <QProcess>

namespace qv::test {

// quorvia-cli on the test company, stopped at its n-th write as a kill would
// stop it; its exit status, -1 when it did not end normally.
inline int runStopped(const TestCompany& co, const QStringList& args, int faultAfter) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVIA_FAULT_AFTER"), QString::number(faultAfter));
    p.setProcessEnvironment(env);
    p.start(cliProgram(), QStringList{QStringLiteral("--home"), co.programFolder()} + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

} // namespace qv::test

#pragma once

// Where the tests find what the build made and what the source tree holds.
// Neither is compiled in, so a test's object is the same in every clone and
// the compiler cache serves it.

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace qv::test {

// tests/data of the source tree, from QUORVIA_TEST_DATA (CTest sets it).
inline QString testDataFolder() {
    const QString folder = qEnvironmentVariable("QUORVIA_TEST_DATA");
    Q_ASSERT_X(!folder.isEmpty(), "testDataFolder",
               "QUORVIA_TEST_DATA is not set: run the tests through ctest");
    return folder;
}

// The built quorvia-cli: QUORVIA_CLI when set, else src/quorvia-cli of the
// build that holds this test program.
inline QString cliProgram() {
    const QString set = qEnvironmentVariable("QUORVIA_CLI");
    if (!set.isEmpty())
        return set;
    const QString testProgram = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(testProgram).absolutePath() + QStringLiteral("/../src/quorvia-cli");
}

} // namespace qv::test

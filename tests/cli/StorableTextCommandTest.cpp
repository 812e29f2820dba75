// "config set" refuses a value Windows-1252 cannot hold with the screen's
// message and changes no file; one it can hold is stored as typed.

#include "cli/CliTestSupport.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/Cp1252.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::snapshot;
using qv::test::TestCompany;

// Every file of the program folder but the log the refusal is written to.
QMap<QString, QByteArray> dataFiles(const TestCompany& t) {
    auto files = snapshot(t.programFolder());
    files.remove(QDir(t.programFolder()).filePath("QV.log"));
    return files;
}

TEST(ConfigCommand, RefusesTextThatCannotBeStoredAndChangesNothing) {
    TestCompany t;
    const auto before = dataFiles(t);
    const CliRun run = runCli(t, {"config", "set", QString::fromUtf8("Name=\u0141ukasz \u4e2d Ltd")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.err.contains(QString::fromUtf8("The Name holds characters that cannot be stored: \u0141\u4e2d")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(dataFiles(t) == before) << "landlord.dat, Rprtdata.lst and BackupDrv.lst stay as they were";
}

TEST(ConfigCommand, StoresWindows1252TextAsTyped) {
    TestCompany t;
    const QString name = QString::fromUtf8("Caf\u00e9 \u20ac \u00a3 Ltd");
    const CliRun run = runCli(t, {"config", "set", "Name=" + name, "TaxName=T\u00e9x"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(t.folder().read("MyBus/landlord.dat").contains(qv::toCp1252(name)));
    EXPECT_EQ(t.landlord().TaxName, QString::fromUtf8("T\u00e9x"));
}

} // namespace

// A record file cut short in a record takes no writes until `check --repair`
// moves its torn tail aside; `check` reports that and what cannot be read.

#include "cli/CliTestSupport.h"

#include "store/FileNames.h"
#include "store/HistoryRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

void setUp(TestCompany& co) {
    co.setProperties({TestCompany::property("P1", "Harbour View", "T1", 500)});
    co.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    co.setLedger({qv::test::tenantEntry("P1", "T1", 500), qv::test::tenantEntry("P1", "T1", 500)});
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList ledgerAdd() {
    return {"ledger", "add",        "--property",    "P1",      "--tenant", "T1",
            "--date", "03/12/2026", "--description", "Repairs", "--charge", "12.50"};
}

TEST(CheckCommand, ATornLedgerRefusesWritesUntilRepairMovesItsTailAside) {
    TestCompany co;
    setUp(co);
    CliRun run = runCli(co, {"check"});
    ASSERT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("History.dat: 2 whole records\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Property.dat: 1 whole record\n")) << run.out.toStdString();

    const QString ledger = co.file(qv::files::History);
    ASSERT_TRUE(QFile::resize(ledger, 2 * qv::HistoryRecord::Length - 85));
    const QByteArray torn = bytesOf(ledger);

    run = runCli(co, ledgerAdd());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("History.dat ends in part of a record (85 bytes after record 1); nothing is "
                                 "saved to it until it is repaired with \"quorvia-cli check --repair\""))
        << run.err.toStdString();
    EXPECT_EQ(bytesOf(ledger), torn) << "nothing written";

    run = runCli(co, {"check"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.out.contains("History.dat: 1 whole record, then 85 bytes of a torn record"))
        << run.out.toStdString();
    EXPECT_EQ(bytesOf(ledger), torn) << "checking changes nothing";

    run = runCli(co, {"check", "--repair"});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    const QStringList sides =
        QDir(QFileInfo(ledger).absolutePath()).entryList({QStringLiteral("History.dat.*.tail")}, QDir::Files);
    ASSERT_EQ(sides.size(), 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("History.dat: the 85 bytes after its last whole record were moved to " +
                                 sides.first()))
        << run.out.toStdString();
    EXPECT_EQ(bytesOf(QFileInfo(ledger).absoluteDir().filePath(sides.first())), torn.right(85));
    EXPECT_EQ(bytesOf(ledger), torn.left(qv::HistoryRecord::Length));

    run = runCli(co, ledgerAdd());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(co.ledger().size(), 2u);
}

TEST(CheckCommand, ReportsUnreadableNumbersAndDatesAndEntriesWithoutTheirProperty) {
    TestCompany co;
    setUp(co);
    qv::HistoryRecord nan = qv::test::tenantEntry("P1", "T1", 0);
    nan.Charge = std::numeric_limits<float>::quiet_NaN();
    qv::HistoryRecord badDate = qv::test::tenantEntry("P1", "T1", 10);
    badDate.EntryDate = "31/02/20x6";
    co.setLedger(
        {qv::test::tenantEntry("P1", "T1", 500), nan, badDate, qv::test::tenantEntry("GONE", "T1", 5)});
    const CliRun run = runCli(co, {"check"});
    EXPECT_EQ(run.status, 3);
    for (const char* finding :
         {"History.dat: 4 whole records, 3 findings", "  record 2: Charge cannot be read as a number",
          "  record 3: EntryDate \"31/02/20x6\" cannot be read as a date",
          "  record 4: property \"GONE\" is not on file"})
        EXPECT_TRUE(run.out.contains(finding)) << finding << "\n" << run.out.toStdString();
}

} // namespace

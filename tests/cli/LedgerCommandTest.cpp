/*
 * Runs the ledger subcommands through runCli against a TestCompany and checks their output and the
 * ledger left on disk. setUp gives two properties, two tenants and four entries, and most tests
 * start from that. The exit status is 0 on success, 1 when a command is refused or fails, and 2
 * for a usage error. The last test kills the archive at each of its writes in turn through
 * QUORVIA_FAULT_AFTER. It then checks that the next command leaves either the old
 * History.dat/history.old pair or the new one.
 */
#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TestCompany.h"

#include "store/FaultPoint.h"
#include "store/FileNames.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using qv::HistoryRecord;
using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// The tenant code follows from the property code, so "P1" gives "T1", and tax is always 0.
HistoryRecord entry(const QString& code, const QString& date, const QString& description, float charge,
                    float receipt) {
    HistoryRecord h = TestCompany::entry(code, date, description, charge, 0, receipt);
    h.TenantCode = QStringLiteral("T") + code.mid(1);
    return h;
}

void setUp(TestCompany& co) {
    co.setProperties(
        {TestCompany::property("P1", "Harbour View", "T1"), TestCompany::property("P2", "Shop", "T2")});
    co.setTenants({TestCompany::tenant("T1", "Margaret Jones"), TestCompany::tenant("T2", "Bob Lee")});
    // P1 is charged 100 and pays 60. P2 is charged 50 in March and 50 in April.
    co.setLedger({entry("P1", "01/03/2026", "Rent", 100, 0), entry("P2", "02/03/2026", "Rent", 50, 0),
                  entry("P1", "05/03/2026", "Receipt", 0, 60), entry("P2", "01/04/2026", "Rent", 50, 0)});
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // "<missing>" makes an absent file compare unequal even to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(LedgerCommand, ListsAsTheScreenPlainAndJson) {
    TestCompany co;
    setUp(co);
    // Only P1's two entries are listed: 100 charged, then 60 received leaving 40, then a totals
    // line indented 57 spaces.
    CliRun run = runCli(co, {"ledger", "P1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(
        run.out,
        "      P1       T1  01/03/2026 Rent  .....................    100.00       .00       .00    100.00\n"
        "      P1       T1  05/03/2026 Receipt  ..  ..............       .00       .00     60.00     "
        "40.00\n" +
            QString(57, ' ') + "    100.00       .00     60.00\n");

    // --from is read day first and --to as ISO. The range leaves out April, so three entries and a
    // totals line give 4 lines. The third entry's balance is 100 + 50 - 60 = 90, and the charges
    // total 150.
    run = runCli(co, {"ledger", "All", "--from", "01/03/2026", "--to", "2026-03-31", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    const QJsonObject third = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    EXPECT_EQ(third["record"].toInt(), 3);
    EXPECT_EQ(third["date"].toString(), "2026-03-05");
    EXPECT_EQ(third["receipt"].toDouble(), 60);
    EXPECT_EQ(third["balance"].toDouble(), 90);
    EXPECT_EQ(QJsonDocument::fromJson(lines[3].toUtf8()).object()["totals"].toObject()["charge"].toDouble(),
              150);

    co.setLedger({});
    // An empty ledger is reported on stderr and still exits with 0.
    run = runCli(co, {"ledger"});
    EXPECT_EQ(run.status, 0) << "an empty list is no failure";
    EXPECT_EQ(run.err, "The ledger has no entries.\n");
}

TEST(LedgerCommand, AddEditDeleteChangeTheFileAsAsked) {
    TestCompany co;
    setUp(co);
    // 12.345 has three decimals, so the command is refused with status 1 and the ledger stays at 4
    // entries.
    CliRun run = runCli(co, {"ledger", "add", "--property", "P2", "--tenant", "T2", "--date", "03/04/2026",
                             "--description", "Repairs", "--charge", "12.345"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("The Charges can have at most two decimals.")) << run.err.toStdString();
    EXPECT_EQ(co.ledger().size(), 4u);

    run = runCli(co, {"ledger", "add", "--property", "P2", "--tenant", "T2", "--date", "03/04/2026",
                      "--description", "Repairs", "--charge", "12.50", "--ref", "W1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(co.ledger().size(), 5u);
    EXPECT_EQ(co.ledger()[4].Charge, 12.5f);
    EXPECT_EQ(co.ledger()[4].EntryDate, "03/04/2026");

    // Entry numbers count from 1, so 5 is the entry just added at index 4. Only --receipt changes
    // and the description stays.
    run = runCli(co, {"ledger", "edit", "5", "--receipt", "2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(co.ledger()[4].Receipt, 2.f);
    EXPECT_EQ(co.ledger()[4].Description, "Repairs");

    // Without --yes the delete is refused with the confirmation prompt as the error, and nothing
    // is removed.
    run = runCli(co, {"ledger", "delete", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Delete the Highlighted line ?."));
    EXPECT_EQ(co.ledger().size(), 5u);
    run = runCli(co, {"ledger", "delete", "2", "--yes"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Entry 2 deleted.\n");
    EXPECT_EQ(co.ledger().size(), 4u);
    // Entry 2 was P2's March rent, so P1's receipt moves up to index 1.
    EXPECT_EQ(co.ledger()[1].Description, "Receipt");

    // Four entries are left, so 9 is out of range.
    run = runCli(co, {"ledger", "edit", "9", "--receipt", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("There is no entry 9 in the Ledger.")) << run.err.toStdString();
}

TEST(LedgerCommand, SortArchiveViewAndPrint) {
    TestCompany co;
    setUp(co);
    // The entries are out of date order, so sorting by date must move P2's April rent to the end.
    co.setLedger({entry("P2", "01/04/2026", "Rent", 50, 0), entry("P1", "01/03/2026", "Rent", 100, 0),
                  entry("P1", "05/03/2026", "Receipt", 0, 60)});
    CliRun run = runCli(co, {"ledger", "sort", "--by", "date"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(co.ledger()[2].PropertyCode, "P2");
    // "amount" is not a sort key, which is a usage error.
    EXPECT_EQ(runCli(co, {"ledger", "sort", "--by", "amount"}).status, 2);

    const QDir pdf(co.programFolder() + "/pdf");
    // copy-receipt prints the path of the PDF it wrote.
    run = runCli(co, {"ledger", "copy-receipt", "2", "--pdf", pdf.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(run.out.trimmed()));
    run = runCli(
        co, {"ledger", "print", "P1", "--from", "01/03/2026", "--to", "31/03/2026", "--pdf", pdf.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // One PDF from copy-receipt and one from print.
    EXPECT_EQ(pdf.entryList(QDir::Files).size(), 2);

    // After the sort, the first two entries are P1's rent and receipt. Both go to the archive, and
    // one property's balance is brought forward.
    run = runCli(co, {"ledger", "archive", "--through", "2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2 entries archived, 1 balances brought forward.\n");
    run = runCli(co, {"ledger", "archive", "--view"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.split('\n').size(), 4); // two entries, totals, the final line end
    EXPECT_TRUE(run.out.endsWith(QString(55, ' ') + "    100.00       .00     60.00\n"));
}

TEST(LedgerCommand, TheLedgerBarRefuses) {
    TestCompany co;
    setUp(co);
    qv::LandlordRecord l = co.landlord();
    // With protection on, "boss" is the level-1 password and "clerk" the level-2 one.
    // ProtectLedger bars level 2 from the ledger.
    l.PasswordActive = -1;
    l.PasswordLevel1 = "boss";
    l.PasswordLevel2 = "clerk";
    l.ProtectLedger = -1;
    co.setLandlord(l);
    {
        // ScopedEnv sets the variable only until the end of the block.
        const qv::test::ScopedEnv clerk("QUORVIA_PASSWORD", QByteArray("clerk"));
        const CliRun run = runCli(co, {"ledger"});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("Access Denied - PassWord Protected")) << run.err.toStdString();
    }
    const qv::test::ScopedEnv boss("QUORVIA_PASSWORD", QByteArray("boss"));
    const CliRun run = runCli(co, {"ledger"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}

// An archive killed at each of its writes in turn: once the next command has
// run, History.dat and history.old are the old pair or the new pair, never a
// mix, and a second archive run gives the new pair.
TEST(LedgerArchiveCrash, EveryWriteStoppedLeavesTheOldPairOrTheNew) {
    // The reference company archives without a fault, which gives the old ledger and the expected
    // new ledger and archive bytes.
    TestCompany reference;
    setUp(reference);
    const QByteArray oldLedger = fileBytes(reference.file(qv::files::History));
    ASSERT_EQ(runCli(reference, {"ledger", "archive", "--through", "3"}).status, 0);
    const QByteArray newLedger = fileBytes(reference.file(qv::files::History));
    const QByteArray newArchive = fileBytes(reference.file(qv::files::HistoryArchive));

    int stopped = 0;
    // n grows until a run reaches its last write and exits 0. The 50 cap stops an endless loop.
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 50) << "the archive never finished";
        SCOPED_TRACE(testing::Message() << "stopped at write " << n);
        TestCompany co;
        setUp(co);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The CLI stops after its n-th write with kFaultExitStatus, and the test asserts that
        // status below.
        env.insert(QStringLiteral("QUORVIA_FAULT_AFTER"), QString::number(n));
        p.setProcessEnvironment(env);
        p.start(qv::test::cliProgram(),
                {"--home", co.programFolder(), "ledger", "archive", "--through", "3"});
        ASSERT_TRUE(p.waitForFinished(60000));
        if (p.exitCode() == 0) {
            EXPECT_EQ(fileBytes(co.file(qv::files::History)), newLedger);
            break;
        }
        ASSERT_EQ(p.exitCode(), qv::kFaultExitStatus);
        ++stopped;
        // Any next command, here balance, must finish or undo the cut archive.
        ASSERT_EQ(runCli(co, {"balance", "P1"}).status, 0);
        const QByteArray ledger = fileBytes(co.file(qv::files::History));
        // If the old ledger is back, no archive may exist, and archiving again must give the new
        // pair.
        if (ledger == oldLedger) {
            EXPECT_FALSE(QFile::exists(co.file(qv::files::HistoryArchive)));
            ASSERT_EQ(runCli(co, {"ledger", "archive", "--through", "3"}).status, 0);
        } else {
            EXPECT_EQ(ledger, newLedger);
        }
        EXPECT_EQ(fileBytes(co.file(qv::files::History)), newLedger);
        EXPECT_EQ(fileBytes(co.file(qv::files::HistoryArchive)), newArchive);
        // The work files and the note must all be gone after recovery.
        for (const QString& work :
             {qv::files::HistoryWork, qv::files::HistoryArchiveWork, qv::files::ArchiveNote})
            EXPECT_FALSE(QFile::exists(co.file(work))) << work.toStdString();
    }
    // At least six writes could be stopped, so the loop really tested several cut points.
    EXPECT_GE(stopped, 6);
}

} // namespace

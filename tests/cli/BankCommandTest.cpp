/*
 * Tests the "bank" command: mappings that name a CSV statement's columns, an import that shows how
 * each line matches a property, and --enter, which posts the matched credits as receipts. setUp
 * builds two rented properties with March rent billed and a mapping called Bank. statement()
 * writes a CSV into the company folder, and receiptsIn counts the ledger entries that carry a
 * receipt. The checks cover the exact tab-separated output, the JSON output, the exit statuses,
 * repeat imports that enter nothing more, and a loop that kills the run at successive fault
 * points.
 */
#include "cli/BankTestSupport.h"
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/FaultPoint.h"
#include "store/HistoryRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::runStopped;
using qv::test::TestCompany;

// P1 and P2 rented, March's rent billed; the CSV mapping "Bank"; a statement
// of two rents, money out and a credit nobody matches.
void setUp(TestCompany& co) {
    co.setProperties(
        {TestCompany::property("P1", "Harbour View", "T1"), TestCompany::property("P2", "Sea Breeze", "T2")});
    co.setTenants({TestCompany::tenant("T1", "Margaret Jones"), TestCompany::tenant("T2", "Chidi Okafor")});
    co.setLedger({TestCompany::entry("P1", "01/03/2026", "Rent", 500),
                  TestCompany::entry("P2", "01/03/2026", "Rent", 750)});
    // ASSERT in this void helper ends only setUp; a test whose mapping was not added goes on and
    // fails at its own checks.
    const CliRun added = runCli(co, {"bank", "mapping", "add", "Bank", "date=Date", "amount=Amount",
                                     "description=Details", "reference=Ref"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
}

QString statement(TestCompany& co, const QByteArray& lines) {
    co.folder().write("march.csv", "Date,Details,Amount,Ref\n" + lines);
    return co.folder().file("march.csv");
}

// The first rent is matched by the P1 in its Ref column, the second by the tenant's name with no
// reference.
const QByteArray kRents = "03/03/2026,rent,500.00,P1\n04/03/2026,Chidi Okafor,750.00,\n";

int receiptsIn(const TestCompany& co) {
    int n = 0;
    // Only entries with a nonzero receipt count, so the seeded rent charges add nothing and the
    // count starts at zero.
    for (const qv::HistoryRecord& h : co.ledger())
        n += h.Receipt != 0 ? 1 : 0;
    return n;
}

TEST(BankCommand, ImportShowsTheMatchesWithoutWritingAndEnterEntersThem) {
    TestCompany co;
    setUp(co);
    const QString file = statement(co, kRents + "05/03/2026,Bank fee,-20.50,\n06/03/2026,who,7,\n");
    const QByteArray ledger = co.folder().read("MyBus/History.dat");

    // The lowercase mapping name is accepted. Line numbers count the caption line as 1. Money out
    // and a credit with no matching property are listed with "-" and a reason.
    CliRun run = runCli(co, {"bank", "import", file, "--mapping", "bank"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2\t03/03/2026\t500.00\tP1\tcode\t.00\trent\tP1\n"
                       "3\t04/03/2026\t750.00\tP2\ttenant name\t.00\tChidi Okafor\t\n"
                       "4\t05/03/2026\t-20.50\t-\tmoney out\t-\tBank fee\t\n"
                       "5\t06/03/2026\t7.00\t-\tno property matches\t-\twho\t\n");
    EXPECT_EQ(co.folder().read("MyBus/History.dat"), ledger) << "showing writes nothing";

    // Entering exits 3 while a credit is left unmatched, names that line on err, and still enters
    // the two matched rents.
    run = runCli(co, {"bank", "import", file, "--mapping", "Bank", "--enter", "--json"});
    EXPECT_EQ(run.status, 3) << "a credit is left unmatched";
    EXPECT_TRUE(run.err.contains("Not entered: line 5, 7.00, who: no property matches"))
        << run.err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(out["entered"].toObject()["receiptCount"].toInt(), 2);
    EXPECT_EQ(out["lines"].toArray()[0].toObject()["status"].toString(), "entered before");
    EXPECT_EQ(receiptsIn(co), 2);

    // The same statement again enters nothing more.
    run = runCli(co, {"bank", "import", file, "--mapping", "Bank", "--enter"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.out.contains("0 receipts entered"));
    EXPECT_EQ(receiptsIn(co), 2);
}

TEST(BankCommand, MappingsAreAddedListedAndDeleted) {
    TestCompany co;
    setUp(co);
    // Columns may be given by number, and credit and debit columns are accepted without an amount
    // column.
    CliRun run = runCli(co, {"bank", "mapping", "add", "Coast", "date=1", "credit=3", "debit=4", "dates=YMD",
                             "decimal=comma", "separator=semicolon", "captions=no"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    run = runCli(co, {"bank", "mapping", "list"});
    // The listing spells out every option, filling Bank's unset ones with dates=DMY,
    // decimal=point, separator=comma and captions=yes.
    EXPECT_EQ(run.out,
              "Bank\tdate=Date amount=Amount description=Details reference=Ref dates=DMY decimal=point "
              "separator=comma captions=yes\n"
              "Coast\tdate=1 credit=3 debit=4 dates=YMD decimal=comma separator=semicolon captions=no\n");
    const struct {
        QStringList args;
        int status;
        const char* says;
    } refusals[] = {
        {{"add", "X", "date=1", "colour=red"}, 2, "Unknown mapping key \"colour\""},
        {{"add", "X", "date=1", "dates=DD"}, 1, "The mapping value dates=DD"},
        {{"add", "X", "date=1"}, 1, "A mapping needs the amount column"},
        {{"add", "X/Y", "date=1", "amount=2"}, 1, "A mapping name is"},
        {{"delete", "Nowhere"}, 1, "There is no CSV mapping called \"Nowhere\"."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        run = runCli(co, QStringList{"bank", "mapping"} + r.args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_TRUE(run.err.contains(r.says)) << run.err.toStdString();
    }
    // Deleting by the lowercase name removes Coast, leaving one line listed.
    ASSERT_EQ(runCli(co, {"bank", "mapping", "delete", "coast"}).status, 0);
    EXPECT_EQ(runCli(co, {"bank", "mapping", "list"}).out.count('\n'), 1);
}

TEST(BankCommand, AFileThatCannotBeReadIsRefusedWhole) {
    TestCompany co;
    setUp(co);
    // One impossible date refuses the whole file: it exits 1, prints nothing, and enters none of
    // the valid lines before it.
    const QString file = statement(co, kRents + "31/02/2026,rent,5.00,P2\n");
    const CliRun run = runCli(co, {"bank", "import", file, "--mapping", "Bank", "--enter"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Line 4: the date \"31/02/2026\" is no date")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(receiptsIn(co), 0);
}

TEST(BankCommand, AKillWhileEnteringLeavesAllOrNoneEnteredAndEachOnceAfterwards) {
    int killed = 0;
    for (int n = 1; n < 20; ++n) {
        SCOPED_TRACE(n);
        TestCompany co;
        setUp(co);
        const QStringList enter{"bank", "import", statement(co, kRents), "--mapping", "Bank", "--enter"};
        // n picks the point at which runStopped ends the run. Once a run ends with any status but
        // kFaultExitStatus, no later point was reached, so the run must have succeeded and the
        // loop stops.
        const int status = runStopped(co, enter, n);
        if (status != qv::kFaultExitStatus) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(receiptsIn(co), 2);
            break;
        }
        ++killed;
        const int after = receiptsIn(co);
        // A batch killed part way through leaves no receipts or both, never one.
        EXPECT_TRUE(after == 0 || after == 2) << after << " receipts: a batch is entered whole or not at all";
        // Entering again brings each receipt once, and a third time nothing.
        const CliRun again = runCli(co, enter);
        EXPECT_EQ(again.status, 0) << again.err.toStdString();
        EXPECT_EQ(receiptsIn(co), 2);
        // Running again enters only what the killed run did not, and a third run enters nothing.
        EXPECT_TRUE(again.out.contains(after == 2 ? "0 receipts entered" : "2 receipts entered"))
            << again.out.toStdString();
        EXPECT_EQ(runCli(co, enter).status, 0);
        EXPECT_EQ(receiptsIn(co), 2);
    }
    EXPECT_GE(killed, 3) << "the pending note, the ledger and the entered lines are each written";
}

} // namespace

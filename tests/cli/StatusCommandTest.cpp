/*
 * Runs the CLI "status" and "baddebt" commands against a company whose tenant T1 owes on two
 * properties, while T4 is in credit and P3 is vacant. "status" prints one fixed-width line per
 * property and a total, can keep only owing lines, prints JSON or PDF, and its "late-fee" action
 * writes a charge onto a property's one-time charge lines. "baddebt" shows what a tenant's
 * write-off would be and, with --yes, adds write-off and marker entries to the ledger. Refusals
 * are checked against unchanged file bytes. A child process stopped at each write in turn must
 * leave the ledger either untouched or fully written.
 */
#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "store/FaultPoint.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using qv::HistoryRecord;
using qv::test::CliRun;
using qv::test::runCli;
using qv::test::tenantEntry;
using qv::test::TestCompany;

// T1 rents P1 (10 % on rent) and P2 and owes 110.00 + 50.00; P3 is vacant; T4 is in credit.
void setUp(TestCompany& co) {
    // Balances: P1 is 100 + 10 tax = 110.00, P2 is 50.00, P3 has no tenant, and the 30 receipt
    // puts P4's tenant T4 at −30 in credit.
    co.setProperties({TestCompany::property("P1", "One", "T1", 100, 10),
                      TestCompany::property("P2", "Two", "T1", 50), TestCompany::property("P3", "Three"),
                      TestCompany::property("P4", "Four", "T4")});
    co.setTenants({TestCompany::tenant("T1", "Ann Smith"), TestCompany::tenant("T4", "Dan Ode")});
    co.setLedger(
        {tenantEntry("P1", "T1", 100, 10), tenantEntry("P2", "T1", 50), tenantEntry("P4", "T4", 0, 0, 30)});
}

QJsonObject json(const CliRun& run) {
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

TEST(StatusCommand, ListsTheScreensLinesAndTotal) {
    TestCompany co;
    setUp(co);
    auto run = runCli(co, {"status"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList lines = run.out.split('\n');
    // Four property lines, a dots line and the total line make six, and the trailing newline
    // leaves a seventh, empty piece. The total is 110 + 50 + 0 − 30 = 130.
    ASSERT_EQ(lines.size(), 7); // six lines and the last line end
    // Layout: code padded to 8, 5 spaces, name padded to 30, 5 spaces, property code padded to 10,
    // 6 spaces, then the balance right-aligned in 9 characters.
    EXPECT_EQ(lines[0], "T1      " + QString(5, ' ') + QString("Ann Smith").leftJustified(30) +
                            QString(5, ' ') + "P1        " + QString(6, ' ') + "   110.00");
    // The vacant P3 line has blank tenant columns and a balance printed as a bare "0".
    EXPECT_EQ(lines[2], QString(13, ' ') + QString(35, ' ') + QString(16, ' ') + "0");
    EXPECT_EQ(lines[5], QString(67, ' ') + "130.00");

    // --owing keeps only positive balances (P1 and P2), giving 2 lines, dots, total and the empty
    // piece. The total becomes 110 + 50 = 160.
    run = runCli(co, {"status", "--owing"});
    ASSERT_EQ(run.status, 0);
    lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[3], QString(67, ' ') + "160.00");

    run = runCli(co, {"status", "--owing", "--json"});
    ASSERT_EQ(run.status, 0);
    const QJsonObject out = json(run);
    EXPECT_EQ(out["show"].toString(), "owing");
    EXPECT_EQ(out["total"].toDouble(), 160);
    const QJsonArray properties = out["properties"].toArray();
    ASSERT_EQ(properties.size(), 2);
    EXPECT_EQ(properties[1].toObject()["propertyCode"].toString(), "P2");
    EXPECT_EQ(properties[1].toObject()["tenantName"].toString(), "Ann Smith");
    EXPECT_EQ(properties[1].toObject()["balance"].toDouble(), 50);
}

TEST(StatusCommand, PrintsToANewPdfEachTime) {
    TestCompany co;
    setUp(co);
    qv::test::TempFolder out;
    const QString dir = out.file("pdf");
    // The first PDF is numbered 1. The second run adds a new file beside it instead of replacing
    // it, so the folder holds two.
    auto run = runCli(co, {"status", "--print", "--pdf", dir});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QDir(dir).filePath("Ledger Status Report 1.pdf"));
    run = runCli(co, {"status", "--print", "--owing", "--pdf", dir});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir).entryList({"*.pdf"}).size(), 2);
}

TEST(StatusCommand, UsageErrors) {
    TestCompany co;
    setUp(co);
    // All are usage errors (status 2): late-fee without a property, a property or --amount without
    // late-fee, late-fee without --amount, --pdf without --print, --owing mixed with late-fee, and
    // baddebt with no tenant code.
    for (const QStringList& args : {QStringList{"status", "late-fee"},
                                    {"status", "P1"},
                                    {"status", "--amount", "5"},
                                    {"status", "late-fee", "P1"},
                                    {"status", "--pdf", "x"},
                                    {"status", "late-fee", "P1", "--amount", "5", "--owing"},
                                    {"baddebt"}}) {
        const auto run = runCli(co, args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
}

TEST(StatusCommand, LateFeeGoesToTheNamedProperty) {
    TestCompany co;
    setUp(co);
    auto run = runCli(co, {"status", "late-fee", "P2", "--amount", "25", "--tax", "10"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              "Late fee has been entered into Property Charges for Ann Smith (P2, one-time charge line 4)\n");
    auto properties = co.properties();
    EXPECT_EQ(properties[1].ChargeDescription[4], "Late Fee");
    EXPECT_EQ(properties[1].ChargeAmount[4], 25.0f);
    EXPECT_EQ(properties[1].TaxPercent[4], 10.0f);
    EXPECT_EQ(properties[0].ChargeAmount[4], 0.0f);

    // Refusals change nothing.
    for (int n = 5; n <= 6; ++n) {
        properties[1].ChargeAmount[static_cast<std::size_t>(n)] = 1;
    }
    co.setProperties(properties);
    // These bytes are read after the setProperties above, so each refusal below must leave the
    // file exactly as written there.
    const QByteArray before = co.folder().read("MyBus/Property.dat");
    struct Case {
        QStringList args;
        int status; // 2 for a value its option does not take
        QString message;
    } cases[] = {
        {{"P2", "--amount", "5"}, 1, "One Time Charges limit Exceeded. Late Fee not Entered."},
        {{"P1", "--amount", "five"}, 2, "The option --amount takes a number"},
        {{"P1", "--amount", "5", "--tax", "x"}, 2, "The option --tax takes a percentage from 0 to 100"},
        {{"NOPE", "--amount", "5"}, 1, "No property has the code NOPE"},
    };
    for (const Case& c : cases) {
        run = runCli(co, QStringList{"status", "late-fee"} + c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(co.folder().read("MyBus/Property.dat"), before);
}

TEST(BadDebtCommand, ShowsTheAmountsAndWritesThemOffWithYes) {
    TestCompany co;
    setUp(co);
    // Without --yes the command only shows the amounts: each property's write-off is its charges
    // plus tax (100 + 10 and 50 + 0), and the ledger stays at 3 entries.
    auto run = runCli(co, {"baddebt", "T1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Tenant: T1  Ann Smith\n"
                       "P1  written off 110.00  charges 100.00  Tax 10.00\n"
                       "P2  written off 50.00  charges 50.00  Tax 0\n"
                       "Written off: 160.00  Charges: 150.00  Tax: 10.00\n");
    EXPECT_EQ(co.ledger().size(), 3u);

    // With --yes the four new entries include a negative-charge write-off for P1 and a bill marker
    // for P2, taking the ledger from 3 to 7. The short description is extended with " .. Written
    // Off ..", and JSON gives the date as yyyy-MM-dd.
    run =
        runCli(co, {"baddebt", "T1", "--yes", "--description", "Skipped", "--date", "05/12/2026", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject out = json(run);
    EXPECT_EQ(out["writtenOff"].toDouble(), 160) << "what was written off";
    EXPECT_EQ(out["charges"].toDouble(), 150);
    EXPECT_EQ(out["tenantCode"].toString(), "T1");
    const QJsonArray entries = out["entries"].toArray();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].toObject()["description"].toString(), "Skipped .. Written Off ..");
    EXPECT_EQ(entries[0].toObject()["charge"].toDouble(), -100);
    EXPECT_EQ(entries[0].toObject()["tax"].toDouble(), -10);
    EXPECT_EQ(entries[0].toObject()["date"].toString(), "2026-12-05");
    EXPECT_EQ(entries[3].toObject()["propertyCode"].toString(), "P2");
    EXPECT_EQ(entries[3].toObject()["description"].toString(), HistoryRecord::BillMarker.trimmed());
    EXPECT_EQ(co.ledger().size(), 7u);

    run = runCli(co, {"status", "--owing"});
    // With nothing owed, --owing prints only the dots and total lines.
    EXPECT_EQ(run.out.split('\n').size(), 3); // nothing owed: the dots and total lines

    // Nothing left: refused, nothing written.
    run = runCli(co, {"baddebt", "T1", "--yes"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Nothing to write off"));
    EXPECT_EQ(co.ledger().size(), 7u);
}

// "Far too long" is 12 characters, over the 10-character limit on the description.
TEST(BadDebtCommand, RefusalsWriteNothing) {
    TestCompany co;
    setUp(co);
    const QByteArray before = co.folder().read("MyBus/History.dat");
    struct Case {
        QStringList args;
        QString message;
    } cases[] = {
        {{"NOBODY", "--yes"}, "No Tenant has the code NOBODY"},
        {{"T1", "--yes", "--description", "Far too long"}, "at most 10 characters"},
    };
    for (const Case& c : cases) {
        const auto run = runCli(co, QStringList{"baddebt"} + c.args);
        EXPECT_EQ(run.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // The passwords and ledger protection are set directly in the landlord record, and the clerk
    // password is then used, so the write-off is barred.
    auto landlord = co.landlord();
    landlord.PasswordActive = -1;
    landlord.PasswordLevel1 = "boss";
    landlord.PasswordLevel2 = "clerk";
    landlord.ProtectLedger = -1;
    co.setLandlord(landlord);
    const qv::test::ScopedEnv clerk("QUORVIA_PASSWORD", QByteArray("clerk"));
    const auto barred = runCli(co, {"baddebt", "T1", "--yes"});
    EXPECT_EQ(barred.status, 1);
    EXPECT_TRUE(barred.err.contains("Access Denied - PassWord Protected"));
    EXPECT_EQ(co.folder().read("MyBus/History.dat"), before);
}

// The write-offs of all properties and their markers go in one write: a kill
// at any write of the command leaves all of them or none.
TEST(BadDebtCommand, AKillLeavesAllOrNothing) {
    int written = 0;
    // Each pass uses a fresh company and a child process told to stop after faultAfter writes. The
    // loop ends at the first run that finishes on its own, which must exit 0 with all 7 entries.
    for (int faultAfter = 1; faultAfter < 10; ++faultAfter) {
        TestCompany co;
        setUp(co);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORVIA_FAULT_AFTER", QString::number(faultAfter));
        p.setProcessEnvironment(env);
        p.start(qv::test::cliProgram(), {"--home", co.programFolder(), "baddebt", "T1", "--yes"});
        // Waits up to 60 seconds for the child process.
        ASSERT_TRUE(p.waitForFinished(60000));
        const std::size_t entries = co.ledger().size();
        EXPECT_TRUE(entries == 3u || entries == 7u) << "killed at write " << faultAfter << ": " << entries;
        written += entries == 7u;
        if (p.exitCode() != qv::kFaultExitStatus) {
            EXPECT_EQ(p.exitCode(), 0);
            EXPECT_EQ(entries, 7u);
            break;
        }
    }
    // At least one run must have completed the write, so the ledger reached 7 at some point.
    EXPECT_GE(written, 1);
}

} // namespace

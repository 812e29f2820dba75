// The exit status and the argument grammar every command shares: 2 for a
// usage error (a value its option does not take included), "--", "-h",
// "help COMMAND", and a --home folder that is not there.

#include "cli/CliTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "accounts/ReportOptions.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// One property and one tenant, with a rent charge of 100 against T1, which is why balance P1 later
// prints 100.00.
void setUp(TestCompany& co) {
    co.setProperties({TestCompany::property("P1", "Harbour View", "T1")});
    co.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    auto rent = TestCompany::entry("P1", "01/03/2026", "Rent", 100, 0, 0);
    rent.TenantCode = QStringLiteral("T1");
    co.setLedger({rent});
}

// The files a refused command must leave as they were.
QByteArray companyFiles(TestCompany& co) {
    // The '|' after each file keeps the boundaries in the joined bytes, so data moving from one
    // file to the next still shows up as a difference.
    QByteArray bytes;
    for (const char* name : {"MyBus/History.dat", "MyBus/Property.dat", "MyBus/Expenses.dat"})
        bytes += co.folder().read(QString::fromLatin1(name)) + '|';
    return bytes;
}

// These command prefixes lack --date and any bad value, so each case below adds only the part
// under test.
const QStringList kLedgerAdd{"ledger",   "add", "--property",    "P1",
                             "--tenant", "T1",  "--description", "Repairs"};
const QStringList kExpenseAdd{"expense", "add",    "--property", "P1",         "--code",
                              "Rates",   "--cost", "5",          "--supplier", "Council"};
const QStringList kReceipt{"receipt", "--property", "P1", "--amount", "5"};
const QStringList kLateFee{"status", "late-fee", "P1", "--amount", "5"};

// Each bad value must exit with 2, name its option, print the command's own usage line and write
// nothing to stdout. The bad values are non-numbers, 1e3, a negative day count, a tax over 100, a
// two-digit year, and impossible dates such as 31/02 or month 13. After all of them the company
// files must still be byte-identical.
TEST(ExitCodes, AValueItsOptionDoesNotTakeIsAUsageErrorNamingTheOption) {
    TestCompany co;
    setUp(co);
    const QByteArray before = companyFiles(co);
    const struct {
        QStringList args;
        const char* named; // what the message names
    } cases[] = {
        {kLedgerAdd + QStringList{"--date", "01/03/2026", "--charge", "abc"}, "--charge"},
        {kLedgerAdd + QStringList{"--date", "01/03/2026", "--receipt", "1e3"}, "--receipt"},
        {kExpenseAdd + QStringList{"--date", "01/03/2026", "--cost", "abc"}, "--cost"},
        {kReceipt + QStringList{"--days-late", "x"}, "--days-late"},
        {kReceipt + QStringList{"--days-late", "-3"}, "--days-late"},
        {kReceipt + QStringList{"--tax", "101"}, "--tax"},
        {kReceipt + QStringList{"--tax", "ten"}, "--tax"},
        {{"receipt", "--property", "P1", "--amount", "five"}, "--amount"},
        {kLateFee + QStringList{"--tax", "100.5"}, "--tax"},
        {{"status", "late-fee", "P1", "--amount", "five"}, "--amount"},
        // A two-digit year is no date for any command.
        {kLedgerAdd + QStringList{"--date", "1/1/30"}, "--date"},
        {kExpenseAdd + QStringList{"--date", "1/1/29"}, "--date"},
        {kReceipt + QStringList{"--date", "1/1/30"}, "--date"},
        {{"baddebt", "T1", "--date", "1/1/29", "--yes"}, "--date"},
        {{"bill", "--date", "1/1/30", "--post-all"}, "--date"},
        {{"reminders", "--date", "31/02/2026"}, "--date"},
        {{"ledger", "--from", "1/3/26", "--to", "31/03/2026"}, "--from"},
        {{"report", "--to", "2026-13-01"}, "--to"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(co, c.args);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.named))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("usage: quorvia-cli [--home DIR] " + c.args.first() + ' '))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(companyFiles(co), before);
}

TEST(ExitCodes, EveryCommandTakesTheSameDates) {
    // Day/month/year with one- or two-digit day and month, and ISO year-month-day, are accepted
    // from 1753-01-01 through 9999-12-31. Each date gets a fresh company, so earlier additions do
    // not carry over.
    for (const QString date : {"01/01/1753", "1753-01-01", "1/1/2026", "31/12/9999"}) {
        TestCompany co;
        setUp(co);
        CliRun run = runCli(co, kLedgerAdd + QStringList{"--date", date});
        EXPECT_EQ(run.status, 0) << date.toStdString() << run.err.toStdString();
        run = runCli(co, kExpenseAdd + QStringList{"--date", date});
        EXPECT_EQ(run.status, 0) << date.toStdString() << run.err.toStdString();
        run = runCli(co, {"reminders", "--date", date});
        EXPECT_EQ(run.status, 0) << date.toStdString() << run.err.toStdString();
    }
}

TEST(ExitCodes, APeriodThatEndsBeforeItStartsIsRefused) {
    TestCompany co;
    setUp(co);
    const QString pdf = co.folder().file("pdf");
    const QStringList backwards{"--from", "02/03/2026", "--to", "01/03/2026"};
    for (const QStringList& args : {QStringList{"ledger"} + backwards, QStringList{"expenses"} + backwards,
                                    QStringList{"ledger", "print", "--pdf", pdf} + backwards}) {
        const CliRun run = runCli(co, args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(qv::reporttext::StartAfterEnd)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // A period whose start equals its end is not backwards and must be accepted.
    EXPECT_EQ(runCli(co, QStringList{"ledger", "--from", "01/03/2026", "--to", "01/03/2026"}).status, 0);
}

TEST(ExitCodes, HelpComesFromDashHAndFromHelpCommand) {
    qv::test::TempFolder temp;
    // This folder is never created. The help forms must work without it and must not make it.
    const QString home = temp.file("absent");
    const CliRun list = runCli({"--help"});
    ASSERT_EQ(list.status, 0);
    EXPECT_EQ(runCli({"-h"}).out, list.out);
    EXPECT_EQ(runCli({"help"}).out, list.out);

    const CliRun ledgerHelp = runCli(home, {"ledger", "--help"});
    ASSERT_EQ(ledgerHelp.status, 0);
    EXPECT_TRUE(ledgerHelp.out.startsWith("usage: quorvia-cli [--home DIR] ledger "));
    for (const QStringList& args :
         {QStringList{"ledger", "-h"}, QStringList{"help", "ledger"}, QStringList{"ledger", "add", "-h"}}) {
        const CliRun run = runCli(home, args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        EXPECT_EQ(run.out, ledgerHelp.out) << args.join(' ').toStdString();
    }
    EXPECT_FALSE(temp.exists("absent")) << "help needs no program folder";

    const CliRun unknown = runCli({"help", "nosuch"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("Unknown command: nosuch")) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.out.isEmpty());
    // help takes one command name at most, and anything more is a usage error.
    EXPECT_EQ(runCli({"help", "ledger", "extra"}).status, 2);
}

TEST(ExitCodes, DoubleDashEndsTheOptions) {
    TestCompany co;
    setUp(co);
    // After "--" an argument is positional, dashes or not.
    for (const QString code : {"--json", "-h", "--"}) {
        // Each of these reaches balance as a property code, so the failure is a lookup error with
        // status 1, not a usage error with status 2.
        const CliRun run = runCli(co, {"balance", "--", code});
        EXPECT_EQ(run.status, 1) << code.toStdString();
        EXPECT_TRUE(run.err.contains("No property has the code " + code)) << run.err.toStdString();
    }
    EXPECT_EQ(runCli(co, {"balance", "--"}).status, 2) << "the code is still needed";
    // A "--" placed before the command name is accepted too, and the command runs normally.
    EXPECT_EQ(runCli(co, {"--", "balance", "P1"}).out, "100.00\n");

    // An option's value is never an option: "-h" and "--" are a description here.
    for (const QString description : {"-h", "--"}) {
        // mid(0, 6) keeps the first six arguments, up to and including "--tenant", "T1", and drops
        // "--description", "Repairs" so a new description can be given.
        const CliRun run = runCli(co, kLedgerAdd.mid(0, 6) +
                                          QStringList{"--date", "02/03/2026", "--description", description});
        EXPECT_EQ(run.status, 0) << description.toStdString() << run.err.toStdString();
    }
    const CliRun listed = runCli(co, {"ledger", "P1"});
    // The description "-h" must have been stored and listed as text.
    EXPECT_TRUE(listed.out.contains(" -h ")) << listed.out.toStdString();
}

TEST(ExitCodes, AMissingHomeFolderIsMadeByInitAlone) {
    qv::test::TempFolder temp;
    const QString home = temp.file("x/y/z");
    // Every command but init must refuse a missing program folder with status 1 and this exact
    // message, and must create nothing.
    for (const QStringList& args : {QStringList{"companies"}, QStringList{"ledger"}, QStringList{"config"}}) {
        const CliRun run = runCli(home, args);
        EXPECT_EQ(run.status, 1) << args.join(' ').toStdString();
        EXPECT_EQ(run.err, "The program folder " + home + " does not exist.\n");
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(temp.exists("x")) << "nothing is made";

    // init must create the missing folder, including its parent folders x and y.
    const CliRun init = runCli(home, {"init"});
    EXPECT_EQ(init.status, 0) << init.err.toStdString();
    EXPECT_TRUE(QFileInfo(home).isDir());
    EXPECT_EQ(runCli(home, {"companies"}).status, 0);
}

} // namespace

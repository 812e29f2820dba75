/*
 * Exercises the command line through the built program: the exact list of commands `--help`
 * prints, each command's own help run against a program folder that does not exist, usage errors,
 * and how arguments starting with one dash are read. `listedCommands` parses the top-level usage
 * text, and the first test feeds its result back into per-command runs, so a command missing from
 * the list is never checked for its help. Every run is a separate process, so exit status, stdout
 * and stderr are all the tests see.
 */
#include "cli/CliTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;

// The commands as the program lists them under "commands:".
QStringList listedCommands() {
    // Takes the text after "commands:\n" and keeps the first whitespace-delimited word of each
    // non-empty line; duplicates are kept, so a command listed twice fails the exact comparison
    // below.
    const CliRun run = runCli({"--help"});
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a value; a
    // failed `--help` still yields whatever names were parsed.
    EXPECT_EQ(run.status, 0);
    QStringList names;
    const QString list = run.out.section(QStringLiteral("commands:\n"), 1);
    for (const QString& line : list.split('\n', Qt::SkipEmptyParts))
        names << line.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
    return names;
}

TEST(CommandLine, EveryCommandDescribesItselfWithoutTouchingTheProgramFolder) {
    const QStringList commands = listedCommands();
    // The exact alphabetical list, so adding, removing or renaming a command means updating it
    // here.
    EXPECT_EQ(
        commands,
        QStringList({"backup",    "baddebt",  "balance",   "bank",     "bill",     "check",      "companies",
                     "company",   "config",   "dump",      "expcodes", "expense",  "expenses",   "export",
                     "import",    "init",     "ledger",    "message",  "password", "properties", "property",
                     "receipt",   "reminder", "reminders", "report",   "restore",  "status",     "supplier",
                     "suppliers", "tenant",   "tenants"}));
    qv::test::TempFolder temp;
    const QString home = temp.file("absent");
    for (const QString& command : commands) {
        const CliRun run = runCli(home, {command, "--help"});
        EXPECT_EQ(run.status, 0) << command.toStdString() << run.err.toStdString();
        // The space after the command name stops one command's usage line from matching another
        // whose name it prefixes, such as "expense" and "expenses".
        EXPECT_TRUE(run.out.startsWith("usage: quorvia-cli [--home DIR] " + command + ' '))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("  --help ")) << run.out.toStdString();
    }
    EXPECT_FALSE(temp.exists("absent")) << "help needs no program folder";

    const CliRun receipt = runCli(home, {"receipt", "--help"});
    // The trailing space on "--print " and "--json " keeps them from matching a longer option that
    // merely starts with those letters.
    for (const char* option : {"--property <CODE>", "--amount <X>", "--days-late <N>", "--print ", "--json "})
        EXPECT_TRUE(receipt.out.contains(option)) << option;
    // The company command takes its action as a positional argument, which its help lists under
    // "Arguments:".
    EXPECT_TRUE(runCli(home, {"company", "--help"}).out.contains("Arguments:\n  ACTION"));
}

// Every case must exit 2, give its reason and the command's usage line on stderr, and print
// nothing on stdout.
TEST(CommandLine, UsageErrorsExitTwoWithTheReasonAndTheUsageLine) {
    // A real company folder, so each run fails on its arguments rather than for want of a company.
    qv::test::TestCompany tc;
    const struct {
        QStringList args;
        const char* reason;
    } cases[] = {
        {{"tenants", "--bogus"}, "Unknown option 'bogus'."},
        {{"dump", "MyBus/History.dat", "--jsn"}, "Unknown option 'jsn'."},
        {{"backup", "--to"}, "Missing value after '--to'."},
        {{"properties", "--json=yes"}, "Unexpected value after '--json'."},
        {{"reminders", "--date", "01/03/2026", "--date", "02/03/2026"}, "--date is given more than once"},
        {{"balance"}, ""},
        {{"company", "select", "MyBus", "extra"}, ""},
        {{"receipt", "--property", "P1"}, ""},
    };
    for (const auto& c : cases) {
        const QString command = c.args.first();
        const CliRun run = runCli(tc, c.args);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("usage: quorvia-cli [--home DIR] " + command + ' '))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

// Only "--name" (and "-h") is an option: "-X" and "-" stay the arguments they
// always were, and "--name=value" gives a value as "--name value" does.
TEST(CommandLine, ArgumentsWithOneDashAreNotOptions) {
    qv::test::TestCompany tc;
    tc.setProperties({qv::test::TestCompany::property("P1", "Harbour View", "T1")});
    tc.setTenants({qv::test::TestCompany::tenant("T1", "Jo Tenant")});
    for (const QString code : {"-X", "-"}) {
        // "-X" and "-" reach the command as property codes, so the lookup fails with status 1
        // instead of an unknown-option usage error with status 2.
        const CliRun run = runCli(tc, {"balance", code});
        EXPECT_EQ(run.status, 1) << code.toStdString();
        EXPECT_TRUE(run.err.contains("No property has the code " + code)) << run.err.toStdString();
    }
    // The amount reaches the screen, which has its own word on it.
    const CliRun negative = runCli(tc, {"receipt", "--property", "P1", "--amount", "-5"});
    EXPECT_EQ(negative.status, 1);
    EXPECT_TRUE(negative.err.contains("The Amount cannot be negative")) << negative.err.toStdString();
    // The "--name=value" forms must work as the spaced forms do; the date is fixed so the result
    // does not depend on today.
    EXPECT_EQ(runCli(tc, {"receipt", "--property=P1", "--amount=1", "--date=03/03/2026"}).status, 0);
    // The property has no ledger entries, so after a receipt of 1 its balance is 0 - 1, printed as
    // "-1.00".
    EXPECT_EQ(runCli(tc, {"balance", "P1"}).out, "-1.00\n");
}

} // namespace

// What the commands print for a terminal: plain lines, each ending in a
// newline, that say what was done, and no question the command line already
// answered.

#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/HistoryRecord.h"

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// Runs six commands in order against one company holding two plumbing expenses, and compares each
// exit status and both output streams exactly, trailing newline included.
TEST(CliTerminalMessages, ADeleteConfirmedByYesPrintsNoQuestion) {
    TestCompany co;
    co.setProperties({TestCompany::property("P1", "Harbour View")});
    co.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes"),
                    TestCompany::expense("P1", "01/02/2026", "Plumbing", 80.25f, "Acme Pipes")});
    // Without --yes the delete exits 1 and writes the question and the refusal on the error
    // stream, with nothing on standard output. With --yes it exits 0 and reports on standard
    // output alone.
    const struct {
        QStringList args;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"expense", "delete", "2"},
         1,
         "",
         "Are you sure?\nNothing deleted: give --yes to delete the expense.\n"},
        {{"expense", "delete", "2", "--yes"}, 0, "Expense 2 deleted.\n", ""},
        {{"reminder", "add", "ReminderDate=2027-01-01"}, 0, "Reminder 1 saved\n", ""},
        {{"reminder", "delete", "1", "--yes"}, 0, "Reminder 1 deleted\n", ""},
        {{"message", "set", "Closed 25/12"}, 0, "Global message saved\n", ""},
        {{"property", "sort", "--by", "name"}, 0, "Properties sorted by Property Name\n", ""},
    };
    // The runs share one company, so the reminder deleted as 1 is the one added just before it.
    // The unconfirmed delete must leave expense 2 in place for the confirmed one.
    for (const auto& c : cases) {
        const CliRun r = runCli(co, c.args);
        // The joined arguments name the failing case in every failure message.
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << '\n' << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << what;
        EXPECT_EQ(r.err, QString::fromUtf8(c.err)) << what;
    }
    // Two expenses became one: the refused run deleted nothing and the confirmed run deleted
    // exactly one.
    EXPECT_EQ(co.expenses().size(), 1u);
}

// A list or report that finds nothing says why in a plain sentence of its
// own line; an action that cannot be done on an empty ledger fails with one.
TEST(CliTerminalMessages, NothingToListOrDoIsSaidInPlainSentences) {
    // co holds nothing, while rented has one property, P1, let to T1, and a single rent entry of
    // 100 for T1 on 01/03/2026.
    TestCompany co; // no properties, an empty ledger
    TestCompany rented;
    rented.setProperties({TestCompany::property("P1", "Harbour View", "T1", 100)});
    rented.setTenants({TestCompany::tenant("T1", "Ann Smith")});
    qv::HistoryRecord rent = TestCompany::entry("P1", "01/03/2026", "Rent", 100);
    rent.TenantCode = QStringLiteral("T1");
    rented.setLedger({rent});
    // Only the status and the error stream are checked. Listing an empty ledger exits 0, while
    // archive and print exit 1 with the same sentence, and baddebt without --yes exits 0 with its
    // refusal.
    const struct {
        TestCompany& company;
        QStringList args;
        int status;
        const char* err;
    } cases[] = {
        {co, {"ledger"}, 0, "The ledger has no entries.\n"},
        {co, {"ledger", "All", "--json"}, 0, "The ledger has no entries.\n"},
        {co, {"ledger", "archive", "--through", "1"}, 1, "The ledger has no entries.\n"},
        {co,
         {"ledger", "print", "--from", "01/01/2026", "--to", "31/01/2026", "--pdf", co.folder().path()},
         1,
         "The ledger has no entries.\n"},
        {rented, {"ledger", "OH999"}, 0, "No entries for OH999.\n"},
        {rented,
         {"ledger", "P1", "--from", "01/04/2026", "--to", "30/04/2026"},
         0,
         "No entries for P1 from 01/04/2026 to 30/04/2026.\n"},
        {rented, {"ledger", "archive", "--view"}, 0, "No archived entries.\n"},
        {co, {"status"}, 0, "The company has no properties.\n"},
        {rented, {"status", "--owing", "--json"}, 0, ""},
        {rented, {"baddebt", "T1"}, 0, "Nothing written off: give --yes to write these amounts off.\n"},
        {co, {"report"}, 0, "No entries or expenses in the period.\n"},
        {co, {"report", "--totals-only", "--json"}, 0, "No entries or expenses in the period.\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.company, c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_EQ(r.err, QString::fromUtf8(c.err)) << what;
    }
    // Nobody owes: the screen's list stays, and the terminal says so.
    rented.setLedger({});
    const CliRun owing = runCli(rented, {"status", "--owing"});
    EXPECT_EQ(owing.err, "No property owes anything.\n");
    EXPECT_TRUE(owing.out.endsWith("0\n")) << owing.out.toStdString();
}

} // namespace

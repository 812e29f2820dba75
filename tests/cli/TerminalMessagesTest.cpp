// What the commands print for a terminal: plain lines, each ending in a
// newline, that say what was done, and no question the command line already
// answered.

#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

TEST(CliTerminalMessages, ADeleteConfirmedByYesPrintsNoQuestion) {
    TestCompany co;
    co.setProperties({TestCompany::property("P1", "Harbour View")});
    co.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes"),
                    TestCompany::expense("P1", "01/02/2026", "Plumbing", 80.25f, "Acme Pipes")});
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
    for (const auto& c : cases) {
        const CliRun r = runCli(co, c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << '\n' << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << what;
        EXPECT_EQ(r.err, QString::fromUtf8(c.err)) << what;
    }
    EXPECT_EQ(co.expenses().size(), 1u);
}

} // namespace

// A level-2 user of a protected company reads and replaces nothing the
// company bars: each file dumped, each list imported and a restore, run with
// either password.

#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/ExpenseRecord.h"
#include "store/HistoryRecord.h"
#include "store/SupplierRecord.h"

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::runCliWithInput;
using qv::test::TestCompany;

// The text every barred command must print on stderr.
const QString kDenied = QStringLiteral("Access Denied - PassWord Protected");

// Sets QUORVIA_PASSWORD only for this one run.
CliRun runAs(const TestCompany& t, const char* password, const QStringList& args) {
    const qv::test::ScopedEnv given("QUORVIA_PASSWORD", QByteArray(password));
    return runCli(t, args);
}

TEST(LevelTwoBars, EachFileAndRestoreNeedTheirBarOrLevelOne) {
    TestCompany t;
    // One record in each barred file, so a dump would have something to print.
    t.setLedger({qv::HistoryRecord{}});
    t.setExpenses({qv::ExpenseRecord{}});
    t.setSuppliers({qv::SupplierRecord{}});
    // history.old is copied from the ledger so that the archive file exists to be dumped.
    t.folder().write("MyBus/history.old", t.folder().read("MyBus/History.dat"));
    t.folder().write("list.csv", "");
    qv::test::TempFolder backups;
    // Made while protection is off, so restoring it at the end turns protection off again.
    ASSERT_EQ(runCli(t, {"backup", "--to", backups.path()}).status, 0) << "a backup made before protection";

    const qv::test::ScopedEnv noPassword("QUORVIA_PASSWORD", std::nullopt);
    // With no password in the environment, "password set" reads the level-1 and then the level-2
    // password from input.
    ASSERT_EQ(runCliWithInput(t, {"password", "set"}, "boss\nclerk\n").status, 0);
    ASSERT_EQ(
        runAs(t, "boss", {"config", "set", "ProtectLedger=yes", "ProtectExpenses=yes", "ProtectEditing=yes"})
            .status,
        0);

    // levelTwoBarred says whether the clerk must be refused. The boss is never refused.
    const struct {
        QStringList args;
        bool levelTwoBarred;
    } cases[] = {
        {{"dump", "MyBus/History.dat"}, true},
        {{"dump", "mybus/HISTORY.OLD"}, true},
        {{"dump", "MyBus/expenses.dat"}, true},
        {{"dump", "MyBus/Supplier.dat"}, true},
        {{"dump", "MyBus/landlord.dat"}, true},
        {{"dump", "MyBus/Property.dat"}, false},
        {{"dump", "MyBus/Tenant.dat"}, false},
        {{"import", "tenants", "--from", t.folder().file("list.csv"), "--dry-run"}, true},
        {{"import", "suppliers", "--from", t.folder().file("list.csv"), "--dry-run"}, true},
        // Last: the administrator's restore of the backup takes protection off.
        {{"restore", "--from", backups.path(), "--yes"}, true},
    };
    for (const auto& c : cases) {
        const std::string name = c.args.join(' ').toStdString();
        // A barred run must leave the company folder exactly as this snapshot shows it.
        const auto before = qv::test::snapshot(t.programFolder() + "/MyBus");
        CliRun run = runAs(t, "clerk", c.args);
        if (c.levelTwoBarred) {
            EXPECT_EQ(run.status, 1) << name;
            EXPECT_TRUE(run.err.contains(kDenied)) << name << ": " << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << name << ": " << run.out.toStdString();
            EXPECT_EQ(qv::test::snapshot(t.programFolder() + "/MyBus"), before) << name;
        } else {
            EXPECT_EQ(run.status, 0) << name << ": " << run.err.toStdString();
        }
        // The boss then runs the same command. For restore this comes after the clerk's refused
        // attempt, which is why restore is last.
        run = runAs(t, "boss", c.args);
        EXPECT_FALSE(run.err.contains(kDenied)) << name << ": " << run.err.toStdString();
    }
    EXPECT_EQ(t.landlord().PasswordActive, 0) << "the backup was made before protection";
}

} // namespace

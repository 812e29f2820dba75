// A command whose output cannot be written (a full disk) fails, whatever it
// printed before: a script must never take a cut file for the whole.

#include "cli/CliTestSupport.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using qv::test::TestCompany;

TEST(OutputFailure, AFullOutputIsAnErrorForEveryKindOfCommand) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("P1", "Harbour View", "T1", 500)});
    tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    tc.setLedger({qv::test::tenantEntry("P1", "T1", 500)});
    const QStringList commands[] = {
        {"tenants", "--json"},
        {"properties"},
        {"dump", "MyBus/History.dat", "--json"},
        {"ledger", "All"},
        {"receipt", "--property", "P1", "--amount", "10", "--date", "01/12/2026"},
    };
    for (const QStringList& args : commands) {
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(qv::test::cliProgram(), QStringList{"--home", tc.programFolder()} + args);
        ASSERT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(p.readAllStandardError().contains("The output could not be written"))
            << args.join(' ').toStdString();
    }
}

} // namespace

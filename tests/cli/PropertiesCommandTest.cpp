/*
 * Drives the command-line tool's property listing through runCli against a temporary company built
 * by TestCompany, and checks the exact text it prints. The tests cover tab-separated output,
 * output with one JSON object per line, the choice of company folder by the DefaultCompany key of
 * the settings file, and refusals that leave stdout empty and report on stderr with a non-zero
 * status. Each test builds its own TestCompany, so the tests share no state.
 */
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

TEST(PropertiesCommand, ListsPropertiesInRecordOrderWithTheirTenants) {
    TestCompany tc;
    // Two tenants share code T1 on purpose, and the expected output names Jo Smith for T1, so the
    // first tenant with a matching code in record order is the one shown.
    tc.setTenants({TestCompany::tenant("T2", "Mary Jones"), TestCompany::tenant("T1", "Jo Smith"),
                   TestCompany::tenant("T1", "Second T1")});
    // A1 has no tenant and C3 names T9, which no tenant has. Both rows end in empty fields, but C3
    // still prints its code T9.
    tc.setProperties({TestCompany::property("U2", "Harbour View", "T1"),
                      TestCompany::property("A1", "Sea Breeze"),
                      TestCompany::property("C3", "Cliff Top", "T9")});

    const CliRun plain = runCli({"--home", tc.programFolder(), "properties"});
    EXPECT_EQ(plain.status, 0) << plain.err.toStdString();
    // Each row holds record number, property code, name, tenant code and tenant name, separated by
    // tabs. Rows follow record order (U2 before A1), not code order.
    EXPECT_EQ(plain.out, QStringLiteral("1\tU2\tHarbour View\tT1\tJo Smith\n"
                                        "2\tA1\tSea Breeze\t\t\n"
                                        "3\tC3\tCliff Top\tT9\t\n"));

    const CliRun json = runCli({"--home", tc.programFolder(), "properties", "--json"});
    EXPECT_EQ(json.status, 0);
    // SkipEmptyParts drops the empty piece after the final newline, so three properties give
    // exactly three lines.
    const QStringList lines = json.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(first.value("record").toInt(), 1);
    EXPECT_EQ(first.value("propertyCode").toString(), QStringLiteral("U2"));
    EXPECT_EQ(first.value("propertyName").toString(), QStringLiteral("Harbour View"));
    EXPECT_EQ(first.value("tenantCode").toString(), QStringLiteral("T1"));
    EXPECT_EQ(first.value("tenantName").toString(), QStringLiteral("Jo Smith"));
    // T9 matches no tenant, so the third object's tenantName comes out as an empty string.
    EXPECT_EQ(QJsonDocument::fromJson(lines[2].toUtf8()).object().value("tenantName").toString(), QString());
}

TEST(PropertiesCommand, TheCompanyComesFromTheSettingsFile) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("A1", "In MyBus")});
    // A second company folder that holds only Z9. If Z9 is the only thing listed, the command read
    // the folder named by DefaultCompany and not the one that setProperties filled.
    ASSERT_TRUE(QDir(tc.programFolder()).mkdir(QStringLiteral("Second")));
    qv::RecordStore<qv::PropertyRecord> second(tc.programFolder() + QStringLiteral("/Second/Property.dat"));
    ASSERT_TRUE(second.append(TestCompany::property("Z9", "In Second")));
    ASSERT_TRUE(qv::SettingsFile(tc.programFolder()).replaceKeys({{"DefaultCompany=", "Second\\"}}));

    const CliRun run = runCli({"--home", tc.programFolder(), "properties"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("1\tZ9\tIn Second\t\t\n"));
}

TEST(PropertiesCommand, RefusalsGoToStderrWithNonZeroStatus) {
    TestCompany tc;
    // A stray argument is a usage error: status 2, nothing on stdout, and stderr mentions usage.
    CliRun run = runCli({"--home", tc.programFolder(), "properties", "extra"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains("usage"));

    // If DefaultCompany points at a folder that doesn't exist, the command fails instead of
    // listing nothing.
    ASSERT_TRUE(qv::SettingsFile(tc.programFolder()).replaceKeys({{"DefaultCompany=", "Gone\\"}}));
    run = runCli({"--home", tc.programFolder(), "properties"});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains("Company folder not found")) << run.err.toStdString();
}

} // namespace

/*
 * Runs the CLI "tenants" listing on three tenants and checks its tab-separated lines and its
 * one-JSON-object-per-line output, both in record order. The fixture gives JONES two properties,
 * and adds a comments.dat in which each comment line follows a tenant code line, one of them
 * quoted. The third tenant has a quote in its code and a tab in its name. In the plain output that
 * tab shows as a space, while JSON keeps it.
 */
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

class TenantsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        qv::TenantRecord smith = TestCompany::tenant("SMITH", "John Smith");
        smith.Phone = "555 0101";
        qv::TenantRecord odd = TestCompany::tenant("Q\"x", QStringLiteral("Tab\there \u00e9"));
        tc.setTenants({smith, TestCompany::tenant("JONES", "Mary Jones"), odd});
        tc.setProperties({TestCompany::property("U1", "Garden Flat", "JONES"),
                          TestCompany::property("U2", "Second Flat", "JONES")});
        // Two pairs of lines give JONES two comment lines. The second is quoted, and the JSON
        // shows its text without the quotes.
        tc.folder().write("MyBus/comments.dat", "JONES\r\nPays weekly\r\nJONES\r\n\"Keys: 2, fob: 1\"\r\n");
    }
    TestCompany tc;
};

TEST_F(TenantsCommand, PlainLinesInRecordOrder) {
    const CliRun run = runCli({"--home", tc.programFolder(), "tenants"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // The columns are record number, code, name, two address lines, phone and property name. SMITH
    // rents nothing, so the last field is empty. JONES shows only Garden Flat of its two
    // properties.
    EXPECT_EQ(lines[0], QStringLiteral("1\tSMITH\tJohn Smith\t1 Test Street\tTestville\t555 0101\t"));
    EXPECT_EQ(lines[1], QStringLiteral("2\tJONES\tMary Jones\t1 Test Street\tTestville\t\tGarden Flat"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3\tQ\"x\tTab here \u00e9\t"))) << lines[2].toStdString();
}

TEST_F(TenantsCommand, JsonCarriesPropertyAndComment) {
    const CliRun run = runCli({"--home", tc.programFolder(), "tenants", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject jones = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(jones["record"].toInt(), 2);
    EXPECT_EQ(jones["tenantCode"].toString(), "JONES");
    EXPECT_EQ(jones["propertyName"].toString(), "Garden Flat");
    EXPECT_EQ(jones["comment"].toArray(), QJsonArray({"Pays weekly", "Keys: 2, fob: 1"}));
    EXPECT_EQ(jones["mailAddress"].toArray()[2].toString(), "Testville");
    const QJsonObject odd = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    EXPECT_EQ(odd["tenantName"].toString(), QStringLiteral("Tab\there \u00e9"));

    // A stray argument after "tenants" is refused with a nonzero status.
    EXPECT_NE(runCli({"--home", tc.programFolder(), "tenants", "extra"}).status, 0);
}

} // namespace

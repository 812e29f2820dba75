// property sort and tenant sort: the sort frame's and the tenant window's
// sorts, their options, and the bars of a protected company as the windows
// have them.

#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TestCompany.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// Returns the whole file, or an empty array if it cannot be opened. The tests use it to compare
// raw file bytes before and after refused commands.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Three properties and their tenants, in no order by any key.
class CliSortTest : public ::testing::Test {
protected:
    // Records are stored as B2, C3, A1 and tenants as T2, T1, T3, so no sort key already matches
    // the stored order.
    void SetUp() override {
        tc.setProperties({TestCompany::property("B2", "Cliff Top", "T1"),
                          TestCompany::property("C3", "Apple Row", "T3"),
                          TestCompany::property("A1", "Bay Flat", "T2")});
        tc.setTenants({TestCompany::tenant("T2", "Ann"), TestCompany::tenant("T1", "Cy"),
                       TestCompany::tenant("T3", "Bo")});
    }
    CliRun run(const QStringList& args) { return runCli(tc.programFolder(), args); }
    // Codes are trimmed, so the comparison ignores any whitespace the stored field carries.
    QStringList propertyCodes() const {
        QStringList codes;
        for (const auto& p : tc.properties())
            codes << p.PropertyCode.trimmed();
        return codes;
    }
    QStringList tenantCodes() const {
        QStringList codes;
        for (const auto& t : tc.tenants())
            codes << t.TenantCode.trimmed();
        return codes;
    }
    TestCompany tc;
};

TEST_F(CliSortTest, EachKeyOfTheScreensOrdersTheFile) {
    const struct {
        QStringList args;
        const char* says;
        QStringList properties;
        QStringList tenants;
    } cases[] = {
        {{"property", "sort", "--by", "name"},
         "Properties sorted by Property Name",
         {"C3", "A1", "B2"},
         {"T2", "T1", "T3"}},
        {{"property", "sort", "--by", "tenant"},
         "Properties sorted by Tenant Code",
         {"B2", "A1", "C3"},
         {"T2", "T1", "T3"}},
        {{"property", "sort"}, "Properties sorted by Property Code", {"A1", "B2", "C3"}, {"T2", "T1", "T3"}},
        {{"tenant", "sort", "--by", "name"},
         "Tenants sorted by Tenant Name",
         {"A1", "B2", "C3"},
         {"T2", "T3", "T1"}},
        {{"tenant", "sort"}, "Tenants sorted by Tenant Code", {"A1", "B2", "C3"}, {"T1", "T2", "T3"}},
    };
    // The cases run in order on one company, so each starts from the previous result. By name,
    // Apple Row, Bay Flat and Cliff Top give C3, A1, B2. By tenant, T1, T2 and T3 give B2, A1, C3.
    // A property sort leaves the tenant order alone, and a tenant sort leaves the property order
    // alone. Tenant names Ann, Bo and Cy give T2, T3, T1.
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        const std::string what = c.args.join(' ').toStdString() + '\n' + r.err.toStdString();
        ASSERT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.out, QString::fromLatin1(c.says) + '\n') << what;
        EXPECT_EQ(propertyCodes(), c.properties) << what;
        EXPECT_EQ(tenantCodes(), c.tenants) << what;
    }
}

TEST_F(CliSortTest, AKeyTheScreenDoesNotOfferChangesNothing) {
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"property", "sort", "--by", "size"}, "--by takes code, name or tenant."},
        {{"tenant", "sort", "--by", "tenant"}, "--by takes code or name."},
        {{"property", "sort", "A1"}, "usage:"},
        {{"tenant", "edit", "T1", "Phone=1", "--by", "name"}, "usage:"},
    };
    // Both files are read once, and every refused case must leave them byte for byte the same: a
    // bad key, a stray argument, or --by on a command that has no sort.
    const QByteArray properties = bytesOf(tc.file("Property.dat"));
    const QByteArray tenants = bytesOf(tc.file("Tenant.dat"));
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        const std::string what = c.args.join(' ').toStdString() + '\n' + r.err.toStdString();
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << what;
        EXPECT_EQ(bytesOf(tc.file("Property.dat")), properties) << what;
        EXPECT_EQ(bytesOf(tc.file("Tenant.dat")), tenants) << what;
    }
}

// The sort frame has no bar; the property tabs' saves and the tenant window
// have the editing bar.
TEST_F(CliSortTest, ALevelTwoUserSortsPropertiesOnlyWhereTheWindowsLetHim) {
    // The password variable is unset so "password set" reads its two passwords, boss then clerk,
    // from stdin.
    const qv::test::ScopedEnv noPassword("QUORVIA_PASSWORD", std::nullopt);
    ASSERT_EQ(qv::test::runCliWithInput(tc, {"password", "set"}, "boss\nclerk\n").status, 0);
    {
        const qv::test::ScopedEnv boss("QUORVIA_PASSWORD", QByteArray("boss"));
        // ProtectEditing is turned on while the boss password is set. The scope ends before the
        // clerk password takes over.
        ASSERT_EQ(run({"config", "set", "ProtectEditing=yes"}).status, 0);
    }
    const qv::test::ScopedEnv clerk("QUORVIA_PASSWORD", QByteArray("clerk"));
    // The clerk can still sort properties, because the sort frame has no bar.
    const CliRun sorted = run({"property", "sort", "--by", "name"});
    EXPECT_EQ(sorted.status, 0) << sorted.err.toStdString();
    EXPECT_EQ(propertyCodes(), (QStringList{"C3", "A1", "B2"}));

    const QByteArray properties = bytesOf(tc.file("Property.dat"));
    const QByteArray tenants = bytesOf(tc.file("Tenant.dat"));
    // A property edit and a tenant sort both sit behind the editing bar, so each is refused with
    // status 1 and the access message, and neither file changes.
    for (const QStringList& args : {QStringList{"property", "edit", "A1", "PropertyName=Gone"},
                                    QStringList{"tenant", "sort", "--by", "name"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Access Denied - PassWord Protected")) << r.err.toStdString();
    }
    EXPECT_EQ(bytesOf(tc.file("Property.dat")), properties);
    EXPECT_EQ(bytesOf(tc.file("Tenant.dat")), tenants);
}

} // namespace

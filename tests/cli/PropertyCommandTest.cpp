/*
 * Runs the property and tenant subcommands of the command-line tool end to end, through runCli
 * against a TestCompany folder. For each refusal, the raw bytes of Property.dat and Tenant.dat are
 * compared before and after the run, so any partial write fails the test. A successful add is
 * checked against the JSON that the dump command gives and against the decoded records. A
 * portfolio test chains tenant and property adds, three monthly bills and some receipts, then
 * compares the balance command with sums worked out by hand.
 */
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// If the file is missing or can't be read, the result is an empty array, so before-and-after
// comparisons still work.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A company with one property and its tenant, which the refusals must leave as they are.
class PropertyCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The edit test below reads this 450 back from ChargeAmount[1].
        tc.setProperties({TestCompany::property("A1", "Harbour View", "T1", 450, 10)});
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    }
    // Every run in these tests targets this fixture's company folder.
    CliRun run(const QStringList& args) { return runCli(tc.programFolder(), args); }
    TestCompany tc;
};

TEST_F(PropertyCommandTest, RefusalsNameTheKeyAndChangeNothing) {
    // Each case gives the arguments, the exit status and text that stderr must contain. Status 2
    // is used for argument-level errors (unknown key, missing '=', delete without --yes) and
    // status 1 for values the command rejects. ChargeAmount7 is an unknown key, while
    // ChargeAmount4 is accepted in the next test.
    const struct {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "Colour=red"}, 2, "Unknown key: Colour"},
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "ChargeAmount7=5"},
         2,
         "Unknown key: ChargeAmount7"},
        {{"property", "add", "B2", "PropertyName"}, 2, "Not KEY=VALUE: PropertyName"},
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "ChargeAmount1=12x"}, 1, "ChargeAmount1:"},
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "TaxPercent2=101"}, 1, "TaxPercent2:"},
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "LateFeeDay=32nd."}, 1, "LateFeeDay:"},
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "LateFeeDays=0"}, 1, "LateFeeDays:"},
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "LateFeeFlag=maybe"}, 1, "LateFeeFlag:"},
        {{"property", "add", "B2", "PropertyName=Sea Breeze", "TenantCode=NINECHARS"}, 1, "TenantCode:"},
        {{"property", "add", "A1", "PropertyName=Sea Breeze"}, 1, "This Property Code ALREADY IN USE"},
        {{"property", "add", "B2"}, 1, "Can't Save without a Property Name"},
        {{"property", "edit", "A1", "TaxPercent1=-1"}, 1, "TaxPercent1:"},
        {{"property", "edit", "ZZ", "PropertyName=Gone"}, 1, "ZZ"},
        {{"property", "delete", "A1"}, 2, "--yes"},
        {{"tenant", "add", "T1", "TenantName=Al", "MailAddress1=1 Quay St", "MailAddress3=Quay"},
         1,
         "Illegal Tenant Code, already in use"},
        {{"tenant", "add", "T2", "TenantName=Al", "MailAddress1=1 Quay St"},
         1,
         "Can't Save without a Suburb"},
        {{"tenant", "add", "T2", "TenantName=Al", "Mobile=012345678901234567890"}, 1, "Mobile:"},
        {{"tenant", "edit", "T1", "UserFieldData9=x"}, 2, "Unknown key: UserFieldData9"},
    };
    // The snapshots are taken once, before any case runs. A case that wrote anything would break
    // the comparison for every later case as well as its own.
    const QByteArray properties = bytesOf(tc.file("Property.dat"));
    const QByteArray tenants = bytesOf(tc.file("Tenant.dat"));
    // Cases run in order against the same company. A refused add of B2 must therefore not create
    // B2, because the later B2 cases expect a file without it.
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << '\n' << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << c.args.join(' ').toStdString() << '\n'
                                                           << r.err.toStdString();
        // Both files are checked for every case, so a tenant refusal that touched Property.dat
        // fails too.
        EXPECT_EQ(bytesOf(tc.file("Property.dat")), properties) << c.args.join(' ').toStdString();
        EXPECT_EQ(bytesOf(tc.file("Tenant.dat")), tenants) << c.args.join(' ').toStdString();
    }
}

TEST_F(PropertyCommandTest, AddWritesEveryTabAndJsonShowsTheRecordAsDumpDoes) {
    // SetUp's A1 is record 1, so the new B2 is record 2. That is why dump must give exactly two
    // lines, and why the --json output is compared whole with the second line.
    const CliRun r = run({"property",
                          "add",
                          "B2",
                          "PropertyName=Sea Breeze",
                          "Address1=2 Shore Rd",
                          "TenantCode=T1",
                          "ChargeDescription1=Rent",
                          "ChargeAmount1=300",
                          "TaxPercent1=12.5",
                          "ChargeDescription4=Cleaning",
                          "ChargeAmount4=40",
                          "LateFeeFlag=yes",
                          "LateFeeDays=7",
                          "LateFeeAmount=15",
                          "LeaseStart=01/01/2027",
                          "UserFieldLabel2=Keys",
                          "UserFieldData2=Two sets",
                          "PropertyMessage=Rent rises in March",
                          "PropertyMessageMode=2",
                          "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject written = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const CliRun dump =
        run({"dump", QDir(tc.programFolder()).relativeFilePath(tc.file("Property.dat")), "--json"});
    const QStringList lines = dump.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << dump.err.toStdString();
    EXPECT_EQ(written, QJsonDocument::fromJson(lines[1].toUtf8()).object());

    // at(1) is the second record, B2.
    const qv::PropertyRecord p = tc.properties().at(1);
    EXPECT_EQ(p.PropertyCode.trimmed(), "B2");
    EXPECT_EQ(p.TenantCode.trimmed(), "T1");
    EXPECT_EQ(p.Address1.trimmed(), "2 Shore Rd");
    // Charge keys map straight to their index: ChargeAmount1 lands in ChargeAmount[1]. User fields
    // don't, as the lines below show.
    EXPECT_EQ(p.ChargeAmount[1], 300.0f);
    EXPECT_EQ(p.TaxPercent[1], 12.5f);
    EXPECT_EQ(p.ChargeDescription[4].trimmed(), "Cleaning");
    // TaxPercent4 wasn't given, so the new record keeps 0.
    EXPECT_EQ(p.TaxPercent[4], 0.0f);
    // LateFeeFlag=yes is stored as -1 in LateFeeEnabled.
    EXPECT_EQ(p.LateFeeEnabled, -1);
    // Text fields are compared after trimmed(), so any padding in the stored strings doesn't
    // matter.
    EXPECT_EQ(p.LateFeeDays.trimmed(), "7");
    EXPECT_EQ(p.LateFeeAmount.trimmed(), "15");
    EXPECT_EQ(p.LeaseStart.trimmed(), "01/01/2027");
    EXPECT_EQ(p.UserFieldLabel[1].trimmed(), "Keys"); // row 2 of the screen
    EXPECT_EQ(p.UserFieldData[1].trimmed(), "Two sets");
    EXPECT_EQ(p.PropertyMessage.trimmed(), "Rent rises in March");
    EXPECT_EQ(p.PropertyMessageMode, 2);
}

TEST_F(PropertyCommandTest, EditVacateAndDeleteGoThroughTheScreens) {
    ASSERT_EQ(run({"property", "edit", "A1", "Address3=Quay", "ChargeAmount2=20"}).status, 0);
    qv::PropertyRecord p = tc.properties().at(0);
    EXPECT_EQ(p.Address3.trimmed(), "Quay");
    EXPECT_EQ(p.ChargeAmount[1], 450.0f); // untouched lines stay
    EXPECT_EQ(p.ChargeAmount[2], 20.0f);

    // Vacate exits 0 while still printing "No Tenant Code Entered" to stderr, so text on stderr
    // doesn't by itself mean failure. Only the tenant code is cleared; the property's other fields
    // remain.
    const CliRun vacated = run({"property", "vacate", "A1"});
    ASSERT_EQ(vacated.status, 0) << vacated.err.toStdString();
    EXPECT_TRUE(vacated.err.contains("No Tenant Code Entered"));
    EXPECT_EQ(tc.properties().at(0).TenantCode.trimmed(), "");
    EXPECT_EQ(tc.properties().at(0).PropertyName.trimmed(), "Harbour View");

    // UserFieldLabel1 lands in UserFieldLabel[0]; the user-field keys are numbered one above their
    // index.
    ASSERT_EQ(
        run({"tenant", "edit", "T1", "Phone=555 0101", "UserFieldLabel1=Pets", "UserFieldData1=Cat"}).status,
        0);
    const qv::TenantRecord t = tc.tenants().at(0);
    EXPECT_EQ(t.Phone.trimmed(), "555 0101");
    EXPECT_EQ(t.UserFieldLabel[0].trimmed(), "Pets");
    EXPECT_EQ(t.UserFieldData[0].trimmed(), "Cat");

    // With --yes both deletes go through, and each file is left with no records.
    ASSERT_EQ(run({"property", "delete", "A1", "--yes"}).status, 0);
    EXPECT_TRUE(tc.properties().empty());
    ASSERT_EQ(run({"tenant", "delete", "T1", "--yes"}).status, 0);
    EXPECT_TRUE(tc.tenants().empty());
}

// A portfolio set up from the command line alone, billed for three months and paid in part.
TEST(PropertyCommandPortfolioTest, BillsAndReceiptsGiveTheBalancesWorkedOutByHand) {
    TestCompany tc;
    // Fails the test on any non-zero status but still returns the run, so a failed setup step is
    // reported at its own command and not only as wrong balances.
    const auto run = [&](const QStringList& args) {
        const CliRun r = runCli(tc.programFolder(), args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << '\n' << r.err.toStdString();
        return r;
    };
    // MailAddress3 is given because a tenant add without it is refused with "Can't Save without a
    // Suburb".
    run({"tenant", "add", "SMITH", "TenantName=Jo Smith", "MailAddress1=1 Quay St", "MailAddress3=Quayside"});
    run({"tenant", "add", "JONES", "TenantName=Al Jones", "MailAddress1=9 Hill Rd", "MailAddress3=Hilltop"});
    // OH201: 450 rent and 20 water with 10% tax each month; a late fee of 25 on or after the 5th.
    run({"property", "add", "OH201", "PropertyName=Quay Flat", "Address1=1 Quay St", "TenantCode=SMITH",
         "ChargeDescription1=Rent", "ChargeAmount1=450", "ChargeDescription2=Water", "ChargeAmount2=20",
         "TaxPercent2=10", "LateFeeFlag=yes", "LateFeeAmount=25", "LateFeeDay=5th."});
    // HL7: 300 rent with 10% tax each month, and a one-time cleaning charge of 50 on the first bill.
    run({"property", "add", "HL7", "PropertyName=Hill House", "Address1=9 Hill Rd", "TenantCode=JONES",
         "ChargeDescription1=Rent", "ChargeAmount1=300", "TaxPercent1=10", "ChargeDescription4=Cleaning",
         "ChargeAmount4=50"});

    // One bill run per month, each dated the 1st. The one-time cleaning line is only on January's
    // bill.
    for (const char* date : {"01/01/2027", "01/02/2027", "01/03/2027"})
        run({"bill", "--post-all", "--date", date});
    run({"receipt", "--property", "OH201", "--amount", "472", "--date",
         "03/01/2027"}); // before the 5th: no fee
    run({"receipt", "--property", "OH201", "--amount", "400", "--date", "10/02/2027"}); // late: a fee of 25
    // HL7 sets no late fee, so this receipt adds no fee even though it leaves 50 of the first bill
    // unpaid.
    run({"receipt", "--property", "HL7", "--amount", "330", "--date", "15/01/2027"});

    // Reads the balance field from the balance command's JSON. The run wrapper also checks that
    // the command exits with status 0.
    const auto balance = [&](const char* code) {
        return QJsonDocument::fromJson(run({"balance", code, "--json"}).out.toUtf8())
            .object()
            .value("balance")
            .toDouble();
    };
    // OH201: 3 x (450 + 20 + 2.00 tax) + 25 late fee - 472 - 400 = 569.00
    EXPECT_EQ(balance("OH201"), 569);
    // HL7: 3 x (300 + 30.00 tax) + 50 cleaning - 330 = 710.00
    EXPECT_EQ(balance("HL7"), 710);
    EXPECT_EQ(tc.properties().at(1).ChargeAmount[4], 0.0f); // the one-time line went with the first bill
}

} // namespace

#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/HistoryRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// The worked example: P1 with rent, water and repairs, a previous bill of
// 100.00 and a receipt of 80.00; P2 whose tenant code matches nobody.
class BillCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::PropertyRecord p1 = TestCompany::property("P1", "Harbour View", "T1", 500, 10);
        p1.ChargeDescription[2] = QStringLiteral("Water");
        // Stored as 12.345, so the bill has to round it to 12.35 before it goes into the gross
        // total.
        p1.ChargeAmount[2] = 12.345f;
        p1.ChargeDescription[4] = QStringLiteral("Repairs");
        p1.ChargeAmount[4] = 40;
        p1.TaxPercent[4] = 10;
        tc.setProperties({p1, TestCompany::property("P2", "Empty Lot", "NOBODY", 50)});
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
        // A charge of 100 before the bill marker and a receipt of 80 after it give the expected
        // previousBalance of 100 and sincePaid of 80.
        tc.setLedger({TestCompany::entry("P1", "01/03/2026", "Rent", 100),
                      TestCompany::entry("P1", "01/03/2026", qv::HistoryRecord::BillMarker),
                      TestCompany::entry("P1", "05/03/2026", "Receipt", 0, 0, 80)});
    }
    TestCompany tc;
};

TEST_F(BillCommandTest, ShowGivesTheBillAsJson) {
    // The date 15/12/2026 sets both the bill's date and the period proposed in the expected terms.
    const CliRun r = runCli(tc.programFolder(), {"bill", "--show", "P1", "--date", "15/12/2026", "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject bill = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The bill's terms, figures as numbers; no key is a window's control name.
    const std::pair<const char*, QJsonValue> terms[] = {
        {"propertyCode", "P1"},
        {"propertyName", "Harbour View"},
        {"tenantCode", "T1"},
        {"tenantName", "Jo Tenant"},
        {"grossTotal", 552.35},
        {"taxTotal", 54},
        {"netTotal", 606.35},
        {"lateFee", 0},
        {"lateFeeTax", 0},
        {"previousBalance", 100},
        {"sincePaid", 80},
        {"chargesApplied", 552.35},
        {"taxApplied", 54},
        {"amountDue", 626.35},
        {"globalMessage", ""},
        {"propertyMessage", ""},
        {"period", "January  2027"}, // proposed from the date
        {"date", "2026-12-15"},
        {"applyCharges", true},
        {"copies", 1},
    };
    // Traced: gross 500 + 12.35 + 40 = 552.35, tax 50 + 4 = 54, net 606.35. Amount due is 100
    // brought forward, less 80 paid, plus 606.35, giving 626.35. Each value is compared as a
    // QJsonValue, so a figure sent as a string fails.
    for (const auto& [key, value] : terms)
        EXPECT_EQ(bill.value(QLatin1String(key)), value) << key;
    // The charge lines shown (line 3 has neither description nor amount).
    const QJsonArray lines = bill.value("lines").toArray();
    ASSERT_EQ(lines.size(), 3);
    // The expected lines are matched by position, so the bill has to list its lines in charge-line
    // order.
    const std::tuple<int, const char*, double, double, double> expected[] = {
        {1, "Rent", 500, 50, 550}, {2, "Water", 12.35, 0, 12.35}, {4, "Repairs", 40, 4, 44}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto& [n, description, amount, tax, total] = expected[i];
        const QJsonObject line = lines[i].toObject();
        EXPECT_EQ(line.value("line").toInt(), n);
        EXPECT_EQ(line.value("oneTime").toBool(), n > 3);
        EXPECT_EQ(line.value("description").toString(), QString::fromLatin1(description)) << n;
        EXPECT_EQ(line.value("amount").toDouble(), amount) << n;
        EXPECT_EQ(line.value("tax").toDouble(), tax) << n;
        EXPECT_EQ(line.value("total").toDouble(), total) << n;
    }
    // Every returned key is checked, so an extra control-named key fails even when all expected
    // terms match.
    for (const QString& key : bill.keys())
        EXPECT_FALSE(key.startsWith("lbl") || key.startsWith("txt") || key == "DTPicker1" || key == "Check1")
            << key.toStdString();

    // An explicit --period replaces the proposal from the date and comes back exactly as given.
    const CliRun period =
        runCli(tc.programFolder(), {"bill", "--show", "P1", "--period", "Week 3", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(period.out.toUtf8()).object().value("period").toString(), "Week 3");
    // Without --json the same figures come as "key: value" lines, and line amounts are shown with
    // two decimals.
    const CliRun plain = runCli(tc.programFolder(), {"bill", "--show", "P1", "--date", "15/12/2026"});
    EXPECT_TRUE(plain.out.contains("amountDue: 626.35\n")) << plain.out.toStdString();
    EXPECT_TRUE(plain.out.contains("line 4: Repairs  amount 40.00  tax 4.00  total 44.00\n"))
        << plain.out.toStdString();
}

TEST_F(BillCommandTest, RefusesUnknownCodesAndBadArguments) {
    const CliRun unknown = runCli(tc.programFolder(), {"bill", "--show", "P9"});
    // An unknown code fails with status 1 and names the code. A missing action, an impossible date
    // or two actions at once fail with status 2.
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("P9"));
    EXPECT_EQ(runCli(tc.programFolder(), {"bill"}).status, 2);
    EXPECT_EQ(runCli(tc.programFolder(), {"bill", "--show", "P1", "--date", "31/02/2026"}).status, 2);
    EXPECT_EQ(runCli(tc.programFolder(), {"bill", "--post-all", "--show", "P1"}).status, 2);
}

// The command says what it did in plain lines, not in the window's notices.
TEST_F(BillCommandTest, PostAllPostsAndSaysWhatItDid) {
    const CliRun r = runCli(tc.programFolder(), {"bill", "--post-all", "--date", "15/04/2026"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // P2 is left out for lacking a tenant, so one bill is posted. Splitting on the final newline
    // leaves an empty third element.
    const QStringList lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_EQ(lines[0], "Posted 1 bill dated 15/04/2026.");
    EXPECT_EQ(lines[1], "Left out, no tenant: P2 Empty Lot");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(r.err, "") << "no window notice, no question";
    const auto ledger = tc.ledger();
    // Three entries grow to seven. The last of the four appended is a bill marker dated on the
    // posting date.
    ASSERT_EQ(ledger.size(), 7u);
    EXPECT_EQ(ledger[6].Description, qv::HistoryRecord::BillMarker);
    EXPECT_EQ(ledger[6].EntryDate, "15/04/2026");
    EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 0.0f);
    EXPECT_EQ(tc.properties()[1].ChargeAmount[1], 50.0f);
}

TEST_F(BillCommandTest, PostAllLeavesOutAPeriodPostedAlreadyUnlessAgain) {
    const QStringList postAll{"bill", "--post-all", "--date", "15/04/2026"};
    ASSERT_EQ(runCli(tc.programFolder(), postAll).status, 0);
    const auto posted = tc.ledger().size();
    // The repeat run still exits 0 but posts nothing and names P1 on error output, since April
    // 2026 already has its bill. --again forces the post, and --again with --show is an argument
    // error.
    const CliRun second = runCli(tc.programFolder(), postAll);
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_TRUE(
        second.err.contains("Not posted again (the Ledger already holds their bill dated in April 2026; "
                            "--again posts them): P1"))
        << second.err.toStdString();
    EXPECT_EQ(tc.ledger().size(), posted);
    ASSERT_EQ(runCli(tc.programFolder(), postAll + QStringList{"--again"}).status, 0);
    EXPECT_GT(tc.ledger().size(), posted);
    EXPECT_EQ(runCli(tc.programFolder(), {"bill", "--show", "P1", "--again"}).status, 2);
}

TEST_F(BillCommandTest, PrintAllWritesOnePdfPerBill) {
    const QString pdf = tc.folder().file("pdf");
    const CliRun r =
        runCli(tc.programFolder(), {"bill", "--print-all", "--post", "--pdf", pdf, "--date", "15/04/2026"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Each PDF is named after its property code and none is made for P2. The file has to start
    // with the PDF header.
    EXPECT_EQ(QDir(pdf).entryList(QDir::Files), QStringList({"P1.pdf"}));
    QFile file(QDir(pdf).filePath("P1.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_TRUE(r.out.endsWith("Printed 1 bill; posted 1.\nLeft out, no tenant: P2 Empty Lot\n"))
        << r.out.toStdString();
    // Posting while printing happens without asking, and the ledger reaches the same seven entries
    // as PostAll.
    EXPECT_FALSE(r.err.contains("Update Ledger when Printed?")) << r.err.toStdString();
    EXPECT_EQ(tc.ledger().size(), 7u);
}

TEST_F(BillCommandTest, PrintingAgainKeepsTheEarlierPdf) {
    const QString pdf = tc.folder().file("pdf");
    const QStringList args{"bill", "--print-all", "--pdf", pdf, "--date", "15/04/2026"};
    ASSERT_EQ(runCli(tc.programFolder(), args).status, 0);
    const CliRun again = runCli(tc.programFolder(), args);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    // The second run keeps P1.pdf, writes P1-2.pdf and reports that new path in its output.
    EXPECT_EQ(QDir(pdf).entryList(QDir::Files, QDir::Name), QStringList({"P1-2.pdf", "P1.pdf"}));
    EXPECT_TRUE(again.out.contains(QDir(pdf).filePath("P1-2.pdf"))) << again.out.toStdString();
}

// Whatever already holds a printout's name (a link, broken or not, a folder)
// is never written through or over: the bill takes the next free name.
TEST_F(BillCommandTest, PrintingNeverFollowsALinkHoldingTheName) {
    const QString pdf = tc.folder().file("pdf");
    const QString elsewhere = tc.folder().file("elsewhere.txt");
    const QString victim = tc.folder().file("victim.txt");
    tc.folder().write("victim.txt", "keep");
    ASSERT_TRUE(QDir().mkpath(pdf));
    // Names 1 to 3 are each taken by something other than a plain new file, so the printout can
    // only land at P1-4.pdf.
    ASSERT_TRUE(QFile::link(elsewhere, QDir(pdf).filePath("P1.pdf"))); // broken
    ASSERT_TRUE(QFile::link(victim, QDir(pdf).filePath("P1-2.pdf")));  // to a file
    ASSERT_TRUE(QDir(pdf).mkdir("P1-3.pdf"));                          // a folder
    const CliRun r =
        runCli(tc.programFolder(), {"bill", "--print-all", "--pdf", pdf, "--date", "15/04/2026"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QDir(pdf).filePath("P1-4.pdf"))) << r.out.toStdString();
    // Writing through the broken link would have created elsewhere.txt, and writing through the
    // second link would have changed victim.txt.
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    EXPECT_EQ(tc.folder().read("victim.txt"), "keep");
    QFile file(QDir(pdf).filePath("P1-4.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

} // namespace

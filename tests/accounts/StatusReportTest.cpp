/*
 * Tests the status report, which lists each property with its tenant and account balance. The free
 * functions come first and run on plain values: statusLine lays out one property in fixed columns,
 * buildStatusList adds the dots and total lines and maps each line back to its property, and
 * longDate formats the heading date. The fixture then builds a company of four properties, two
 * tenants and five ledger entries, and drives StatusReport through load, show, select,
 * applyLateFee and print. applyLateFee writes a one-time charge into the property file, and print
 * goes to a RecordingPage or a PdfPage. The property file's bytes are compared to show what each
 * action writes.
 */
#include "accounts/StatusReport.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/Access.h"
#include "store/FieldSpan.h"
#include "store/PdfPage.h"
#include "store/RecordingPage.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

namespace text = statustext;
using test::ScriptedDialogs;
using test::tenantEntry;
using test::TestCompany;

// Builds the StatusProperty that statusLine and buildStatusList take, without any file.
StatusProperty statusProperty(const QString& tenantCode, const QString& name, const QString& code,
                              bool hasEntries, double balance) {
    StatusProperty p;
    p.key.tenantCode = tenantCode;
    p.key.propertyCode = code;
    p.tenantName = name;
    p.hasEntries = hasEntries;
    p.balance = balance;
    return p;
}

// Columns: tenant code cut or padded to 8, then 5 spaces, name in 30, 5 spaces, property code in
// 10, 6 spaces and balance in 9; 8 + 5 + 30 + 5 + 10 + 6 + 9 = 73.
TEST(StatusLine, FixedColumns) {
    const QString name30 = QStringLiteral("Bartholomew Featherstonehaugh-Smythe").left(30);
    struct Case {
        StatusProperty p;
        QString line;
    } cases[] = {
        {statusProperty("T1", "Ann Smith", "P1", true, 110),
         "T1      " + QString(5, ' ') + QString("Ann Smith").leftJustified(30) + QString(5, ' ') +
             "P1        " + QString(6, ' ') + "   110.00"},
        // Settled: ".00", no leading zero.
        {statusProperty("T1", "Ann Smith", "P1", true, 0),
         "T1      " + QString(5, ' ') + QString("Ann Smith").leftJustified(30) + QString(5, ' ') +
             "P1        " + QString(6, ' ') + "      .00"},
        // No entries: no property code, "0" alone in column 65.
        {statusProperty("T1", "Ann Smith", "P1", false, 0), "T1      " + QString(5, ' ') +
                                                                QString("Ann Smith").leftJustified(30) +
                                                                QString(5, ' ') + QString(16, ' ') + "0"},
        // Vacant: eight spaces and a blank name; a long tenant code cut to 8.
        {statusProperty("", "", "P2", true, -25.5), QString(13, ' ') + QString(30, ' ') + QString(5, ' ') +
                                                        "P2        " + QString(6, ' ') + "   -25.50"},
        {statusProperty("LONGCODE99", "Bartholomew Featherstonehaugh-Smythe", "P3", true, 99999.99),
         "LONGCODE" + QString(5, ' ') + name30 + QString(5, ' ') + "P3        " + QString(6, ' ') +
             " 99999.99"},
        // A sum wider than the column keeps its first digits.
        {statusProperty("T4", "Bo", "P4", true, 1234567.5),
         "T4      " + QString(5, ' ') + QString("Bo").leftJustified(30) + QString(5, ' ') + "P4        " +
             QString(6, ' ') + "1234567.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusLine(c.p), c.line) << c.line.toStdString();
        // The width is 73 only when the property has entries and the balance fits its 9 columns; a
        // property with no entries ends at the lone "0" in column 65.
        if (c.p.hasEntries && c.p.balance < 1e6) {
            EXPECT_EQ(statusLine(c.p).size(), 73);
        }
    }
}

TEST(StatusList, TotalAddsTheListedLinesAndEndsInColumn73) {
    const std::vector<StatusProperty> properties = {
        statusProperty("T1", "A", "P1", true, 110),   statusProperty("T2", "B", "P2", true, -40),
        statusProperty("T3", "C", "P3", false, 0),    statusProperty("T4", "D", "P4", true, 0),
        statusProperty("T5", "E", "P5", true, 12.35),
    };
    // All lists the five properties, then a dots line and a total line: 110 - 40 + 0 + 0 + 12.35 =
    // 82.35.
    const StatusList all = buildStatusList(properties, StatusShow::All);
    ASSERT_EQ(all.lines.size(), 7);
    EXPECT_EQ(all.total, "82.35");
    // The total ends in column 73, and the dots line starts in the same column as the total.
    EXPECT_EQ(all.lines[5], QString(68, ' ') + "........");
    EXPECT_EQ(all.lines[6], QString(68, ' ') + "82.35");
    // -1 marks the dots and total lines, which have no property.
    EXPECT_EQ(all.propertyOfLine, (std::vector<int>{0, 1, 2, 3, 4, -1, -1}));

    // Here only the positive balances are kept, 110 and 12.35, for a total of 122.35.
    const StatusList unpaid = buildStatusList(properties, StatusShow::Unpaid);
    EXPECT_EQ(unpaid.propertyOfLine, (std::vector<int>{0, 4, -1, -1}));
    EXPECT_EQ(unpaid.total, "122.35");
    EXPECT_TRUE(unpaid.lines.last().endsWith("122.35"));
    EXPECT_EQ(unpaid.lines.last().size(), 73);

    // Nothing listed: the total stays "0".
    const StatusList none = buildStatusList({properties[1]}, StatusShow::Unpaid);
    EXPECT_EQ(none.lines, QStringList({QString(72, ' ') + "........", QString(72, ' ') + "0"}));
}

TEST(LongDate, DayMonthNameYear) {
    // The day is zero-padded and the month written in full.
    EXPECT_EQ(longDate(QDate(2026, 3, 5)), "05-March-2026");
    EXPECT_EQ(longDate(QDate(2026, 12, 31)), "31-December-2026");
}

class StatusReportTest : public ::testing::Test {
protected:
    TestCompany co;
    ScriptedDialogs dialogs;

    void SetUp() override {
        // T1 rents two properties; P3 is vacant and has no entries; T4 is in credit.
        co.setProperties({TestCompany::property("P1", "One", "T1", 100, 10),
                          TestCompany::property("P2", "Two", "T1", 50), TestCompany::property("P3", "Three"),
                          TestCompany::property("P4", "Four", "T4")});
        co.setTenants({TestCompany::tenant("T1", "Ann Smith"), TestCompany::tenant("T4", "Dan Ode")});
        // Balances: P1 has 100 + 10 - 25 = 85, P2 has 50 - 50 = 0, P4 has -30, and P3 has no
        // entries; the total is 55.
        co.setLedger({tenantEntry("P1", "T1", 100, 10), tenantEntry("P2", "T1", 50),
                      tenantEntry("P1", "T1", 0, 0, 25), tenantEntry("P4", "T4", 0, 0, 30),
                      tenantEntry("P2", "T1", 0, 0, 50)});
    }

    // Opens the screen and expects load to succeed, so each test starts from a loaded list.
    std::unique_ptr<StatusReport> open() {
        auto screen = std::make_unique<StatusReport>(co.globals(), dialogs);
        EXPECT_TRUE(screen->load().ok());
        return screen;
    }
    // Raw property file, read by its path within the company folder.
    QByteArray propertyBytes() { return co.folder().read("MyBus/Property.dat"); }
};

TEST_F(StatusReportTest, OpeningListsEveryPropertyWithItsBalance) {
    auto screen = open();
    const StatusForm& f = screen->form();
    EXPECT_EQ(f.businessName, "My Business Name (sample)");
    EXPECT_EQ(f.date, "12-December-2026");
    EXPECT_EQ(f.heading2, text::Heading2);
    // Four property lines, then the dots and total lines.
    ASSERT_EQ(f.list.lines.size(), 6);
    EXPECT_TRUE(f.list.lines[0].startsWith("T1      " + QString(5, ' ') + "Ann Smith"));
    EXPECT_TRUE(f.list.lines[0].endsWith("P1        " + QString(6, ' ') + "    85.00"));
    EXPECT_TRUE(f.list.lines[1].endsWith("      .00"));
    EXPECT_TRUE(f.list.lines[2].endsWith(QString(16, ' ') + "0"));
    EXPECT_TRUE(f.list.lines[3].endsWith("   -30.00"));
    EXPECT_EQ(f.list.total, "55.00");
    EXPECT_FALSE(f.lateFeeShown);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Unpaid keeps only P1 at 85, plus the dots and total lines.
    screen->show(StatusShow::Unpaid);
    EXPECT_EQ(screen->form().list.lines.size(), 3);
    EXPECT_EQ(screen->form().list.total, "85.00");
}

TEST_F(StatusReportTest, NoPropertiesOnlySaysSo) {
    // With no properties there is only the NoProperties message, and the form stays blank.
    co.setProperties({});
    auto screen = open();
    EXPECT_EQ(dialogs.texts(), QStringList({text::NoProperties}));
    EXPECT_TRUE(screen->form().list.lines.isEmpty());
    EXPECT_TRUE(screen->form().businessName.isEmpty());
    EXPECT_TRUE(screen->form().heading2.isEmpty());
}

TEST_F(StatusReportTest, AnUnreadableAmountIsReportedAndNothingListed) {
    auto ledger = co.ledger();
    // A NaN receipt in the third entry makes load fail with one message naming the record and
    // field, and adds at least two LoadLabel lines to the log.
    ledger[2].Receipt = std::numeric_limits<float>::quiet_NaN();
    co.setLedger(ledger);
    StatusReport screen(co.globals(), dialogs);
    EXPECT_FALSE(screen.load().ok());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("record 3, field Receipt")) << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(screen.form().list.lines.isEmpty());
    const QStringList log = QString::fromLatin1(co.folder().read("QV.log")).split("\r\n");
    EXPECT_TRUE(log.filter(text::LoadLabel).size() >= 2);
}

TEST_F(StatusReportTest, TheLateFeeGoesToThePropertyOfTheClickedLine) {
    auto screen = open();
    ASSERT_TRUE(screen->select(1)); // P2, the second property of T1
    EXPECT_TRUE(screen->form().lateFeeShown);
    EXPECT_TRUE(screen->form().applyEnabled);
    const LateFeeOutcome out = screen->applyLateFee(" 25.50", "10");
    EXPECT_EQ(out.chargeLine, 4);
    EXPECT_EQ(out.propertyCode, "P2");

    const auto properties = co.properties();
    EXPECT_EQ(properties[1].ChargeDescription[4], "Late Fee");
    EXPECT_EQ(properties[1].ChargeAmount[4], 25.5f);
    EXPECT_EQ(properties[1].TaxPercent[4], 10.0f);
    EXPECT_TRUE(properties[0].ChargeDescription[4].isEmpty());
    EXPECT_EQ(properties[0].ChargeAmount[4], 0.0f);
    EXPECT_TRUE(screen->form().confirmed);
    EXPECT_EQ(screen->form().confirmedName, "Ann Smith");
    EXPECT_FALSE(screen->form().applyEnabled);

    // A second Apply waits for another click; the next one takes the next free line.
    EXPECT_FALSE(screen->applyLateFee("5", "").applied());
    ASSERT_TRUE(screen->select(1));
    EXPECT_FALSE(screen->form().confirmed);
    EXPECT_EQ(screen->applyLateFee("5", "").chargeLine, 5);
    EXPECT_EQ(co.properties()[1].TaxPercent[5], 0.0f);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(StatusReportTest, ApplyWritesOnlyTheChargeLine) {
    const QByteArray before = propertyBytes();
    auto screen = open();
    ASSERT_TRUE(screen->select(0));
    ASSERT_TRUE(screen->applyLateFee("12", "7.5").applied());

    QByteArray expected = before;
    // The expected bytes are built by writing the three fields into P1's record at their fieldSpan
    // offsets, so any other change would differ.
    char* record = expected.data(); // P1 is record 1
    fieldSpan<PropertyRecord>("ChargeDescription", 4).setText(record, "Late Fee");
    writeSingle(record + fieldSpan<PropertyRecord>("ChargeAmount", 4).offset, 12.0f);
    writeSingle(record + fieldSpan<PropertyRecord>("TaxPercent", 4).offset, 7.5f);
    EXPECT_EQ(propertyBytes(), expected);
}

TEST_F(StatusReportTest, DotsAndTotalLinesOfferNoLateFee) {
    auto screen = open();
    const int lines = static_cast<int>(screen->form().list.lines.size());
    ASSERT_TRUE(screen->select(0));
    // These are the dots line, the total line, one past the end and -1; after none of them may
    // Apply write.
    for (int line : {lines - 2, lines - 1, lines, -1}) {
        EXPECT_FALSE(screen->select(line)) << line;
        EXPECT_FALSE(screen->form().lateFeeShown);
    }
    const QByteArray before = propertyBytes();
    EXPECT_FALSE(screen->applyLateFee("10", "").applied());
    EXPECT_EQ(propertyBytes(), before);
}

TEST_F(StatusReportTest, AFullSetOfOneTimeChargesIsRefused) {
    auto properties = co.properties();
    for (std::size_t n = 4; n <= 6; ++n) {
        properties[0].ChargeDescription[n] = QStringLiteral("Other %1").arg(n);
        properties[0].ChargeAmount[n] = 1;
    }
    co.setProperties(properties);
    const QByteArray before = propertyBytes();
    auto screen = open();
    ASSERT_TRUE(screen->select(0));
    const LateFeeOutcome out = screen->applyLateFee("10", "");
    EXPECT_FALSE(out.applied());
    EXPECT_EQ(out.refusal, text::LimitExceeded);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::OkCancelStop);
    EXPECT_EQ(dialogs.shown()[0].text, text::LimitExceeded);
    EXPECT_EQ(propertyBytes(), before);
}

TEST_F(StatusReportTest, LateFeeInputThatCannotBeStoredIsRefused) {
    struct Case {
        QString amount;
        QString tax;
        QString message;
    } cases[] = {
        {"abc", "", text::LateFeeNotNumber},  {"", "", text::LateFeeNotNumber},
        {"-5", "", text::LateFeeNotPositive}, {"0", "", text::LateFeeNotPositive},
        {"1.234", "", text::LateFeeDecimals}, {"100000", "", text::LateFeeTooLarge},
        {"10", "ten", text::TaxRateInvalid},  {"10", "150", text::TaxRateInvalid},
        {"10", "-1", text::TaxRateInvalid},
    };
    const QByteArray before = propertyBytes();
    auto screen = open();
    for (const Case& c : cases) {
        // The line is selected again before each try, as a completed apply would need a new click.
        ASSERT_TRUE(screen->select(0));
        const LateFeeOutcome out = screen->applyLateFee(c.amount, c.tax);
        EXPECT_EQ(out.refusal, c.message) << c.amount.toStdString() << " / " << c.tax.toStdString();
        EXPECT_FALSE(out.applied());
    }
    EXPECT_EQ(propertyBytes(), before);
}

TEST_F(StatusReportTest, ApplyIsBarredLikeTheChargesSave) {
    auto landlord = co.landlord();
    // PasswordActive and ProtectEditing3 set to -1, with the global password active, bar Apply.
    landlord.PasswordActive = -1;
    landlord.ProtectEditing3 = -1;
    co.setLandlord(landlord);
    co.globals().gPasswordActive = true;
    const QByteArray before = propertyBytes();
    auto screen = open();
    ASSERT_TRUE(screen->select(0));
    EXPECT_EQ(screen->applyLateFee("10", "").refusal, kAccessDenied);
    EXPECT_EQ(propertyBytes(), before);
}

TEST_F(StatusReportTest, ThePropertyIsFoundAgainAfterTheFileWasReordered) {
    auto screen = open();
    ASSERT_TRUE(screen->select(1)); // P2, record 2 when the list was built
    auto properties = co.properties();
    // After the swap the fee follows code P2 to record 1 rather than the record number seen when
    // the list was built.
    std::swap(properties[0], properties[1]);
    co.setProperties(properties);
    EXPECT_TRUE(screen->applyLateFee("10", "").applied());
    EXPECT_EQ(co.properties()[0].PropertyCode, "P2");
    EXPECT_EQ(co.properties()[0].ChargeAmount[4], 10.0f);
    EXPECT_EQ(co.properties()[1].ChargeAmount[4], 0.0f);

    // P2 is gone: select(1) still succeeds on the old list, but Apply refuses and names P2.
    co.setProperties({TestCompany::property("P1", "One", "T1")});
    ASSERT_TRUE(screen->select(1));
    EXPECT_EQ(screen->applyLateFee("10", "").refusal, text::PropertyGone.arg("P2"));
}

// Printed columns, in the order of a printed property line.
struct PrintedLine {
    QStringList texts;
    QList<int> columns;
};

// Groups Courier New runs into lines by y, starting a new line whenever y changes; Arial headings
// are skipped.
std::vector<PrintedLine> courierLines(const RecordingPage& page) {
    std::vector<PrintedLine> lines;
    double y = -1;
    for (const RecordedText& r : page.textRuns()) {
        if (r.font.name != "Courier New")
            continue;
        if (r.y != y)
            lines.push_back({});
        y = r.y;
        lines.back().texts << r.text;
        lines.back().columns << r.column;
    }
    return lines;
}

TEST_F(StatusReportTest, ThePrintoutListsTheShownChoiceWithItsTotal) {
    auto screen = open();
    RecordingPage page;
    ASSERT_TRUE(screen->print(page).ok());
    EXPECT_EQ(page.endDocCount(), 1);
    ASSERT_NE(page.find(text::PrintTitle), nullptr);
    ASSERT_NE(page.find("12-December-2026"), nullptr);
    // The date sits at column 80, and the headings are in Arial at fixed columns.
    EXPECT_EQ(page.find("12-December-2026")->column, 80);
    for (auto [heading, column] :
         {std::pair("Code", 13), {"Name", 35}, {"Prpty. Id.", 68}, {"a/c Balance", 88}}) {
        const RecordedText* r = page.find(heading);
        ASSERT_NE(r, nullptr) << heading;
        EXPECT_EQ(r->column, column);
        EXPECT_EQ(r->font.name, "Arial");
    }
    auto lines = courierLines(page);
    ASSERT_EQ(lines.size(), 6);
    // Each field is a separate run: the tenant code at column 8, the name at 18, the property at
    // 52 and the balance at 64.
    EXPECT_EQ(lines[0].texts, QStringList({"T1      ", "Ann Smith", "P1        ", "    85.00"}));
    EXPECT_EQ(lines[0].columns, QList<int>({8, 18, 52, 64}));
    // A vacant property without entries: no name, a blank balance.
    EXPECT_EQ(lines[2].texts, QStringList({"        ", "P3        "}));
    EXPECT_EQ(lines[2].columns, QList<int>({8, 52}));
    // The dashes and the total start one column left of the balances, since they are 10 wide, so
    // all end at 64 + 9 = 63 + 10 = 73.
    EXPECT_EQ(lines[4].texts, QStringList({"----------"}));
    EXPECT_EQ(lines[4].columns, QList<int>({64}));
    EXPECT_EQ(lines[5].texts, QStringList({"     55.00"}));
    EXPECT_EQ(lines[5].columns, QList<int>({63}));

    // "Show only unpaid" prints every balance that is not 0, credits too.
    screen->show(StatusShow::Unpaid);
    RecordingPage unpaid;
    ASSERT_TRUE(screen->print(unpaid).ok());
    lines = courierLines(unpaid);
    // P1, P4 at -30, the dashes and the total 55.00, which is 85 - 30.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].texts[2], "P1        ");
    EXPECT_EQ(lines[1].texts[2], "P4        ");
    EXPECT_EQ(lines[3].texts, QStringList({"     55.00"}));
}

TEST_F(StatusReportTest, ThePrintoutWritesAPdf) {
    test::TempFolder out;
    const QString path = out.file("status.pdf");
    auto screen = open();
    {
        PdfPage page(path);
        ASSERT_TRUE(screen->print(page).ok());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

} // namespace
} // namespace qv

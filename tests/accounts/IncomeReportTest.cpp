/*
 * Checks the income and expense report that ReportIncomeScreen builds from ledger entries and
 * expenses, mostly for November 2026. It covers whole texts against golden files, streamed lines,
 * totals counted in cents, column placing, records that cannot be read, the option rules, the
 * settings file round trip, and the printed layout. Amounts are compared as Cents counts
 * (hundredths), so 1234.50 is 123450. Each build goes through a fresh screen or the one under
 * test, with dialogs answered from a script.
 */
#include "accounts/IncomeReport.h"
#include "accounts/ReportIncomeScreen.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"
#include "support/TestPaths.h"

#include "store/ExpenseRecord.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/RecordingPage.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Every report built by `options` covers 01/11/2026 to 30/11/2026, both ends included.
const QDate kStart(2026, 11, 1);
const QDate kEnd(2026, 11, 30);

// Adds a tenant code to the ledger entry that TestCompany builds.
HistoryRecord entry(const QString& property, const QString& tenant, const QString& date,
                    const QString& description, float charge, float tax, float receipt) {
    HistoryRecord h = TestCompany::entry(property, date, description, charge, tax, receipt);
    h.TenantCode = tenant;
    return h;
}

ReportOptions options(ReportType type, ReportBy by, bool charges, bool receipts, bool totalsOnly) {
    ReportOptions o;
    o.type = type;
    o.by = by;
    o.charges = charges;
    o.receipts = receipts;
    o.totalsOnly = totalsOnly;
    o.start = kStart;
    o.end = kEnd;
    return o;
}

// Two let properties and a vacant one; a month of bills, receipts and a late
// fee, an entry before the period and one of a property no longer on file;
// expenses on two properties, one on a property not on file, one after the period.
class IncomeReportTest : public ::testing::Test {
protected:
    // In November, P1 has rent 100 with tax 10, a bill marker and a receipt of 50. P2 has rent
    // 1234.50, a late fee of 15 with tax 1.50, and a receipt of 275.75. P9, not on file, has a
    // receipt of .75. A rent of 100 falls in October. The expenses in period are 120, 80.50, 40
    // and 12.25 (P7, not on file); the 99 falls in December.
    void SetUp() override {
        tc.setProperties({TestCompany::property("P1", "Harbour View", "T1"),
                          TestCompany::property("P2", "Hill Cottage", "T2"),
                          TestCompany::property("P3", "Bay Flat")});
        tc.setTenants({TestCompany::tenant("T1", "Ann Smith"), TestCompany::tenant("T2", "Bob Jones")});
        tc.setLedger({entry("P1", "T1", "01/11/2026", "Rent", 100, 10, 0),
                      entry("P1", "T1", "01/11/2026", HistoryRecord::BillMarker, 0, 0, 0),
                      entry("P1", "T1", "05/11/2026", "Receipt", 0, 0, 50),
                      entry("P2", "T2", "01/11/2026", "Rent", 1234.5f, 0, 0),
                      entry("P2", "T2", "10/11/2026", "Late Fee", 15, 1.5f, 0),
                      entry("P2", "T2", "10/11/2026", "Receipt", 0, 0, 275.75f),
                      entry("P1", "T1", "01/10/2026", "Rent", 100, 10, 0),
                      entry("P9", "T9", "30/11/2026", "Receipt", 0, 0, .75f)});
        tc.setExpenses({TestCompany::expense("P1", "03/11/2026", "Plumbing", 120, "Fixit Ltd"),
                        TestCompany::expense("P2", "15/11/2026", "Insurance", 80.5f, "Safe Co"),
                        TestCompany::expense("P1", "20/11/2026", "Insurance", 40, "Safe Co"),
                        TestCompany::expense("P7", "21/11/2026", "Repairs", 12.25f, "Handy Man"),
                        TestCompany::expense("P2", "01/12/2026", "Plumbing", 99, "Fixit Ltd")});
    }

    // EXPECT rather than ASSERT: a failed build is reported, but the form is still returned for
    // the remaining checks.
    ReportIncomeForm build(const ReportOptions& o) {
        ReportIncomeScreen screen(tc.globals(), dialogs);
        EXPECT_TRUE(screen.build(o));
        return screen.form();
    }
    QStringList lines(const ReportOptions& o) { return build(o).report.textLines(); }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

// ---------------------------------------------------------------------------
// Whole texts, one report of each member

QString golden(const QString& name) {
    // A missing golden file gives a text that names its path, so the comparison fails and says
    // where it looked.
    QFile file(qv::test::testDataFolder() + QStringLiteral("/reports/") + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing golden file %1)").arg(file.fileName());
    return QString::fromUtf8(file.readAll());
}

// Each case is compared with its golden text, then built again with a line sink. The sink must
// receive the same lines, with the same totals flag and bold, in the same order. The streamed form
// keeps no lines but still has the receipts total and the sections.
TEST_F(IncomeReportTest, EveryMemberWritesItsWholeText) {
    struct Case {
        const char* name;
        ReportOptions o;
    } cases[] = {
        {"member1", options(ReportType::Income, ReportBy::Tenant, true, true, false)},
        {"member1-totals", options(ReportType::Income, ReportBy::Tenant, true, true, true)},
        {"member2", options(ReportType::Income, ReportBy::Tenant, true, false, false)},
        {"member3", options(ReportType::Income, ReportBy::Tenant, false, true, false)},
        {"member4", options(ReportType::Income, ReportBy::Property, true, true, false)},
        {"member5", options(ReportType::Income, ReportBy::Property, true, false, true)},
        {"member6", options(ReportType::Income, ReportBy::Property, false, true, false)},
        {"member7", options(ReportType::Expenses, ReportBy::Description, false, false, true)},
        {"member9", options(ReportType::Expenses, ReportBy::Description, false, false, false)},
        {"member10", options(ReportType::Expenses, ReportBy::Property, false, false, false)},
        {"member11", options(ReportType::Expenses, ReportBy::Property, false, false, true)},
        {"income-expenses", options(ReportType::IncomeExpenses, ReportBy::Property, false, true, false)},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString text = build(c.o).report.text();
        // With QUORVIA_WRITE_GOLDEN set, the current text is written as the golden file before
        // comparing, so the comparison then matches by construction.
        if (qEnvironmentVariableIsSet("QUORVIA_WRITE_GOLDEN")) {
            QDir().mkpath(qv::test::testDataFolder() + QStringLiteral("/reports"));
            QFile out(qv::test::testDataFolder() + QStringLiteral("/reports/") + name +
                      QStringLiteral(".txt"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
        }
        EXPECT_EQ(text.toStdString(), golden(name).toStdString()) << c.name;

        // Streamed, the same lines come out in the same order and none is kept.
        const IncomeReport kept = build(c.o).report;
        std::vector<ReportLine> streamed;
        ReportIncomeScreen screen(tc.globals(), dialogs);
        ASSERT_TRUE(screen.build(c.o, [&](const ReportLine& line) { streamed.push_back(line); }));
        ASSERT_EQ(streamed.size(), kept.lines.size()) << c.name;
        for (std::size_t i = 0; i < streamed.size(); ++i) {
            EXPECT_EQ(streamed[i].text, kept.lines[i].text) << c.name << " line " << i;
            EXPECT_EQ(streamed[i].printedTotals, kept.lines[i].printedTotals) << c.name << " line " << i;
            EXPECT_EQ(streamed[i].bold, kept.lines[i].bold) << c.name << " line " << i;
        }
        EXPECT_TRUE(screen.form().report.lines.empty());
        EXPECT_EQ(screen.form().report.receipts, kept.receipts);
        EXPECT_EQ(screen.form().report.sections.size(), kept.sections.size());
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

TEST_F(IncomeReportTest, ASinkThatGivesUpEndsTheCompositionAsCancelled) {
    const ReportOptions o = options(ReportType::Income, ReportBy::Tenant, true, true, false);
    int taken = 0;
    // The sink throws ReportCancelled on the third line. `compose` returns cancelled without an
    // error, and `taken` stays 3, so no further line was handed over.
    const ComposedReport composed = ReportIncomeScreen::compose(tc.company(), o, [&](const ReportLine&) {
        if (++taken == 3)
            throw ReportCancelled{};
    });
    EXPECT_TRUE(composed.cancelled);
    EXPECT_EQ(taken, 3);
    EXPECT_FALSE(composed.error);

    ReportLineBook book;
    // Collecting every line in a ReportLineBook must give the same whole text as a normal build.
    const ComposedReport whole =
        ReportIncomeScreen::compose(tc.company(), o, [&](const ReportLine& line) { book.add(line); });
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(book.wholeText(), build(o).report.text());
}

// ---------------------------------------------------------------------------
// Selection and totals

// The decimal point's column (1-based) in a line.
int pointColumn(const QString& line) {
    // The last '.' in a line, counted from 1; for a line with one amount this is that amount's
    // decimal point.
    return int(line.lastIndexOf(QLatin1Char('.'))) + 1;
}

// Only the receipts on 01/11 and 30/11 count, 10 + 20 = 30.00 (3000 cents). 31/10 and 01/12 fall
// outside the period.
TEST_F(IncomeReportTest, EntriesOnEitherEndOfThePeriodCount) {
    tc.setLedger({entry("P1", "T1", "31/10/2026", "Receipt", 0, 0, 1),
                  entry("P1", "T1", "01/11/2026", "Receipt", 0, 0, 10),
                  entry("P1", "T1", "30/11/2026", "Receipt", 0, 0, 20),
                  entry("P1", "T1", "01/12/2026", "Receipt", 0, 0, 40)});
    const ReportIncomeForm f = build(options(ReportType::Income, ReportBy::Property, false, true, true));
    EXPECT_EQ(f.report.receipts.count(), 3000);
}

// The section total puts charges plus tax (100 + 10 = 110.00) and receipts (50.00) on one line. It
// starts with 62 spaces, and `indexOf("110.00") + 4` must be 68.
TEST_F(IncomeReportTest, ChargesAndReceiptsByTenantTotalTheSectionAndTheSummary) {
    tc.setLedger({entry("P1", "T1", "01/11/2026", "Rent", 100, 10, 0),
                  entry("P1", "T1", "05/11/2026", "Receipt", 0, 0, 50)});
    const QStringList text = lines(options(ReportType::Income, ReportBy::Tenant, true, true, false));
    // Section: charges + tax and receipts on one line, each point under its column.
    const QString total = QString(62, ' ') + "$ 110.00" + QString(7, ' ') + "$ 50.00";
    ASSERT_TRUE(text.contains(total)) << text.join('\n').toStdString();
    EXPECT_EQ(total.indexOf("110.00") + 4, 68);
    for (const QString& summary :
         {QString("     Charges   $    100.00"), QString("     Tax       $     10.00"),
          QString("     Total Charges     $    110.00"), QString("     Total Receipts    $     50.00")})
        EXPECT_TRUE(text.contains(summary)) << summary.toStdString();
}

// Charges only: no receipt lines and no receipt total. The late fee is a charge, so charges are
// 100 + 1234.50 + 15 and tax is 10 + 1.50; the October rent is outside the period.
TEST_F(IncomeReportTest, ChargesOnlyByTenantLeavesReceiptsOutButKeepsALateFee) {
    const ReportIncomeForm f = build(options(ReportType::Income, ReportBy::Tenant, true, false, false));
    const QString text = f.report.text();
    EXPECT_FALSE(text.contains("Receipt ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Late Fee")) << text.toStdString();
    EXPECT_EQ(f.report.receipts.count(), 0);
    EXPECT_EQ(f.report.charges.count(), 10000 + 123450 + 1500);
    EXPECT_EQ(f.report.tax.count(), 1000 + 150);
}

// The last four lines set receipts 500 against expenses 120, giving 380. Each line with a '$' has
// its decimal point at column 45.
TEST_F(IncomeReportTest, IncomeOverExpenditureIsReceiptsLessExpenses) {
    tc.setLedger({entry("P1", "T1", "02/11/2026", "Receipt", 0, 0, 500)});
    tc.setExpenses({TestCompany::expense("P1", "03/11/2026", "Plumbing", 120, "Fixit Ltd")});
    const QStringList text = lines(options(ReportType::IncomeExpenses, ReportBy::Tenant, true, false, false));
    EXPECT_EQ(text.mid(text.size() - 4), QStringList({"          Tot. Receipts           $      500.00",
                                                      "          Tot. Expenses           $      120.00",
                                                      QString(37, ' ') + "------------",
                                                      "     Income over Expenditure     $       380.00"}));
    for (const QString& line : text.mid(text.size() - 4)) {
        if (line.contains('$')) {
            EXPECT_EQ(pointColumn(line), 45) << line.toStdString();
        }
    }
}

// Whether or not the report is totals-only, the P7 expense is shown under PropertyNotOnFile and
// counted: 120 + 80.50 + 40 + 12.25 = 252.75. With receipts of 50 + 275.75 + .75 = 326.50, income
// over expenditure is 73.75.
TEST_F(IncomeReportTest, ExpensesOfNoPropertyOnFileAreShownAndCounted) {
    for (const bool totals : {false, true}) {
        const ReportIncomeForm f =
            build(options(ReportType::Expenses, ReportBy::Property, false, false, totals));
        const QString text = f.report.text();
        EXPECT_TRUE(text.contains(reporttext::PropertyNotOnFile)) << text.toStdString();
        EXPECT_EQ(f.report.expenses.count(), 12000 + 8050 + 4000 + 1225);
    }
    const ReportIncomeForm both =
        build(options(ReportType::IncomeExpenses, ReportBy::Property, false, true, false));
    EXPECT_TRUE(both.report.text().contains("     Income over Expenditure     $        73.75"))
        << both.report.text().toStdString();
}

// Amounts under one print without a leading zero, and so does a negative one.
TEST_F(IncomeReportTest, AmountsBelowOneHaveNoLeadingZero) {
    EXPECT_EQ(Cents(75).toText(), ".75");
    EXPECT_EQ(Cents(-50).toText(), "-.50");
    EXPECT_EQ(Cents(0).toText(), ".00");
    EXPECT_EQ(Cents(123450).toText(), "1234.50");
    // A longer tax name moves the tax column right by its extra letters.
    LandlordRecord landlord = tc.landlord();
    // "VAT+" is one letter longer than the tax name the line had before, so the decimal point on
    // the tax line moves to column 69.
    landlord.TaxName = QStringLiteral("VAT+");
    tc.setLandlord(landlord);
    const QStringList text = lines(options(ReportType::Income, ReportBy::Property, true, true, false));
    const auto tax =
        std::find_if(text.begin(), text.end(), [](const QString& l) { return l.contains("VAT+"); });
    ASSERT_NE(tax, text.end());
    EXPECT_EQ(pointColumn(*tax), 69);
}

TEST_F(IncomeReportTest, DescTotalsListsThePeriodsExpensesByCode) {
    (void)build(options(ReportType::Expenses, ReportBy::Description, false, false, false));
    EXPECT_EQ(tc.lines(files::DescTotals),
              QStringList({R"("Plumbing","P1        ",120)", R"("Insurance","P2        ",80.5)",
                           R"("Insurance","P1        ",40)", R"("Repairs","P7        ",12.25)"}));
}

TEST_F(IncomeReportTest, TheChartSumsEachMonth) {
    // The period covers October to December, so the December expense of 99 falls inside it.
    ReportOptions o = options(ReportType::Income, ReportBy::Property, true, true, false);
    o.start = QDate(2026, 10, 1);
    o.end = QDate(2026, 12, 31);
    const ReportIncomeForm f = build(o);
    ASSERT_EQ(f.months.size(), 2u); // October has a charge alone; December an expense
    EXPECT_EQ(f.months[0].month, QDate(2026, 11, 1));
    // November receipts are 50 + 275.75 + .75 = 326.50 and expenses 252.75, so net is 73.75.
    EXPECT_EQ(f.months[0].receipts.count(), 5000 + 27575 + 75);
    EXPECT_EQ(f.months[0].expenses.count(), 12000 + 8050 + 4000 + 1225);
    EXPECT_EQ(f.months[0].net().count(), 32650 - 25275);
    EXPECT_EQ(f.months[1].month, QDate(2026, 12, 1));
    EXPECT_EQ(f.months[1].expenses.count(), 9900);
    // The Total row adds all months: receipts 326.50, expenses 252.75 + 99 = 351.75, net -25.25.
    // Each amount is right-justified in 14 characters after a 10-character label.
    EXPECT_EQ(monthLines(f.months).last(),
              QString("Total").leftJustified(10) + QString("326.50").rightJustified(14) +
                  QString("351.75").rightJustified(14) + QString("-25.25").rightJustified(14));
}

// ---------------------------------------------------------------------------
// Bad input

TEST_F(IncomeReportTest, RecordsThatCannotBeCountedAreLeftOutLoggedAndNamed) {
    // Five records cannot be counted: 31/02, "xx", a NaN charge, the expense date "3/11/26x" and
    // an infinite cost. Only the 40 charge and the 5 expense remain.
    tc.setLedger({entry("P1", "T1", "31/02/2026", "Rent", 100, 0, 0),
                  entry("P1", "T1", "xx", "Rent", 100, 0, 0),
                  entry("P1", "T1", "02/11/2026", "Rent", std::numeric_limits<float>::quiet_NaN(), 0, 0),
                  entry("P1", "T1", "03/11/2026", "Rent", 40, 0, 0)});
    tc.setExpenses(
        {TestCompany::expense("P1", "3/11/26x", "Plumbing", 10, "A"),
         TestCompany::expense("P1", "04/11/2026", "Plumbing", std::numeric_limits<float>::infinity(), "A"),
         TestCompany::expense("P1", "05/11/2026", "Plumbing", 5, "A")});
    ReportIncomeScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.build(options(ReportType::IncomeExpenses, ReportBy::Property, false, true, false)));
    // The count of problems comes from the first build, which reads both the ledger and the
    // expenses.
    EXPECT_EQ(screen.problemCount(), 5);
    ReportOptions charges = options(ReportType::Income, ReportBy::Property, true, false, true);
    ASSERT_TRUE(screen.build(charges));
    EXPECT_EQ(screen.form().report.charges.count(), 4000);
    ReportOptions expenses = options(ReportType::Expenses, ReportBy::Property, false, false, true);
    ASSERT_TRUE(screen.build(expenses));
    EXPECT_EQ(screen.form().report.expenses.count(), 500);
    // The user is told that 5 records were left out. The log names the file, the record number and
    // either the date text or the field.
    EXPECT_EQ(dialogs.texts().first(), reporttext::LeftOut.arg(5));
    QFile log(tc.programFolder() + "/QV.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(logged.contains("History.dat record 1: the date \"31/02/2026\" cannot be read"))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains("expenses.dat record 2, field Cost")) << logged.toStdString();
}

// Swapping the dates makes the start come after the end. The build refuses, shows StartAfterEnd
// once, and produces no lines.
TEST_F(IncomeReportTest, AStartAfterTheEndBuildsNothing) {
    ReportOptions o = options(ReportType::Income, ReportBy::Property, true, true, false);
    std::swap(o.start, o.end);
    const ReportIncomeForm f = build(o);
    EXPECT_TRUE(f.report.lines.empty());
    EXPECT_EQ(f.refusal, reporttext::StartAfterEnd);
    EXPECT_EQ(dialogs.texts(), QStringList({reporttext::StartAfterEnd}));
}

// ---------------------------------------------------------------------------
// Options and the settings file

TEST(ReportOptions, TheRulesOfEachReport) {
    // Income cannot be listed by description and falls back to property. Expenses cannot be listed
    // by tenant. Income and expenses is always by property, with receipts on and charges off. The
    // other types keep the flags of a default ReportOptions, which the table expects to be charges
    // on and receipts off.
    struct Case {
        ReportType type;
        ReportBy by;
        ReportBy becomes;
        bool charges, receipts;
    } cases[] = {
        {ReportType::Income, ReportBy::Description, ReportBy::Property, true, false},
        {ReportType::Income, ReportBy::Tenant, ReportBy::Tenant, true, false},
        {ReportType::Expenses, ReportBy::Tenant, ReportBy::Property, true, false},
        {ReportType::Expenses, ReportBy::Description, ReportBy::Description, true, false},
        {ReportType::IncomeExpenses, ReportBy::Tenant, ReportBy::Property, false, true},
    };
    for (const Case& c : cases) {
        ReportOptions o;
        o.type = c.type;
        o.by = c.by;
        const ReportOptions ruled = withOptionRules(o);
        EXPECT_EQ(ruled.by, c.becomes);
        EXPECT_EQ(ruled.charges, c.charges);
        EXPECT_EQ(ruled.receipts, c.receipts);
    }
    // The option states hide or disable the choices these rules would override.
    EXPECT_FALSE(optionStates(ReportType::Income).descriptionVisible);
    EXPECT_FALSE(optionStates(ReportType::Expenses).tenantVisible);
    EXPECT_FALSE(optionStates(ReportType::Expenses).chargesEnabled);
    const OptionStates both = optionStates(ReportType::IncomeExpenses);
    EXPECT_FALSE(both.propertyEnabled || both.tenantEnabled || both.descriptionEnabled ||
                 both.receiptsEnabled);
}

TEST(ReportOptions, ANewSettingsFileGivesIncomeByPropertyFromTheZeroDate) {
    const QDate today(2026, 12, 12);
    QStringList unreadable;
    // Reading the default settings lines gives a default ReportOptions whose end is today, with no
    // line reported as unreadable.
    const ReportOptions o = readReportOptions(SettingsFile::defaultLines(today), today, &unreadable);
    ReportOptions expected;
    expected.end = today;
    EXPECT_EQ(o, expected);
    EXPECT_TRUE(unreadable.isEmpty());
}

TEST(ReportOptions, OddCapitalsAndTruncatedLinesAreReadSafely) {
    const QDate today(2026, 12, 12);
    QStringList unreadable;
    // Keys match whatever their capitals or leading spaces, and the second LastReportType wins
    // over the first. Only the cut-off "DateStart=01/0" is reported as unreadable, and the start
    // falls back to the zero date.
    const ReportOptions o = readReportOptions(
        {"  includecharges=NO", "IncludeReceipts=Yes", "TOTALS=yes", "DateStart=01/0", "dateend=15/11/2026",
         "LastReportType=Exp", "lastreportby=TENANT", "LastReportType=income/expenses", "Tenant="},
        today, &unreadable);
    EXPECT_EQ(o.type, ReportType::IncomeExpenses);
    EXPECT_FALSE(o.charges);
    EXPECT_TRUE(o.receipts);
    EXPECT_TRUE(o.totalsOnly);
    EXPECT_EQ(o.start, ReportOptions::zeroDate());
    EXPECT_EQ(o.end, QDate(2026, 11, 15));
    EXPECT_EQ(unreadable, QStringList({"DateStart=01/0"}));
}

// Without a start date kept the report begins with the first month that
// has a ledger entry or an expense, never at the zero date; an empty company
// keeps the zero date.
TEST_F(IncomeReportTest, WithoutAStartDateTheReportBeginsWithTheFirstMonthThatHasEntries) {
    // Each call builds a new screen, so it reads the files as they are at that moment.
    auto savedStart = [&] { return ReportIncomeScreen(tc.globals(), dialogs).savedOptions().start; };
    EXPECT_EQ(savedStart(), QDate(2026, 10, 1)); // the ledger's earliest entry, 01/10/2026
    tc.setExpenses({TestCompany::expense("P1", "17/09/2026", "Plumbing", 120, "Fixit Ltd")});
    // An expense dated 17/09/2026 is now the earliest entry, and the start becomes the first of
    // its month.
    EXPECT_EQ(savedStart(), QDate(2026, 9, 1));
    tc.setLedger({});
    tc.setExpenses({});
    EXPECT_EQ(savedStart(), ReportOptions::zeroDate());
}

TEST_F(IncomeReportTest, OkKeepsTheOptionsAndAnOpeningReadsThemBack) {
    ReportOptions o = options(ReportType::Expenses, ReportBy::Description, false, true, true);
    {
        ReportIncomeScreen screen(tc.globals(), dialogs);
        ASSERT_TRUE(screen.ok(o));
    }
    const QStringList settings = SettingsFile(tc.programFolder()).lines().value();
    // Each saved key appears exactly once. With the line count equal to the defaults' count, the
    // save replaced lines rather than adding any.
    for (const char* line : {"Tenant=no", "Property=no", "Description=yes", "IncludeCharges=no",
                             "IncludeReceipts=yes", "Totals=yes", "DateStart=01/11/2026",
                             "DateEnd=30/11/2026", "LastReportBy=Description", "LastReportType=Expenses"})
        EXPECT_EQ(settings.count(QString::fromLatin1(line)), 1) << line;
    EXPECT_EQ(settings.size(), SettingsFile::defaultLines(tc.globals().today()).size());
    ReportIncomeScreen reopened(tc.globals(), dialogs);
    ASSERT_TRUE(reopened.load());
    // On reopening, the option rules are applied to what was read, so it is compared with
    // `withOptionRules(o)`.
    EXPECT_EQ(reopened.form().options, withOptionRules(o));
    EXPECT_EQ(reopened.form().title, reporttext::ExpensesReport);
    EXPECT_EQ(reopened.form().subtitle, reporttext::ByDescription);
    EXPECT_EQ(reopened.form().dates, "01/11/2026  To  30/11/2026");
}

// ---------------------------------------------------------------------------
// The printed copy

TEST_F(IncomeReportTest, ThePrintedCopyHasItsHeadingsFontsAndPlaces) {
    // Positions on the page are in twips. The title is size 10 and the dates are italic. The
    // column heading starts at 7000 and a tenant heading at 1000 in bold. That tenant's totals sit
    // on the same line from 6400, and the summary starts at 1500.
    ReportIncomeScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.build(options(ReportType::Income, ReportBy::Tenant, true, true, true)));
    RecordingPage page;
    ASSERT_TRUE(screen.print(page));
    EXPECT_EQ(page.endDocCount(), 1);
    const RecordedText* title = page.find("Income Report (by Tenants)");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.size, 10);
    const RecordedText* dates = page.find("01/11/2026 to 30/11/2026");
    ASSERT_NE(dates, nullptr);
    EXPECT_TRUE(dates->font.italic);
    ASSERT_NE(page.find(QString(80, '.') + QString(5, ' ')), nullptr);
    // Column heading from 7000 twips; a tenant heading at 1000 twips in bold,
    // its totals on its own line from 6400 twips.
    const RecordedText* columns = page.find("Charges      Receipts");
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->x, 7000);
    EXPECT_EQ(columns->font.size, 8);
    const RecordedText* ann = page.find("Ann Smith");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->x, 1000);
    EXPECT_TRUE(ann->font.bold);
    const RecordedText* totals = page.find(QString(6, ' ') + "$ 110.00       $ 50.00");
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->x, 6400);
    EXPECT_EQ(totals->y, ann->y);
    const RecordedText* summary = page.find("  Summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->x, 1500);

    // Detail lines begin with fifteen spaces on paper.
    ASSERT_TRUE(screen.build(options(ReportType::Income, ReportBy::Property, true, true, false)));
    RecordingPage details;
    ASSERT_TRUE(screen.print(details));
    const auto rent = details.findContaining("01/11/2026  P1");
    ASSERT_FALSE(rent.empty());
    EXPECT_TRUE(rent.front().text.startsWith(QString(15, ' ') + "01/11/2026"))
        << rent.front().text.toStdString();
    EXPECT_EQ(rent.front().font.size, 8);
    // Section totals move with the detail lines: each amount's point under the charges' point.
    const auto total = details.findContaining("$ 110.00");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total.front().text.indexOf('.'), rent.front().text.indexOf('.'));
}

} // namespace
} // namespace qv

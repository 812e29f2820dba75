/*
 * Runs the command-line "report" against a small seeded company and checks its plain text, JSON,
 * monthly chart and PDF outputs as well as its refusals. Each test builds a fresh TestCompany and
 * calls setUp, which writes the records and the saved report options that the command falls back
 * on. The plain text is compared with the text that ReportIncomeScreen builds from the same saved
 * options. The settings file bytes are read before any run, so the test can show that command-line
 * overrides are never saved. Exit status 0 means success, 1 a refused period, 2 a usage error and
 * 3 a report printed with records left out.
 */
#include "cli/CliTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "accounts/IncomeReport.h"
#include "accounts/ReportIncomeScreen.h"
#include "support/ScriptedDialogs.h"

#include "store/ExpenseRecord.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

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

// Wraps TestCompany::entry for property P1 and sets TenantCode to T1, so every ledger line belongs
// to the one tenancy that the reports group by property or by tenant.
qv::HistoryRecord entry(const QString& date, const QString& description, float charge, float tax,
                        float receipt) {
    qv::HistoryRecord h = TestCompany::entry("P1", date, description, charge, tax, receipt);
    h.TenantCode = "T1";
    return h;
}

// T1 rents P1: a November bill and its receipt, a December receipt; a
// November expense. The settings ask for income by property, both boxes.
void setUp(TestCompany& co) {
    co.setProperties({TestCompany::property("P1", "Harbour View", "T1")});
    co.setTenants({TestCompany::tenant("T1", "Ann Smith")});
    // Ledger: a 100 charge with 10 tax and a 50 receipt in November, and a 60 receipt in December.
    // Under the saved period of 01/11 to 30/11 only the 50 receipt counts.
    co.setLedger({entry("01/11/2026", "Rent", 100, 10, 0), entry("05/11/2026", "Receipt", 0, 0, 50),
                  entry("02/12/2026", "Receipt", 0, 0, 60)});
    qv::ExpenseRecord e = qv::ExpenseRecord::newRecord();
    e.PropertyCode = "P1";
    e.ExpenseDate = "03/11/2026";
    e.ExpenseCode = "Plumbing";
    e.Cost = 120;
    e.PayTo = "Fixit Ltd";
    // The expense file is replaced through a temporary file in the company folder, and the single
    // 120 expense falls inside the saved November period.
    ASSERT_TRUE(qv::RecordStore<qv::ExpenseRecord>(co.file(qv::files::Expenses))
                    .replaceAll({e}, co.file(QStringLiteral("work.tmp"))));
    // These keys are the defaults the first test reports from: receipts included and the period
    // 01/11/2026 to 30/11/2026. The grouping and report type are left to their own defaults.
    ASSERT_TRUE(
        qv::SettingsFile(co.programFolder())
            .replaceKeys(
                {{"IncludeReceipts=", "yes"}, {"DateStart=", "01/11/2026"}, {"DateEnd=", "30/11/2026"}}));
}

// Parses stdout as one JSON object. Output that does not parse gives an empty object, so the field
// checks that follow fail rather than crash.
QJsonObject json(const CliRun& run) {
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

TEST(ReportCommand, PrintsTheWindowsTextFromTheSavedOptionsAndNeverWritesThem) {
    TestCompany co;
    setUp(co);
    // Reads the settings bytes before the CLI runs, or an empty array if the file cannot be
    // opened, for the byte comparison at the end.
    const QByteArray settings = [&] {
        QFile f(qv::SettingsFile(co.programFolder()).path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const CliRun run = runCli(co, {"report"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    qv::test::ScriptedDialogs dialogs;
    // The screen loads the same saved options through the same globals. Its form text is the
    // reference that the CLI's plain output must match exactly.
    qv::ReportIncomeScreen screen(co.globals(), dialogs);
    ASSERT_TRUE(screen.load());
    EXPECT_EQ(run.out, screen.form().report.text());
    EXPECT_TRUE(run.out.contains("      Harbour View\n"));

    // Options given override the saved ones, which stay as they were.
    const CliRun tenants = runCli(co, {"report", "--by", "tenant", "--no-receipts", "--from", "2026-11-01",
                                       "--to", "31/12/2026", "--text"});
    ASSERT_EQ(tenants.status, 0) << tenants.err.toStdString();
    // With --by tenant the section heading is the tenant's name. With --no-receipts no receipt
    // line is printed, even though the period now covers December.
    EXPECT_TRUE(tenants.out.contains("      Ann Smith\n"));
    EXPECT_FALSE(tenants.out.contains("Receipt "));
    QFile f(qv::SettingsFile(co.programFolder()).path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte equality with the earlier read shows that none of the overrides was written back.
    EXPECT_EQ(f.readAll(), settings);
}

TEST(ReportCommand, JsonGivesSectionsAndTotalsToTheCent) {
    TestCompany co;
    setUp(co);
    // The type comes from --type, while the grouping and start date still come from the saved
    // settings. Totals: receipts 50, expenses 120, and 50 − 120 = −70.
    const CliRun run = runCli(co, {"report", "--type", "both", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject out = json(run);
    EXPECT_EQ(out["type"].toString(), "both");
    EXPECT_EQ(out["by"].toString(), "property");
    EXPECT_EQ(out["from"].toString(), "2026-11-01");
    const QJsonObject totals = out["totals"].toObject();
    EXPECT_EQ(totals["receipts"].toDouble(), 50);
    EXPECT_EQ(totals["expenses"].toDouble(), 120);
    EXPECT_EQ(totals["incomeOverExpenditure"].toDouble(), -70);
    const QJsonArray sections = out["sections"].toArray();
    // With type both there are two sections, and the second one holds the expenses.
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[1].toObject()["part"].toString(), "expenses");
}

TEST(ReportCommand, TheChartsMonthsAsTextJsonAndPdf) {
    TestCompany co;
    setUp(co);
    // With --to moved to 31/12 the chart covers two months: November nets 50 − 120 = −70, and
    // December has the 60 receipt.
    const CliRun json = runCli(co, {"report", "--chart", "--to", "31/12/2026", "--json"});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    // Written as ::json because the local CliRun named json hides the helper.
    const QJsonArray months = ::json(json)["months"].toArray();
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0].toObject()["month"].toString(), "2026-11");
    EXPECT_EQ(months[0].toObject()["net"].toDouble(), -70);
    EXPECT_EQ(months[1].toObject()["receipts"].toDouble(), 60);

    qv::test::TempFolder out;
    // With --pdf the command prints the path of the file it wrote. The check accepts a name ending
    // in the chart title plus ".pdf", or output that mentions the title.
    const CliRun pdf = runCli(co, {"report", "--chart", "--pdf", out.path()});
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf.out.trimmed())) << pdf.out.toStdString();
    EXPECT_TRUE(pdf.out.trimmed().endsWith(qv::reporttext::ChartTitle + ".pdf") ||
                pdf.out.contains(qv::reporttext::ChartTitle));
    const CliRun report = runCli(co, {"report", "--pdf", out.path()});
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    // A second PDF into the same folder gets a different path, so the report does not replace the
    // chart file.
    EXPECT_NE(report.out.trimmed(), pdf.out.trimmed());
    EXPECT_TRUE(QFile::exists(report.out.trimmed()));
}

TEST(ReportCommand, RefusesABadPeriodAndNamesUncountedRecords) {
    TestCompany co;
    setUp(co);
    // A start date after the end date is refused with status 1 and the StartAfterEnd message, and
    // nothing is printed on stdout.
    CliRun run = runCli(co, {"report", "--from", "02/12/2026", "--to", "01/12/2026"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(qv::reporttext::StartAfterEnd)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());

    // Each of these is a usage error (status 2): an unknown type, an unknown grouping,
    // contradictory charge flags, day 32, and two output formats at once.
    for (const QStringList& args :
         {QStringList{"report", "--type", "all"}, QStringList{"report", "--by", "month"},
          QStringList{"report", "--charges", "--no-charges"}, QStringList{"report", "--from", "32/01/2026"},
          QStringList{"report", "--json", "--text"}}) {
        run = runCli(co, args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
    }

    // 31/02 is not a real date, so that record is left out. The run ends with status 3 and names
    // one uncounted record, yet still prints the valid 50 receipt.
    co.setLedger({entry("31/02/2026", "Rent", 100, 0, 0), entry("05/11/2026", "Receipt", 0, 0, 50)});
    run = runCli(co, {"report"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.contains(qv::reporttext::LeftOut.arg(1))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("50.00"));
}

} // namespace

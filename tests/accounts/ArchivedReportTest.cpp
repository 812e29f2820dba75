// The income report over a period the ledger archive has split: the entries
// moved to history.old are read as if never moved, and the balance lines the
// archive leaves in their place count for nothing.

#include "accounts/IncomeReport.h"
#include "accounts/LedgerArchive.h"
#include "accounts/PropertyHistory.h"
#include "accounts/ReportIncomeScreen.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

HistoryRecord entry(const QString& property, const QString& tenant, const QDate& date,
                    const QString& description, float charge, float tax, float receipt) {
    HistoryRecord h = TestCompany::entry(property, date.toString(QStringLiteral("dd/MM/yyyy")), description,
                                         charge, tax, receipt);
    h.TenantCode = tenant;
    return h;
}

ReportOptions incomeOptions(ReportBy by, bool charges, bool receipts, bool totalsOnly) {
    ReportOptions o;
    o.type = ReportType::Income;
    o.by = by;
    o.charges = charges;
    o.receipts = receipts;
    o.totalsOnly = totalsOnly;
    o.start = QDate(2026, 1, 1);
    o.end = QDate(2026, 12, 31);
    return o;
}

// A year of three let properties, in date order: each month's bills (rent,
// one with tax), receipts that fall short now and then, late fees on the
// short months, and expenses; one December entry before the year.
struct YearLedger {
    std::vector<HistoryRecord> entries;
    qint64 throughJune = 0; // the last entry dated in June
};

YearLedger yearLedger() {
    struct Let {
        const char* property;
        const char* tenant;
        float rent;
        float tax;
    };
    const Let lets[] = {{"P1", "T1", 850, 0}, {"P2", "T2", 1234.5f, 61.73f}, {"P3", "T3", 640.25f, 0}};
    YearLedger y;
    y.entries.push_back(entry("P1", "T1", QDate(2025, 12, 1), "Rent", 850, 0, 0));
    for (int month = 1; month <= 12; ++month) {
        for (const Let& l : lets) {
            const QDate first(2026, month, 1);
            y.entries.push_back(entry(l.property, l.tenant, first, "Rent", l.rent, l.tax, 0));
            y.entries.push_back(entry(l.property, l.tenant, first, HistoryRecord::BillMarker, 0, 0, 0));
            const bool shortPaid = (month + int(l.rent)) % 3 == 0;
            const float paid = shortPaid ? l.rent / 2 : l.rent + l.tax;
            y.entries.push_back(entry(l.property, l.tenant, first.addDays(4), "Receipt", 0, 0, paid));
            if (shortPaid)
                y.entries.push_back(entry(l.property, l.tenant, first.addDays(14), "Late Fee", 25, 0, 0));
        }
        if (month == 6)
            y.throughJune = qint64(y.entries.size());
    }
    return y;
}

class ArchivedReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setProperties({TestCompany::property("P1", "Harbour View", "T1"),
                          TestCompany::property("P2", "Hill Cottage", "T2"),
                          TestCompany::property("P3", "Bay Flat", "T3")});
        tc.setTenants({TestCompany::tenant("T1", "Ann Smith"), TestCompany::tenant("T2", "Bob Jones"),
                       TestCompany::tenant("T3", "Cy Lowe")});
        std::vector<ExpenseRecord> expenses;
        for (int month = 1; month <= 12; ++month)
            expenses.push_back(
                TestCompany::expense(QStringLiteral("P%1").arg(month % 3 + 1),
                                     QDate(2026, month, 10).toString(QStringLiteral("dd/MM/yyyy")), "Repairs",
                                     40.5f * float(month), "Fixit Ltd"));
        tc.setExpenses(expenses);
    }

    ReportIncomeForm build(const ReportOptions& o) {
        ReportIncomeScreen screen(tc.globals(), dialogs);
        EXPECT_TRUE(screen.build(o));
        return screen.form();
    }
    // The text as streamed to a terminal, whose detail lines read their
    // entries from the files one by one.
    QStringList streamed(const ReportOptions& o) {
        QStringList lines;
        ReportIncomeScreen screen(tc.globals(), dialogs);
        EXPECT_TRUE(screen.build(o, [&](const ReportLine& line) { lines << line.text; }));
        return lines;
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

// What one report shows, as one text: the report built whole, then as
// streamed, then its totals and the chart's months.
std::string shown(const ReportIncomeForm& f, const QStringList& streamed) {
    const IncomeReport& r = f.report;
    return (r.text() + QStringLiteral("-- streamed --\n") + streamed.join('\n') +
            QStringLiteral("\n-- totals --\n%1 %2 %3\n")
                .arg(r.charges.count())
                .arg(r.tax.count())
                .arg(r.receipts.count()) +
            monthLines(f.months).join('\n'))
        .toStdString();
}

TEST_F(ArchivedReportTest, AReportReadsTheSameBeforeAndAfterTheFirstHalfYearIsArchived) {
    const YearLedger year = yearLedger();
    tc.setLedger(year.entries);
    const ReportOptions reports[] = {
        incomeOptions(ReportBy::Tenant, true, true, false),
        incomeOptions(ReportBy::Tenant, true, true, true),
        incomeOptions(ReportBy::Tenant, true, false, false),
        incomeOptions(ReportBy::Tenant, false, true, false),
        incomeOptions(ReportBy::Property, true, true, false),
        incomeOptions(ReportBy::Property, true, true, true),
        incomeOptions(ReportBy::Property, false, true, false),
    };
    auto show = [&](const ReportOptions& o) { return shown(build(o), streamed(o)); };
    std::vector<std::string> before;
    for (const ReportOptions& o : reports)
        before.push_back(show(o));
    const auto firstBefore = firstMonthWithEntries(tc.company());

    const ArchiveOutcome archived = archiveThrough(tc.company(), year.throughJune);
    ASSERT_TRUE(archived.done());
    ASSERT_EQ(archived.archived, year.throughJune);
    ASSERT_EQ(archived.forwarded, 3); // every property owes something at the end of June

    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(show(reports[i]), before[i]) << "report " << i;
    // The fixture shows the fault: January to June's receipts and months.
    const ReportIncomeForm whole = build(reports[0]);
    EXPECT_EQ(whole.months.size(), 12u);
    EXPECT_EQ(whole.months.front().month, QDate(2026, 1, 1));
    EXPECT_GT(whole.months.front().receipts.count(), 0);
    EXPECT_NE(before[0].find("05/01/2026"), std::string::npos);

    const auto firstAfter = firstMonthWithEntries(tc.company());
    ASSERT_TRUE(firstBefore && firstAfter);
    EXPECT_EQ(*firstAfter, *firstBefore);
    EXPECT_EQ(*firstAfter, std::optional<QDate>(QDate(2025, 12, 1)));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

// A balance line stands for entries counted where they are (or were): on its
// own it is neither a charge, nor tax, nor a receipt, and no detail line.
TEST_F(ArchivedReportTest, ABalanceBroughtForwardAloneCountsForNothing) {
    tc.setExpenses({});
    tc.setLedger({entry("P1", "T1", QDate(2026, 3, 1), historytext::BalanceForward, 500, 0, 0),
                  entry("P2", "T2", QDate(2026, 3, 2), "  " + historytext::BalanceForward, -75.5f, 4, 12)});
    for (const ReportOptions& o : {incomeOptions(ReportBy::Tenant, true, true, false),
                                   incomeOptions(ReportBy::Property, true, true, false),
                                   incomeOptions(ReportBy::Tenant, false, true, false)}) {
        const ReportIncomeForm f = build(o);
        EXPECT_EQ(f.report.charges.count(), 0);
        EXPECT_EQ(f.report.tax.count(), 0);
        EXPECT_EQ(f.report.receipts.count(), 0);
        EXPECT_FALSE(f.report.text().contains(QStringLiteral("B/Fwd"))) << f.report.text().toStdString();
        EXPECT_TRUE(f.months.empty());
    }
}

} // namespace
} // namespace qv

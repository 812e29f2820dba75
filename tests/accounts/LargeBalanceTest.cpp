// Balances beyond 100,000 keep their cents in every view: each view's figure
// is checked against the exact sum of the entries' whole cents.

#include "accounts/BankImport.h"
#include "accounts/StatusReport.h"
#include "billing/BillCalculator.h"
#include "billing/Receipts.h"
#include "ledger/LedgerRules.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/Cents.h"
#include "store/FileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// One ledger entry as whole cents: a charge (> 0) or a receipt (< 0).
HistoryRecord entryOf(qint64 cents) {
    // The sign only picks the column: -9999999 cents becomes a receipt of 99999.99 with a zero
    // charge, and 9999999 becomes a charge of 99999.99.
    const float amount = static_cast<float>(Cents(cents < 0 ? -cents : cents).toDouble());
    return cents < 0 ? TestCompany::entry("P1", "01/03/2026", "Receipt", 0, 0, amount)
                     : TestCompany::entry("P1", "01/03/2026", "Rent", amount);
}

// 12 charges and 12 receipts of 10,000 to 99,999.99, in a shuffled order.
std::vector<qint64> randomSeries(unsigned seed) {
    // The amounts and the shuffle draw from one engine, so on one standard library a seed gives
    // the same series every run.
    std::mt19937 random(seed);
    // Both bounds are whole cents and inclusive; 9,999,999 is the largest amount under 100,000.00.
    std::uniform_int_distribution<qint64> amount(1'000'000, 9'999'999);
    std::vector<qint64> series;
    for (int i = 0; i < 12; ++i) {
        series.push_back(amount(random));
        series.push_back(-amount(random));
    }
    std::shuffle(series.begin(), series.end(), random);
    return series;
}

class LargeBalanceTest : public ::testing::Test {
protected:
    LargeBalanceTest() {
        co.setProperties({TestCompany::property("P1", "One", "T1")});
        co.setTenants({TestCompany::tenant("T1", "Ann Smith")});
    }

    // The whole ledger is replaced, so each case sees only its own entries.
    void setLedger(const std::vector<qint64>& series) {
        std::vector<HistoryRecord> entries;
        entries.reserve(series.size());
        for (const qint64 cents : series)
            entries.push_back(entryOf(cents));
        co.setLedger(entries);
    }

    // Every view shows `exact` as P1's balance.
    void expectEveryView(Cents exact) {
        const QString text = exact.toText();
        // An ASSERT here ends only this helper when a view cannot load; the test is still marked
        // failed.
        const auto balance = propertyBalance(co.file(files::History), "P1");
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->toText(), text) << "balance";
        const auto all = propertyBalances(co.file(files::History));
        ASSERT_TRUE(all);
        EXPECT_EQ(all->value("P1").toText(), text) << "every balance";

        // P1 is the only property, so the report holds one line, that line ends with the figure,
        // and the list total equals it.
        StatusReport status(co.globals(), dialogs);
        ASSERT_TRUE(status.load().ok());
        ASSERT_EQ(status.properties().size(), 1u);
        EXPECT_EQ(moneyText(status.properties()[0].balance), text) << "status";
        EXPECT_TRUE(status.form().list.lines.first().endsWith(text)) << "status line";
        EXPECT_EQ(status.form().list.total, text) << "status total";

        // The screen proposes the whole balance as the next receipt, so its amount field must
        // equal the figure too.
        ReceiptsScreen receipts(co.globals(), dialogs);
        ASSERT_TRUE(receipts.load());
        EXPECT_EQ(receipts.form().amount, text) << "receipts: proposed amount";
        EXPECT_EQ(receipts.form().accountBalance.trimmed(), text) << "receipts: balance";

        // The bank import is compared as Cents rather than as text.
        const auto book = BankBook::read(co.company());
        ASSERT_TRUE(book);
        EXPECT_EQ(book->balance(*book->property("P1")), exact) << "bank import";

        // The result is checked for success and for holding a bill before its previous balance is
        // read.
        const auto bill =
            billForProperty(co.company(), "P1", QStringLiteral("May  2026"), QDate(2026, 4, 15));
        ASSERT_TRUE(bill && bill->has_value());
        EXPECT_EQ((*bill)->previousBalance, text) << "bill: previous balance";
    }

    TestCompany co{QDate(2026, 3, 12)};
    ScriptedDialogs dialogs;
};

TEST_F(LargeBalanceTest, EveryViewShowsTheExactSumOfTheCents) {
    // 131500 + 9999999 = 10131499 cents, shown as 101314.99; the receipt of 9999999 brings it back
    // to 131500, shown as 1315.00.
    const struct {
        const char* name;
        std::vector<qint64> series;
    } cases[] = {
        {"a charge of 99999.99 on 1315.00 owing", {131500, 9999999}},
        {"and its receipt", {131500, 9999999, -9999999}},
        {"a random series, seed 1", randomSeries(1)},
        {"a random series, seed 2", randomSeries(2)},
        {"a random series, seed 3", randomSeries(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLedger(c.series);
        // The expected figure is the integer sum of the same series that built the ledger, so it
        // is exact whatever values the random cases drew.
        qint64 exact = 0;
        for (const qint64 cents : c.series)
            exact += cents;
        expectEveryView(Cents(exact));
    }
}

// The balance the receipts screen carries after posting, and proposes next.
TEST_F(LargeBalanceTest, AReceiptPostedOnALargeBalanceLeavesTheExactRest) {
    // 1315.00 owing plus 99999.99 charged gives the proposed 101314.99; posting 99999.99 leaves
    // 10131499 - 9999999 = 131500 cents.
    setLedger({131500, 9999999});
    ReceiptsScreen screen(co.globals(), dialogs);
    ASSERT_TRUE(screen.load());
    EXPECT_EQ(screen.form().amount, "101314.99");
    screen.setAmount("99999.99");
    const ReceiptOutcome out = screen.enter();
    ASSERT_TRUE(out.posted()) << out.refusal.toStdString();
    EXPECT_EQ(out.balance, "1315.00");
    EXPECT_EQ(screen.form().amount, "1315.00");
    EXPECT_EQ(screen.balanceOf("P1"), Cents(131500));
    // The other views must agree with the balance the screen reports after posting.
    expectEveryView(Cents(131500));
}

} // namespace
} // namespace qv

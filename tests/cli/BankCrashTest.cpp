// A bank import killed in the middle of its ledger write, at any byte: after
// the torn-file repair and the next import every receipt is in the ledger
// once, with its late fee, whether or not another writer came in between.

#include "cli/BankTestSupport.h"
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/FaultPoint.h"
#include "store/HistoryRecord.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using qv::HistoryRecord;
using qv::test::CliRun;
using qv::test::runCli;
using qv::test::runStopped;
using qv::test::TestCompany;

constexpr qsizetype kLength = HistoryRecord::Length;

// P1 and P2 rented, P9 with a late fee of 25 from the 10th; March's rent
// billed; the CSV mapping "Bank" and a statement paying all three, P9 late.
// Entering it appends P1's receipt, P9's late fee and receipt, P2's receipt.
void setUp(TestCompany& co) {
    qv::PropertyRecord late = TestCompany::property("P9", "Late House", "T9");
    late.LateFeeEnabled = -1;
    late.LateFeeAmount = QStringLiteral("25");
    late.LateFeeDay = QStringLiteral("10th.");
    co.setProperties({TestCompany::property("P1", "Harbour View", "T1"),
                      TestCompany::property("P2", "Sea Breeze", "T2"), late});
    co.setTenants({TestCompany::tenant("T1", "Margaret Jones"), TestCompany::tenant("T2", "Chidi Okafor"),
                   TestCompany::tenant("T9", "Otto Berg")});
    co.setLedger({TestCompany::entry("P1", "01/03/2026", "Rent", 500),
                  TestCompany::entry("P2", "01/03/2026", "Rent", 750),
                  TestCompany::entry("P9", "01/03/2026", "Rent", 500)});
    const CliRun added = runCli(co, {"bank", "mapping", "add", "Bank", "date=Date", "amount=Amount",
                                     "description=Details", "reference=Ref"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    co.folder().write("march.csv", "Date,Details,Amount,Ref\n03/03/2026,rent,500.00,P1\n"
                                   "12/03/2026,rent,250.00,P9\n04/03/2026,Chidi Okafor,750.00,\n");
}

QStringList enterArgs(TestCompany& co) {
    return {"bank", "import", co.folder().file("march.csv"), "--mapping", "Bank", "--enter"};
}

QByteArray ledgerBytes(TestCompany& co) {
    return co.folder().read("MyBus/History.dat");
}

bool appendToLedger(const TestCompany& co, const QByteArray& bytes) {
    QFile f(co.file(QStringLiteral("History.dat")));
    return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(bytes) == bytes.size();
}

using Prepare = std::function<void(TestCompany&)>;

// The write at which the import, run on a company made by `prepare`, appends
// to the ledger: stopped there, it has noted its lines and the ledger is as it was.
int ledgerWriteOf(const Prepare& prepare) {
    for (int n = 1; n < 30; ++n) {
        TestCompany co;
        prepare(co);
        const qsizetype before = ledgerBytes(co).size();
        if (runStopped(co, enterArgs(co), n + 1) != qv::kFaultExitStatus)
            return 0;
        if (ledgerBytes(co).size() != before)
            return n;
    }
    return 0;
}

// The import's count of entries on the statement's properties: P1's and P2's
// receipts, P9's late fee and receipt.
struct Counts {
    int p1 = 0, p2 = 0, p9Fee = 0, p9 = 0;
    bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& c, std::ostream* os) {
    *os << "P1 " << c.p1 << ", P2 " << c.p2 << ", P9 fee " << c.p9Fee << ", P9 " << c.p9;
}

Counts countsIn(const TestCompany& co) {
    Counts c;
    for (const HistoryRecord& h : co.ledger()) {
        const QString code = h.PropertyCode.trimmed();
        c.p1 += code == "P1" && h.Receipt == 500.0f;
        c.p2 += code == "P2" && h.Receipt == 750.0f;
        c.p9 += code == "P9" && h.Receipt == 250.0f;
        c.p9Fee += code == "P9" && h.Charge == 25.0f;
    }
    return c;
}

const Counts kOnce{1, 1, 1, 1};

// After a kill: the repair and the start as the program does them, then the
// import again enters what is missing, and a third time nothing.
void repairAndImportAgain(TestCompany& co) {
    const CliRun repaired = runCli(co, {"check", "--repair"});
    EXPECT_EQ(repaired.status, 0) << repaired.out.toStdString() << repaired.err.toStdString();
    const CliRun again = runCli(co, enterArgs(co));
    EXPECT_EQ(again.status, 0) << again.out.toStdString() << again.err.toStdString();
    EXPECT_EQ(countsIn(co), kOnce) << "each receipt once, with its late fee";
    const QByteArray ledger = ledgerBytes(co);
    const CliRun third = runCli(co, enterArgs(co));
    EXPECT_TRUE(third.out.contains("0 receipts entered")) << third.out.toStdString();
    EXPECT_TRUE(ledgerBytes(co) == ledger) << "the third import wrote to the ledger";
}

// What a whole import appends, and the write at which it appends it.
class BankImportCut : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TestCompany whole;
        setUp(whole);
        before = ledgerBytes(whole).size();
        ASSERT_EQ(runCli(whole, enterArgs(whole)).status, 0);
        entered = ledgerBytes(whole);
        ledgerWrite = ledgerWriteOf(setUp);
    }

    // The company as an import killed `cut` bytes into its ledger write leaves it.
    static void leaveCutAt(TestCompany& co, qsizetype cut) {
        setUp(co);
        ASSERT_EQ(runStopped(co, enterArgs(co), ledgerWrite), qv::kFaultExitStatus);
        ASSERT_TRUE(appendToLedger(co, entered.mid(before, cut)));
    }

    static inline qsizetype before = 0;
    static inline QByteArray entered; // the whole ledger after a whole import
    static inline int ledgerWrite = 0;
};

TEST_F(BankImportCut, AtAnyByteEachReceiptIsEnteredOnceWithItsLateFee) {
    ASSERT_GT(ledgerWrite, 0);
    ASSERT_EQ(entered.size() - before, 4 * kLength) << "P1, P9's fee and receipt, P2";
    // Before anything, in P1's receipt, between P1 and P9, in P9's fee,
    // between the fee and its receipt, in that receipt, before and in P2's.
    for (const qsizetype cut : {qsizetype(0), kLength / 2, kLength, kLength + 7, 2 * kLength,
                                2 * kLength + kLength / 2, 3 * kLength, 4 * kLength - 1}) {
        SCOPED_TRACE(testing::Message() << "cut at byte " << cut);
        TestCompany co;
        leaveCutAt(co, cut);
        repairAndImportAgain(co);
        EXPECT_TRUE(ledgerBytes(co) == entered) << "the ledger is not as a whole import leaves it";
    }
}

// Between P9's late fee and its receipt the ledger ends in whole records, so
// any writer may append before the next import: the receipt still joins its
// fee once, and the other writer's entry stays.
TEST_F(BankImportCut, AnotherWritersEntryAfterTheCutStays) {
    for (const qsizetype cut : {2 * kLength, 2 * kLength + 5}) {
        SCOPED_TRACE(testing::Message() << "cut at byte " << cut);
        TestCompany co;
        leaveCutAt(co, cut);
        ASSERT_EQ(runCli(co, {"check", "--repair"}).status, 0);
        const CliRun other =
            runCli(co, {"receipt", "--property", "P1", "--amount", "10", "--date", "20/03/2026"});
        ASSERT_EQ(other.status, 0) << other.err.toStdString();
        repairAndImportAgain(co);
        int others = 0;
        for (const HistoryRecord& h : co.ledger())
            others += h.PropertyCode.trimmed() == "P1" && h.Receipt == 10.0f;
        EXPECT_EQ(others, 1);
    }
}

// A line cut between its late fee and its receipt is finished when the
// company is next opened, whatever the command: the fee is never left alone.
TEST_F(BankImportCut, TheNextOpeningFinishesALineCutThrough) {
    TestCompany co;
    leaveCutAt(co, 2 * kLength + 5);
    ASSERT_EQ(runCli(co, {"check", "--repair"}).status, 0);
    const CliRun balance = runCli(co, {"balance", "P9"});
    ASSERT_EQ(balance.status, 0) << balance.err.toStdString();
    EXPECT_EQ(countsIn(co), (Counts{1, 0, 1, 1})) << "P9's receipt joins its fee; P2 is not entered";
    repairAndImportAgain(co);
}

// The import that finishes a line cut through is itself killed, at each of
// its writes in turn and in the middle of the rest it appends: the next one
// finishes it, still once.
TEST_F(BankImportCut, AKillWhileFinishingIsFinishedInTurn) {
    const auto cutBetweenFeeAndReceipt = [](TestCompany& co) { leaveCutAt(co, 2 * kLength); };
    int killed = 0;
    for (int n = 1; n < 30; ++n) {
        SCOPED_TRACE(testing::Message() << "stopped at write " << n);
        TestCompany co;
        cutBetweenFeeAndReceipt(co);
        const int status = runStopped(co, enterArgs(co), n);
        if (status != qv::kFaultExitStatus) {
            EXPECT_EQ(status, 0);
            break;
        }
        ++killed;
        repairAndImportAgain(co);
    }
    EXPECT_GE(killed, 4) << "the rest's note, the rest, the lines entered, the new lines";

    const int finishWrite = ledgerWriteOf(cutBetweenFeeAndReceipt);
    ASSERT_GT(finishWrite, 0);
    TestCompany co;
    cutBetweenFeeAndReceipt(co);
    ASSERT_EQ(runStopped(co, enterArgs(co), finishWrite), qv::kFaultExitStatus);
    ASSERT_TRUE(appendToLedger(co, entered.mid(before + 2 * kLength, kLength / 2)));
    repairAndImportAgain(co);
}

} // namespace

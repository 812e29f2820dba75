// A post-all run killed at each of its writes in turn: after the next start
// every bill is either in the ledger with its one-time charges cleared, or not
// in it with them kept, and a second run bills no one-time charge twice.

#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "ledger/LedgerRow.h"
#include "store/FaultPoint.h"
#include "store/HistoryRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using qv::test::TestCompany;

struct Billed {
    const char* code;
    const char* tenant;
    float oneTime; // slot 4
    bool onceOnlyMessage;
};

// Record 5 repeats the code of record 1, so bills must pair with records by
// position, not by code. Record 2 has no tenant and is never billed.
const Billed kProperties[] = {
    {"P1", "T1", 40, true}, {"P2", "", 15, false},   {"P3", "T3", 60, false},
    {"P4", "T4", 0, true},  {"P1", "T5", 25, false},
};

void makeCompany(TestCompany& tc) {
    std::vector<qv::PropertyRecord> properties;
    std::vector<qv::TenantRecord> tenants;
    for (const Billed& b : kProperties) {
        qv::PropertyRecord p =
            TestCompany::property(b.code, QStringLiteral("Unit %1").arg(b.code), b.tenant, 500);
        p.ChargeDescription[4] = QStringLiteral("Repairs");
        p.ChargeAmount[4] = b.oneTime;
        p.TaxPercent[4] = b.oneTime != 0 ? 10 : 0;
        if (b.onceOnlyMessage) {
            p.PropertyMessageMode = 1;
            p.PropertyMessage = QStringLiteral("Once only");
        }
        properties.push_back(p);
        if (*b.tenant)
            tenants.push_back(TestCompany::tenant(b.tenant, QStringLiteral("Tenant %1").arg(b.tenant)));
    }
    tc.setProperties(properties);
    tc.setTenants(tenants);
}

// quorvia-cli bill --post-all, stopped at its n-th write (0: never). The
// bills a killed run posted are in April's ledger already: --again posts
// every bill once more, so the second run shows no one-time charge billed
// twice.
int postAll(const TestCompany& tc, int faultAfter, bool again = false) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (faultAfter > 0)
        env.insert(QStringLiteral("QUORVIA_FAULT_AFTER"), QString::number(faultAfter));
    p.setProcessEnvironment(env);
    QStringList args{QStringLiteral("--home"),     tc.programFolder(),       QStringLiteral("bill"),
                     QStringLiteral("--post-all"), QStringLiteral("--date"), QStringLiteral("15/04/2026")};
    if (again)
        args << QStringLiteral("--again");
    p.start(qv::test::cliProgram(), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

int count(const std::vector<qv::HistoryRecord>& ledger, const Billed& b, const QString& description) {
    int n = 0;
    for (const qv::HistoryRecord& h : ledger)
        n += h.PropertyCode.trimmed() == b.code && h.TenantCode.trimmed() == b.tenant &&
             h.Description.trimmed() == description.trimmed();
    return n;
}

// Every record: its bills so far (`runs` full runs plus whatever the killed
// run posted) and its one-time charge billed once at most, cleared once billed.
void expectWhole(const TestCompany& tc, int fullRuns, int n) {
    SCOPED_TRACE(testing::Message() << "stopped at write " << n);
    EXPECT_FALSE(QFileInfo::exists(tc.file(QStringLiteral("Posting.jnl"))));
    const auto ledger = tc.ledger();
    const auto properties = tc.properties();
    for (std::size_t i = 0; i < std::size(kProperties); ++i) {
        const Billed& b = kProperties[i];
        const int bills = count(ledger, b, qv::HistoryRecord::BillMarker);
        if (!*b.tenant) {
            EXPECT_EQ(bills, 0);
            continue;
        }
        EXPECT_GE(bills, fullRuns) << b.code << b.tenant;
        EXPECT_LE(bills, fullRuns + 1) << b.code << b.tenant;
        const bool billed = bills > 0;
        EXPECT_EQ(count(ledger, b, QStringLiteral("Repairs")), billed && b.oneTime != 0 ? 1 : 0)
            << b.code << b.tenant;
        EXPECT_EQ(properties[i].ChargeAmount[4], billed ? 0 : b.oneTime) << b.code << b.tenant;
        EXPECT_EQ(properties[i].PropertyMessage.isEmpty(), !b.onceOnlyMessage || billed)
            << b.code << b.tenant;
    }
}

TEST(PostAllCrash, EveryWriteStoppedLeavesBillsWholeAndChargesBilledOnce) {
    int stopped = 0;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 100) << "the run never finished";
        TestCompany tc;
        makeCompany(tc);
        const int status = postAll(tc, n);
        if (status == 0) {
            expectWhole(tc, 1, n);
            break;
        }
        ASSERT_EQ(status, qv::kFaultExitStatus) << "write " << n;
        ++stopped;
        // The next start finishes what the killed run left.
        ASSERT_EQ(qv::test::runCli(tc, {"balance", "P3"}).status, 0);
        expectWhole(tc, 0, n);
        ASSERT_EQ(postAll(tc, 0, true), 0);
        expectWhole(tc, 1, n);
    }
    // The journal, four bills and the rewrite each take a write.
    EXPECT_GE(stopped, 8);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool appendBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(bytes) == bytes.size();
}

// The state a run killed in the middle of its ledger write leaves: the
// journal names every bill, the ledger holds the first `cut` bytes of what
// the whole run wrote.
void leaveRunCutAt(const TestCompany& tc, const QByteArray& written, qsizetype cut) {
    const qint64 before = QFileInfo(tc.file(QStringLiteral("History.dat"))).size();
    QFile journal(tc.file(QStringLiteral("Posting.jnl")));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("Quorvia posting journal\n" + QByteArray::number(before) + "\n1\n3\n4\n5\n");
    journal.close();
    ASSERT_TRUE(appendBytes(tc.file(QStringLiteral("History.dat")), written.left(cut)));
}

// What a whole post-all run appends to the ledger (`written`, past `start`),
// from a company billed without a stop.
class BillCutShort : public testing::Test {
protected:
    void SetUp() override {
        TestCompany whole;
        makeCompany(whole);
        start = readBytes(whole.file(QStringLiteral("History.dat"))).size();
        ASSERT_EQ(postAll(whole, 0), 0);
        written = readBytes(whole.file(QStringLiteral("History.dat"))).mid(start);
    }

    qsizetype start = 0;
    QByteArray written;
};

// A kill in the middle of the block write can leave a bill's first charge
// lines, and part of a record, without its marker: the next start cuts them
// off, so the bill is billed whole by the next run, its one-time charge once.
TEST_F(BillCutShort, IsCutOffTheLedgerAtTheNextStart) {
    constexpr qsizetype length = qv::HistoryRecord::Length;
    ASSERT_EQ(written.size() % length, 0);

    for (qsizetype records = 0; records < written.size() / length; ++records) {
        const qsizetype cut = records * length + (records % 2 == 1 ? length / 2 : 0);
        TestCompany tc;
        makeCompany(tc);
        leaveRunCutAt(tc, written, cut);
        ASSERT_EQ(qv::test::runCli(tc, {"balance", "P3"}).status, 0);
        expectWhole(tc, 0, int(cut));
        // The ledger keeps the whole bills written before the cut, nothing more.
        qsizetype bills = 0;
        for (qsizetype at = 0; at + length <= cut; at += length)
            if (qv::LedgerRow(written.constData() + at).isBillMarker())
                bills = at + length;
        EXPECT_EQ(readBytes(tc.file(QStringLiteral("History.dat"))).mid(start), written.left(bills))
            << "cut at " << cut;
        ASSERT_EQ(postAll(tc, 0, true), 0);
        expectWhole(tc, 1, int(cut));
    }
}

// Past the last whole bill only the start of the next one is cut off: a
// receipt, or a late fee of that very property and day, entered after it
// keeps the ledger as it is.
TEST_F(BillCutShort, EntriesOtherThanItStayInTheLedger) {
    // The first bill whole, then the second's first charge line.
    constexpr qsizetype length = qv::HistoryRecord::Length;
    const qsizetype firstBill = written.indexOf(qv::HistoryRecord::BillMarker.toLatin1()) / length;
    const qsizetype cut = (firstBill + 2) * length;
    const qv::HistoryRecord torn = qv::HistoryRecord::decode(written.mid(cut - length, length));
    ASSERT_EQ(torn.PropertyCode.trimmed(), "P3");

    qv::HistoryRecord receipt = TestCompany::entry("P1", torn.EntryDate, "Receipt", 0, 0, 100);
    qv::HistoryRecord lateFee = TestCompany::entry("P3", torn.EntryDate, "Late Fee", 60);
    lateFee.TenantCode = torn.TenantCode;
    for (const qv::HistoryRecord& later : {receipt, lateFee}) {
        SCOPED_TRACE(later.Description.toStdString());
        TestCompany tc;
        makeCompany(tc);
        leaveRunCutAt(tc, written, cut);
        ASSERT_TRUE(appendBytes(tc.file(QStringLiteral("History.dat")), later.encode()));
        const QByteArray before = readBytes(tc.file(QStringLiteral("History.dat")));
        ASSERT_EQ(qv::test::runCli(tc, {"balance", "P3"}).status, 0);
        EXPECT_EQ(readBytes(tc.file(QStringLiteral("History.dat"))), before);
        EXPECT_FALSE(QFileInfo::exists(tc.file(QStringLiteral("Posting.jnl"))));
        EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 0);
        EXPECT_EQ(tc.properties()[2].ChargeAmount[4], 60);
    }
}

} // namespace

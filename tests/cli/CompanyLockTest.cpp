// Two Quorvias writing one company: the second waits for the first, or stops
// with a clear message and writes nothing; entries are never lost or mixed.

#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"

#include "store/CompanyLock.h"
#include "store/HistoryRecord.h"
#include "store/PausePoint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using qv::test::runCli;
using qv::test::TestCompany;

TEST(CompanyLock, ASecondWriterStopsWithTheOwnersPidAndWritesNothing) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("P1", "Harbour View", "T1", 500)});
    tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    const qv::test::ScopedEnv wait("QUORVIA_LOCK_WAIT_MS", "200");
    {
        auto held = qv::CompanyLock::acquire(tc.company().folder());
        ASSERT_TRUE(held);
        // The lock nests within this process.
        auto again = qv::CompanyLock::acquire(tc.company().folder());
        ASSERT_TRUE(again);

        const auto r = runCli(tc, {"receipt", "--property", "P1", "--amount", "10", "--date", "01/12/2026"});
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("The company MyBus is being changed by another Quorvia (pid %1); "
                                          "try again when it has finished.")
                               .arg(QCoreApplication::applicationPid())))
            << r.err.toStdString();
        EXPECT_TRUE(tc.ledger().empty());
    }
    // Released: the same receipt goes in.
    const auto r = runCli(tc, {"receipt", "--property", "P1", "--amount", "10", "--date", "01/12/2026"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(tc.ledger().size(), 1u);
}

// Two post-all runs and receipts at once: the later run waits for the
// earlier one, every bill of both is whole (charge, marker), every receipt is
// in, and the one-time charge is billed once.
TEST(CompanyLock, RunsAtOnceLoseNothing) {
    TestCompany tc;
    const qv::test::ScopedEnv wait("QUORVIA_LOCK_WAIT_MS", "60000");
    constexpr int kProperties = 300;
    std::vector<qv::PropertyRecord> properties;
    std::vector<qv::TenantRecord> tenants;
    for (int i = 1; i <= kProperties; ++i) {
        qv::PropertyRecord p =
            TestCompany::property(QStringLiteral("P%1").arg(i), QStringLiteral("Unit %1").arg(i),
                                  QStringLiteral("T%1").arg(i), 500);
        p.ChargeDescription[4] = QStringLiteral("Repairs");
        p.ChargeAmount[4] = 20;
        p.LateFeeEnabled = -1;
        properties.push_back(p);
        tenants.push_back(
            TestCompany::tenant(QStringLiteral("T%1").arg(i), QStringLiteral("Tenant %1").arg(i)));
    }
    tc.setProperties(properties);
    tc.setTenants(tenants);

    const QStringList postAll{"--home",  tc.programFolder(), "bill",      "--post-all",
                              "--again", "--date",           "15/04/2026"};
    QProcess runs[2];
    for (QProcess& run : runs)
        run.start(qv::test::cliProgram(), postAll);
    constexpr int kReceipts = 5;
    for (int i = 1; i <= kReceipts; ++i) {
        const auto r = runCli(tc, {"receipt", "--property", QStringLiteral("P%1").arg(i * 50), "--amount",
                                   "10", "--date", "20/04/2026", "--days-late", "30"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
    }
    for (QProcess& run : runs) {
        ASSERT_TRUE(run.waitForFinished(120000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }

    int markers = 0;
    int rents = 0;
    int repairs = 0;
    int receipts = 0;
    for (const qv::HistoryRecord& h : tc.ledger()) {
        markers += h.Description == qv::HistoryRecord::BillMarker;
        rents += h.Description.trimmed() == QLatin1String("Rent");
        repairs += h.Description.trimmed() == QLatin1String("Repairs");
        receipts += h.Receipt != 0;
    }
    EXPECT_EQ(markers, 2 * kProperties);
    EXPECT_EQ(rents, 2 * kProperties);
    EXPECT_EQ(repairs, kProperties); // the first run to bill a property clears its one-time charge
    EXPECT_EQ(receipts, kReceipts);
    for (const qv::PropertyRecord& p : tc.properties())
        EXPECT_EQ(p.ChargeAmount[4], 0.0f) << p.PropertyCode.toStdString();
}

// Whatever the lock file holds, it blocks nobody once its holder is gone: a
// power cut leaves it empty, a kill may leave it half written, a copy from
// another machine names a process that is not ours.
TEST(CompanyLock, ALeftOverLockFileNeverBlocks) {
    const QByteArray leftOvers[] = {"", "garbled\xff\x00 lock", "0\n", "99999999 quorvia-cli\n",
                                    "1 quorvia\nanother-host\n"};
    for (const QByteArray& leftOver : leftOvers) {
        TestCompany tc;
        tc.setProperties({TestCompany::property("P1", "Harbour View", "T1", 500)});
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
        QFile lock(QDir(tc.company().folder()).filePath(qv::locktext::FileName));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(leftOver);
        lock.close();
        const auto r = runCli(tc, {"receipt", "--property", "P1", "--amount", "10", "--date", "01/12/2026"});
        EXPECT_EQ(r.status, 0) << leftOver.toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(tc.ledger().size(), 1u) << leftOver.toStdString();
    }
}

// A writer killed while it takes the lock, before or after it names itself
// in the lock file: the next writer goes straight on.
TEST(CompanyLock, AWriterKilledWhileTakingTheLockLeavesNoLock) {
    for (const char* point : {qv::pause::LockTaken, qv::pause::Locked}) {
        TestCompany tc;
        tc.setProperties({TestCompany::property("P1", "Harbour View", "T1", 500)});
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
        QProcess victim;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVIA_PAUSE_AT"), QString::fromLatin1(point));
        env.insert(QStringLiteral("QUORVIA_PAUSE_DIR"), tc.programFolder());
        victim.setProcessEnvironment(env);
        victim.start(qv::test::cliProgram(), {"--home", tc.programFolder(), "receipt", "--property", "P1",
                                              "--amount", "99", "--date", "01/12/2026"});
        const QString reached = QDir(tc.programFolder()).filePath(QString::fromLatin1(point) + ".reached");
        const QDeadlineTimer deadline(30000);
        while (!QFile::exists(reached) && !deadline.hasExpired() && !victim.waitForFinished(5)) {
        }
        ASSERT_TRUE(QFile::exists(reached)) << point << ": " << victim.readAllStandardError().toStdString();
        victim.kill();
        ASSERT_TRUE(victim.waitForFinished(10000));

        const qv::test::ScopedEnv wait("QUORVIA_LOCK_WAIT_MS", "0");
        const auto r = runCli(tc, {"receipt", "--property", "P1", "--amount", "10", "--date", "01/12/2026"});
        EXPECT_EQ(r.status, 0) << point << ": " << r.err.toStdString();
        ASSERT_EQ(tc.ledger().size(), 1u) << point;
        EXPECT_EQ(tc.ledger().front().Receipt, 10.0f);
    }
}

} // namespace

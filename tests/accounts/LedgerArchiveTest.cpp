/*
 * Checks ledger archiving. archiveThrough moves the ledger's first n entries into the archive file
 * and puts one balance-forward line per property in their place, so each property's balance stays
 * as it was. makeCompany builds an eight-entry ledger with a property that nets to zero, a code
 * missing from the property file and a duplicated property. archived reads the archive back, and
 * expectSameBalances compares balances both ways. Refusals must leave both files untouched, and
 * finishInterruptedArchive completes a half-done archive or drops it, depending on whether the
 * note file exists.
 */
#include "accounts/LedgerArchive.h"

#include "accounts/PropertyHistory.h"
#include "ledger/LedgerRules.h"

#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/RecordFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestCompany;

HistoryRecord entry(const QString& code, const QString& tenant, const QString& date, float charge,
                    float receipt, const QString& description = QStringLiteral("Rent")) {
    // Charge and receipt go in as the fourth and sixth arguments, and the tenant is set afterwards
    // so each property can carry its own tenant code.
    HistoryRecord h = TestCompany::entry(code, date, description, charge, 0, receipt);
    h.TenantCode = tenant;
    return h;
}

std::vector<HistoryRecord> archived(const TestCompany& tc) {
    // Archive entries are numbered from 1 to count(); if the archive cannot be opened, the EXPECT
    // records the failure and an empty list comes back.
    const auto old = openArchive(tc.company());
    EXPECT_TRUE(old.ok());
    std::vector<HistoryRecord> entries;
    for (qint64 n = 1; old && n <= old->count(); ++n)
        entries.push_back(old->entry(n));
    return entries;
}

// Every property's balance is the same in both (a code without entries is 0).
void expectSameBalances(const TestCompany& tc, const QHash<QString, Cents>& before) {
    // Checking both directions catches a code that appears or vanishes, since QHash::value returns
    // a default Cents for a missing key.
    const auto after = propertyBalances(tc.file(files::History));
    ASSERT_TRUE(after.ok());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after->value(it.key()), it.value()) << it.key().toStdString();
    for (auto it = after->begin(); it != after->end(); ++it)
        EXPECT_EQ(before.value(it.key()), it.value()) << it.key().toStdString();
}

// Worked balances: P1 is 100 - 40 + 100 = 160, P2 is 200 - 20 = 180, P3 is 50 - 50 = 0 and OLD is
// 30; entries 1 to 6 alone give P2 200, P1 60, P3 0 and OLD 30.
void makeCompany(TestCompany& tc) {
    // P3's entries cancel out; OLD is no property any more; P1 appears twice
    // in Property.dat.
    tc.setProperties({TestCompany::property("P2", "Two"), TestCompany::property("P1", "One"),
                      TestCompany::property("P3", "Three"), TestCompany::property("P1", "One again")});
    tc.setLedger({entry("P1", "T1", "01/01/2026", 100, 0), entry("P3", "T3", "02/01/2026", 50, 0),
                  entry("OLD", "T9", "03/01/2026", 30, 0), entry("P2", "T2", "04/01/2026", 200, 0),
                  entry("P1", "T1", "05/01/2026", 0, 40), entry("P3", "T3", "06/01/2026", 0, 50),
                  entry("P2", "T2", "07/01/2026", 0, 20), entry("P1", "T1", "08/01/2026", 100, 0)});
}

TEST(LedgerArchive, MovesEntriesAndBringsEachBalanceForwardOnce) {
    TestCompany tc;
    makeCompany(tc);
    const auto before = propertyBalances(tc.file(files::History));
    const ArchiveOutcome out = archiveThrough(tc.company(), 6);
    ASSERT_TRUE(out.done()) << out.refusal.toStdString();
    EXPECT_EQ(out.archived, 6);

    const auto ledger = tc.ledger();
    // Property-file order, each code once, no line for P3, then OLD.
    ASSERT_EQ(ledger.size(), 5u);
    // The three balance lines are followed by the two kept entries: ledger[3] is entry 7 and
    // ledger[4] is entry 8, making five in all.
    const QString codes[] = {"P2", "P1", "OLD"};
    // 60 is P1's 100 charge less its 40 receipt; P2's receipt of 20 is entry 7, so P2's line
    // carries the full 200.
    const float balances[] = {200, 60, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ledger[std::size_t(i)].PropertyCode, codes[i]);
        EXPECT_EQ(ledger[std::size_t(i)].Description, historytext::BalanceForward);
        EXPECT_EQ(ledger[std::size_t(i)].Charge, balances[i]);
    }
    // The tenant and date of the property's last archived entry.
    EXPECT_EQ(ledger[1].TenantCode, QStringLiteral("T1"));
    // The balance line takes the date of P1's receipt, entry 5, its last archived entry; ledger[3]
    // is kept entry 7, whose own date is unchanged.
    EXPECT_EQ(ledger[1].EntryDate, QStringLiteral("05/01/2026"));
    EXPECT_EQ(ledger[3].EntryDate, QStringLiteral("07/01/2026"));
    EXPECT_EQ(archived(tc).size(), 6u);
    expectSameBalances(tc, *before);

    // A second archive counts the balance lines and does not archive them.
    const ArchiveOutcome again = archiveThrough(tc.company(), 4);
    ASSERT_TRUE(again.done());
    EXPECT_EQ(again.archived, 1); // entry 4 (P2's receipt)
    EXPECT_EQ(archived(tc).size(), 7u);
    expectSameBalances(tc, *before);
    for (const char* name : {"history.tmp", "historyold.tmp", "Archive.jnl", "Archive.tmp"})
        EXPECT_FALSE(QFile::exists(tc.file(QString::fromLatin1(name)))) << name;
}

TEST(LedgerArchive, RefusesAnArchiveOfPartRecordsAndAnEmptyLedger) {
    TestCompany tc;
    tc.setLedger({});
    EXPECT_EQ(archiveThrough(tc.company(), 1).refusal, historytext::LedgerEmpty);
    makeCompany(tc);
    QFile old(tc.file(files::HistoryArchive));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Length + 3 bytes is one whole record plus three spare bytes, so the archive cannot be split
    // into whole entries.
    old.write(QByteArray(HistoryRecord::Length + 3, ' '));
    old.close();
    const ArchiveOutcome out = archiveThrough(tc.company(), 3);
    EXPECT_TRUE(
        out.refusal.startsWith(QStringLiteral("The archive history.old does not hold whole entries")));
    EXPECT_EQ(tc.ledger().size(), 8u);
    EXPECT_EQ(QFile(tc.file(files::HistoryArchive)).size(), HistoryRecord::Length + 3);
}

TEST(LedgerArchive, RecoveryFinishesANotedArchiveAndDropsAnUnnotedOne) {
    TestCompany tc;
    makeCompany(tc);
    // Each QFile closes when the lambda returns, so its bytes are on disk before recovery runs; an
    // ASSERT here ends only the lambda.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(tc.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray newLedger =
        RecordStore<HistoryRecord>::encodeAll({entry("P1", "T1", "01/01/2026", 1, 0)});
    // Without the note the old pair stands.
    write(files::HistoryArchiveWork, newLedger);
    ASSERT_TRUE(finishInterruptedArchive(tc.company()).ok());
    EXPECT_FALSE(QFile::exists(tc.file(files::HistoryArchiveWork)));
    EXPECT_EQ(tc.ledger().size(), 8u);
    // With the note the work files are put in place, whichever are left.
    write(files::HistoryWork, newLedger);
    write(files::ArchiveNote, "Quorvia archive note\n");
    ASSERT_TRUE(finishInterruptedArchive(tc.company()).ok());
    EXPECT_EQ(tc.ledger().size(), 1u);
    EXPECT_FALSE(QFile::exists(tc.file(files::ArchiveNote)));
}

} // namespace
} // namespace qv

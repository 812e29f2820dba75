/*
 * Tests sortLedger on the history file. Each test fills the ledger through TestCompany, sorts by a
 * SortKey and reads the file back. The first test checks that each key is stable, so a later sort
 * keeps the order of an earlier one, and that the rewritten entries are normalised. The second
 * checks that one bad date refuses the date sort and leaves the file byte for byte, and the third
 * that 5000 entries keep every property balance.
 */
#include "accounts/LedgerSort.h"

#include "ledger/LedgerRules.h"

#include "support/TestCompany.h"

#include "store/FileNames.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestCompany;

// Builds an entry with a charge of 1 and no tax or receipt from TestCompany::entry, then sets its
// tenant code.
HistoryRecord entry(const QString& code, const QString& tenant, const QString& date,
                    const QString& description) {
    HistoryRecord h = TestCompany::entry(code, date, description, 1, 0, 0);
    h.TenantCode = tenant;
    return h;
}

// Collects the descriptions in file order, so the result of a sort can be compared as one list.
QStringList descriptions(const TestCompany& tc) {
    QStringList d;
    for (const HistoryRecord& h : tc.ledger())
        d << h.Description;
    return d;
}

TEST(LedgerSort, StableByEachKeyAndWrittenBackWhole) {
    TestCompany tc;
    HistoryRecord late = entry("B", "T2", "2/3/2026", "b1");
    // One entry carries "0" in Reference and in SpareText; after the rewrite its Reference reads
    // empty while SpareText keeps "0".
    late.Reference = QStringLiteral("0");
    late.SpareText = QStringLiteral("0");
    tc.setLedger({entry("B", "T1", "10/03/2026", "b0"), late, entry("A", "T2", "10/03/2026", "a0"),
                  entry("A", "T1", "01/01/2026", "a1"), entry("C", "T1", "10/03/2026", "c0")});

    // Worked: the dates 10/03, 2/3, 10/03, 01/01 and 10/03 give a1 (1 January), then b1 (2 March),
    // then b0, a0 and c0 in their file order, since all three fall on 10 March.
    ASSERT_TRUE(sortLedger(tc.company(), SortKey::Date).ok());
    // 2 March before 10 March whatever the text; equal dates keep their order.
    EXPECT_EQ(descriptions(tc), QStringList({"a1", "b1", "b0", "a0", "c0"}));
    // Entry b1 now sits second; its date was stored as "2/3/2026" and comes back zero-padded.
    const HistoryRecord rewritten = tc.ledger()[1];
    EXPECT_EQ(rewritten.EntryDate, QStringLiteral("02/03/2026"));
    EXPECT_EQ(rewritten.Reference, QString());
    EXPECT_EQ(rewritten.SpareText, QStringLiteral("0"));

    // A property sort after a date sort lists each property by date.
    ASSERT_TRUE(sortLedger(tc.company(), SortKey::Property).ok());
    // From a1, b1, b0, a0, c0 the property sort keeps a1 before a0 and b1 before b0, so each
    // property stays in date order.
    EXPECT_EQ(descriptions(tc), QStringList({"a1", "a0", "b1", "b0", "c0"}));

    // Tenant sort of a1, a0, b1, b0, c0: the T1 entries a1, b0 and c0 keep their order, then the
    // T2 entries a0 and b1.
    ASSERT_TRUE(sortLedger(tc.company(), SortKey::Tenant).ok());
    EXPECT_EQ(descriptions(tc), QStringList({"a1", "b0", "c0", "a0", "b1"}));
    // The work file used to rewrite the ledger no longer exists after a successful sort.
    EXPECT_FALSE(QFile::exists(tc.file(files::HistoryRewriteWork)));
}

TEST(LedgerSort, AnUnreadableDateRefusesTheDateSortAndWritesNothing) {
    TestCompany tc;
    // 31/02 is not a real date; the refusal names it by its 1-based entry number, 2.
    tc.setLedger({entry("A", "T1", "10/03/2026", "a0"), entry("A", "T1", "31/02/2026", "bad")});
    QFile f(tc.file(files::History));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const Status s = sortLedger(tc.company(), SortKey::Date);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().description.contains(QStringLiteral("Entry 2 ")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The code sorts need no dates.
    EXPECT_TRUE(sortLedger(tc.company(), SortKey::Property).ok());
}

TEST(LedgerSort, ManyEntriesKeepEveryBalance) {
    TestCompany tc;
    std::vector<HistoryRecord> entries;
    // 37 property codes, days 1 to 28 and months 1 to 12 zero-padded, so every date is valid;
    // charges i % 100 and receipts i % 7 give each property a non-zero mix.
    for (int i = 0; i < 5000; ++i) {
        HistoryRecord h = TestCompany::entry(QStringLiteral("P%1").arg(i % 37),
                                             QStringLiteral("%1/%2/2025")
                                                 .arg(1 + i % 28, 2, 10, QChar('0'))
                                                 .arg(1 + i % 12, 2, 10, QChar('0')),
                                             QStringLiteral("e%1").arg(i), float(i % 100), 0, float(i % 7));
        entries.push_back(h);
    }
    tc.setLedger(entries);
    // Balances are read straight from the file before and after the sort, so the comparison does
    // not depend on entry order.
    const auto before = propertyBalances(tc.file(files::History));
    ASSERT_TRUE(sortLedger(tc.company(), SortKey::Date).ok());
    ASSERT_EQ(tc.ledger().size(), entries.size());
    const auto after = propertyBalances(tc.file(files::History));
    ASSERT_TRUE(before.ok() && after.ok());
    for (auto it = before->begin(); it != before->end(); ++it)
        EXPECT_EQ(after->value(it.key()), it.value()) << it.key().toStdString();
}

} // namespace
} // namespace qv

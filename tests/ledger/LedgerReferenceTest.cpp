// The fast ledger scans against a plain reference: every entry decoded as a
// whole record, codes compared as trimmed text, every step rounded through
// the money text. A generated ledger with awkward values must give the same
// figure for every property, to the cent.

#include "ledger/LedgerRules.h"

#include "support/TestCompany.h"

#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>

namespace qv {
namespace {

using test::TestCompany;

// The codes the entries carry: blanks around them, a first NUL byte (reads
// blank), a character of the code page, and codes no property has any more.
const QByteArray kCodes[] = {
    QByteArray("P1        ", 10),  QByteArray("  P1      ", 10), QByteArray("P10       ", 10),
    QByteArray("\0P2       ", 10), QByteArray("          ", 10), QByteArray("Caf\xE9     ", 10),
    QByteArray("GONE1     ", 10),  QByteArray("P2        ", 10), QByteArray("ABCDEFGHIJ", 10),
};
// Amounts at or near half a cent, which a float holds only approximately, plus sub-cent values and
// the ±99999.99 limit, so the rounding of each step is tested.
const float kAmounts[] = {0,         0.004f,     -0.004f, 0.005f, 0.015f,    2.675f, 12.345f,
                          99999.99f, -99999.99f, 1e-8f,   0.1f,   1234.565f, 500,    -40.25f};
// Both marker texts start with the marker, so both count as markers. Of the late-fee variants,
// only those that trim to exactly "Late Fee" count. The empty text counts as neither.
const char* const kDescriptions[] = {
    "Rent",      "Late Fee", " Late Fee ", "Receipt", "..    Bill Processed", "..    Bill Processed x",
    "Late Fees", ""};
// The reference never reads dates, so invalid ones check that the fast scans ignore them too.
const char* const kDates[] = {"15/04/2026", "99/99/9999", "", "not a date"};

// Writes `count` generated entries (raw bytes, so the odd codes stay as they
// are); one in `badEvery` gets a NaN, an infinity or 3e38 in one amount.
void writeLedger(const QString& path, int count, int badEvery, unsigned seed) {
    // A seeded generator makes the same ledger on every run, so a failure repeats.
    std::mt19937 random(seed);
    auto pick = [&](const auto& table) {
        return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
    };
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         3e38f};
    const FieldSpan code = fieldSpan<HistoryRecord>("PropertyCode");
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        HistoryRecord h = HistoryRecord::newRecord();
        h.EntryDate = QString::fromLatin1(pick(kDates));
        h.Description = QString::fromLatin1(pick(kDescriptions));
        h.Charge = pick(kAmounts);
        // Tax goes on every third entry (i % 3 == 0) and a receipt on every fourth; the rest are
        // zero.
        h.Tax = i % 3 ? 0 : pick(kAmounts);
        h.Receipt = i % 4 ? 0 : pick(kAmounts);
        // With badEvery 997, entries 996, 1993 and so on get a bad value. An odd i puts it in Tax
        // and an even i in Receipt, so entry 996 gets a bad Receipt.
        if (badEvery > 0 && i % badEvery == badEvery - 1)
            (i % 2 ? h.Tax : h.Receipt) = pick(bad);
        QByteArray record = h.encode();
        const QByteArray c = pick(kCodes);
        // The code bytes are written after encoding, straight over the PropertyCode span.
        std::memcpy(record.data() + code.offset, c.constData(), std::size_t(code.width));
        bytes += record;
    }
    // Replaces the whole file through a temporary path, so each seed starts from a fresh ledger.
    ASSERT_TRUE(RecordFile(path, HistoryRecord::Length).replaceAll(bytes, path + QStringLiteral(".tmp")));
}

// The reference: one property's figures from whole decoded entries.
struct Reference {
    // The bill figures for this code: previous balance, receipts since the last marker, and the
    // last late fee after it.
    PropertyLedger bill;
    double balance = 0; // every entry's amounts to the cent, the sum to the cent
    // Set when any entry of this code has an amount that is not countable.
    bool bad = false;
};

// Finite and within ±99999.99; NaN, infinity and 3e38 all fail, so the generated bad entries are
// flagged.
bool countable(float v) {
    return std::isfinite(v) && std::fabs(v) <= 99999.99f;
}

// Groups entries by trimmed code, keeping file order within each code; a blank code is grouped
// under the empty string.
std::map<QString, Reference> reference(const QString& path) {
    auto all = RecordStore<HistoryRecord>(path).readAll();
    EXPECT_TRUE(all);
    std::map<QString, std::vector<HistoryRecord>> byCode;
    for (const HistoryRecord& h : *all)
        byCode[h.PropertyCode.trimmed()].push_back(h);
    std::map<QString, Reference> figures;
    for (const auto& [code, entries] : byCode) {
        Reference& r = figures[code];
        // entries.size() stands for "no marker seen yet".
        std::size_t lastMarker = entries.size();
        double running = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const HistoryRecord& h = entries[i];
            r.bad = r.bad || !countable(h.Charge) || !countable(h.Tax) || !countable(h.Receipt);
            // Each amount is rounded to the cent before adding, and the running sum is rounded
            // again. For example, a charge of 0.004 rounds to 0 and adds nothing.
            running = moneyValue(running + moneyValue(h.Charge) + moneyValue(h.Tax) - moneyValue(h.Receipt));
            if (h.Description.startsWith(HistoryRecord::BillMarker)) {
                lastMarker = i;
                // Each later marker overwrites this value, so it ends as the balance up to and
                // including the last marker.
                r.bill.previousBalance = running;
            }
        }
        r.balance = running;
        // With no marker, the whole balance counts as previous and nothing as paid since.
        if (lastMarker == entries.size()) {
            r.bill.previousBalance = running;
            continue;
        }
        // Only entries after the last marker count. Each Late Fee overwrites the one before,
        // keeping its stored float amounts unrounded; every other entry adds its receipt.
        for (std::size_t i = lastMarker + 1; i < entries.size(); ++i) {
            const HistoryRecord& h = entries[i];
            if (h.Description.trimmed() == QLatin1String("Late Fee")) {
                r.bill.hasLateFee = true;
                r.bill.lateFeeCharge = h.Charge;
                r.bill.lateFeeTax = h.Tax;
            } else {
                // Each receipt is rounded to the cent, but the sum itself is not rounded.
                r.bill.sincePaid += moneyValue(h.Receipt);
            }
        }
    }
    return figures;
}

// Checks four readers against the reference for every code: the whole-ledger summary, the
// single-code read, propertyBalance and propertyBalances.
void expectSameFigures(const QString& path) {
    const auto expected = reference(path);
    const auto summary = LedgerSummary::read(path);
    ASSERT_TRUE(summary);
    bool anyBad = false;
    for (const auto& [code, r] : expected) {
        SCOPED_TRACE(code.toStdString());
        anyBad = anyBad || r.bad;
        const auto one = LedgerSummary::readFor(path, code);
        ASSERT_TRUE(one);
        // The same checks run on the whole-ledger read and the single-code read.
        for (const PropertyLedger& got : {summary->of(code), one->of(code)}) {
            EXPECT_EQ(got.badNumber.has_value(), r.bad);
            if (r.bad) {
                // A reported bad number must name its History.dat record. The figures of a bad
                // code are not compared.
                if (got.badNumber) {
                    EXPECT_TRUE(got.badNumber->description.startsWith(QStringLiteral("History.dat record ")));
                }
                continue;
            }
            // Compared as money text, so doubles that agree to the cent pass even if their bits
            // differ.
            EXPECT_EQ(moneyText(got.previousBalance), moneyText(r.bill.previousBalance));
            EXPECT_EQ(moneyText(got.sincePaid), moneyText(r.bill.sincePaid));
            ASSERT_EQ(got.hasLateFee, r.bill.hasLateFee);
            if (got.hasLateFee) {
                EXPECT_EQ(got.lateFeeCharge, r.bill.lateFeeCharge);
                EXPECT_EQ(got.lateFeeTax, r.bill.lateFeeTax);
            }
        }
        const auto balance = propertyBalance(path, code);
        // propertyBalance fails exactly when the code has a bad amount.
        EXPECT_EQ(balance.ok(), !r.bad);
        if (balance && !r.bad) {
            EXPECT_EQ(balance->toText(), moneyText(r.balance));
        }
    }
    const auto balances = propertyBalances(path);
    // Fails if any code is bad. Otherwise there is one balance per reference code, the blank code
    // included.
    EXPECT_EQ(balances.ok(), !anyBad);
    if (balances && !anyBad) {
        EXPECT_EQ(balances->size(), qsizetype(expected.size()));
        for (const auto& [code, r] : expected)
            EXPECT_EQ(balances->value(code).toText(), moneyText(r.balance)) << code.toStdString();
    }
}

TEST(LedgerReference, FastFiguresEqualTheReferenceOnAwkwardValues) {
    TestCompany tc;
    const QString path = tc.file(QStringLiteral("History.dat"));
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Twenty thousand clean entries (badEvery 0) for each seed; each seed rewrites the same
        // file.
        writeLedger(path, 20000, 0, seed);
        expectSameFigures(path);
    }
}

TEST(LedgerReference, DamagedNumbersAreReportedNeverSkipped) {
    TestCompany tc;
    const QString path = tc.file(QStringLiteral("History.dat"));
    // One bad amount every 997 entries gives five bad entries among 5000: entries 996, 1993, 2990,
    // 3987 and 4984.
    writeLedger(path, 5000, 997, 4);
    expectSameFigures(path);
}

} // namespace
} // namespace qv

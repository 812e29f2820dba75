/*
 * Tests the in-place helpers the ledger readers are built on. These cover field spans taken from
 * the record field lists, LedgerCode comparison on raw code bytes and LedgerRow recognition of
 * markers and late fees. They also cover Cents rounding against moneyValue, and LedgerSummary
 * reading, extending and handling a torn or missing History.dat. Most tests build a ledger with
 * TestCompany::entry and setLedger, then read it back through the public readers.
 */
#include "ledger/LedgerRules.h"

#include "ledger/LedgerRow.h"
#include "store/RecordFile.h"

#include "support/TestCompany.h"

#include "store/FieldCodec.h"
#include "store/Numbers.h"
#include "store/PropertyRecord.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

namespace qv {
namespace {

using test::TestCompany;

TEST(FieldSpan, ComesFromTheRecordsFieldList) {
    const FieldSpan charge = fieldSpan<HistoryRecord>("Charge");
    // Offsets and widths are byte positions within the encoded record.
    EXPECT_EQ(charge.offset, 60);
    EXPECT_EQ(charge.width, 4);
    const FieldSpan flag = fieldSpan<PropertyRecord>("LateFeeFlag");
    EXPECT_EQ(flag.offset, 668);
    EXPECT_EQ(flag.width, 3);
    // An unknown name aborts with a message that contains the name, which EXPECT_DEATH matches.
    EXPECT_DEATH(fieldSpan<HistoryRecord>("NoSuchField"), "NoSuchField");
}

// A code compared in place must equal what decoding and trimming the field gives.
TEST(LedgerCode, ComparesAsTheTrimmedDecodedField) {
    // Variants of a ten-byte code field: blanks, trailing and leading NULs, a tab, non-ASCII
    // code-page bytes, an inner blank, all blanks and a full ten characters.
    const QByteArray fields[] = {
        QByteArray("P1        ", 10),  QByteArray("  P1      ", 10),   QByteArray("P1\0\0\0\0\0\0\0\0", 10),
        QByteArray("\0P1       ", 10), QByteArray("P1\t       ", 10),  QByteArray("\xA0P1\xA0      ", 10),
        QByteArray("P 1       ", 10),  QByteArray("P1\0\t      ", 10), QByteArray("Caf\xE9\x80     ", 10),
        QByteArray("          ", 10),  QByteArray("ABCDEFGHIJ", 10),
    };
    for (const QByteArray& a : fields) {
        // The expected text is the field decoded with readText and then trimmed.
        const QString text = readText(a.constData(), 10).trimmed();
        EXPECT_EQ(LedgerCode::ofField(a.constData()).text(), text) << a.toHex().constData();
        EXPECT_TRUE(LedgerCode::ofField(a.constData()) == LedgerCode::of(text)) << a.toHex().constData();
        EXPECT_TRUE(LedgerCode::of(text).matchesField(a.constData())) << a.toHex().constData();
        // Two fields compare equal exactly when their trimmed decoded texts are equal, checked for
        // every pair.
        for (const QByteArray& b : fields)
            EXPECT_EQ(LedgerCode::ofField(a.constData()) == LedgerCode::ofField(b.constData()),
                      text == readText(b.constData(), 10).trimmed())
                << a.toHex().constData() << " / " << b.toHex().constData();
        // matchesField must agree with == for every pair.
        for (const QByteArray& b : fields)
            EXPECT_EQ(LedgerCode::ofField(a.constData()).matchesField(b.constData()),
                      text == readText(b.constData(), 10).trimmed())
                << a.toHex().constData() << " / " << b.toHex().constData();
    }
    // What the ledger cannot store matches nothing, not its "?" stand-in.
    EXPECT_FALSE(LedgerCode::of(QStringLiteral("P\u4e00")) == LedgerCode::of(QStringLiteral("P?")));
    // Eleven characters do not fit the ten-byte field, so the code must not equal its first ten.
    EXPECT_FALSE(LedgerCode::of(QStringLiteral("ABCDEFGHIJK")) ==
                 LedgerCode::of(QStringLiteral("ABCDEFGHIJ")));
}

TEST(LedgerRow, MarkersAndLateFeesAreRecognisedInPlace) {
    struct Case {
        QString description;
        bool marker;
        bool lateFee;
    };
    // A marker must start the description, so a leading blank stops it matching, though text after
    // it is allowed. A late fee matches after trimming, but otherwise only the exact text counts.
    const Case cases[] = {
        {HistoryRecord::BillMarker, true, false},
        {HistoryRecord::BillMarker + QStringLiteral(" x"), true, false},
        {QStringLiteral(" ..    Bill Processed"), false, false},
        {QStringLiteral("Late Fee"), false, true},
        {QStringLiteral("  Late Fee"), false, true},
        {QStringLiteral("Late Fees"), false, false},
        {QStringLiteral("Rent"), false, false},
    };
    for (const Case& c : cases) {
        // 5 and 0.5 are exact in a float, so the amounts read in place compare exactly.
        const QByteArray bytes = TestCompany::entry("P1", "01/03/2026", c.description, 5, 0.5f).encode();
        const LedgerRow row(bytes.constData());
        EXPECT_EQ(row.isBillMarker(), c.marker) << c.description.toStdString();
        EXPECT_EQ(row.isLateFee(), c.lateFee) << c.description.toStdString();
        EXPECT_EQ(row.charge(), 5.0f);
        EXPECT_EQ(row.tax(), 0.5f);
    }
}

// The bill and the receipts balance both take each amount to the cent before
// adding it, so they agree even on amounts typed below the cent.
TEST(LedgerRules, TheBillAndTheReceiptsBalanceAgreeToTheCent) {
    TestCompany tc;
    const QString d = QStringLiteral("01/03/2026");
    // P1 gives 100 + 10 - 25 = 85. For P2, each 0.004 rounds to 0 before adding, so both readers
    // give 0, not the 0.01 that the sum 0.008 would round to.
    tc.setLedger({TestCompany::entry("P1", d, "Rent", 100, 10),
                  TestCompany::entry("P1", d, "Receipt", 0, 0, 25),
                  TestCompany::entry("P2", d, "Typed", 0.004f, 0.004f)});
    auto bill = LedgerSummary::read(tc.file("History.dat"));
    auto receipts = propertyBalances(tc.file("History.dat"));
    ASSERT_TRUE(bill.ok());
    ASSERT_TRUE(receipts.ok());
    EXPECT_EQ(bill->of("P1").previousBalance, 85.0);
    EXPECT_EQ(receipts->value("P1"), Cents(8500));
    EXPECT_EQ(bill->of("P2").previousBalance, 0.0);
    EXPECT_EQ(receipts->value("P2"), Cents(0));
}

// The random values are half exact cents and half arbitrary, with tiny offsets added to some
// doubles. Cents::fromStored must give moneyValue's result for both float and double.
TEST(LedgerSummary, QuickCentsAgreeWithTheMoneyText) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cents(-20'000'000, 20'000'000);
    std::uniform_real_distribution<double> any(-2e6, 2e6);
    for (int i = 0; i < 50000; ++i) {
        const double c = cents(random) / 100.0;
        const float f = static_cast<float>(i % 2 ? c : any(random));
        ASSERT_EQ(Cents::fromStored(f).toDouble(), moneyValue(f)) << f;
        const double d = i % 3 ? c + (i % 5) * 1e-9 : any(random);
        ASSERT_EQ(Cents::fromStored(d).toDouble(), moneyValue(d)) << d;
    }
    // Hand-picked half-cent values, a value just under the limit, and a tiny value.
    for (float f : {2.675f, 0.005f, -0.005f, 0.015f, 10000.125f, 99999.995f, 1e-20f})
        EXPECT_EQ(Cents::fromStored(f).toDouble(), moneyValue(f)) << f;
    // NaN gives zero cents.
    EXPECT_EQ(Cents::fromStored(std::numeric_limits<float>::quiet_NaN()).toDouble(), 0.0);
}

TEST(LedgerSummary, EntriesTakenInMatchAReadOfTheLedger) {
    TestCompany tc;
    const QString d = QStringLiteral("01/03/2026");
    std::vector<HistoryRecord> ledger{TestCompany::entry("P1", d, "Rent", 100, 10),
                                      TestCompany::entry(" P2", d, "Rent", 50),
                                      TestCompany::entry("P1", d, "Receipt", 0, 0, 40)};
    tc.setLedger(ledger);
    auto summary = LedgerSummary::read(tc.file("History.dat"));
    ASSERT_TRUE(summary.ok());
    const std::vector<HistoryRecord> posted{TestCompany::entry("P1", d, "Rent", 100, 10),
                                            TestCompany::entry("P1", d, HistoryRecord::BillMarker),
                                            TestCompany::entry("P1", d, "Late Fee", 5, 0.5f)};
    // add takes the encoded bytes of new entries and updates the summary without reading the file.
    // The result is then compared with a fresh read of the ledger with the same entries appended.
    summary->add(RecordStore<HistoryRecord>::encodeAll(posted));
    ledger.insert(ledger.end(), posted.begin(), posted.end());
    tc.setLedger(ledger);
    auto reread = LedgerSummary::read(tc.file("History.dat"));
    ASSERT_TRUE(reread.ok());
    for (const char* code : {"P1", "P2"}) {
        const PropertyLedger a = summary->of(QString::fromLatin1(code));
        const PropertyLedger b = reread->of(QString::fromLatin1(code));
        EXPECT_EQ(a.previousBalance, b.previousBalance) << code;
        EXPECT_EQ(a.sincePaid, b.sincePaid) << code;
        EXPECT_EQ(a.hasLateFee, b.hasLateFee) << code;
    }
    // Six entries: three read and three added. P1 is 110 - 40 + 110 = 180 at the marker, with the
    // late fee after it. " P2" trims to P2, giving 50.
    EXPECT_EQ(summary->entryCount(), 6);
    EXPECT_EQ(summary->of("P1").previousBalance, 180.0);
    EXPECT_TRUE(summary->of("P1").hasLateFee);
    EXPECT_EQ(summary->of("P2").previousBalance, 50.0);
}

TEST(LedgerSummary, PartialLastRecordAndMissingFile) {
    TestCompany tc;
    tc.setLedger({TestCompany::entry("P1", "01/03/2026", "Rent", 100)});
    QFile f(tc.file("History.dat"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(60, 'x')); // a torn write: less than half a record
    f.close();
    auto summary = LedgerSummary::read(tc.file("History.dat"));
    ASSERT_TRUE(summary.ok());
    // The partial trailing record is not counted, leaving the one whole entry.
    EXPECT_EQ(summary->entryCount(), 1);
    EXPECT_EQ(summary->of("P1").previousBalance, 100.0);

    QFile::remove(tc.file("History.dat"));
    auto none = LedgerSummary::read(tc.file("History.dat"));
    // A missing file reads as an empty summary, not as an error.
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
}

} // namespace
} // namespace qv

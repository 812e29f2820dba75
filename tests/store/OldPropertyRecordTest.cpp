/*
 * Checks the conversion of older 1226-byte property slots into the current PropertyRecord. A slot
 * begins with the shared bytes, followed by 18 texts each prefixed with a 16-bit count (nine
 * labels, then nine values) and a trailer. decode must never read past the slot, and
 * toPropertyRecord keeps the shared bytes, leaves the user fields empty and moves the trailer into
 * the last 100 bytes of the new record. OldSlot builds slots by chaining calls, and sampleProperty
 * supplies shared bytes from a real encoded record.
 */
#include "store/OldPropertyRecord.h"

#include "ExpectedBytes.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace qv {
namespace {

// Builds an older 1226-byte slot: the shared bytes, then count-prefixed texts,
// then the trailer; the rest NUL.
class OldSlot {
public:
    // The given bytes are cut to SharedLength; what follows is appended by the chained calls.
    explicit OldSlot(const QByteArray& shared) : bytes_(shared.left(OldPropertyRecord::SharedLength)) {}
    // The length goes first as a little-endian 16-bit count, then the bytes themselves.
    OldSlot& text(const QByteArray& t) { return count(static_cast<quint16>(t.size())).raw(t); }
    OldSlot& count(quint16 n) {
        QByteArray c(2, '\0');
        qToLittleEndian(n, c.data());
        return raw(c);
    }
    OldSlot& raw(const QByteArray& b) {
        bytes_ += b;
        return *this;
    }
    // Cutting to Length and padding with NUL always yields a full slot, which the hostile cases
    // rely on when they write past the end.
    QByteArray slot() const {
        QByteArray s = bytes_.left(OldPropertyRecord::Length);
        return s + QByteArray(OldPropertyRecord::Length - s.size(), '\0');
    }

private:
    QByteArray bytes_;
};

// Non-ASCII text, a negative flag and a reserved field test that the shared bytes survive
// unchanged.
PropertyRecord sampleProperty() {
    PropertyRecord p = PropertyRecord::newRecord();
    p.TenantCode = QStringLiteral("T7");
    p.PropertyCode = QStringLiteral("UNIT4");
    p.PropertyName = QStringLiteral("Café Flat");
    p.ChargeDescription[1] = QStringLiteral("Rent");
    p.ChargeAmount[1] = 450.5f;
    p.TaxPercent[1] = 10;
    p.LateFeeFlag = QStringLiteral("yes");
    p.LateFeeAmount = QStringLiteral("25.00");
    p.LateFeeDay = QStringLiteral("10th.");
    p.LateFeeEnabled = -1;
    p.Reserved17 = QStringLiteral("keep");
    return p;
}

TEST(OldPropertyRecord, ConvertsKeepingSharedBytesAndMovingTheTrailer) {
    const QByteArray shared = sampleProperty().encode().left(OldPropertyRecord::SharedLength);
    // 75 bytes follow the shared part: 18 counts, the trailer and 36 bytes of text.
    OldSlot slot(shared);
    for (int i = 0; i < 9; ++i)
        slot.text("L" + QByteArray::number(i));
    for (int i = 0; i < 9; ++i)
        slot.text(i == 0 ? QByteArray("Blue") : QByteArray());
    // The trailer follows the 18 texts with no count of its own.
    slot.raw("abc");

    const OldPropertyRecord old = OldPropertyRecord::decode(slot.slot());
    EXPECT_EQ(old.UserFieldLabel[8], QStringLiteral("L8"));
    EXPECT_EQ(old.UserFieldData[0], QStringLiteral("Blue"));
    EXPECT_EQ(old.Trailer, QStringLiteral("abc"));

    const PropertyRecord p = old.toPropertyRecord();
    const QByteArray b = p.encode();
    ASSERT_EQ(b.size(), PropertyRecord::Length);
    EXPECT_EQ(b.left(OldPropertyRecord::SharedLength), shared);
    // Bytes 1151 to 1690 of the new record stay NUL, so no old label or value is carried over.
    EXPECT_EQ(b.mid(1151, 540), QByteArray(540, '\0'));
    // The trailer lands at byte 1691, padded with spaces to 100 bytes.
    EXPECT_EQ(b.mid(1691), test::padded("abc", 100));

    EXPECT_EQ(p.TenantCode, QStringLiteral("T7"));
    EXPECT_EQ(p.PropertyCode, QStringLiteral("UNIT4"));
    EXPECT_EQ(p.PropertyName, QStringLiteral("Café Flat"));
    EXPECT_EQ(p.ChargeAmount[1], 450.5f);
    EXPECT_EQ(p.TaxPercent[1], 10.0f);
    EXPECT_EQ(p.LateFeeDay, QStringLiteral("10th."));
    EXPECT_EQ(p.LateFeeEnabled, -1);
    EXPECT_EQ(p.Reserved17, QStringLiteral("keep"));
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(p.UserFieldLabel[i].isEmpty());
        EXPECT_TRUE(p.UserFieldData[i].isEmpty());
    }
}

// Counts that run past the slot are cut there; nothing after them is read.
TEST(OldPropertyRecord, HostileCountsStayInsideTheSlot) {
    const QByteArray shared = sampleProperty().encode().left(OldPropertyRecord::SharedLength);
    // The bytes available to the first text once its count is read; a larger count can yield at
    // most this many.
    const int room = OldPropertyRecord::Length - OldPropertyRecord::SharedLength - 2; // after the first count

    struct Case {
        const char* name;
        QByteArray slot;
        int cutAt;       // index of the text cut by the slot end (labels 0..8, values 9..17)
        QString cutText; // what that text reads
    };
    const QByteArray filler(200, 'q');
    // Covers the largest count, a count with its top bit set, a count one past the room, and an
    // oversized count after four valid texts.
    const Case cases[] = {
        {"count 0xFFFF", OldSlot(shared).count(0xFFFF).raw(filler).slot(), 0,
         QString(room, QLatin1Char('q'))},
        {"count 0x8000", OldSlot(shared).count(0x8000).raw("x").slot(), 0, QStringLiteral("x")},
        {"count one past the end", OldSlot(shared).count(static_cast<quint16>(room + 1)).raw(filler).slot(),
         0, QString(room, QLatin1Char('q'))},
        {"huge count in the fifth text",
         OldSlot(shared).text("a").text("b").text("c").text("d").count(0xFFFE).raw("Z").slot(), 4,
         QStringLiteral("Z")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OldPropertyRecord old = OldPropertyRecord::decode(c.slot);
        // The text cut by the slot end reads as given and every later text is empty; texts before
        // it are not checked here.
        for (int i = 0; i < 18; ++i) {
            const QString& text = i < 9 ? old.UserFieldLabel[i] : old.UserFieldData[i - 9];
            if (i == c.cutAt) {
                EXPECT_EQ(text, c.cutText);
            } else if (i > c.cutAt) {
                EXPECT_TRUE(text.isEmpty()) << i;
            }
        }
        // A count that runs to the slot end leaves nothing for the trailer.
        EXPECT_TRUE(old.Trailer.isEmpty());
        const PropertyRecord p = old.toPropertyRecord();
        EXPECT_EQ(p.PropertyCode, QStringLiteral("UNIT4"));
        // An empty trailer is stored as 100 spaces.
        EXPECT_EQ(p.encode().mid(1691), QByteArray(100, ' '));
    }

    // Short and long input read as one slot, NUL-padded or cut.
    EXPECT_EQ(OldPropertyRecord::decode(shared + "\x05").toPropertyRecord().PropertyCode,
              QStringLiteral("UNIT4"));
    // Longer input is cut to one slot.
    EXPECT_EQ(OldPropertyRecord::decode(QByteArray(5000, '\xFF')).raw.size(), OldPropertyRecord::Length);
    EXPECT_TRUE(OldPropertyRecord::decode(QByteArray()).toPropertyRecord().PropertyCode.isEmpty());
}

} // namespace
} // namespace qv

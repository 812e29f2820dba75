/*
 * Checks the byte layout of each fixed-length store record by walking its static layout function
 * with small visitor structs. Rec::layout(rec, v) calls v.text, v.integer, v.single or v.date once
 * per field, in declaration order, passing the name, index and offset, plus the width for text.
 * Collector records that list, Dumper turns the values into comparable strings, and Mutator
 * changes exactly one field chosen by position. The typed tests use them to check that the fields
 * tile the record, that decode then encode keeps arbitrary bytes, that text is cut and padded, and
 * that a NUL first byte reads blank. The RecordOffsets tests pin chosen offsets against the
 * ExpectedBytes helpers.
 */
#include "store/ExpenseRecord.h"
#include "store/HistoryRecord.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/ReminderRecord.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"

#include "ExpectedBytes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

// One declared field. Name plus index tells array elements apart, such as UserFieldLabel[0] and
// UserFieldLabel[10], and width is the byte count the field takes from offset onward.
struct Field {
    std::string name;
    int index;
    int offset;
    int width;
    bool isText;
};

// Lists the fields a layout declares, in declaration order.
struct Collector {
    std::vector<Field> fields;
    void text(const char* n, int i, int off, int w, const QString&) {
        fields.push_back({n, i, off, w, true});
    }
    // Numeric widths are not passed by layout but implied by which method it calls: 2 bytes for
    // qint16, 4 for float, 8 for double. These match the le16, le32 and le64 checks further down.
    void integer(const char* n, int i, int off, qint16) { fields.push_back({n, i, off, 2, false}); }
    void single(const char* n, int i, int off, float) { fields.push_back({n, i, off, 4, false}); }
    void date(const char* n, int i, int off, double) { fields.push_back({n, i, off, 8, false}); }
};

// A default-constructed record is walked only to read the field list, so its values do not matter.
// Position k in the returned vector is the position Mutator and Dumper count to.
template <class Rec> std::vector<Field> fieldsOf() {
    Rec rec;
    Collector c;
    Rec::layout(rec, c);
    return c.fields;
}

// Every field's value as text; numbers by bit pattern so NaNs compare too.
struct Dumper {
    QStringList values;
    void text(const char*, int, int, int, const QString& v) { values << v; }
    void integer(const char*, int, int, qint16 v) { values << QString::number(v); }
    // Going through bit_cast keeps distinct NaN payloads and -0.0 apart, which a float comparison
    // would merge or never match.
    void single(const char*, int, int, float v) { values << QString::number(std::bit_cast<quint32>(v), 16); }
    void date(const char*, int, int, double v) { values << QString::number(std::bit_cast<quint64>(v), 16); }
};

template <class Rec> QStringList dump(const Rec& rec) {
    Dumper d;
    Rec::layout(rec, d);
    return d.values;
}

// Changes the field at position `target` of the layout.
struct Mutator {
    // target is a position in declaration order, the same k used to index fieldsOf. The counter at
    // runs across all four kinds of field.
    int target;
    QString textValue;
    int at = 0;
    // Post-increment advances the counter on every callback, fired or not, so only the field at
    // position target changes.
    bool hit() { return at++ == target; }
    void text(const char*, int, int, int, QString& v) {
        if (hit())
            v = textValue;
    }
    void integer(const char*, int, int, qint16& v) {
        if (hit())
            v = static_cast<qint16>(v ^ 0x0101);
    }
    void single(const char*, int, int, float& v) {
        if (hit())
            v = std::bit_cast<quint32>(v) == std::bit_cast<quint32>(1.25f) ? 2.5f : 1.25f;
    }
    void date(const char*, int, int, double& v) {
        // Same toggle as single: if the field already holds 45000.5 bit for bit it becomes
        // 45001.0, otherwise 45000.5.
        if (hit())
            v = std::bit_cast<quint64>(v) == std::bit_cast<quint64>(45000.5) ? 45001.0 : 45000.5;
    }
};

// The default text holds a non-ASCII letter, so the changed value goes through the text encoding
// and not only the ASCII range.
template <class Rec> void mutate(Rec& rec, int target, const QString& text = QStringLiteral("Zé")) {
    Mutator m{target, text};
    Rec::layout(rec, m);
}

// A seeded mt19937 gives the same bytes on every run, and the low 8 bits of each draw fill one
// byte.
QByteArray randomBytes(int n, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray bytes(n, '\0');
    for (char& b : bytes)
        b = static_cast<char>(gen() & 0xFF);
    return bytes;
}

template <class Rec> class RecordLayout : public ::testing::Test {};
using RecordTypes = ::testing::Types<PropertyRecord, HistoryRecord, TenantRecord, LandlordRecord,
                                     ExpenseRecord, SupplierRecord, ReminderRecord>;
TYPED_TEST_SUITE(RecordLayout, RecordTypes);

// Each (name, index) pair must be unique. Sorted by offset, each field must start where the last
// ended. For example, TenantCode at 0 with width 20 ends at 20, where TenantName must start. The
// final end must equal Length.
TYPED_TEST(RecordLayout, FieldsTileTheRecordWithoutGapsOrOverlaps) {
    auto fields = fieldsOf<TypeParam>();
    std::set<std::pair<std::string, int>> names;
    for (const Field& f : fields)
        EXPECT_TRUE(names.insert({f.name, f.index}).second)
            << "duplicate " << f.name << "[" << f.index << "]";
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Field& a, const Field& b) { return a.offset < b.offset; });
    int end = 0;
    for (const Field& f : fields) {
        EXPECT_EQ(f.offset, end) << f.name << "[" << f.index << "] "
                                 << (f.offset < end ? "overlaps" : "leaves a gap");
        EXPECT_GT(f.width, 0) << f.name;
        end = f.offset + f.width;
    }
    EXPECT_EQ(end, TypeParam::Length);
}

// Any bytes, reserved or garbage, come back unchanged; changing one field
// rewrites that field's bytes and nothing else.
TYPED_TEST(RecordLayout, ChangingOneFieldKeepsEveryOtherByte) {
    // Seed 1234 gives fixed garbage. The assert needs decode then encode to return every byte,
    // including bit patterns that are not sensible values.
    const QByteArray bytes = randomBytes(TypeParam::Length, 1234);
    const TypeParam original = TypeParam::decode(bytes);
    ASSERT_EQ(original.encode(), bytes);

    const auto fields = fieldsOf<TypeParam>();
    for (int k = 0; k < static_cast<int>(fields.size()); ++k) {
        const Field& f = fields[k];
        SCOPED_TRACE(f.name + "[" + std::to_string(f.index) + "]");
        TypeParam changed = original;
        mutate(changed, k);
        const QByteArray out = changed.encode();
        ASSERT_EQ(out.size(), TypeParam::Length);
        // Only bytes in [offset, offset + width) may change. Everything before and after must
        // still be the original garbage.
        EXPECT_EQ(out.left(f.offset), bytes.left(f.offset));
        EXPECT_EQ(out.mid(f.offset + f.width), bytes.mid(f.offset + f.width));
        // Decoding the output must give back the changed record field by field. dump compares by
        // bit pattern, so NaNs in the garbage match too.
        EXPECT_EQ(dump(TypeParam::decode(out)), dump(changed));
    }
}

// Text is Windows-1252, cut at the width, padded with spaces.
TYPED_TEST(RecordLayout, TextFieldsAreCp1252CutAtTheirWidth) {
    // The encoded blank record is the reference for the bytes after each changed text field.
    const TypeParam blank = blankRecord<TypeParam>();
    const QByteArray before = blank.encode();
    const auto fields = fieldsOf<TypeParam>();
    for (int k = 0; k < static_cast<int>(fields.size()); ++k) {
        const Field& f = fields[k];
        if (!f.isText)
            continue;
        SCOPED_TRACE(f.name + "[" + std::to_string(f.index) + "]");
        TypeParam rec = blank;
        // The value is é plus width + 5 x's, six characters longer than the field. For a 20-byte
        // field, 26 characters go in and 20 bytes come out: 0xE9 then 19 x's.
        mutate(rec, k, QStringLiteral("é") + QString(f.width + 5, QLatin1Char('x')));
        const QByteArray out = rec.encode();
        EXPECT_EQ(out.mid(f.offset, f.width), QByteArray("\xE9") + QByteArray(f.width - 1, 'x'));
        EXPECT_EQ(out.mid(f.offset + f.width), before.mid(f.offset + f.width));

        const QStringList values = dump(TypeParam::decode(out));
        // values.at(k) lines up with field k because Dumper visits fields in the same order
        // Collector listed them.
        EXPECT_EQ(values.at(k), QStringLiteral("é") + QString(f.width - 1, QLatin1Char('x')));
    }
}

// A text field whose first byte is NUL was never written: blank, whatever follows.
TYPED_TEST(RecordLayout, NulFirstByteReadsBlank) {
    // All other bytes are 'A', so a decoder that read on past the NUL would return A's rather than
    // an empty string.
    QByteArray bytes(TypeParam::Length, 'A');
    const auto fields = fieldsOf<TypeParam>();
    for (const Field& f : fields)
        if (f.isText)
            bytes[f.offset] = '\0';
    const QStringList values = dump(TypeParam::decode(bytes));
    for (int k = 0; k < static_cast<int>(fields.size()); ++k) {
        if (fields[k].isText) {
            EXPECT_TRUE(values.at(k).isEmpty()) << fields[k].name << " reads " << values.at(k).toStdString();
        }
    }
}

using test::le16;
using test::le32;
using test::le64;
using test::padded;

// Pins TenantName at 20, right after the 20-byte code, and Bond at 270. UserFieldLabel[0] is at
// 280 and [10] at 530, 25 bytes apart, and UserFieldData[10] is at 955. The é in the name is
// written as the single byte 0xE9.
TEST(RecordOffsets, Tenant) {
    TenantRecord t = TenantRecord::newRecord();
    t.TenantCode = QStringLiteral("SMITH01");
    t.TenantName = QStringLiteral("Renée Smith");
    t.Bond = QStringLiteral("1500");
    t.UserFieldLabel[0] = QStringLiteral("Car");
    t.UserFieldLabel[10] = QStringLiteral("Spare");
    t.UserFieldData[10] = QStringLiteral("last");
    const QByteArray b = t.encode();
    EXPECT_EQ(b.mid(0, 20), padded("SMITH01", 20));
    EXPECT_EQ(b.mid(20, 40), padded("Ren\xE9"
                                    "e Smith",
                                    40));
    EXPECT_EQ(b.mid(270, 10), padded("1500", 10));
    EXPECT_EQ(b.mid(280, 25), padded("Car", 25));
    EXPECT_EQ(b.mid(530, 25), padded("Spare", 25));
    EXPECT_EQ(b.mid(955, 40), padded("last", 40));
    EXPECT_EQ(TenantRecord::decode(b).TenantName, t.TenantName);
}

// PayTo is longer than its 20 bytes and keeps only its first 20 characters. The 80 bytes after it
// stay as the spaces newRecord put there.
TEST(RecordOffsets, ExpenseAndSupplier) {
    ExpenseRecord e = ExpenseRecord::newRecord();
    e.PropertyCode = QStringLiteral("P1");
    e.ExpenseCode = QStringLiteral("Repairs");
    e.Cost = 12.35f;
    e.PayTo = QStringLiteral("A Supplier Name Over Twenty");
    const QByteArray eb = e.encode();
    EXPECT_EQ(eb.mid(20, 30), padded("Repairs", 30));
    EXPECT_EQ(eb.mid(50, 4), le32(12.35f));
    EXPECT_EQ(eb.mid(54, 20), QByteArray("A Supplier Name Over"));
    EXPECT_EQ(eb.mid(74, 80), QByteArray(80, ' '));
    EXPECT_FLOAT_EQ(ExpenseRecord::decode(eb).Cost, 12.35f);

    SupplierRecord s = SupplierRecord::newRecord();
    s.SupplierName = QStringLiteral("Plumbing Services Ltd"); // 21 characters
    s.Description = QStringLiteral("Blocked drains");
    const QByteArray sb = s.encode();
    // The 21-character name loses its last character on encode, and decode returns the cut value,
    // not the one assigned.
    EXPECT_EQ(sb.mid(0, 20), QByteArray("Plumbing Services Lt"));
    EXPECT_EQ(sb.mid(80, 20), padded("Blocked drains", 20));
    EXPECT_EQ(SupplierRecord::decode(sb).SupplierName, QStringLiteral("Plumbing Services Lt"));
}

// A fresh record has zeros at 106 to 109 and spaces in the 80-byte message. Setting every named
// field must leave 106 to 109 zero.
TEST(RecordOffsets, Reminder) {
    const ReminderRecord fresh = ReminderRecord::newRecord();
    EXPECT_EQ(fresh.raw.mid(106, 4), QByteArray(4, '\0'));
    EXPECT_EQ(fresh.raw.mid(8, 80), QByteArray(80, ' '));

    ReminderRecord r = fresh;
    r.ReminderDate = 45000.5;
    r.ReminderMessage = QStringLiteral("Smoke alarm check");
    r.DaysAhead = 5;
    r.RepeatType = ReminderRecord::RemoveWhenPast;
    r.ReminderProperty = QStringLiteral("P1");
    r.SuppressFlag = -1;
    const QByteArray b = r.encode();
    EXPECT_EQ(b.mid(0, 8), le64(45000.5));
    EXPECT_EQ(b.mid(8, 80), padded("Smoke alarm check", 80));
    EXPECT_EQ(b.mid(88, 2), le16(5));
    // RepeatType RemoveWhenPast is written as the 2-byte integer 2.
    EXPECT_EQ(b.mid(90, 2), le16(2));
    EXPECT_EQ(b.mid(92, 12), padded("P1", 12));
    // SuppressFlag -1 is a two's-complement qint16, so both bytes are 0xFF.
    EXPECT_EQ(b.mid(104, 2), QByteArray("\xFF\xFF"));
    EXPECT_EQ(b.mid(106, 4), QByteArray(4, '\0'));
    EXPECT_EQ(ReminderRecord::decode(b).ReminderDate, 45000.5);
}

TEST(RecordOffsets, PropertyAndHistory) {
    PropertyRecord p = PropertyRecord::newRecord();
    p.PropertyCode = QStringLiteral("P1");
    p.ChargeAmount[1] = 450.0f;
    p.LateFeeDay = QStringLiteral("1st.");
    p.LateFeeEnabled = -1;
    p.UserFieldData[8] = QStringLiteral("x");
    p.Reserved18 = QStringLiteral("abc");
    const QByteArray pb = p.encode();
    EXPECT_EQ(pb.mid(10, 10), padded("P1", 10));
    EXPECT_EQ(pb.mid(514, 4), le32(450.0f));
    EXPECT_EQ(pb.mid(566, 2), le16(1));
    // LateFeeDay "1st." fills 4 of its 5 bytes and is padded with one space. LateFeeEnabled -1
    // follows at once as FF FF.
    EXPECT_EQ(pb.mid(1134, 5), QByteArray("1st. "));
    EXPECT_EQ(pb.mid(1139, 2), QByteArray("\xFF\xFF"));
    EXPECT_EQ(pb.mid(1661, 30), padded("x", 30));
    EXPECT_EQ(pb.mid(1691, 100), padded("abc", 100));

    HistoryRecord h = HistoryRecord::newRecord();
    // BillMarker encodes as "..    Bill Processed" padded to 30 bytes at offset 30. Receipt is at
    // 72 and PaidTo at 96.
    h.Description = HistoryRecord::BillMarker;
    h.Receipt = 25.0f;
    h.PaidTo = QStringLiteral("Agent");
    const QByteArray hb = h.encode();
    EXPECT_EQ(hb.mid(30, 30), padded("..    Bill Processed", 30));
    EXPECT_EQ(hb.mid(72, 4), le32(25.0f));
    EXPECT_EQ(hb.mid(96, 12), padded("Agent", 12));
}

} // namespace
} // namespace qv

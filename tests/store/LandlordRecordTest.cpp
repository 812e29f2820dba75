/*
 * Checks the fixed 1800-byte landlord record. defaults() fills sample values, encode() lays each
 * field at a fixed offset as space-padded text, a little-endian 32-bit float or a 16-bit integer,
 * and decode() reads them back. The expected bytes are built with the ExpectedBytes helpers, so a
 * shifted or resized field fails at the offset where it now differs.
 */
#include "store/LandlordRecord.h"

#include "ExpectedBytes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::le16;
using test::le32;
using test::padded;

TEST(LandlordRecord, DefaultsAreWrittenAtTheirOffsets) {
    const LandlordRecord r = LandlordRecord::defaults(QStringLiteral("/home/ann/Quorvia"));
    const QByteArray b = r.encode();
    ASSERT_EQ(b.size(), 1800);
    // After defaults() the raw bytes already match a fresh encode().
    EXPECT_EQ(r.raw, b);

    struct Expect {
        int offset;
        QByteArray bytes;
    };
    // Only the listed ranges are checked; bytes between them are not compared.
    const Expect cases[] = {
        {0, padded("MyBus", 10)},
        {10, padded("My Business Name (sample)", 40)},
        {50, padded("Arial", 30)},
        {80, le32(20)},
        {84, padded("false", 10)},
        {184, le32(12)},
        {198, padded("Oak Harbor, WA...98277 (sample)", 60)},
        {302, padded("ph: 333.679.2509. (sample)", 60)},
        {392, le32(10)},
        {496, le32(10)},
        {510, QByteArray(60 + 30, ' ')},      // sixth heading line and its font: blank
        {600, le32(0) + QByteArray(10, ' ')}, // its size and italic flag
        {614, QByteArray(4, '\0')},           // Reserved614
        {618, padded("INVOICE", 15)},
        {663, le32(18)},
        {677, padded("$", 5) + padded("Rental Period", 20) + padded("6.1", 10)},
        {712, padded("yes", 5) + padded("no", 5) + "Month" + QByteArray(5, ' ')},
        {732, le16(1)},
        {734, padded("/home/ann/Quorvia", 70) + padded("/home/ann/Quorvia/Backup", 70)},
        {874, QByteArray(550, ' ') + le16(0)}, // ReservedList and its count
        {1426, padded("bl00130.jpg", 50) + padded("Property", 15)},
        {1491, padded("pe05930.jpg", 50) + padded("Tenant", 15)},
        {1556, le16(0) + QByteArray(12, ' ')}, // no password
        {1588, padded("Tax", 8) + le16(0) + le16(0) + le16(-1)},
        {1770, padded("/ho", 10) + QByteArray(10, ' ')},
        {1790, le16(-1) + QByteArray(8, '\0')},
    };
    for (const Expect& c : cases)
        EXPECT_EQ(b.mid(c.offset, c.bytes.size()).toHex(' '), c.bytes.toHex(' ')) << "at " << c.offset;
}

TEST(LandlordRecord, LongProgramFolderIsCutAsStored) {
    // An 80-character folder: ProgramFolder and BackupFolder keep its first 70 characters and
    // BackupDrive its first three, "/dd", just as the default "/home/ann/Quorvia" gives "/ho".
    const QString folder = QStringLiteral("/") + QString(79, QLatin1Char('d'));
    const LandlordRecord r = LandlordRecord::defaults(folder);
    EXPECT_EQ(r.ProgramFolder, folder.left(70));
    EXPECT_EQ(r.BackupFolder, folder.left(70));
    EXPECT_EQ(r.BackupDrive, QStringLiteral("/dd"));
    EXPECT_EQ(LandlordRecord::decode(r.encode()).ProgramFolder, r.ProgramFolder);
}

TEST(LandlordRecord, ItalicFlagIgnoresCase) {
    const std::pair<const char*, bool> cases[] = {
        {"True", true},   {"true", true}, {"TRUE", true}, {"False", false},
        {"false", false}, {"", false},    {"yes", false},
    };
    // Only "true" in any case counts; empty text and "yes" are both false.
    for (const auto& [flag, expected] : cases)
        EXPECT_EQ(LandlordRecord::italic(QString::fromLatin1(flag)), expected) << flag;
}

TEST(LandlordRecord, BlankWordsFallBackToDefaults) {
    // An all-NUL record leaves both words blank, so the accessors return their fallbacks.
    LandlordRecord r = LandlordRecord::decode(QByteArray(LandlordRecord::Length, '\0'));
    EXPECT_EQ(r.propertyWord(), QStringLiteral("Property"));
    EXPECT_EQ(r.tenantWord(), QStringLiteral("Tenant"));
    r.PropertyWord = QStringLiteral(" Unit ");
    r.TenantWord = QStringLiteral("Lessee");
    // The round trip shows surrounding spaces are trimmed: " Unit " reads back as "Unit".
    r = LandlordRecord::decode(r.encode());
    EXPECT_EQ(r.propertyWord(), QStringLiteral("Unit"));
    EXPECT_EQ(r.tenantWord(), QStringLiteral("Lessee"));
}

} // namespace
} // namespace qv

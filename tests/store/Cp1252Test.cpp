/*
 * Tests the Windows-1252 conversion in both directions. Every byte decodes to its own character
 * and encodes back to itself. Decoding matches Qt's windows-1252 decoder, except for five bytes
 * the code page leaves unassigned. Characters outside the code page encode as one question mark
 * each.
 */
#include "store/Cp1252.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringDecoder>

namespace {

QByteArray allBytes() {
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        bytes[b] = static_cast<char>(b);
    return bytes;
}

TEST(Cp1252, EveryByteValueSurvivesARoundTrip) {
    const QByteArray bytes = allBytes();
    const QString text = qv::fromCp1252(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(qv::toCp1252(text), bytes);
    // Distinct characters for all 256 bytes are what make the round trip one-to-one.
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256) << "two bytes share a character";
}

TEST(Cp1252, DecodingAgreesWithQtsCodePage) {
    QStringDecoder decoder("windows-1252");
    ASSERT_TRUE(decoder.isValid());
    const QString reference = decoder.decode(allBytes());
    ASSERT_EQ(reference.size(), 256);
    const QString ours = qv::fromCp1252(allBytes());
    for (int b = 0; b < 256; ++b) {
        // The five bytes the code page leaves open: ours keep the C1 control of the same value.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            EXPECT_EQ(ours.at(b).unicode(), b);
            continue;
        }
        EXPECT_EQ(ours.at(b), reference.at(b)) << "byte " << b;
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMark) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // A character above U+FFFF is a surrogate pair inside QString, yet it gives one "?" and not
    // two; a lone surrogate also gives one.
    const Case cases[] = {
        {QStringLiteral("\u20ac \u0178 \u00ff"), "\x80 \x9f \xff"},
        {QStringLiteral("\u4e2d"), "?"},
        {QString(QChar(0x80)), "?"}, // U+0080 is not the byte 0x80 (that is the euro sign)
        {QStringLiteral("a\U0001F600b"), "a?b"},
        {QString(QChar(0xD800)) + "x", "?x"}, // a lone surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(qv::toCp1252(c.text), c.bytes);
    }
}

} // namespace

/*
 * Tests TextLineReader and the foreign-file encoding helpers. The reader yields each line with a
 * 1-based number and the byte offset where it begins. When a line passes the limit, it sets a cut
 * flag and keeps the full length. seek takes an offset and the number that the next line gets.
 * foreignEncodingOf reads the whole file to choose between UTF-8 and Windows-1252 and notes any
 * byte order mark, and decodeForeignLine decodes one line by that choice.
 */
#include "store/Csv.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using qv::ForeignEncoding;
using qv::TextEncoding;
using qv::TextLine;
using qv::TextLineReader;
using qv::test::TempFolder;

namespace {

std::vector<TextLine> allLines(TextLineReader& reader) {
    std::vector<TextLine> lines;
    while (auto line = reader.next())
        lines.push_back(*line);
    // The status is checked after the loop so that a failed read is not taken for the end of the
    // file.
    EXPECT_TRUE(reader.status().ok());
    return lines;
}

// Every line end, and a CR LF split between two reads (the first read is 4 KiB).
TEST(TextLineReader, GivesEachLineWithItsNumberAndPlaceWhateverItsEnd) {
    TempFolder f;
    const QByteArray first(4095, 'x');
    f.write("in.csv", first + "\r\nb\n\rc\rd");
    TextLineReader reader(f.file("in.csv"), 1 << 20);
    ASSERT_TRUE(reader.open().ok());
    const auto lines = allLines(reader);
    struct Expected {
        QByteArray bytes;
        qint64 offset;
    };
    // The \r of the first CR LF is byte 4095, the last byte of the first 4 KiB read, and its \n
    // opens the next read, so "b" starts at 4097. "b\n" ends at 4099, where the lone \r makes an
    // empty line. Then "c" starts at 4100, and "d" at 4102 needs no line end.
    const std::vector<Expected> expected{{first, 0}, {"b", 4097}, {"", 4099}, {"c", 4100}, {"d", 4102}};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].bytes, expected[i].bytes);
        EXPECT_EQ(lines[i].number, int(i) + 1);
        EXPECT_EQ(lines[i].offset, expected[i].offset);
        EXPECT_FALSE(lines[i].cut);
    }

    // seek(4097, 2) puts the reader at the start of "b" and makes 2 the number of the next line.
    ASSERT_TRUE(reader.seek(4097, 2).ok());
    const auto again = reader.next();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bytes, "b");
    EXPECT_EQ(again->number, 2);
    ASSERT_TRUE(reader.seek(0, 1).ok());
    EXPECT_EQ(reader.next()->bytes, first);
}

TEST(TextLineReader, KeepsOnlyTheBeginningOfALineLongerThanItsLimit) {
    TempFolder f;
    f.write("in.csv", QByteArray(100000, 'x') + "\nshort\n");
    TextLineReader reader(f.file("in.csv"), 10);
    ASSERT_TRUE(reader.open().ok());
    const auto lines = allLines(reader);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(lines[0].bytes, QByteArray(10, 'x'));
    // bytes keeps the first 10 characters while length keeps all 100000, and the next line's
    // offset, 100001, shows the rest of the long line was still skipped.
    EXPECT_EQ(lines[0].length, 100000);
    EXPECT_FALSE(lines[1].cut);
    EXPECT_EQ(lines[1].bytes, "short");
    EXPECT_EQ(lines[1].offset, 100001);
}

TEST(TextLineReader, AMissingFileIsNotFound) {
    TempFolder f;
    TextLineReader reader(f.file("none.csv"), 10);
    const qv::Status s = reader.open();
    ASSERT_FALSE(s.ok());
    // A missing file fails at open with FileNotFound, before any line is read.
    EXPECT_EQ(s.error().number, qv::err::FileNotFound);
}

// The whole file decides, though it is read a block (1 MiB) at a time.
TEST(ForeignEncoding, Utf8OnlyWhenTheWholeFileIsValidUtf8) {
    // One MiB of 'a' fills exactly one block, so a case can place a two-byte character across the
    // block boundary or a bad byte just after it.
    const QByteArray block(1 << 20, 'a');
    struct Case {
        const char* what;
        QByteArray bytes;
        TextEncoding encoding;
        bool byteOrderMark;
    };
    // The mark is reported even when the rest is not valid UTF-8, and then the encoding falls back
    // to Windows-1252. A lead byte at the very end also makes the file invalid.
    const Case cases[] = {
        {"ascii", "abc\r\n", TextEncoding::Windows1252, false},
        {"bom",
         "\xEF\xBB\xBF"
         "abc\r\n",
         TextEncoding::Utf8, true},
        {"char across blocks", block.left(block.size() - 1) + "\xC3\xA9\r\n", TextEncoding::Utf8, false},
        {"invalid after a block", block + "\xE9\r\n", TextEncoding::Windows1252, false},
        {"unfinished at the end", "caf\xC3", TextEncoding::Windows1252, false},
        {"bom then invalid",
         "\xEF\xBB\xBF"
         "caf\xE9",
         TextEncoding::Windows1252, true},
    };
    TempFolder f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.write("in.csv", c.bytes);
        const auto e = qv::foreignEncodingOf(f.file("in.csv"));
        ASSERT_TRUE(e.ok());
        EXPECT_EQ(e->encoding, c.encoding);
        EXPECT_EQ(e->byteOrderMark, c.byteOrderMark);
    }
}

TEST(ForeignEncoding, OnlyTheFirstLineDropsTheByteOrderMark) {
    const ForeignEncoding utf8{TextEncoding::Utf8, true};
    // The third argument says whether this is the first line. Only then is the mark dropped; on
    // any other line it decodes to U+FEFF.
    EXPECT_EQ(qv::decodeForeignLine("\xEF\xBB\xBF"
                                    "caf\xC3\xA9",
                                    utf8, true),
              QStringLiteral("café"));
    EXPECT_EQ(qv::decodeForeignLine("\xEF\xBB\xBF"
                                    "x",
                                    utf8, false),
              QStringLiteral("\uFEFFx"));
    const ForeignEncoding ansi{TextEncoding::Windows1252, true};
    // Under Windows-1252, 0xE9 decodes to é and 0x80 to €.
    EXPECT_EQ(qv::decodeForeignLine("caf\xE9\x80", ansi, false), QStringLiteral("café€"));
}

} // namespace

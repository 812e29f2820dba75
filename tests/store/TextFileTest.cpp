/*
 * Tests the text-file layer: splitting bytes into lines under any line end, writing and appending
 * Windows-1252 text with CRLF ends through a work file, and parsing and formatting comma-delimited
 * items with quotes. Each table of cases runs under SCOPED_TRACE, so a failure names its input.
 */
#include "store/TextFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using qv::DelimitedItem;
using qv::test::TempFolder;

namespace {

TEST(TextFile, SplitLinesAcceptsEveryLineEnd) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // Only CR followed by LF is one line end; LF then CR are two, so the line between them is
    // empty. A final line end adds no empty line, and no bytes give no lines.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(qv::splitLines(c.bytes), c.lines);
    }
}

TEST(TextFile, LinesAreWindows1252WithCrLf) {
    TempFolder dir;
    const QStringList lines = {QStringLiteral("Caf\u00e9 \u20ac5"), "", "Key=value"};
    // The literal is split after the \x80 escape because a hex escape takes every hex digit after
    // it, so the following 5 would be swallowed into the byte.
    const QByteArray onDisk = "Caf\xe9 \x80"
                              "5\r\n\r\nKey=value\r\n";

    ASSERT_TRUE(qv::writeLines(dir.file("Global.dat"), dir.file("Global.tmp"), lines).ok());
    EXPECT_EQ(dir.read("Global.dat"), onDisk);
    // The write goes through the work file, which must be gone once the real file is in place.
    EXPECT_FALSE(dir.exists("Global.tmp"));
    EXPECT_EQ(*qv::readLines(dir.file("Global.dat")), lines);

    ASSERT_TRUE(qv::appendLines(dir.file("Global.dat"), {"more"}).ok());
    EXPECT_EQ(dir.read("Global.dat"), onDisk + "more\r\n");
    ASSERT_TRUE(qv::appendLines(dir.file("New.dat"), {"first"}).ok()) << "append creates the file";
    EXPECT_EQ(dir.read("New.dat"), "first\r\n");

    // A missing file is an error value, not an empty list of lines.
    EXPECT_EQ(qv::readLines(dir.file("Missing.dat")).error().number, qv::err::FileNotFound);
}

TEST(TextFile, ParseDelimitedLine) {
    struct Case {
        QString line;
        QStringList items;
    };
    // Unquoted items are trimmed; quoted items keep their inner spaces and commas, and text after
    // a closing quote up to the next comma is dropped. A lone or unclosed quote runs to the end of
    // the line, and an empty line is still one empty item.
    const Case cases[] = {
        {"a, b", {"a", "b"}},
        {"\"Smith, J\",12.5", {"Smith, J", "12.5"}},
        {"  a b  ,  c  ", {"a b", "c"}},
        {"  \" padded \"  ,x", {" padded ", "x"}},
        {"\"q\" junk, z", {"q", "z"}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"\"\"", {""}},
        {"\"", {""}},
        {"\"unclosed, item", {"unclosed, item"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(qv::parseDelimitedLine(c.line), c.items);
    }
}

TEST(TextFile, FormatDelimitedLineQuotesTextAndLeavesNumbersBare) {
    const QList<DelimitedItem> items = {DelimitedItem::str("A, B"), DelimitedItem::number(12.5),
                                        DelimitedItem::number(-3.0), DelimitedItem::number(0.25f),
                                        DelimitedItem::str("")};
    const QString line = qv::formatDelimitedLine(items);
    // Text is always quoted, even when empty; numbers are bare and as short as possible, so -3.0
    // gives -3 and the float 0.25 gives 0.25.
    EXPECT_EQ(line, "\"A, B\",12.5,-3,0.25,\"\"");
    EXPECT_EQ(qv::parseDelimitedLine(line), QStringList({"A, B", "12.5", "-3", "0.25", ""}));
}

TEST(TextFile, DelimitedItemsRunAcrossLinesAndSkipBlankLines) {
    TempFolder dir;
    // Blank and whitespace-only lines give no items, a lone quote on the last line gives one empty
    // item, and items of every line join into one list.
    dir.write("paytocodes.dat", "\"S1\",\"Smith, J\"\r\n"
                                "\r\n"
                                "   \r\n"
                                "\"S2\",\"\"\r\n"
                                "\"\n");
    EXPECT_EQ(*qv::readDelimitedItems(dir.file("paytocodes.dat")),
              QStringList({"S1", "Smith, J", "S2", "", ""}));
}

} // namespace

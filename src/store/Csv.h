#pragma once

// Comma-separated values as spreadsheets write and read them: every item in
// double quotes with inner quotes doubled, so commas and quotes inside a value
// never split it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// One line of items, each quoted, without a line end.
QString csvLine(const QStringList& items);

// The items of one line. A quoted item runs to its closing quote ("" inside
// stands for one quote) and may hold commas; spaces around an item outside
// quotes are dropped. On a fault the reason comes back instead.
struct [[nodiscard]] CsvParse {
    QStringList items;
    std::optional<QString> fault; // "item 2 has no closing quote", ...
};
CsvParse parseCsvLine(const QString& line);

// How the bytes of a text file were read.
enum class TextEncoding { Utf8, Windows1252 };
QString encodingName(TextEncoding encoding);

// Text that other programs wrote: UTF-8 when the bytes hold non-ASCII
// characters and are valid UTF-8 (a byte-order mark is dropped), else
// Windows-1252, the program's own code page.
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Windows1252;
};
DecodedText decodeForeignText(const QByteArray& bytes);

// Lines of a text: CR LF, LF or CR end a line; a final line without an end counts.
QStringList textLines(const QString& text);

} // namespace qv

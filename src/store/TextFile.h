#pragma once

#include "store/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv {

// Line-oriented Windows-1252 text files with CR LF line ends.

// Lines of a text: CR LF, LF or CR end a line; a final line without an end counts.
QStringList splitLines(const QByteArray& bytes);
// Each line followed by CR LF.
QByteArray joinLines(const QStringList& lines);

Result<QStringList> readLines(const QString& path);

// The lines of a file read a block at a time, none longer than `maxLineBytes`:
// a longer line is left out whole (counted in `tooLong`), so a damaged file
// costs neither the memory nor the time of its longest line.
struct CappedLines {
    QStringList lines;
    qsizetype tooLong = 0;
};
Result<CappedLines> readLinesCapped(const QString& path, qsizetype maxLineBytes);
// Rewrites the whole file through `workPath` (atomic replace).
Status writeLines(const QString& path, const QString& workPath, const QStringList& lines);
Status appendLines(const QString& path, const QStringList& lines);

// One item of a comma-delimited line: text is written in double quotes, numbers bare.
struct DelimitedItem {
    QString text;
    bool quoted = true;

    static DelimitedItem str(const QString& s) { return {s, true}; }
    static DelimitedItem number(double v);
    static DelimitedItem number(float v);
};

QString formatDelimitedLine(const QList<DelimitedItem>& items);

// Items of one comma-delimited line: a quoted item runs to its closing quote and
// may hold commas; spaces around unquoted items are dropped.
QStringList parseDelimitedLine(const QString& line);

// All items of a comma-delimited file in order, line after line.
Result<QStringList> readDelimitedItems(const QString& path);

} // namespace qv

#pragma once

#include "store/DelimitedText.h"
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

// All items of a settings or list file (dialect::ListFile) in order, line after line.
Result<QStringList> readDelimitedItems(const QString& path);

} // namespace qv

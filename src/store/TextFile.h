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

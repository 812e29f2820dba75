/*
 * Reads and writes Windows-1252 text line by line. splitLines and joinLines convert between bytes
 * and lines. readLines reads a whole file, while readLinesCapped reads it a block at a time.
 * writeLines writes CR LF lines by atomic replace, and appendLines appends them under the company
 * lock. readDelimitedItems builds on readLines to turn a list file into one flat list of items.
 */
#include "store/TextFile.h"

#include "store/CompanyLock.h"

#include "store/Cp1252.h"
#include "store/FileOps.h"

#include <QFile>

namespace qv {

QStringList splitLines(const QByteArray& bytes) {
    QStringList lines;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        lines << fromCp1252(p + start, i - start);
        // A CR LF pair ends one line, not two: skipping the LF makes "a\r\nb" give two lines with
        // no empty one between.
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Bytes after the last line end form a final line; a text that ends in a line end adds no
    // empty line.
    if (start < n)
        lines << fromCp1252(p + start, n - start);
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

Result<QStringList> readLines(const QString& path) {
    auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    return splitLines(*bytes);
}

Result<CappedLines> readLinesCapped(const QString& path, qsizetype maxLineBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path, false);
    CappedLines out;
    QByteArray line;
    bool overflowing = false; // the line so far is too long: the rest of it is skipped
    bool afterCr = false;     // a CR ended the last line: an LF right after it belongs to it
    auto endLine = [&] {
        if (overflowing)
            ++out.tooLong;
        else
            out.lines << fromCp1252(line.constData(), line.size());
        line.clear();
        overflowing = false;
    };
    char block[64 * 1024];
    qint64 n = 0;
    while ((n = file.read(block, sizeof block)) > 0) {
        for (qint64 i = 0; i < n; ++i) {
            const char c = block[i];
            // The LF of a CR LF pair can start the next block, so afterCr carries the CR across
            // blocks.
            if (afterCr && c == '\n') {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                endLine();
            } else if (!overflowing) {
                if (line.size() < maxLineBytes)
                    line += c;
                else {
                    // Past maxLineBytes the bytes gathered so far are dropped, and the rest are
                    // skipped up to the line end, so memory stays near maxLineBytes.
                    overflowing = true;
                    line.clear();
                }
            }
        }
    }
    // A read error is returned instead of the lines read so far.
    if (n < 0)
        return Error::of(err::PathFileAccess, path, file.errorString());
    // A last line without an end is kept, or counted if it was too long.
    if (!line.isEmpty() || overflowing)
        endLine();
    return out;
}

Status writeLines(const QString& path, const QString& workPath, const QStringList& lines) {
    return replaceFileAtomically(path, workPath, joinLines(lines));
}

Status appendLines(const QString& path, const QStringList& lines) {
    // Appending happens only while this file's company lock is held.
    const auto lock = CompanyLock::forFile(path);
    if (!lock)
        return lock.error();
    return appendToFile(path, joinLines(lines));
}

Result<QStringList> readDelimitedItems(const QString& path) {
    auto lines = readLines(path);
    if (!lines)
        return lines.error();
    QStringList items;
    // Items run on across line ends, so a blank line holds no item at all;
    // counting it as one empty item would shift every later record.
    for (const QString& line : *lines)
        if (!line.trimmed().isEmpty())
            items << splitItems(dialect::ListFile, line).items;
    return items;
}

} // namespace qv

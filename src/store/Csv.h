#pragma once

// Text files other programs wrote: their encoding, and their lines read one
// at a time whatever the file's size. The items of a line are read by
// store/DelimitedText.h (dialect::ExportCsv for exported and imported lists).

#include "store/Error.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// How the bytes of a text file were read.
enum class TextEncoding { Utf8, Windows1252 };
QString encodingName(TextEncoding encoding);

// Text that other programs wrote: UTF-8 when the bytes hold non-ASCII
// characters and are valid UTF-8 (a byte-order mark is dropped), else
// Windows-1252, the program's own code page. The file is read a block at a
// time to find out, and its lines are then decoded one by one.
struct ForeignEncoding {
    TextEncoding encoding = TextEncoding::Windows1252;
    bool byteOrderMark = false; // the file begins with the UTF-8 byte-order mark
};
Result<ForeignEncoding> foreignEncodingOf(const QString& path);
// One line of such a file as it reads within the whole text.
QString decodeForeignLine(const QByteArray& bytes, const ForeignEncoding& encoding, bool firstLine);

// One line of a text file: its bytes without the line end, its number from 1
// and where it begins in the file.
struct TextLine {
    QByteArray bytes;
    int number = 0;
    qint64 offset = 0;
    qint64 length = 0; // bytes in the file, line end left out
    bool cut = false;  // longer than the reader keeps: `bytes` holds its beginning only
};

// Reads a text file a line at a time, whatever its size: CR LF, LF or CR end
// a line; a final line without an end counts. A line longer than `longest`
// bytes comes back cut, so one endless line is never held whole.
class TextLineReader {
public:
    TextLineReader(QString path, qsizetype longest);

    [[nodiscard]] Status open();
    // The next line; nothing at the end of the file or when reading failed
    // (status() tells which).
    std::optional<TextLine> next();
    // Goes back (or on) to a line an earlier next() gave, so that next() gives it again.
    [[nodiscard]] Status seek(qint64 offset, int number);
    const Status& status() const { return status_; }

private:
    bool fill();
    void take(TextLine& line, qsizetype from, qsizetype to) const;

    QString path_;
    qsizetype longest_;
    QFile file_;
    QByteArray buffer_;
    qint64 bufferStart_ = 0; // where buffer_ begins in the file
    qsizetype at_ = 0;       // the next byte of buffer_ to read
    qsizetype fillSize_ = 0;
    int number_ = 0;
    Status status_;
};

} // namespace qv

#pragma once

// The records of a list file as the import reads them: a record is one line,
// or several when a quoted item holds line breaks (RFC 4180), as the export
// writes an address or comment typed on more than one line. The file is read
// a line at a time, so a list of any length takes little memory, and a record
// can be read again from where it begins.

#include "store/Csv.h"
#include "store/Error.h"

#include <QFile>
#include <QString>

#include <optional>

namespace qv {

// One record of a list file.
struct ListRecord {
    QString text;      // its lines, decoded, with the line breaks inside its quoted items
    int number = 0;    // the line where it begins, from 1
    qint64 offset = 0; // where it begins in the file
    qint64 length = 0; // bytes in the file, the final line end left out
    bool cut = false;  // a single line longer than the reader keeps; `text` is empty
    // The line where a quoted item opened that no quote closes before the end
    // of the file (or before the record grows longer than the reader keeps),
    // and that item's number; nothing after it is read.
    std::optional<int> unclosedLine;
    int unclosedItem = 0;
};

class ListRecordReader {
public:
    ListRecordReader(const QString& path, const ForeignEncoding& encoding, qsizetype longest);

    [[nodiscard]] Status open();
    // The next record; nothing at the end of the file, after an unclosed
    // quote, or when reading failed (status() tells which).
    std::optional<ListRecord> next();
    // Goes back (or on) to a record an earlier next() gave, so that next() gives it again.
    [[nodiscard]] Status seek(qint64 offset, int number);
    const Status& status() const { return status_.ok() ? lines_.status() : status_; }

private:
    QString decoded(const TextLine& line) const;
    std::optional<QString> lineEndAfter(const TextLine& line);

    QString path_;
    ForeignEncoding encoding_;
    qsizetype longest_;
    TextLineReader lines_;
    QFile ends_; // reads the line end inside a quoted item, as it is in the file
    bool stopped_ = false;
    Status status_;
};

} // namespace qv

/*
 * Reads a list file for the import one record at a time. Each line from the line reader is
 * decoded, and while the record-end tracker sees a quoted item still open, the line end is read as
 * bytes from a second handle and the next line is joined on. An unclosed quote, a cut line or
 * going past `longest_` ends reading until seek().
 */
#include "transfer/ListRecords.h"

#include "store/DelimitedText.h"
#include "store/FileOps.h"

namespace qv {

ListRecordReader::ListRecordReader(const QString& path, const ForeignEncoding& encoding, qsizetype longest)
    : path_(path), encoding_(encoding), longest_(longest), lines_(path, longest), ends_(path) {}

Status ListRecordReader::open() {
    if (Status s = lines_.open(); !s)
        return s;
    if (!ends_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fileError(path_, false);
    return {};
}

QString ListRecordReader::decoded(const TextLine& line) const {
    return decodeForeignLine(line.bytes, encoding_, line.offset == 0);
}

// The CR LF, LF or CR that ends `line`; empty after the last line of the file.
std::optional<QString> ListRecordReader::lineEndAfter(const TextLine& line) {
    char bytes[2] = {};
    // The line end is read through its own handle at the byte after the line, so the line reader's
    // place does not move.
    const qint64 got = ends_.seek(line.offset + line.length) ? ends_.read(bytes, 2) : -1;
    if (got < 0) {
        status_ = Error::of(err::PathFileAccess, path_, ends_.errorString());
        return std::nullopt;
    }
    if (got == 0)
        return QString();
    // Only CR then LF counts as two bytes; a lone CR or LF is kept as its single byte.
    if (bytes[0] == '\r' && got == 2 && bytes[1] == '\n')
        return QStringLiteral("\r\n");
    return QString(QLatin1Char(bytes[0]));
}

std::optional<ListRecord> ListRecordReader::next() {
    if (stopped_ || !status_)
        return std::nullopt;
    auto line = lines_.next();
    if (!line)
        return std::nullopt;
    ListRecord record{{}, line->number, line->offset, line->length, line->cut, std::nullopt, 0};
    if (line->cut)
        return record; // its items are never read, so its line end ends it
    QString text = decoded(*line);
    record.text = text;
    RecordEnd end(dialect::ExportCsv);
    while (!end.endsWith(text)) {
        const auto lineEnd = lineEndAfter(*line);
        if (!lineEnd)
            return std::nullopt;
        // An empty line end means the file ended inside the quote.
        line = lineEnd->isEmpty() ? std::nullopt : lines_.next();
        // With `longest_` 100, a 90-byte record, a 2-byte line end and a 20-byte next line gives
        // 112, so the record ends as unclosed.
        if (!line || line->cut || record.length + lineEnd->size() + line->length > longest_) {
            record.unclosedLine = record.number + end.openLine();
            record.unclosedItem = end.openItem();
            stopped_ = true;
            // If a read failed along the way, status() holds the error and no record is given.
            return status().ok() ? std::optional(record) : std::nullopt;
        }
        text = decoded(*line);
        record.text += *lineEnd + text;
        record.length += lineEnd->size() + line->length;
    }
    return record;
}

Status ListRecordReader::seek(qint64 offset, int number) {
    // Clearing the stop lets next() read again after an unclosed quote.
    stopped_ = false;
    return lines_.seek(offset, number);
}

} // namespace qv

#pragma once

#include <QHash>
#include <QString>

namespace qv {

// The PDF files printouts are written to in one folder, so that no document
// of a printing session overwrites the file of another. Names compare without
// regard to case, as file names do on some file systems.
class PdfFileNames {
public:
    explicit PdfFileNames(const QString& folder) : folder_(folder) {}

    const QString& folder() const { return folder_; }

    // The file of record `record`'s document called `name` (a bill: the
    // property code): "<name>.pdf", the characters no file name may hold
    // (control characters and / \ : * ? " < > |) made "_", and
    // "record<record>.pdf" for a name that is blank, "." or "..". The same
    // record printed again gets its file back; another record whose name gives
    // the same file gets "<name>-<record>.pdf".
    [[nodiscard]] QString forRecord(const QString& name, qint64 record);

    // "<stem> <n>.pdf" with the first n from 1 whose file is neither in the
    // folder nor given out before: a new file for every document.
    [[nodiscard]] QString numbered(const QString& stem);

private:
    QString claim(const QString& base, qint64 owner);

    QString folder_;
    QHash<QString, qint64> owners_;  // lower-case base name -> record (kNumbered for numbered files)
    QHash<QString, int> lastNumber_; // lower-case stem -> last n given out
};

} // namespace qv

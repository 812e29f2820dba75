#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace qv {

// The PDF files printouts are written to in one folder. A name is never given
// twice and never names a file already in the folder, so no printout, of this
// run or an earlier one, is overwritten. Names compare without regard to case,
// as file names do on some file systems.
class PdfFileNames {
public:
    explicit PdfFileNames(const QString& folder) : folder_(folder) {}

    const QString& folder() const { return folder_; }

    // A new file for record `record`'s document called `name` (a bill: the
    // property code): "<name>.pdf", else "<name>-2.pdf", "<name>-3.pdf", ...
    // The characters no file name may hold (control characters and
    // / \ : * ? " < > |) are made "_"; a name that is blank, "." or ".."
    // becomes "record<record>".
    [[nodiscard]] QString forRecord(const QString& name, qint64 record);

    // "<stem> <n>.pdf" with the first n from 1 whose file is neither in the
    // folder nor given out before: a new file for every document.
    [[nodiscard]] QString numbered(const QString& stem);

private:
    bool isFree(const QString& base) const;
    QString claim(const QString& base);

    QString folder_;
    QSet<QString> given_;                         // lower-case base names given out
    mutable std::optional<QSet<QString>> onDisk_; // lower-case names of the folder's files, read once
    QHash<QString, int> lastNumber_;              // lower-case stem -> last n given out
};

} // namespace qv

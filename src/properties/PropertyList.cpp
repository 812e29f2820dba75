/*
 * Reads the property codes of Property.dat for the two property combos and, on a refill, also
 * turns every LateFeeFlag that reads "yes" into "no". readPropertyCodes only reads.
 * refillPropertyList scans once without the company lock, and only when some record needs its flag
 * reset does it scan again and write inside changeCompany, so the records written back come from
 * the locked read. The selection prefers the caller's record number when that record carries the
 * wanted code, else the first match, else index 0. A missing Property.dat reads as no codes.
 */
#include "properties/PropertyList.h"

#include "properties/PropertyFiles.h"

#include "store/CompanyChange.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/WholeRecords.h"

#include <QFile>

#include <vector>

namespace qv {
namespace {

// The static local builds the span on the first call; every later record reuses it.
const FieldSpan& codeField() {
    static const FieldSpan span = fieldSpan<PropertyRecord>("PropertyCode");
    return span;
}

const FieldSpan& lateFeeFlagField() {
    static const FieldSpan span = fieldSpan<PropertyRecord>("LateFeeFlag");
    return span;
}

// Codes are trimmed so they compare equal to trimmed combo text; a code of only spaces becomes
// empty.
QString codeOf(const QByteArray& bytes) {
    return codeField().text(bytes.constData()).trimmed();
}

// Writes whole records in place with one open of the file.
Status writeRecords(const QString& path, const std::vector<std::pair<qint64, QByteArray>>& records) {
    // With nothing to write, success comes back without the file being opened.
    if (records.empty())
        return {};
    // Any error partialRecordIn reports for the property record length stops the write before the
    // file is opened.
    if (auto torn = partialRecordIn(path, PropertyRecord::Length))
        return *torn;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fileError(path, true);
    // Record n starts at byte (n-1)*Length, so record 3 is written at 2*Length. A failed seek or
    // short write returns at once, and records written before it stay written.
    for (const auto& [n, bytes] : records)
        if (!file.seek((n - 1) * PropertyRecord::Length) || file.write(bytes) != bytes.size())
            return Error::of(err::PathFileAccess, path, file.errorString());
    if (!file.flush())
        return Error::of(err::PathFileAccess, path, file.errorString());
    return {};
}

// The codes of Property.dat, and every record whose LateFeeFlag is "yes" with "no" in its place.
Status scanForRefill(const QString& path, PropertyList& list,
                     std::vector<std::pair<qint64, QByteArray>>& reset) {
    // Both outputs are cleared, so the locked second scan replaces the first scan's results
    // instead of adding to them.
    list.codes.clear();
    reset.clear();
    const Status s = RecordFile(path, PropertyRecord::Length).forEach([&](qint64 n, const QByteArray& bytes) {
        list.codes << codeOf(bytes);
        // Only the exact text "yes" counts. The changed copy keeps every other byte of the record
        // as it was read.
        if (lateFeeFlagField().text(bytes.constData()) == QLatin1String("yes")) {
            QByteArray changed = bytes;
            lateFeeFlagField().setText(changed.data(), QStringLiteral("no"));
            reset.emplace_back(n, std::move(changed));
        }
        return true;
    });
    // A missing file is not an error here: the list stays empty and nothing is reset.
    if (!s && s.error().number != err::FileNotFound)
        return s;
    return {};
}

} // namespace

// Each record adds one code, blank ones included, so index i always stands for record i+1.
Result<QStringList> readPropertyCodes(const Company& company) {
    QStringList codes;
    const Status s = RecordFile(company.file(files::Property), PropertyRecord::Length)
                         .forEach([&](qint64, const QByteArray& bytes) {
                             codes << codeOf(bytes);
                             return true;
                         });
    if (!s) {
        if (s.error().number == err::FileNotFound)
            return QStringList();
        return s.error();
    }
    return codes;
}

Result<PropertyList> refillPropertyList(const Company& company, const QString& comboText,
                                        qint64 preferRecord) {
    const QString path = company.file(files::Property);
    PropertyList list;
    std::vector<std::pair<qint64, QByteArray>> reset;
    // This first scan runs outside the lock and only decides whether anything must be written.
    if (Status s = scanForRefill(path, list, reset); !s)
        return s.error();
    if (!reset.empty()) {
        // Whole records are written back: read again and written under the
        // company's lock, so no change made meanwhile is undone.
        const Status s = changeCompany(company, [&]() -> Status {
            // The file is scanned again under the lock, so the records written back are the ones
            // on file now, and the list also comes from this read.
            if (Status again = scanForRefill(path, list, reset); !again)
                return again;
            return writeRecords(path, reset);
        });
        if (!s)
            return s.error();
    }

    if (list.codes.isEmpty())
        return list;
    const QString wanted = comboText.trimmed();
    // Example: with codes A, B, A, comboText " A" and preferRecord 3, codes[2] is A, so selected
    // is 2. With preferRecord 2 it falls to indexOf and gets 0. When nothing matches, index 0 is
    // selected.
    if (preferRecord >= 1 && preferRecord <= list.codes.size() && list.codes.at(preferRecord - 1) == wanted)
        list.selected = preferRecord - 1;
    else
        list.selected = qMax<qsizetype>(0, list.codes.indexOf(wanted));
    return list;
}

} // namespace qv

/*
 * Brings an older company's data up to the current layouts, driven by the version number in the
 * landlord record. Below the first threshold, Property.dat in the old layout is checked slot by
 * slot and then rewritten block by block into the new record layout. Below the second, if the
 * pay-to codes file exists, its names are merged into the supplier file, which is sorted and
 * replaced, and the pay-to file is removed. The first step that fails returns its error and stops
 * the upgrade.
 */
#include "startup/DataUpgrade.h"

#include "store/FieldSpan.h"

#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Numbers.h"
#include "store/OldPropertyRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/SupplierRecord.h"
#include "store/TextFile.h"

#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace qv {
namespace {

// The nine captions and nine values of an older slot, each a 16-bit count and
// its bytes, then the 3-character field: all of it must lie inside the slot.
bool slotFits(const char* slot) {
    // Each of the 18 texts is a 2-byte little-endian count and its bytes; the count is read only
    // after checking that it lies inside the slot, and a count running past the end fails the next
    // check or the trailer check.
    int pos = OldPropertyRecord::SharedLength;
    for (int text = 0; text < 18; ++text) {
        if (pos + 2 > OldPropertyRecord::Length)
            return false;
        pos += 2 + qFromLittleEndian<quint16>(slot + pos);
    }
    return pos + OldPropertyRecord::TrailerWidth <= OldPropertyRecord::Length;
}

} // namespace

double versionNumber(const QString& mark) {
    return leadingNumber(mark.trimmed());
}

bool isOldPropertyLayout(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    // An empty file fails. A size that is also a multiple of the new length counts as the new
    // layout, so such a file is never converted.
    if (size == 0 || size % OldPropertyRecord::Length != 0 || size % PropertyRecord::Length == 0)
        return false;
    for (qsizetype at = 0; at < size; at += OldPropertyRecord::Length)
        if (!slotFits(bytes.constData() + at))
            return false;
    return true;
}

Result<qint64> convertOldPropertyFile(const Company& company) {
    const QString path = company.file(files::Property);
    const QFileInfo info(path);
    // Most starts end here, without reading the file.
    if (!info.isFile() || info.size() % OldPropertyRecord::Length != 0 ||
        info.size() % PropertyRecord::Length == 0)
        return qint64(0);
    // Checked and converted a block at a time: the file may be large.
    const RecordFile old(path, OldPropertyRecord::Length);
    bool fits = true;
    // Stops at the first slot that does not fit: the loop ends and the callback returns false.
    const Status checked = old.forEachBlock([&](qint64, const char* data, qint64 count) {
        for (qint64 i = 0; i < count && fits; ++i)
            fits = slotFits(data + i * OldPropertyRecord::Length);
        return fits;
    });
    if (!checked)
        return checked.error();
    // A file that fails the check is left as it is, with zero conversions reported rather than an
    // error.
    if (!fits)
        return qint64(0);

    qint64 converted = 0;
    // converted counts records across all blocks; each block is replaced by its converted records,
    // whose total length differs from the old block's.
    const Status s = old.rewrite(company.file(files::PropertyUpgradeWork), [&](qint64, QByteArray& block) {
        QByteArray records;
        records.reserve(block.size() / OldPropertyRecord::Length * PropertyRecord::Length);
        for (qsizetype at = 0; at < block.size(); at += OldPropertyRecord::Length, ++converted)
            records += OldPropertyRecord::decode(block.mid(at, OldPropertyRecord::Length))
                           .toPropertyRecord()
                           .encode();
        block = records;
    });
    if (!s)
        return s.error();
    return converted;
}

Result<qint64> buildSupplierFile(const QString& folder) {
    const QString payTo = findCaseInsensitive(folder, files::PayToCodes);
    const QString supplierPath = findCaseInsensitive(folder, files::Supplier);
    RecordStore<SupplierRecord> suppliers(supplierPath);

    std::vector<SupplierRecord> records;
    if (QFileInfo(supplierPath).isFile()) {
        auto existing = suppliers.readAll();
        if (!existing)
            return existing.error();
        records = std::move(*existing);
    }
    // Keys already in the supplier file or met earlier in the pay-to file are skipped, so each
    // supplierKey appears once.
    QSet<QString> known;
    for (const SupplierRecord& r : records)
        known.insert(supplierKey(r.SupplierName));

    const bool havePayTo = QFileInfo(payTo).isFile();
    if (havePayTo) {
        auto lines = readLines(payTo);
        if (!lines)
            return lines.error();
        // One supplier per line: the older one-name lines and the five-item
        // lines of an import both carry the name first.
        for (const QString& line : *lines) {
            // Only the first delimited item is used; lines with a blank name are dropped.
            const QString name = parseDelimitedLine(line).value(0).trimmed();
            if (name.isEmpty() || known.contains(supplierKey(name)))
                continue;
            known.insert(supplierKey(name));
            SupplierRecord r = SupplierRecord::newRecord();
            r.SupplierName = name;
            records.push_back(std::move(r));
        }
    }
    sortSuppliers(records);

    if (Status s = suppliers.replaceAll(records, findCaseInsensitive(folder, files::SupplierWork)); !s)
        return s.error();
    // The pay-to file is removed only after the supplier file was written, so a failed write
    // leaves it in place.
    if (havePayTo)
        if (Status s = removeFileIfPresent(payTo); !s)
            return s.error();
    // The count includes the suppliers that were already on file.
    return static_cast<qint64>(records.size());
}

Result<UpgradeReport> upgradeCompanyData(const Company& company, const LandlordRecord& landlord) {
    UpgradeReport report;
    const double version = versionNumber(landlord.Version);
    if (version < kOldPropertyLayoutBefore) {
        auto converted = convertOldPropertyFile(company);
        if (!converted)
            return converted.error();
        report.propertiesConverted = *converted;
    }
    // The supplier step runs only when the pay-to codes file exists, and it passes the company
    // folder, where file names are matched without regard to case.
    if (version < kPayToCodesBefore && QFileInfo(company.file(files::PayToCodes)).isFile()) {
        auto built = buildSupplierFile(company.folder());
        if (!built)
            return built.error();
        report.suppliersBuilt = true;
    }
    return report;
}

} // namespace qv

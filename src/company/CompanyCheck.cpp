/*
 * Checks each record file of a company and moves torn tails aside. checkCompany first gathers the
 * property codes from the property file, then checkFile measures each file's whole records and
 * trailing bytes and scans its whole records block by block. The fields to test come from running
 * the record type's layout over a blank record with CheckedFieldCollector: floats, serial dates
 * and texts named as dates. History and expense entries are also checked against the property
 * codes. repairTornFiles and tornRecordFiles go over the same file list for the torn tails alone.
 */
#include "company/CompanyCheck.h"

#include "store/CompanyChange.h"
#include "store/DataFiles.h"
#include "store/DateText.h"
#include "store/ExpenseRecord.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/HistoryRecord.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/ReminderRecord.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"
#include "store/WholeRecords.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <optional>

namespace qv {

// True when every file is clean; an empty list counts as clean.
bool CompanyCheck::clean() const {
    for (const FileCheck& f : files)
        if (!f.clean())
            return false;
    return true;
}

namespace {

// A field whose stored bytes may not read as what it holds.
struct CheckedField {
    // Number is a 4-byte float, Serial an 8-byte date serial, DateText a text field whose name
    // ends in "Date".
    enum class Kind { Number, Serial, DateText };
    QString name; // with its line number for an indexed field: "ChargeAmount3"
    Kind kind;
    FieldSpan span;
};

// Collects the numbers and dates of a record's layout.
struct CheckedFieldCollector {
    // Rec::layout calls one member per field with its name, line index, offset and, for texts,
    // width; each field worth testing is appended here.
    std::vector<CheckedField>& out;

    static QString nameOf(const char* name, int index) {
        const QString n = QString::fromLatin1(name);
        // Indexes are zero-based and shown from 1: ChargeAmount with index 2 becomes
        // "ChargeAmount3".
        return index == kNoIndex ? n : n + QString::number(index + 1);
    }
    void text(const char* name, int index, int offset, int width, const QString&) {
        // Texts that hold a date are named for it ("EntryDate"); DateFormat holds a format.
        const QString n = QString::fromLatin1(name);
        // The match is case-sensitive, so a name ending in "date" is not tested.
        if (n.endsWith(QLatin1String("Date")))
            out.push_back({nameOf(name, index), CheckedField::Kind::DateText, {offset, width}});
    }
    void integer(const char*, int, int, qint16) {} // every value of two bytes is a number
    void single(const char* name, int index, int offset, float) {
        out.push_back({nameOf(name, index), CheckedField::Kind::Number, {offset, 4}});
    }
    void date(const char* name, int index, int offset, double) {
        out.push_back({nameOf(name, index), CheckedField::Kind::Serial, {offset, 8}});
    }
};

template <class Rec> std::vector<CheckedField> checkedFields() {
    std::vector<CheckedField> fields;
    CheckedFieldCollector collector{fields};
    // The blank record only lets layout report offsets and widths; its values are never examined.
    // The field list is rebuilt on every call.
    static const Rec blank{};
    Rec::layout(blank, collector);
    return fields;
}

std::vector<CheckedField> checkedFieldsOf(const QString& name) {
    // Names match ignoring case; a file not named here gets no fields, so only its size and
    // readability are checked.
    auto is = [&](const QString& file) { return name.compare(file, Qt::CaseInsensitive) == 0; };
    if (is(files::Landlord))
        return checkedFields<LandlordRecord>();
    if (is(files::Property))
        return checkedFields<PropertyRecord>();
    if (is(files::Tenant))
        return checkedFields<TenantRecord>();
    if (is(files::History) || is(files::HistoryArchive))
        return checkedFields<HistoryRecord>();
    if (is(files::Expenses))
        return checkedFields<ExpenseRecord>();
    if (is(files::Supplier))
        return checkedFields<SupplierRecord>();
    if (is(files::Reminders))
        return checkedFields<ReminderRecord>();
    return {};
}

// Where the property code of the file's entries lies; nothing for files
// whose records do not belong to a property.
std::optional<FieldSpan> propertyCodeOf(const QString& name) {
    auto is = [&](const QString& file) { return name.compare(file, Qt::CaseInsensitive) == 0; };
    // History and its archive share one layout, so both use the history record's PropertyCode
    // span.
    if (is(files::History) || is(files::HistoryArchive))
        return fieldSpan<HistoryRecord>("PropertyCode");
    if (is(files::Expenses))
        return fieldSpan<ExpenseRecord>("PropertyCode");
    return std::nullopt;
}

// What one field holds, when it cannot be read; nothing when it can.
std::optional<QString> unreadableField(const CheckedField& field, const char* record, qint64 n,
                                       DateOrder order) {
    // Number fails on NaN or infinity; Serial fails when serialToDate rejects the stored double;
    // DateText accepts blank text and otherwise must parse in the system date order.
    switch (field.kind) {
    case CheckedField::Kind::Number:
        if (!std::isfinite(field.span.single(record)))
            return checktext::UnreadableNumber.arg(n).arg(field.name);
        return std::nullopt;
    case CheckedField::Kind::Serial:
        if (!serialToDate(readDouble(field.span.at(record))))
            return checktext::UnreadableNumber.arg(n).arg(field.name);
        return std::nullopt;
    case CheckedField::Kind::DateText: {
        const QString text = field.span.text(record).trimmed();
        if (text.isEmpty() || storedDate(field.span.at(record), field.span.width, order))
            return std::nullopt;
        return checktext::UnreadableDate.arg(n).arg(field.name, text);
    }
    }
    return std::nullopt;
}

void addFinding(FileCheck& check, const QString& finding) {
    // Every finding is counted, but only the first kListedFindings are kept as text: with 150
    // findings, findingCount is 150 and `findings` holds 100 lines.
    if (check.findingCount++ < kListedFindings)
        check.findings << finding;
}

// A missing property file gives an empty set, after which every history and expense entry is
// reported as not on file.
QSet<QString> propertyCodes(const Company& company) {
    QSet<QString> codes;
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    const QString path = company.file(files::Property);
    if (!QFileInfo(path).isFile())
        return codes;
    // Read errors show in the property file's own line.
    (void)RecordFile(path, PropertyRecord::Length).forEachBlock([&](qint64, const char* data, qint64 count) {
        for (qint64 i = 0; i < count; ++i)
            codes.insert(code.text(data + i * PropertyRecord::Length).trimmed());
        return true;
    });
    return codes;
}

FileCheck checkFile(const Company& company, const DataFile& file, const QSet<QString>& properties) {
    FileCheck check;
    check.name = file.name;
    check.path = company.file(file.name);
    const QFileInfo info(check.path);
    check.present = info.isFile();
    if (!check.present)
        return check;
    const int length = file.recordLength;
    // Example: 1000 bytes with records of 300 give 3 whole records and 100 trailing bytes.
    check.wholeRecords = info.size() / length;
    check.partialBytes = info.size() % length;
    const std::vector<CheckedField> fields = checkedFieldsOf(file.name);
    const auto code = propertyCodeOf(file.name);
    // The system date order is read once per file, not per record.
    const DateOrder order = systemDateOrder();
    const Status read =
        RecordFile(check.path, length).forEachBlock([&](qint64 first, const char* data, qint64 count) {
            for (qint64 i = 0; i < count; ++i) {
                const qint64 n = first + i;
                if (n > check.wholeRecords)
                    return false; // the torn tail, padded: reported as such
                const char* record = data + i * length;
                for (const CheckedField& field : fields)
                    if (const auto finding = unreadableField(field, record, n, order))
                        addFinding(check, *finding);
                // Only history and expense files have a code span; the code is trimmed, as the
                // property codes were, before the lookup.
                if (code)
                    if (const QString c = code->text(record).trimmed(); !properties.contains(c))
                        addFinding(check, checktext::PropertyNotOnFile.arg(n).arg(c));
            }
            return true;
        });
    // A read failure is kept alongside any findings gathered before it.
    if (!read)
        check.unreadable = read.error();
    return check;
}

} // namespace

CompanyCheck checkCompany(const Company& company) {
    CompanyCheck result;
    // Property codes are read once and shared by the check of every file.
    const QSet<QString> properties = propertyCodes(company);
    for (const DataFile& file : companyRecordFiles())
        result.files.push_back(checkFile(company, file, properties));
    return result;
}

Result<std::vector<TailMove>> repairTornFiles(const Company& company, const QDateTime& when) {
    // All moves happen inside one change of the company.
    const auto change = CompanyChange::begin(company);
    if (!change)
        return change.error();
    std::vector<TailMove> moved;
    for (const DataFile& file : companyRecordFiles()) {
        const QString path = company.file(file.name);
        // Taken before the move, as the size modulo the record length; a missing file gives 0.
        const qint64 bytes = QFileInfo(path).size() % file.recordLength;
        // moveTornTail gives an empty optional when the file has no torn tail; the first error
        // stops the loop and earlier moves are not reported.
        auto side = moveTornTail(path, file.recordLength, when);
        if (!side)
            return side.error();
        if (*side)
            moved.push_back({file.name, bytes, QFileInfo(**side).fileName()});
    }
    return moved;
}

std::vector<Error> tornRecordFiles(const Company& company) {
    std::vector<Error> torn;
    // partialRecordIn yields an error only for a file with a partial record; files without one add
    // nothing.
    for (const DataFile& file : companyRecordFiles())
        if (auto e = partialRecordIn(company.file(file.name), file.recordLength))
            torn.push_back(*e);
    return torn;
}

} // namespace qv

/*
 * Reads and writes a company's expense, supplier and expense-code files, and writes a change that
 * spans several of them so that an interrupted change can be finished later. ExpenseBook::read
 * loads the expense file whole as fixed-length rows and keeps each row's property, code and date
 * key for quick access; dateOrder sorts row numbers by that key. writeExpenseChange seals a work
 * file for each touched file, writes a note naming the files and their work files in pairs, then
 * renames each work file over its file and removes the note. finishInterruptedExpenseChange
 * replays such a note while holding the company lock. A missing file reads as empty throughout.
 */
#include "accounts/ExpenseFiles.h"

#include "store/CompanyLock.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"
#include "store/TextFile.h"
#include "store/WholeRecords.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace qv {

// A missing file gives an empty book. A trailing piece shorter than one record is cut off and its
// size kept in partial_, so every kept row is whole: were Length 100, a 250-byte file gives count
// 2 and partial_ 50.
Result<ExpenseBook> ExpenseBook::read(const QString& path) {
    ExpenseBook book;
    book.path_ = path;
    auto bytes = readWholeFile(path);
    if (!bytes) {
        if (bytes.error().number == err::FileNotFound)
            return book;
        return bytes.error();
    }
    const qint64 count = bytes->size() / ExpenseRecord::Length;
    book.partial_ = bytes->size() - count * ExpenseRecord::Length;
    bytes->truncate(count * ExpenseRecord::Length);
    book.bytes_ = std::move(*bytes);

    // The spans are static, so they are looked up on the first call only and reused after.
    static const FieldSpan property = fieldSpan<ExpenseRecord>("PropertyCode");
    static const FieldSpan code = fieldSpan<ExpenseRecord>("ExpenseCode");
    static const FieldSpan date = fieldSpan<ExpenseRecord>("ExpenseDate");
    const DateOrder order = systemDateOrder();
    book.property_.reserve(std::size_t(count));
    book.code_.reserve(std::size_t(count));
    book.key_.reserve(std::size_t(count));
    // Rows are numbered from 1, the same numbering dateOrder hands out.
    for (qint64 n = 1; n <= count; ++n) {
        const char* row = book.row(n);
        book.property_.push_back(property.text(row).trimmed());
        book.code_.push_back(code.text(row).trimmed());
        // A date that cannot be read gets the key 0.0 rather than failing the read.
        const auto day = storedDate(date.at(row), date.width, order);
        book.key_.push_back(day ? periodKey(*day) : 0.0f);
    }
    return book;
}

ExpenseRecord ExpenseBook::record(qint64 n) const {
    return ExpenseRecord::decode(QByteArray(row(n), ExpenseRecord::Length));
}

// The cut-off piece is reported only on request, so a caller can still use the whole rows and warn
// separately.
std::optional<Error> ExpenseBook::partialError() const {
    if (partial_ == 0)
        return std::nullopt;
    return partialRecordError(path_, partial_, count());
}

// Row numbers 1 to count, sorted by date key; stable_sort keeps rows with equal keys in file
// order, e.g. keys 5, 3, 5 give 2, 1, 3.
std::vector<qint64> dateOrder(const ExpenseBook& book) {
    std::vector<qint64> order(std::size_t(book.count()));
    std::iota(order.begin(), order.end(), qint64(1));
    std::stable_sort(order.begin(), order.end(),
                     [&book](qint64 a, qint64 b) { return book.dateKey(a) < book.dateKey(b); });
    return order;
}

Status writeExpenses(const Company& company, const QByteArray& records) {
    RecordFile file(company.file(files::Expenses), ExpenseRecord::Length);
    return file.replaceAll(records, company.file(expensefiletext::ExpensesWork));
}

Result<std::vector<SupplierRecord>> readSuppliers(const Company& company) {
    const QString path = company.file(files::Supplier);
    auto bytes = readWholeFile(path);
    if (!bytes) {
        if (bytes.error().number == err::FileNotFound)
            return std::vector<SupplierRecord>{};
        return bytes.error();
    }
    // Unlike ExpenseBook::read, a partial supplier record here refuses the whole file.
    const qint64 count = bytes->size() / SupplierRecord::Length;
    if (const qint64 partial = bytes->size() - count * SupplierRecord::Length; partial != 0)
        return partialRecordError(path, partial, count);
    std::vector<SupplierRecord> suppliers;
    suppliers.reserve(std::size_t(count));
    for (qint64 i = 0; i < count; ++i)
        suppliers.push_back(
            SupplierRecord::decode(bytes->mid(i * SupplierRecord::Length, SupplierRecord::Length)));
    return suppliers;
}

// Compares each trimmed stored name with supplierKey of the given name; the index of the first
// match, or -1 when none matches.
qsizetype findSupplier(const std::vector<SupplierRecord>& suppliers, const QString& name) {
    const QString key = supplierKey(name);
    for (std::size_t i = 0; i < suppliers.size(); ++i)
        if (suppliers[i].SupplierName.trimmed() == key)
            return qsizetype(i);
    return -1;
}

// The file's order comes from sortSuppliers, not from the order the caller passes.
Status writeSuppliers(const Company& company, std::vector<SupplierRecord> suppliers) {
    sortSuppliers(suppliers);
    return RecordStore<SupplierRecord>(company.file(files::Supplier))
        .replaceAll(suppliers, company.file(files::SupplierWork));
}

Result<QStringList> readExpenseCodes(const Company& company) {
    auto items = readDelimitedItems(company.file(files::ExpenseCodes));
    if (!items) {
        if (items.error().number == err::FileNotFound)
            return QStringList();
        return items.error();
    }
    QStringList codes;
    for (const QString& item : *items)
        if (!item.trimmed().isEmpty())
            codes << item.trimmed();
    return codes;
}

// Codes are ordered by their Cp1252 bytes; stable_sort keeps duplicates in the order given.
Status writeExpenseCodes(const Company& company, QStringList codes) {
    std::stable_sort(codes.begin(), codes.end(),
                     [](const QString& a, const QString& b) { return toCp1252(a) < toCp1252(b); });
    return writeLines(company.file(files::ExpenseCodes), company.file(expensefiletext::CodesWork), codes);
}

namespace {

struct PendingFile {
    QString path;
    QString work;
};

// The bytes of every file the change touches, each with its work file.
std::vector<std::pair<PendingFile, QByteArray>> pendingFiles(const Company& company,
                                                             const ExpenseChange& change) {
    // Codes and suppliers come first and only when the change holds them; the expenses always come
    // last, so a change with neither gives exactly one entry.
    std::vector<std::pair<PendingFile, QByteArray>> files;
    if (change.codes) {
        QStringList codes = *change.codes;
        std::stable_sort(codes.begin(), codes.end(),
                         [](const QString& a, const QString& b) { return toCp1252(a) < toCp1252(b); });
        files.push_back({{company.file(files::ExpenseCodes), company.file(expensefiletext::CodesWork)},
                         joinLines(codes)});
    }
    if (change.suppliers) {
        std::vector<SupplierRecord> suppliers = *change.suppliers;
        sortSuppliers(suppliers);
        files.push_back({{company.file(files::Supplier), company.file(files::SupplierWork)},
                         RecordStore<SupplierRecord>::encodeAll(suppliers)});
    }
    files.push_back(
        {{company.file(files::Expenses), company.file(expensefiletext::ExpensesWork)}, change.expenses});
    return files;
}

// The work file is written and sealed but not renamed over its file; that rename waits until the
// note exists.
Status sealWorkFile(const PendingFile& file, const QByteArray& bytes) {
    FileReplacement replacement(file.path, file.work);
    if (Status s = replacement.open(); !s)
        return s;
    if (Status s = replacement.write(bytes.constData(), bytes.size()); !s)
        return s;
    if (Status s = replacement.seal(); !s)
        return s;
    replacement.release();
    return {};
}

// Renames every work file the note names over its file, then removes the note.
Status finishFromNote(const Company& company, const QStringList& lines) {
    // The note holds pairs of lines, a file name then its work file's name; an unpaired last line
    // is skipped. A work file already gone counts as already renamed, so replaying a note after a
    // partial finish carries on from where it stopped.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QString work = company.file(lines[i + 1]);
        if (QFileInfo::exists(work))
            if (Status s = renameOver(work, company.file(lines[i])); !s)
                return s;
    }
    return removeFileIfPresent(company.file(files::ExpenseNote));
}

} // namespace

// The note is written only after every work file is sealed, so a failure before that point leaves
// all the original files as they were.
Status writeExpenseChange(const Company& company, const ExpenseChange& change) {
    const auto files = pendingFiles(company, change);
    if (files.size() == 1) // the expenses alone: one replacement is already all or nothing
        return RecordFile(files[0].first.path, ExpenseRecord::Length)
            .replaceAll(files[0].second, files[0].first.work);
    QStringList note;
    for (const auto& [file, bytes] : files) {
        if (Status s = sealWorkFile(file, bytes); !s)
            return s;
        // File names, not full paths, go in the note; finishFromNote turns them back into paths
        // through company.file.
        note << QFileInfo(file.path).fileName() << QFileInfo(file.work).fileName();
    }
    if (Status s = writeLines(company.file(files::ExpenseNote), company.file(files::ExpenseNoteWork), note);
        !s)
        return s;
    return finishFromNote(company, note);
}

// With no note there is nothing to finish. When the lock cannot be taken, it returns success
// without touching the files, leaving the note for a later call.
Status finishInterruptedExpenseChange(const Company& company) {
    const QString note = company.file(files::ExpenseNote);
    if (!QFileInfo::exists(note))
        return {};
    // While another Quorvia holds the company, its change may be going on.
    const auto lock = CompanyLock::tryAcquire(company.folder());
    if (!lock)
        return {};
    auto lines = readLines(note);
    if (!lines)
        return lines.error();
    return finishFromNote(company, *lines);
}

} // namespace qv

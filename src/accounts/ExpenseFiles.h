#pragma once

// The three files of a company's outgoings: expenses.dat (read once into an
// ExpenseBook), Supplier.dat and the expense code list expcodes.dat. Every
// change is made in memory and written once through the file's work file and
// an atomic rename, under the company's lock; a file that ends in part of a
// record is never written over.

#include "store/Error.h"
#include "store/ExpenseRecord.h"
#include "store/Folders.h"
#include "store/SupplierRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

namespace expensefiletext {
// %1: the expense number, %2: its date text.
inline const QString UnreadableDate =
    QStringLiteral("Expense %1 has a date that cannot be read (\"%2\"); it was sorted first.");
inline const QString ExpensesWork = QStringLiteral("TmpExpenses.dat");
inline const QString CodesWork = QStringLiteral("expcodes.tmp");
} // namespace expensefiletext

// The new content of the files one expense change touches: expenses.dat
// always, the code list and the supplier file when they change. Put in place
// together: each is written whole beside its file, a note names them, then
// each is renamed over its file, so a kill leaves the old files or a note
// from which the next start finishes the change.
struct ExpenseChange {
    QByteArray expenses;
    std::optional<QStringList> codes;
    std::optional<std::vector<SupplierRecord>> suppliers;
};
Status writeExpenseChange(const Company& company, const ExpenseChange& change);

// The start's step for an expense change a kill stopped after its note: its
// files are put in place; without a note the old files stand.
Status finishInterruptedExpenseChange(const Company& company);

// expenses.dat as read: the bytes of its whole records, with each expense's
// trimmed codes and date key worked out once, so lists are filtered again and
// again without reading or decoding the file a second time.
class ExpenseBook {
public:
    // A missing file holds no expenses.
    [[nodiscard]] static Result<ExpenseBook> read(const QString& path);
    ExpenseBook() = default;

    const QString& path() const { return path_; }
    qint64 count() const { return qint64(property_.size()); }
    const char* row(qint64 n) const { return bytes_.constData() + (n - 1) * ExpenseRecord::Length; }
    ExpenseRecord record(qint64 n) const;
    const QString& propertyCode(qint64 n) const { return property_[std::size_t(n - 1)]; }
    const QString& expenseCode(qint64 n) const { return code_[std::size_t(n - 1)]; }
    // year x 12 + month + day / 100 of the expense's date; 0 when it cannot be read.
    float dateKey(qint64 n) const { return key_[std::size_t(n - 1)]; }
    // The whole file's bytes of whole records, in order.
    const QByteArray& bytes() const { return bytes_; }
    // Bytes after the last whole record.
    qint64 partialBytes() const { return partial_; }
    // The message for a file that ends in part of a record; nothing when whole.
    std::optional<Error> partialError() const;

private:
    QString path_;
    QByteArray bytes_;
    std::vector<QString> property_;
    std::vector<QString> code_;
    std::vector<float> key_;
    qint64 partial_ = 0;
};

// The record numbers 1..count in date order; equal dates (and dates that
// cannot be read, which come first) keep their order.
std::vector<qint64> dateOrder(const ExpenseBook& book);

// Replaces expenses.dat by `records` (whole records, in order) through
// TmpExpenses.dat; an empty content leaves an empty file.
[[nodiscard]] Status writeExpenses(const Company& company, const QByteArray& records);

// Supplier.dat: every supplier in file order; a missing file holds none, a
// file ending in part of a record is the error.
[[nodiscard]] Result<std::vector<SupplierRecord>> readSuppliers(const Company& company);
// The first supplier whose key (first 20 characters, trimmed) is `name`'s; -1 for none.
qsizetype findSupplier(const std::vector<SupplierRecord>& suppliers, const QString& name);
// Sorts `suppliers` by name (stable) and writes them through Supplier.tmp.
[[nodiscard]] Status writeSuppliers(const Company& company, std::vector<SupplierRecord> suppliers);

// expcodes.dat: the codes in file order (read item by item, comma-separated);
// a missing file holds none (it is made by the first code saved, so opening a
// screen writes nothing).
[[nodiscard]] Result<QStringList> readExpenseCodes(const Company& company);
// Sorts the codes ordinally (stable) and writes one a line through expcodes.tmp.
[[nodiscard]] Status writeExpenseCodes(const Company& company, QStringList codes);

} // namespace qv

#include "accounts/Expenses.h"

#include "accounts/PropertyHistory.h"
#include "accounts/ReportRecords.h"

#include "store/Cents.h"
#include "store/CodeLookup.h"
#include "store/CompanyLock.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/ShownEdits.h"

#include <algorithm>
#include <functional>

namespace qv {
namespace {

const QString kDots = QString(30, QLatin1Char('.'));

// A text, two spaces and dots, cut to `width`.
QString dotted(const QString& text, int width) {
    return (text + QStringLiteral("  ") + kDots).left(width);
}

QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}

// The longest property code an expense holds (ExpenseRecord's field).
constexpr int kCodeWidth = 10;

// The trimmed code right-aligned in the code's width, then a space, so the
// columns after it stay in place for every code.
QString codeColumn(const ExpenseRecord& e) {
    return e.PropertyCode.trimmed().rightJustified(kCodeWidth) + QLatin1Char(' ');
}

QString costColumn(const ExpenseRecord& e) {
    return moneyText(e.Cost).rightJustified(8);
}

} // namespace

QString expensesHeading(const QString& propertyWord) {
    const QString word = propertyWord.trimmed();
    if (word == QLatin1String("Property"))
        return QStringLiteral(
            "       Property ID                Date                            Supplier      "
            "                               Expense  Description                            "
            "             Cost");
    return QStringLiteral("       ") + word + QStringLiteral(" ID") +
           QStringLiteral("                Date                           Pay to                           "
                          "          Expense  Description                                Cost");
}

QString alignedExpensesHeading(const QString& propertyWord) {
    const QString word = propertyWord.trimmed();
    const QString payTo =
        word == QLatin1String("Property") ? QStringLiteral("Supplier") : QStringLiteral("Pay to");
    return word.right(kCodeWidth).rightJustified(kCodeWidth) + QLatin1Char(' ') + spaces(3) +
           QStringLiteral("Date").rightJustified(10) + spaces(3) + payTo.leftJustified(18) + spaces(3) +
           QStringLiteral("Expense").leftJustified(27) + spaces(3) + QStringLiteral("Cost").rightJustified(8);
}

QString readPeriod(const QString& fromText, const QString& toText, ExpenseSelection& selection) {
    const std::pair<const QString&, std::optional<QDate>&> ends[] = {{fromText, selection.from},
                                                                     {toText, selection.to}};
    std::optional<QDate> read[2];
    for (int i = 0; i < 2; ++i) {
        const QString text = ends[i].first.trimmed();
        if (text.isEmpty())
            continue;
        read[i] = parseShortDate(text);
        if (!read[i])
            return expensetext::PeriodNotDate.arg(text, systemDateOrder() == DateOrder::DayFirst
                                                            ? QStringLiteral("DD/MM/YYYY")
                                                            : QStringLiteral("MM/DD/YYYY"));
    }
    for (int i = 0; i < 2; ++i)
        ends[i].second = read[i];
    return {};
}

ExpenseListing listExpenses(const ExpenseBook& book, const ExpenseSelection& s) {
    static const FieldSpan cost = fieldSpan<ExpenseRecord>("Cost");
    ExpenseListing listing;
    // Each cost is added rounded to the cent, as the total is shown. A cost
    // this program stored is a two-decimal value, whose nearest cent is the
    // one its text shows.
    Cents total;
    const bool allProperties = s.property == expensetext::All;
    const bool allCodes = s.code == expensetext::All;
    // The property view has no period; the others bound dates by their keys.
    const bool period = s.hasPeriod() && s.view != ExpenseView::Property;
    const float fromKey = s.from ? periodKey(*s.from) : 0;
    const float toKey = s.to ? periodKey(*s.to) : 0;
    const bool byCode = s.view == ExpenseView::Code;
    for (qint64 n = 1; n <= book.count(); ++n) {
        if (period) {
            const float key = book.dateKey(n);
            if (key == 0 || key < fromKey || (s.to && key > toKey))
                continue;
        }
        if (byCode ? !allCodes && book.expenseCode(n) != s.code
                   : !allProperties && book.propertyCode(n) != s.property)
            continue;
        listing.records.push_back(n);
        total += Cents::nearestToSingle(cost.single(book.row(n)));
    }
    listing.total = total.toDouble();
    return listing;
}

QString expenseLine(const ExpenseRecord& e) {
    return codeColumn(e) + spaces(3) + e.ExpenseDate.trimmed().rightJustified(10) + spaces(3) +
           dotted(e.PayTo.trimmed(), 18) + spaces(3) + dotted(e.ExpenseCode.trimmed(), 27) + spaces(3) +
           costColumn(e);
}

QString expenseReportLine(const ExpenseRecord& e) {
    return codeColumn(e) + spaces(2) + e.ExpenseDate.trimmed().rightJustified(10) + spaces(2) +
           dotted(e.PayTo.trimmed(), 20) + spaces(2) + dotted(e.ExpenseCode.trimmed(), 27) + spaces(2) +
           costColumn(e);
}

ExpenseInput inputOf(const ExpenseRecord& e) {
    ExpenseInput in;
    in.property = e.PropertyCode.trimmed();
    in.date = parseShortDate(e.ExpenseDate).value_or(QDate());
    in.code = e.ExpenseCode.trimmed();
    in.cost = moneyText(e.Cost);
    in.payTo = e.PayTo.trimmed();
    return in;
}

QString checkExpense(const ExpenseInput& in, ExpenseRecord& e) {
    const struct {
        const char* box;
        QString text;
        int width;
        const QString& missing;
    } texts[] = {
        {"Property ID", in.property.trimmed(), 10, expensetext::NoPropertyCode},
        {"Expense Code", in.code.trimmed(), 20, expensetext::NoExpenseCode},
        {"Pay to", in.payTo.trimmed(), 20, expensetext::NoPayTo},
    };
    for (const auto& t : texts) {
        if (t.text.isEmpty())
            return t.missing;
        if (QString refusal = checkTypedText(QString::fromLatin1(t.box), t.text, t.width); !refusal.isEmpty())
            return refusal;
    }
    // The code list is read back item by item: a comma or a quote would split it.
    if (in.code.contains(QLatin1Char(',')) || in.code.contains(QLatin1Char('"')))
        return expensetext::CodeDelimiter;
    if (in.cost.trimmed().isEmpty())
        return expensetext::NoCost;
    float cost = 0;
    if (QString refusal = checkTypedAmount(QStringLiteral("Cost"), in.cost, cost); !refusal.isEmpty())
        return refusal;
    if (cost < 0)
        return expensetext::NegativeCost;
    if (!in.date.isValid())
        return expensetext::NoDate;
    e.PropertyCode = texts[0].text;
    e.ExpenseCode = texts[1].text;
    e.PayTo = texts[2].text;
    e.Cost = cost;
    e.ExpenseDate = shortDate(in.date);
    return {};
}

namespace {

ExpenseOutcome failed(const Error& e) {
    ExpenseOutcome out;
    out.error = e;
    return out;
}

ExpenseOutcome refused(const QString& text) {
    ExpenseOutcome out;
    out.refusal = text;
    return out;
}

ExpenseOutcome cancelled() {
    ExpenseOutcome out;
    out.cancelled = true;
    return out;
}

// expenses.dat as it is now, read under the company's lock for a change;
// refused when it ends in part of a record.
struct OpenedBook {
    CompanyLock lock;
    ExpenseBook book;
};

Result<OpenedBook> openForWriting(const Company& company) {
    auto lock = CompanyLock::forFile(company.file(files::Expenses));
    if (!lock)
        return lock.error();
    auto book = ExpenseBook::read(company.file(files::Expenses));
    if (!book)
        return book.error();
    if (const auto partial = book->partialError())
        return *partial;
    return OpenedBook{std::move(*lock), std::move(*book)};
}

Result<bool> propertyOnFile(const Company& company, const QString& code) {
    const auto keys = readPropertyKeys(company.file(files::Property));
    if (!keys)
        return keys.error();
    return findByCode(*keys, code, &PropertyKey::propertyCode).has_value();
}

template <class T, class Less> bool inOrder(const T& items, Less less) {
    return std::is_sorted(items.begin(), items.end(), less);
}

// The records of `book` with record n replaced by (or, beyond the end,
// followed by) `record`, in date order; `at` gets the new place of record n
// and `unreadable` the first expense whose date cannot be read (0 for none).
QByteArray sortedWith(const ExpenseBook& book, qint64 n, const ExpenseRecord& record, qint64& at,
                      qint64& unreadable) {
    const QByteArray bytes = record.encode();
    const qint64 count = std::max(book.count(), n);
    const float key = periodKey(*parseShortDate(record.ExpenseDate));
    auto keyOf = [&](qint64 i) { return i == n ? key : book.dateKey(i); };
    std::vector<qint64> order(static_cast<std::size_t>(count));
    for (qint64 i = 1; i <= count; ++i)
        order[std::size_t(i - 1)] = i;
    std::stable_sort(order.begin(), order.end(), [&](qint64 a, qint64 b) { return keyOf(a) < keyOf(b); });
    QByteArray out;
    out.reserve(count * ExpenseRecord::Length);
    unreadable = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const qint64 r = order[i];
        if (r == n) {
            at = qint64(i) + 1;
            out += bytes;
            continue;
        }
        if (unreadable == 0 && book.dateKey(r) == 0)
            unreadable = r;
        out.append(book.row(r), ExpenseRecord::Length);
    }
    return out;
}

} // namespace

namespace {

// Where a save writes in `book`: the record number (count + 1 adds one), or
// the outcome that stops it.
using Placement = std::function<ExpenseOutcome(const ExpenseBook& book, qint64& n)>;
// The boxes put into the record a save writes over.
using Filling = std::function<void(ExpenseRecord& expense)>;

ExpenseOutcome saveWith(const Company& company, const ExpenseInput& input, Dialogs& dialogs,
                        const Placement& place, const Filling& fill) {
    ExpenseRecord checked = ExpenseRecord::newRecord();
    if (QString refusal = checkExpense(input, checked); !refusal.isEmpty())
        return refused(refusal);
    // Asked before the lock is taken, so no other Quorvia waits on the answer.
    const auto onFile = propertyOnFile(company, checked.PropertyCode);
    if (!onFile)
        return failed(onFile.error());
    if (!*onFile && dialogs.ask(Buttons::YesNoQuestion,
                                expensetext::UnknownProperty.arg(checked.PropertyCode)) != Answer::Yes)
        return cancelled();

    const auto opened = openForWriting(company);
    if (!opened)
        return failed(opened.error());
    const ExpenseBook* book = &opened->book;
    qint64 n = 0;
    if (ExpenseOutcome placed = place(*book, n); !placed.done())
        return placed;
    ExpenseRecord expense = n <= book->count() ? book->record(n) : ExpenseRecord::newRecord();
    fill(expense);
    // Everything is read and checked before the first file is written.
    auto codes = readExpenseCodes(company);
    if (!codes)
        return failed(codes.error());
    auto suppliers = readSuppliers(company);
    if (!suppliers)
        return failed(suppliers.error());

    ExpenseOutcome out;
    ExpenseChange change;
    out.codeAdded = !codes->contains(expense.ExpenseCode);
    if (out.codeAdded)
        codes->append(expense.ExpenseCode);
    const auto byBytes = [](const QString& a, const QString& b) { return toCp1252(a) < toCp1252(b); };
    if (out.codeAdded || !inOrder(*codes, byBytes))
        change.codes = *codes;
    out.supplierAdded = findSupplier(*suppliers, expense.PayTo) < 0;
    if (out.supplierAdded) {
        SupplierRecord supplier = SupplierRecord::newRecord();
        supplier.SupplierName = supplierKey(expense.PayTo);
        suppliers->push_back(supplier);
    }
    if (out.supplierAdded || !inOrder(*suppliers, supplierNameBefore))
        change.suppliers = *suppliers;

    qint64 unreadable = 0;
    change.expenses = sortedWith(*book, n, expense, out.record, unreadable);
    // The expense, its new code and its new supplier go in together or not at all.
    if (Status s = writeExpenseChange(company, change); !s)
        return failed(s.error());
    if (unreadable != 0)
        out.warning = expensefiletext::UnreadableDate.arg(unreadable)
                          .arg(book->record(unreadable).ExpenseDate.trimmed());
    return out;
}

// Where the expense a window showed is now: at `n` while that still holds
// its bytes, else wherever a change elsewhere moved it; refused when none
// holds them any more (changed or deleted elsewhere).
ExpenseOutcome findShown(const ExpenseBook& book, const ExpenseRecord& shown, qint64& n) {
    n = findShownBytes(shown.raw, n, book.count(),
                       [&](qint64 i) { return QByteArray(book.row(i), ExpenseRecord::Length); });
    return n == 0 ? failed(changedElsewhere(book.path())) : ExpenseOutcome{};
}

} // namespace

ExpenseOutcome saveExpense(const Company& company, qint64 n, const ExpenseInput& input, Dialogs& dialogs) {
    const auto place = [n](const ExpenseBook& book, qint64& at) {
        at = n;
        return n < 1 || n > book.count() + 1 ? refused(expensetext::NoSuchExpense.arg(n)) : ExpenseOutcome{};
    };
    const auto fill = [&](ExpenseRecord& expense) { (void)checkExpense(input, expense); };
    return saveWith(company, input, dialogs, place, fill);
}

ExpenseOutcome saveShownExpense(const Company& company, const std::optional<ExpenseRecord>& shown, qint64 n,
                                const ExpenseInput& input, Dialogs& dialogs) {
    const auto place = [&](const ExpenseBook& book, qint64& at) {
        at = n;
        if (shown)
            return findShown(book, *shown, at);
        // A new expense goes after the last one on file now.
        at = book.count() + 1;
        return ExpenseOutcome{};
    };
    const auto fill = [&](ExpenseRecord& expense) {
        if (!shown) {
            (void)checkExpense(input, expense);
            return;
        }
        // Only the boxes the user changed: the panel shows a cost as money and
        // a date in today's format, which is no change of the user's.
        ExpenseRecord asShown = *shown;
        if (!checkExpense(inputOf(*shown), asShown).isEmpty())
            asShown = *shown;
        ExpenseRecord mine = *shown;
        (void)checkExpense(input, mine);
        expense = typedOver(*shown, asShown, mine);
    };
    return saveWith(company, input, dialogs, place, fill);
}

ExpenseOutcome deleteExpense(const Company& company, qint64 n, Dialogs& dialogs) {
    const auto opened = openForWriting(company);
    if (!opened)
        return failed(opened.error());
    const ExpenseBook* book = &opened->book;
    if (n < 1 || n > book->count())
        return refused(expensetext::NoSuchExpense.arg(n));
    if (dialogs.ask(Buttons::YesNoStop, expensetext::DeleteQuestion) != Answer::Yes)
        return cancelled();
    QByteArray records = book->bytes();
    records.remove((n - 1) * ExpenseRecord::Length, ExpenseRecord::Length);
    if (Status s = writeExpenses(company, records); !s)
        return failed(s.error());
    ExpenseOutcome out;
    out.record = n;
    return out;
}

ExpenseOutcome deleteShownExpense(const Company& company, const ExpenseRecord& shown, qint64 n,
                                  Dialogs& dialogs) {
    // Asked before the lock is taken, so no other Quorvia waits on the answer.
    if (dialogs.ask(Buttons::YesNoStop, expensetext::DeleteQuestion) != Answer::Yes)
        return cancelled();
    const auto opened = openForWriting(company);
    if (!opened)
        return failed(opened.error());
    if (ExpenseOutcome found = findShown(opened->book, shown, n); !found.done())
        return found;
    QByteArray records = opened->book.bytes();
    records.remove((n - 1) * ExpenseRecord::Length, ExpenseRecord::Length);
    if (Status s = writeExpenses(company, records); !s)
        return failed(s.error());
    ExpenseOutcome out;
    out.record = n;
    return out;
}

} // namespace qv

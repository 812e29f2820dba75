// quorvia-cli expenses / expense ...: the expenses screen from the command
// line: the list of a view with its total, its printout, and the edits of one
// expense. The company's expenses bar applies.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"
#include "cli/PasswordGate.h"

#include "accounts/ExpenseReport.h"
#include "accounts/Expenses.h"

#include "store/ActivityLog.h"
#include "store/FileNames.h"
#include "store/LandlordRecord.h"
#include "store/Numbers.h"

#include <QJsonObject>

#include <map>

namespace qv::cli {
namespace {

// "All" in any capitals, or a trimmed code.
QString filterValue(const std::optional<QString>& value) {
    // A missing option counts as All. "All" in any capitals becomes the canonical constant, so "
    // all " gives All, while " P01 " gives "P01".
    const QString v = value.value_or(expensetext::All).trimmed();
    return v.compare(expensetext::All, Qt::CaseInsensitive) == 0 ? expensetext::All : v;
}

// The view and filters of --by, --property, --code, --from and --to; false
// after a usage error. Without --by the options choose the view.
bool readSelection(Context& c, ExpenseSelection& s) {
    const auto period = periodOptions(c);
    // periodOptions has already reported its own error. The caller then returns 2.
    if (!period)
        return false;
    s.from = period->from;
    s.to = period->to;
    s.property = filterValue(c.line.value("property"));
    s.code = filterValue(c.line.value("code"));
    // The lookup is case-sensitive, so "--by Code" is a usage error.
    static const std::map<QString, ExpenseView> views = {{QStringLiteral("property"), ExpenseView::Property},
                                                         {QStringLiteral("code"), ExpenseView::Code},
                                                         {QStringLiteral("date"), ExpenseView::Date}};
    if (const auto by = c.line.value("by")) {
        const auto view = views.find(*by);
        if (view == views.end()) {
            c.usage();
            return false;
        }
        s.view = view->second;
    } else {
        // This tests isSet("code"), not the code's value, so "--code All" still picks the code
        // view. A period given alone (for example only --from) picks the date view.
        s.view = c.line.isSet("code") ? ExpenseView::Code
                 : s.hasPeriod()      ? ExpenseView::Date
                                      : ExpenseView::Property;
    }
    // Each view has the filters its screen enables.
    const bool fits = (s.view != ExpenseView::Code || !c.line.isSet("property")) &&
                      (s.view == ExpenseView::Code || !c.line.isSet("code")) &&
                      (s.view != ExpenseView::Property || !s.hasPeriod());
    // For example, "--by code --property P" and "--by property --from D" both fail here. Without
    // --by, giving --code and --property together picks the code view and then fails too. The exit
    // status is 2.
    if (!fits) {
        c.fail(QStringLiteral("--property goes with the property and date views, --code with the code view, "
                              "--from and --to with the date and code views."),
               2);
        return false;
    }
    return true;
}

QJsonObject jsonExpense(qint64 record, const ExpenseRecord& e) {
    // Text fields are trimmed and the cost goes through jsonMoney. insertDate adds the date after
    // the other keys.
    QJsonObject expense{{QStringLiteral("record"), record},
                        {QStringLiteral("propertyCode"), e.PropertyCode.trimmed()},
                        {QStringLiteral("expenseCode"), e.ExpenseCode.trimmed()},
                        {QStringLiteral("cost"), jsonMoney(e.Cost)},
                        {QStringLiteral("paidTo"), e.PayTo.trimmed()}};
    insertDate(expense, QStringLiteral("date"), e.ExpenseDate);
    return expense;
}

// The total line under the list: the total ends where the costs end.
QString totalLine(double total) {
    const QString text = moneyText(total);
    // The width is that of one list line for an empty record. "Total" is padded so the total's
    // last character lines up with the end of a cost. For example, width 60 and "1234.50" (7
    // characters) pad "Total" to 53 characters.
    const int width = int(expenseLine(ExpenseRecord::newRecord()).size());
    return QStringLiteral("Total").leftJustified(width - int(text.size())) + text;
}

int list(Context& c) {
    ExpenseSelection selection;
    // readSelection has already printed its usage message or refusal.
    if (!readSelection(c, selection))
        return 2;
    const bool print = c.line.isSet("print");
    // --print and --json exclude each other, and --pdf is accepted only with --print.
    if ((print && c.line.isSet("json")) || (!print && c.line.isSet("pdf")))
        return c.usage();
    const auto company = openedCompany(c);
    // openedCompany returns nothing after reporting why, and the command exits with status 1.
    if (!company)
        return 1;
    // A trailing partial record does not make the read fail. It is reported only after the listing
    // has been output, through partialError.
    const auto book = ExpenseBook::read(company->file(files::Expenses));
    if (!book)
        return c.fail(book.error().text());
    const ExpenseListing listing = listExpenses(*book, selection);
    if (print) {
        const LandlordRecord landlord = readLandlord(*company);
        // The report receives the system clock's date, not one taken from the options.
        const QDate today = systemClock().today();
        const int status =
            printPdf(c, QStringLiteral("--print"), QStringLiteral("Expenses"), [&](Page& page) {
                return printExpenseReport(page, landlord, selection.view, today, *book, listing);
            });
        // A failed PDF write returns its status before the flush and before the partial-record
        // check.
        if (status != 0)
            return status;
    } else if (c.line.isSet("json")) {
        for (const qint64 n : listing.records)
            writeJsonLine(c.out, jsonExpense(n, book->record(n)));
        // The total is always the last JSON line, and it appears even when no expense is listed.
        writeJsonLine(c.out, {{QStringLiteral("total"), jsonMoney(listing.total)}});
    } else {
        for (const qint64 n : listing.records)
            c.out << expenseLine(book->record(n)) << '\n';
        c.out << totalLine(listing.total) << '\n';
    }
    c.out.flush();
    // The listing is already out, so a partial tail only changes the exit status to 3, the same as
    // dump.
    if (const auto partial = book->partialError())
        return c.fail(partial->text(), 3);
    return 0;
}

// An expense number: a whole number from 1.
std::optional<qint64> expenseNumber(const QStringList& args) {
    bool ok = false;
    // Anything other than exactly one argument that parses as a whole number above zero gives
    // nothing. "0", "-3", "2x" and two arguments all fail, and the caller turns that into a usage
    // error.
    const qint64 n = args.size() == 1 ? args[0].toLongLong(&ok) : 0;
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

// The edit panel's boxes as the options give them, over `input`; false after a usage error.
bool typedInput(Context& c, ExpenseInput& input) {
    bool bad = false;
    // dateValue sets `bad` on a malformed date. input.date changes only when --date was given.
    if (const auto date = dateValue(c, "date", bad))
        input.date = *date;
    const std::pair<const char*, QString*> boxes[] = {{"property", &input.property},
                                                      {"code", &input.code},
                                                      {"cost", &input.cost},
                                                      {"supplier", &input.payTo}};
    // Only the options given overwrite their boxes. An edit therefore keeps every field it does
    // not name, because `input` starts from the stored record. The values are kept as typed and
    // checked by saveExpense.
    for (const auto& [option, box] : boxes)
        if (const auto value = c.line.value(option))
            *box = *value;
    return !bad;
}

// The order of checks decides the message: a refusal, then an error (logged under `label`), then a
// cancellation, and only then success. A warning goes to stderr but the exit status is still 0.
int reportEdit(Context& c, const ExpenseOutcome& out, const QString& label, const QString& done) {
    if (!out.refusal.isEmpty())
        return c.fail(out.refusal);
    if (out.error) {
        ActivityLog(c.programFolder).error(label, *out.error);
        return c.fail(out.error->text());
    }
    if (out.cancelled)
        return c.fail(label == expensetext::DeleteLabel
                          ? QStringLiteral("Nothing deleted: give --yes to delete the expense.")
                          : QStringLiteral("Nothing saved."));
    if (!out.warning.isEmpty())
        c.err << out.warning << Qt::endl;
    c.out << done << Qt::endl;
    return 0;
}

int add(Context& c, const QStringList& args) {
    // Adding needs all five options, and `args` (already without "add") must be empty.
    for (const char* needed : {"property", "date", "code", "cost", "supplier"})
        if (!c.line.isSet(needed))
            return c.usage();
    if (!args.isEmpty())
        return c.usage();
    ExpenseInput input;
    if (!typedInput(c, input))
        return 2;
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto book = ExpenseBook::read(company->file(files::Expenses));
    if (!book)
        return c.fail(book.error().text());
    StderrDialogs dialogs(c.err);
    // The new expense is offered as record count()+1. The number reported comes from out.record,
    // which can differ because the file is kept sorted.
    const ExpenseOutcome out = saveExpense(*company, book->count() + 1, input, dialogs);
    return reportEdit(c, out, expensetext::SaveLabel, QStringLiteral("Expense %1 added.").arg(out.record));
}

int edit(Context& c, const QStringList& args) {
    const auto n = expenseNumber(args);
    if (!n)
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto book = ExpenseBook::read(company->file(files::Expenses));
    if (!book)
        return c.fail(book.error().text());
    // An expense number past the end is refused before the options are read.
    if (*n > book->count())
        return c.fail(expensetext::NoSuchExpense.arg(*n));
    ExpenseInput input = inputOf(book->record(*n));
    if (!typedInput(c, input))
        return 2;
    StderrDialogs dialogs(c.err);
    const ExpenseOutcome out = saveExpense(*company, *n, input, dialogs);
    return reportEdit(c, out, expensetext::SaveLabel,
                      QStringLiteral("Expense %1 saved; it is now expense %2.").arg(*n).arg(out.record));
}

int remove(Context& c, const QStringList& args) {
    const auto n = expenseNumber(args);
    if (!n)
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    // --yes answers the screen's question, which is then not printed; without
    // it the question is shown, answered No, and nothing is deleted.
    const QStringList answered =
        c.line.isSet("yes") ? QStringList{expensetext::DeleteQuestion} : QStringList{};
    // ConfirmedDialogs answers Yes only to the delete question, and only when --yes was given. Any
    // other question goes to stderr as usual.
    ConfirmedDialogs dialogs(c.err, answered);
    return reportEdit(c, deleteExpense(*company, *n, dialogs), expensetext::DeleteLabel,
                      QStringLiteral("Expense %1 deleted.").arg(*n));
}

int expense(Context& c) {
    const QStringList args = c.line.arguments();
    using Action = int (*)(Context&, const QStringList&);
    static const std::map<QString, Action> actions = {
        {QStringLiteral("add"), add}, {QStringLiteral("edit"), edit}, {QStringLiteral("delete"), remove}};
    // args.value(0) is an empty string when no argument was given, so the lookup fails and the
    // usage is printed. The action receives the remaining arguments.
    const auto action = actions.find(args.value(0));
    if (action == actions.end())
        return c.usage();
    return action->second(c, args.mid(1));
}

const Registration listing(
    {.name = "expenses",
     .usage = "expenses [--by property|code|date] [--property C] [--code E] [--from D --to D] [--json] "
              "[--print --pdf DIR]   the expenses screen's list and total, or its report",
     .about = "The expenses as the expenses screen lists them, in file order (which is date order), then\n"
              "the total of the listed costs.\n"
              "  --by property   every expense, or one property's (--property C)\n"
              "  --by code       every expense, or those of one expense code (--code E)\n"
              "  --by date       the expenses dated --from D to --to D (either end may be left open),\n"
              "                  of every property or of one (--property C)\n"
              "Without --by, --code chooses the code view and a period the date view.\n"
              "--print writes the expense report of the same lines as a PDF file into --pdf DIR.\n"
              "Dates are DD/MM/YYYY or YYYY-MM-DD. A password-protected company's expenses bar applies.",
     .options = {{"by", "VIEW", "property, code or date."},
                 {"property", "C", "Only this property's expenses (or All)."},
                 {"code", "E", "Only this expense code's expenses (or All)."},
                 {"from", "D", "First date of the period.", ValueKind::Date},
                 {"to", "D", "Last date of the period.", ValueKind::Date},
                 {"json", nullptr,
                  "One JSON object per expense (record, propertyCode, date, expenseCode, cost, paidTo), then "
                  "the total."},
                 {"print", nullptr, "Write the expense report as a PDF file."},
                 {"pdf", "DIR", "With --print: the folder for the PDF file (default: $QUORVIA_PRINT_TO)."}},
     .guard = Guard::Expenses,
     .draws =
         [](const CommandLine& line) { return line.isSet("print") ? Drawing::Pages : Drawing::Nothing; }},
    list);

const Registration editing(
    {.name = "expense",
     .usage = "expense add|edit N|delete N ...   add, change or delete one expense",
     .about = "One expense, as the expenses screen's edit panel changes it:\n"
              "  expense add --property C --date D --code E --cost X --supplier S   add an expense\n"
              "  expense edit N [the same options]   change expense N\n"
              "  expense delete N --yes   delete expense N\n"
              "A new expense code joins expcodes.dat and a new supplier Supplier.dat; the files stay\n"
              "sorted (expenses by date, equal dates in their order). The cost is a number from 0 with at\n"
              "most two decimals. A property code that is not on file is refused.\n"
              "Dates are DD/MM/YYYY or YYYY-MM-DD. A password-protected company's expenses bar applies.",
     .options = {{"property", "C", "The property the expense belongs to."},
                 {"date", "D", "The date of the expense.", ValueKind::Date},
                 {"code", "E", "The expense code (at most 20 characters, no comma or quote)."},
                 {"cost", "X", "The amount spent.", ValueKind::Number},
                 {"supplier", "S", "The supplier paid (at most 20 characters)."},
                 {"yes", nullptr, "Confirm a delete."}},
     .arguments = {{"ACTION", "add, edit or delete"}, {"N", "the expense number of edit and delete", true}},
     .guard = Guard::Expenses,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    expense);

} // namespace
} // namespace qv::cli

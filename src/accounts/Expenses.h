#pragma once

// Expenses as logic: which expenses a view shows (by property, by expense
// code, by date within a period), their list lines, and the edits of one
// expense (save, add, delete) with the upkeep of the expense code list and
// the supplier file that a save brings.

#include "accounts/ExpenseFiles.h"

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/ExpenseRecord.h"
#include "store/Folders.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

// Texts and log labels of the expenses screen and the supplier list, word for word.
namespace expensetext {
inline const QString Caption = QStringLiteral("Expenses");
// QV.log's label for finishing at the start an expense change a kill stopped.
inline const QString FinishLabel = QStringLiteral("ExpensesFrm_FinishSave");
inline const QString All = QStringLiteral("All");
inline const QString Choose = QStringLiteral("Choose ");
inline const QString ChooseCode = QStringLiteral("Choose Expense Code");
inline const QString Period = QStringLiteral("Period");
inline const QString DatesRequired = QStringLiteral("Enter Date Ranges.");
inline const QString Arrow = QStringLiteral("----->");
inline const QString LimitedView = QStringLiteral("Limited View Mode");
inline const QString EditCaption =
    QStringLiteral("To edit an entry, select the required line, make the correction and Save.");
inline const QString AddCaption = QStringLiteral("Enter information and Save.");
inline const QString SelectAllCaption =
    QStringLiteral("To edit an entry, select \"ALL\" in both boxes and  make \"Period\" dates blank.");
inline const QString ByPropertyTitle = QStringLiteral("Expenses by Property");
inline const QString ByCodeTitle = QStringLiteral("Expenses by Code");
inline const QString ByDateTitle = QStringLiteral("Expenses by Date");
inline const QString DeleteQuestion = QStringLiteral("Are you sure?");

// Refusals of what cannot be stored as typed.
inline const QString NoPropertyCode = QStringLiteral("Choose the Property ID of the expense.");
inline const QString NoExpenseCode = QStringLiteral("Enter the Expense Code.");
inline const QString NoPayTo = QStringLiteral("Enter the supplier paid (Pay to).");
inline const QString NoCost = QStringLiteral("Enter the Cost, for example 125.50.");
inline const QString NegativeCost = QStringLiteral("The Cost cannot be below 0.");
inline const QString CodeDelimiter = QStringLiteral("An Expense Code cannot hold a comma or a double quote.");
inline const QString NoDate = QStringLiteral("Pick the date of the expense.");
// %1: the text typed.
inline const QString PeriodNotDate = QStringLiteral("\"%1\" is not a date: enter the Period dates as %2.");
// %1: the property code.
inline const QString UnknownProperty =
    QStringLiteral("There is no property %1 on file. Save the expense for it anyway?");
// %1: the expense number.
inline const QString NoSuchExpense = QStringLiteral("There is no expense %1.");

inline const QString LoadLabel = QStringLiteral("ExpensesFrm_Form_Load");
inline const QString SaveLabel = QStringLiteral("ExpensesFrm_SaveInfo");
inline const QString SortLabel = QStringLiteral("ExpensesFrm_SortExpenses");
inline const QString DeleteLabel = QStringLiteral("ExpensesFrm_cmdDelete_Click");
inline const QString PrintLabel = QStringLiteral("ExpensesFrm_PrintReport");
inline const QString GetLabel = QStringLiteral("Expenses_GetExpenses");
} // namespace expensetext

// The list's column heading (Label4) for the company's property word.
QString expensesHeading(const QString& propertyWord);
// The same words over the list's fixed-pitch columns.
QString alignedExpensesHeading(const QString& propertyWord);

enum class ExpenseView { Property, Code, Date };

// Which expenses a view shows.
struct ExpenseSelection {
    ExpenseView view = ExpenseView::Property;
    QString property = expensetext::All; // a trimmed code or "All"
    QString code = expensetext::All;     // a trimmed expense code or "All"
    std::optional<QDate> from;           // the period; either end may be open
    std::optional<QDate> to;
    bool hasPeriod() const { return from.has_value() || to.has_value(); }
};

// The period of the two period texts: a blank text leaves its end open; a
// text that is no date is the refusal (empty when both read).
QString readPeriod(const QString& fromText, const QString& toText, ExpenseSelection& selection);

// The shown expenses in file order (which is date order) and the report total,
// each cost rounded to the cent as it is added.
struct ExpenseListing {
    std::vector<qint64> records;
    double total = 0;
};

ExpenseListing listExpenses(const ExpenseBook& book, const ExpenseSelection& selection);

// One line of the list: property, date, supplier, expense code and cost in fixed columns.
QString expenseLine(const ExpenseRecord& expense);
// The same line as the report prints it from column 10.
QString expenseReportLine(const ExpenseRecord& expense);

// The edit panel's boxes as typed.
struct ExpenseInput {
    QString property; // cboPropertyId
    QDate date;       // DTPicker1
    QString code;     // cboExpense
    QString cost;     // txtPermCharges
    QString payTo;    // cboPayTo
};

// The panel filled from an expense (cost "####.00"); a date that cannot be read is invalid.
ExpenseInput inputOf(const ExpenseRecord& expense);

// The refusal of what the boxes cannot store, or empty; `expense` gets the
// values when there is none.
QString checkExpense(const ExpenseInput& input, ExpenseRecord& expense);

// What a save or delete did.
struct [[nodiscard]] ExpenseOutcome {
    QString refusal;            // the message that stopped it; nothing was written
    std::optional<Error> error; // a file error; the files are as they were
    bool cancelled = false;     // the user said No
    QString warning;            // saved, with something the user should know
    qint64 record = 0;          // where the saved expense now is
    bool codeAdded = false;     // the code was new to expcodes.dat
    bool supplierAdded = false; // the supplier was new to Supplier.dat
    bool done() const { return refusal.isEmpty() && !error && !cancelled; }
};

// Save: writes the boxes into expense n (n = count + 1 adds one), keeping its
// reserved bytes; adds a new code to expcodes.dat and a new supplier to
// Supplier.dat; then every file is written once, sorted (expenses by date,
// suppliers by name, codes), through its work file. A property code that is
// not on file is asked about first.
ExpenseOutcome saveExpense(const Company& company, qint64 n, const ExpenseInput& input, Dialogs& dialogs);

// The save of a window that showed expense n as `shown` (nothing: a new
// expense, added after the last one on file when it is saved). An expense has
// no key: it is known by its bytes as shown, at n or wherever a change
// elsewhere moved it; when none holds them any more the save is refused with
// the changed-elsewhere error. Only the boxes the user changed are written.
ExpenseOutcome saveShownExpense(const Company& company, const std::optional<ExpenseRecord>& shown, qint64 n,
                                const ExpenseInput& input, Dialogs& dialogs);

// Delete: asks "Are you sure?" (No the default); on Yes removes expense n
// through TmpExpenses.dat (the only one leaves an empty file).
ExpenseOutcome deleteExpense(const Company& company, qint64 n, Dialogs& dialogs);
// The same for the expense a window showed at n as `shown`, found as a save finds it.
ExpenseOutcome deleteShownExpense(const Company& company, const ExpenseRecord& shown, qint64 n,
                                  Dialogs& dialogs);

} // namespace qv

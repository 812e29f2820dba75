#pragma once

// The choices of the income and expense report and how Rprtdata.lst keeps
// them between uses.

#include <QDate>
#include <QString>
#include <QStringList>

namespace qv {

// Texts and log labels of the report window, word for word.
namespace reporttext {
inline const QString Caption = QStringLiteral("Transactions");
inline const QString IncomeOnly = QStringLiteral("Income Only");
inline const QString ExpensesOnly = QStringLiteral("Expenses Only");
inline const QString IncomeExpenses = QStringLiteral("Income/Expenses");
inline const QString Ledger = QStringLiteral("Ledger");
// Below the report while it is built on its own thread.
inline const QString Building = QStringLiteral("Building the report: %1 lines so far...");
inline const QString CancelBuild = QStringLiteral("Cancel");
inline const QString BuildCancelled = QStringLiteral("The report was not built: cancelled.");
inline const QString Show = QStringLiteral("Show");
inline const QString Property = QStringLiteral("Property");
inline const QString Tenant = QStringLiteral("Tenant");
inline const QString Description = QStringLiteral("Description");
inline const QString Include = QStringLiteral("Include");
inline const QString Charges = QStringLiteral("Charges");
inline const QString Receipts = QStringLiteral("Receipts");
inline const QString TotalsOnly = QStringLiteral("ShowTotals Only");
inline const QString StartDate = QStringLiteral("Start Date");
inline const QString EndDate = QStringLiteral("End Date");
inline const QString Ok = QStringLiteral("&Ok");
inline const QString Print = QStringLiteral("Print");
inline const QString Exit = QStringLiteral("Exit");

inline const QString IncomeReport = QStringLiteral("Income Report");
inline const QString ExpensesReport = QStringLiteral("Expenses Report");
inline const QString IncomeExpensesReport = QStringLiteral("Income/Expenses Report");
inline const QString ByTenants = QStringLiteral("by Tenants");
inline const QString ByProperties = QStringLiteral("by Properties");
inline const QString ByDescription = QStringLiteral("by Description");
inline const QString ByDescriptions = QStringLiteral("by Descriptions");
inline const QString DatesBetween = QStringLiteral("  To  ");

inline const QString PropertyNameNotOnFile = QStringLiteral("Property name not on file");
// The section of expenses whose property code names no property.
inline const QString PropertyNotOnFile = QStringLiteral("Property not on file");
inline const QString StartAfterEnd =
    QStringLiteral("The Start Date is after the End Date. Pick a period that ends on or after its start.");
// %1: entries of the ledger, %2: expenses left out.
inline const QString LeftOut = QStringLiteral(
    "Some records could not be counted (%1). They are left out of the report and listed in QV.log.");
inline const QString ChartTab = QStringLiteral("Chart");
inline const QString ChartTitle = QStringLiteral("Income and Expenses by Month");
inline const QString ChartIncome = QStringLiteral("Income (Receipts)");
inline const QString ChartExpenses = QStringLiteral("Expenses");
inline const QString ChartNet = QStringLiteral("Net");
inline const QString ChartEmpty = QStringLiteral("No receipts or expenses in the period.");
inline const QString ReportTab = QStringLiteral("Report");

inline const QString LoadLabel = QStringLiteral("ReportIncomeFrm_Form_Load");
inline const QString PrintLabel = QStringLiteral("ReportIncomeFrm_PrintCmd_Click");
} // namespace reporttext

enum class ReportType { Income, Expenses, IncomeExpenses };
enum class ReportBy { Property, Tenant, Description };

struct ReportOptions {
    ReportType type = ReportType::Income;
    ReportBy by = ReportBy::Property;
    bool charges = true;
    bool receipts = false;
    bool totalsOnly = false;
    QDate start = zeroDate();
    QDate end;

    // The date whose stored form is a time alone: the earliest a picker shows.
    static QDate zeroDate() { return QDate(1899, 12, 30); }

    bool operator==(const ReportOptions&) const = default;
};

// What the option rules leave usable in the window.
struct OptionStates {
    bool chargesEnabled = true;
    bool receiptsEnabled = true;
    bool propertyEnabled = true;
    bool tenantEnabled = true;
    bool tenantVisible = true;
    bool descriptionEnabled = true;
    bool descriptionVisible = true;

    bool operator==(const OptionStates&) const = default;
};

// The rules of the report options: income hides "Description" (a chosen one
// becomes Property); expenses disable the Include boxes and hide "Tenant"
// (which becomes Property); Income/Expenses takes receipts alone, by property,
// with every grouping disabled.
ReportOptions withOptionRules(ReportOptions options);
OptionStates optionStates(ReportType type);

// The options kept in the settings file's lines, read as the report window
// does: DateStart=/DateEnd= (the ten characters after "="), the yes/no boxes,
// LastReportType= by its end and any line ending in "operty", "Tenant" or
// "iption" for the grouping, the last such line winning. Keys and words are
// taken in any capitals. A date that cannot be read keeps the default and
// its line goes to `unreadable`. The rules are applied.
ReportOptions readReportOptions(const QStringList& lines, const QDate& today, QStringList* unreadable);

// Replaces the report's lines (in any capitals) by the options' values in
// their own capitals; no line is added. Gives how many lines were replaced.
qsizetype replaceReportOptions(QStringList& lines, const ReportOptions& options);

// The title labels: Label1, Label2 and DateLbl.
QString reportTitle(ReportType type);
QString reportSubtitle(const ReportOptions& options);
QString reportDates(const ReportOptions& options);

} // namespace qv

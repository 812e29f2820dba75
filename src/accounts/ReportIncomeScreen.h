#pragma once

// The report window "Transactions" as logic: its options kept in
// Rprtdata.lst, the report built for them, its printed copy.

#include "accounts/IncomeReport.h"
#include "accounts/ReportData.h"
#include "accounts/ReportOptions.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"

#include <QString>

#include <vector>

namespace qv {

class Page;

// What the report window shows.
struct ReportIncomeForm {
    ReportOptions options;
    OptionStates states;
    QString title;    // Label1
    QString subtitle; // Label2
    QString dates;    // DateLbl
    IncomeReport report;
    std::vector<MonthFigures> months; // the chart
    QString refusal;                  // why nothing was built
};

class ReportIncomeScreen {
public:
    ReportIncomeScreen(Globals& globals, Dialogs& dialogs);

    // The options Rprtdata.lst keeps; a date that cannot be read is logged and
    // its default kept. A settings file that cannot be read gives the defaults.
    // Without a start date (the zero date) the report begins with the first
    // month that has a ledger entry or an expense.
    ReportOptions savedOptions();

    // Opening: the saved options shown and the report built for them.
    Status load();
    // A click on an option: the rules applied; nothing is built.
    void choose(const ReportOptions& options);
    // Ok: the options written to the settings file, then built as on opening.
    Status ok(const ReportOptions& options);
    // Builds the report for `options` (the rules applied) without keeping
    // them. A start after the end is refused with its message and builds
    // nothing. Records that cannot be counted are logged and named to the user.
    Status build(const ReportOptions& options);
    // The same with the report's lines streamed to `sink` as they are
    // composed and not kept in the form (see composeReport).
    Status build(const ReportOptions& options, const ReportLineSink& sink);
    // Writes the options' lines of Rprtdata.lst.
    Status saveOptions(const ReportOptions& options);

    // The printed copy of the report as built.
    Status print(Page& page) const;

    const ReportIncomeForm& form() const { return form_; }
    // Counted problems of the last build (records left out or counted as 0).
    qint64 problemCount() const { return problemCount_; }

private:
    void show(const ReportOptions& options);
    void reportProblems(const ReportData& data);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    ReportIncomeForm form_;
    qint64 problemCount_ = 0;
};

} // namespace qv

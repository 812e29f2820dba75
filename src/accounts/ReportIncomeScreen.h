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

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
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

// Thrown by a report's line sink to stop composing (a cancelled build).
struct ReportCancelled {};

// A report composed away from the window, for ReportIncomeScreen::finish().
struct ComposedReport {
    IncomeReport report; // its lines empty when they went to a sink
    std::vector<MonthFigures> months;
    std::optional<Error> error; // a file that could not be read
    std::vector<Error> problems;
    qint64 problemCount = 0;
    std::optional<QStringList> descTotals; // DescTotals.lst's lines, when the report writes it
    bool cancelled = false;
};

// The report's lines kept compactly (one UTF-8 block and an offset per line,
// the few bold spans apart), for a view that asks for the lines it draws.
class ReportLineBook {
public:
    void add(const ReportLine& line);
    qsizetype size() const { return qsizetype(starts_.size()); }
    QString text(qsizetype line) const;
    std::vector<BoldSpan> bold(qsizetype line) const;
    // Every line, each ended by a line feed.
    QString wholeText() const;

private:
    QByteArray utf8_;
    std::vector<qint64> starts_;
    std::vector<std::pair<qsizetype, BoldSpan>> bold_; // by line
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
    // A build in three steps, so that the middle one can run on a worker
    // thread: begin() applies the rules and clears the form (false when the
    // options are refused, with their message); compose() reads the files
    // and composes the report, asking no one and touching nothing of the
    // screen; finish() logs and names what went wrong, writes DescTotals.lst
    // and fills the form.
    bool begin(const ReportOptions& options);
    [[nodiscard]] static ComposedReport compose(const Company& company, const ReportOptions& options,
                                                const ReportLineSink& sink);
    Status finish(ComposedReport&& composed);
    // Ok's first half: the options written to the settings file (a failure logged and said).
    void keepOptions(const ReportOptions& options);
    // The printed copy of the form's options, composed again line by line onto the page.
    Status printComposed(Page& page) const;
    // Writes the options' lines of Rprtdata.lst.
    Status saveOptions(const ReportOptions& options);

    // The printed copy of the report as built.
    Status print(Page& page) const;

    const ReportIncomeForm& form() const { return form_; }
    // Counted problems of the last build (records left out or counted as 0).
    qint64 problemCount() const { return problemCount_; }

private:
    void show(const ReportOptions& options);
    void reportProblems(const std::vector<Error>& problems, qint64 count);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    ReportIncomeForm form_;
    qint64 problemCount_ = 0;
};

} // namespace qv

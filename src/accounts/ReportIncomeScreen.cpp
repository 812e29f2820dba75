#include "accounts/ReportIncomeScreen.h"

#include "store/LandlordRecord.h"
#include "store/SettingsFile.h"
#include "store/TextFile.h"

#include <algorithm>

namespace qv {

ReportIncomeScreen::ReportIncomeScreen(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

ReportOptions ReportIncomeScreen::savedOptions() {
    const SettingsFile settings(g_.gProgramPath);
    QStringList lines;
    if (settings.exists()) {
        auto read = settings.lines();
        if (read)
            lines = *read;
        else
            log_.error(reporttext::LoadLabel, read.error());
    }
    QStringList unreadable;
    ReportOptions options = readReportOptions(lines, g_.today(), &unreadable);
    for (const QString& line : unreadable)
        log_.error(reporttext::LoadLabel, err::TypeMismatch,
                   QStringLiteral("Rprtdata.lst: \"%1\" holds no date; the default is used.").arg(line));
    // No start date kept (a new settings file keeps the zero date): the
    // report begins with the first month that has entries.
    if (options.start == ReportOptions::zeroDate()) {
        const auto first = firstMonthWithEntries(g_.company());
        if (!first)
            log_.error(reporttext::LoadLabel, first.error());
        else if (*first)
            options.start = std::min(**first, options.end);
    }
    return options;
}

void ReportIncomeScreen::show(const ReportOptions& options) {
    form_.options = withOptionRules(options);
    form_.states = optionStates(form_.options.type);
    form_.title = reportTitle(form_.options.type);
    form_.subtitle = reportSubtitle(form_.options);
    form_.dates = reportDates(form_.options);
}

Status ReportIncomeScreen::load() {
    log_.entry(reporttext::LoadLabel);
    return build(savedOptions());
}

void ReportIncomeScreen::choose(const ReportOptions& options) {
    show(options);
}

Status ReportIncomeScreen::saveOptions(const ReportOptions& options) {
    const SettingsFile settings(g_.gProgramPath);
    if (!settings.exists())
        return {};
    auto lines = settings.lines();
    if (!lines)
        return lines.error();
    if (replaceReportOptions(*lines, withOptionRules(options)) == 0)
        return {};
    return writeLines(settings.path(), settings.workPath(), *lines);
}

Status ReportIncomeScreen::ok(const ReportOptions& options) {
    if (Status s = saveOptions(options); !s) {
        log_.error(reporttext::LoadLabel, s.error());
        dialogs_.inform(s.error().text());
    }
    return build(options);
}

void ReportIncomeScreen::reportProblems(const ReportData& data) {
    problemCount_ = data.problemCount;
    if (data.problemCount == 0)
        return;
    for (const Error& e : data.problems)
        log_.error(reporttext::LoadLabel, e.number, e.description);
    if (data.problemCount > qint64(data.problems.size()))
        log_.error(reporttext::LoadLabel, err::TypeMismatch,
                   QStringLiteral("%1 more records could not be counted.")
                       .arg(data.problemCount - qint64(data.problems.size())));
    dialogs_.inform(reporttext::LeftOut.arg(data.problemCount));
}

Status ReportIncomeScreen::build(const ReportOptions& options) {
    return build(options, {});
}

Status ReportIncomeScreen::build(const ReportOptions& options, const ReportLineSink& sink) {
    show(options);
    form_.report = IncomeReport{};
    form_.report.options = form_.options;
    form_.months.clear();
    form_.refusal.clear();
    problemCount_ = 0;
    if (form_.options.start > form_.options.end) {
        form_.refusal = reporttext::StartAfterEnd;
        dialogs_.inform(form_.refusal);
        return {};
    }
    const Company company = g_.company();
    auto data = gatherReport(company, form_.options, needsOf(form_.options, true));
    if (!data) {
        log_.error(reporttext::LoadLabel, data.error());
        dialogs_.inform(data.error().text());
        return data.error();
    }
    reportProblems(*data);
    const ReportCompany shown = ReportCompany::of(readLandlord(company));
    form_.report =
        sink ? composeReport(*data, form_.options, shown, sink) : composeReport(*data, form_.options, shown);
    form_.months = std::move(data->months);
    if (writesDescTotals(form_.options))
        if (Status s = writeDescTotals(company, *data); !s) {
            log_.error(reporttext::LoadLabel, s.error());
            dialogs_.inform(s.error().text());
        }
    return {};
}

Status ReportIncomeScreen::print(Page& page) const {
    return printIncomeReport(page, readLandlord(g_.company()), form_.report);
}

} // namespace qv

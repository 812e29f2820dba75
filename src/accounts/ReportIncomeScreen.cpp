/*
 * Drives the report window. Options are read from the settings file, shown with their rules
 * applied, and built in three steps: begin, compose and finish. compose is static and uses only
 * the company's files, so it can run away from the window. finish then logs and shows problems,
 * writes the description totals and fills the form. ReportLineBook stores composed lines as one
 * UTF-8 block with a start offset per line and bold spans kept in line order.
 */
#include "accounts/ReportIncomeScreen.h"

#include "store/LandlordRecord.h"
#include "store/Page.h"
#include "store/SettingsFile.h"
#include "store/TextFile.h"

#include <algorithm>

namespace qv {

ReportIncomeScreen::ReportIncomeScreen(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

ReportOptions ReportIncomeScreen::savedOptions() {
    const SettingsFile settings(g_.gProgramPath);
    QStringList lines;
    // A settings file that cannot be read is logged, and the options are then read from no lines,
    // which gives the defaults.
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
    // With no settings file nothing is written and no error is returned. When no option line was
    // replaced, the file is left untouched.
    if (!settings.exists())
        return {};
    auto lines = settings.lines();
    if (!lines)
        return lines.error();
    if (replaceReportOptions(*lines, withOptionRules(options)) == 0)
        return {};
    return writeLines(settings.path(), settings.workPath(), *lines);
}

void ReportIncomeScreen::keepOptions(const ReportOptions& options) {
    if (Status s = saveOptions(options); !s) {
        log_.error(reporttext::LoadLabel, s.error());
        dialogs_.inform(s.error().text());
    }
}

Status ReportIncomeScreen::ok(const ReportOptions& options) {
    keepOptions(options);
    return build(options);
}

void ReportIncomeScreen::reportProblems(const std::vector<Error>& problems, qint64 count) {
    problemCount_ = count;
    if (count == 0)
        return;
    for (const Error& e : problems)
        log_.error(reporttext::LoadLabel, e.number, e.description);
    // The count can exceed the kept problems; the ones not kept are logged as one summary line.
    if (count > qint64(problems.size()))
        log_.error(
            reporttext::LoadLabel, err::TypeMismatch,
            QStringLiteral("%1 more records could not be counted.").arg(count - qint64(problems.size())));
    dialogs_.inform(reporttext::LeftOut.arg(count));
}

Status ReportIncomeScreen::build(const ReportOptions& options) {
    return build(options, {});
}

Status ReportIncomeScreen::build(const ReportOptions& options, const ReportLineSink& sink) {
    // A refused build returns success, because begin has already shown the refusal and stored it
    // in form_.refusal.
    if (!begin(options))
        return {};
    return finish(compose(g_.company(), form_.options, sink));
}

bool ReportIncomeScreen::begin(const ReportOptions& options) {
    show(options);
    form_.report = IncomeReport{};
    form_.report.options = form_.options;
    form_.months.clear();
    form_.refusal.clear();
    problemCount_ = 0;
    if (form_.options.start > form_.options.end) {
        form_.refusal = reporttext::StartAfterEnd;
        dialogs_.inform(form_.refusal);
        return false;
    }
    return true;
}

ComposedReport ReportIncomeScreen::compose(const Company& company, const ReportOptions& options,
                                           const ReportLineSink& sink) {
    ComposedReport out;
    out.report.options = options;
    // The chart's monthly sums are always gathered, because the window always shows the chart.
    auto data = gatherReport(company, options, needsOf(options, true));
    if (!data) {
        out.error = data.error();
        return out;
    }
    out.problems = data->problems;
    out.problemCount = data->problemCount;
    const ReportCompany shown = ReportCompany::of(readLandlord(company));
    // A sink that throws ReportCancelled stops composing. The result then carries only the
    // options, with no months or description totals.
    try {
        out.report = sink ? composeReport(*data, options, shown, sink) : composeReport(*data, options, shown);
    } catch (const ReportCancelled&) {
        out.cancelled = true;
        return out;
    }
    out.months = std::move(data->months);
    if (writesDescTotals(options))
        out.descTotals = descTotalsLines(*data);
    return out;
}

Status ReportIncomeScreen::finish(ComposedReport&& composed) {
    // On a read error the form keeps what begin cleared.
    if (composed.error) {
        log_.error(reporttext::LoadLabel, *composed.error);
        dialogs_.inform(composed.error->text());
        return *composed.error;
    }
    reportProblems(composed.problems, composed.problemCount);
    form_.report = std::move(composed.report);
    form_.months = std::move(composed.months);
    // A failure to write the description totals is logged and shown, but the build still succeeds.
    if (composed.descTotals)
        if (Status s = writeDescTotalsLines(g_.company(), *composed.descTotals); !s) {
            log_.error(reporttext::LoadLabel, s.error());
            dialogs_.inform(s.error().text());
        }
    return {};
}

Status ReportIncomeScreen::printComposed(Page& page) const {
    const LandlordRecord landlord = readLandlord(g_.company());
    printReportHeading(page, landlord, form_.options);
    // Composes again from the files instead of reusing form_.report, sending each line straight to
    // the page.
    const ComposedReport composed = compose(g_.company(), form_.options, [&](const ReportLine& line) {
        printReportLine(page, line, form_.options);
    });
    if (composed.error)
        return *composed.error;
    return page.endDoc();
}

void ReportLineBook::add(const ReportLine& line) {
    // The start offset is pushed before the bytes are appended. Bold spans take the new line's
    // index, size() - 1, which keeps bold_ ordered by line.
    starts_.push_back(utf8_.size());
    utf8_ += line.text.toUtf8();
    for (const BoldSpan& span : line.bold)
        bold_.emplace_back(size() - 1, span);
}

QString ReportLineBook::text(qsizetype line) const {
    const qint64 from = starts_[std::size_t(line)];
    // The last line runs to the end of the block.
    const qint64 to = line + 1 < size() ? starts_[std::size_t(line + 1)] : utf8_.size();
    return QString::fromUtf8(utf8_.constData() + from, to - from);
}

std::vector<BoldSpan> ReportLineBook::bold(qsizetype line) const {
    // lower_bound needs bold_ ordered by line, which add keeps.
    const auto first = std::lower_bound(bold_.begin(), bold_.end(), line,
                                        [](const auto& entry, qsizetype n) { return entry.first < n; });
    std::vector<BoldSpan> spans;
    for (auto it = first; it != bold_.end() && it->first == line; ++it)
        spans.push_back(it->second);
    return spans;
}

QString ReportLineBook::wholeText() const {
    QString out;
    for (qsizetype i = 0; i < size(); ++i)
        out += text(i) + QLatin1Char('\n');
    return out;
}

Status ReportIncomeScreen::print(Page& page) const {
    return printIncomeReport(page, readLandlord(g_.company()), form_.report);
}

} // namespace qv

// quorvia-cli report ...: the income and expense report of the report window
// for a period, as its text, as JSON, as the printed copy, and the monthly
// chart. Options left off are taken from Rprtdata.lst as the window takes
// them; the command never writes them back.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/JsonLines.h"
#include "cli/PasswordGate.h"

#include "accounts/ReportIncomeScreen.h"
#include "charts/MonthlyChart.h"

#include "store/DateText.h"
#include "store/LandlordRecord.h"
#include "store/PdfFileNames.h"
#include "store/PdfPage.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace qv::cli {
namespace {

// Exit status when records were left out of the figures.
constexpr int kPartial = 3;

QJsonValue money(Cents amount) {
    return amount.toDouble();
}

// A yes/no pair of flags onto `value`; false when both are given.
bool flagPair(Context& c, const char* yes, const char* no, bool& value) {
    // Giving both flags of a pair is a usage error; giving neither leaves `value` as loaded from
    // the saved options.
    if (c.line.isSet(yes) && c.line.isSet(no))
        return false;
    if (c.line.isSet(yes))
        value = true;
    if (c.line.isSet(no))
        value = false;
    return true;
}

// The saved options with those given on the command line; false after a usage error.
bool readOptions(Context& c, ReportOptions& o) {
    // An unknown --type or --by word is a usage error rather than falling back to the saved
    // choice.
    if (const auto type = c.line.value("type")) {
        if (*type == QLatin1String("income"))
            o.type = ReportType::Income;
        else if (*type == QLatin1String("expenses"))
            o.type = ReportType::Expenses;
        else if (*type == QLatin1String("both"))
            o.type = ReportType::IncomeExpenses;
        else
            return false;
    }
    if (const auto by = c.line.value("by")) {
        if (*by == QLatin1String("tenant"))
            o.by = ReportBy::Tenant;
        else if (*by == QLatin1String("property"))
            o.by = ReportBy::Property;
        else if (*by == QLatin1String("description"))
            o.by = ReportBy::Description;
        else
            return false;
    }
    // For example, --totals-only with --details fails here, while --details alone sets totalsOnly
    // to false.
    if (!flagPair(c, "charges", "no-charges", o.charges) ||
        !flagPair(c, "receipts", "no-receipts", o.receipts) ||
        !flagPair(c, "totals-only", "details", o.totalsOnly))
        return false;
    // Both dates are read before `bad` is looked at, so either one being unreadable stops the
    // command with a usage error.
    bool bad = false;
    const auto from = dateValue(c, "from", bad);
    const auto to = dateValue(c, "to", bad);
    if (bad)
        return false;
    // A date left off keeps the saved one: --from alone changes the start and keeps the saved end.
    // Nothing here checks that the start falls before the end.
    o.start = from.value_or(o.start);
    o.end = to.value_or(o.end);
    return true;
}

// The reverse of readOptions' words; any type other than Income or Expenses prints as "both".
QString typeWord(ReportType t) {
    return t == ReportType::Income     ? QStringLiteral("income")
           : t == ReportType::Expenses ? QStringLiteral("expenses")
                                       : QStringLiteral("both");
}

// The reverse of readOptions' words; any grouping other than Tenant or Property prints as
// "description".
QString byWord(ReportBy b) {
    return b == ReportBy::Tenant     ? QStringLiteral("tenant")
           : b == ReportBy::Property ? QStringLiteral("property")
                                     : QStringLiteral("description");
}

// Reads the options from the built form, not the ones the command passed in, so the JSON shows
// what the screen actually used, together with its title and subtitle.
QJsonObject jsonOptions(const ReportIncomeForm& f) {
    const ReportOptions& o = f.options;
    QJsonObject options{
        {QStringLiteral("type"), typeWord(o.type)},    {QStringLiteral("by"), byWord(o.by)},
        {QStringLiteral("includeCharges"), o.charges}, {QStringLiteral("includeReceipts"), o.receipts},
        {QStringLiteral("totalsOnly"), o.totalsOnly},  {QStringLiteral("title"), f.title},
        {QStringLiteral("subtitle"), f.subtitle}};
    insertDate(options, QStringLiteral("from"), o.start);
    insertDate(options, QStringLiteral("to"), o.end);
    return options;
}

// What a section's code is, under the key every command gives it: income
// sections go by the report's grouping, expense sections by property.
QString sectionCodeKey(const ReportSection& s, ReportBy by) {
    // For example, an income section grouped by tenant gives "tenantCode", while an expense
    // section gives "propertyCode" whatever the grouping is.
    if (!s.income || by == ReportBy::Property)
        return QStringLiteral("propertyCode");
    return by == ReportBy::Tenant ? QStringLiteral("tenantCode") : QStringLiteral("description");
}

QJsonObject jsonReport(const ReportIncomeForm& f) {
    const IncomeReport& r = f.report;
    QJsonArray sections;
    // Income sections carry charges, tax and receipts; expense sections carry only expenses. The
    // code is trimmed of its padding.
    for (const ReportSection& s : r.sections) {
        QJsonObject section{
            {QStringLiteral("part"), s.income ? QStringLiteral("income") : QStringLiteral("expenses")},
            {sectionCodeKey(s, f.options.by), s.code.trimmed()},
            {QStringLiteral("heading"), s.heading}};
        if (s.income) {
            section.insert(QStringLiteral("charges"), money(s.charges));
            section.insert(QStringLiteral("tax"), money(s.tax));
            section.insert(QStringLiteral("receipts"), money(s.receipts));
        } else {
            section.insert(QStringLiteral("expenses"), money(s.expenses));
        }
        sections.append(section);
    }
    QJsonObject object = jsonOptions(f);
    object.insert(QStringLiteral("sections"), sections);
    // Income over expenditure is worked out here as receipts minus expenses: receipts of 1000 and
    // expenses of 400 give 600.
    object.insert(QStringLiteral("totals"),
                  QJsonObject{{QStringLiteral("charges"), money(r.charges)},
                              {QStringLiteral("tax"), money(r.tax)},
                              {QStringLiteral("receipts"), money(r.receipts)},
                              {QStringLiteral("expenses"), money(r.expenses)},
                              {QStringLiteral("incomeOverExpenditure"), money(r.receipts - r.expenses)}});
    return object;
}

// Each month is keyed as yyyy-MM, and its net comes from MonthFigures::net.
QJsonObject jsonMonths(const ReportIncomeForm& f) {
    QJsonArray months;
    for (const MonthFigures& m : f.months)
        months.append(QJsonObject{{QStringLiteral("month"), m.month.toString(QStringLiteral("yyyy-MM"))},
                                  {QStringLiteral("receipts"), money(m.receipts)},
                                  {QStringLiteral("expenses"), money(m.expenses)},
                                  {QStringLiteral("net"), money(m.net())}});
    QJsonObject object = jsonOptions(f);
    object.insert(QStringLiteral("months"), months);
    return object;
}

// When the PDF folder cannot be resolved, pdfFolder's own status is returned. After a successful
// draw, the file's path is printed on stdout with Qt::endl, which flushes it.
int writePdf(Context& c, const QString& name, const std::function<Status(Page&)>& draw) {
    const PdfFolder target = pdfFolder(c, c.line.value("pdf"), QStringLiteral("report --pdf"));
    if (!target.path)
        return target.status;
    PdfPage page(PdfFileNames(*target.path).numbered(name));
    if (Status s = draw(page); !s)
        return c.fail(s.error().text());
    c.out << page.filePath() << Qt::endl;
    return 0;
}

// True when the period holds nothing the report counts.
bool nothingInPeriod(const ReportIncomeForm& f, bool chart) {
    // The report counts as empty when it has no sections. The chart counts as empty when every
    // month has zero receipts and zero expenses, which std::all_of also reports when there are no
    // months at all.
    if (!chart)
        return f.report.sections.empty();
    return std::all_of(f.months.begin(), f.months.end(),
                       [](const MonthFigures& m) { return m.receipts == Cents() && m.expenses == Cents(); });
}

// The report's text written as its lines are composed.
int streamReport(Context& c, ReportIncomeScreen& screen, const ReportOptions& options) {
    // Each line is appended to the buffer with its newline and marked done as the screen composes
    // it, so the text is handed on while the report is still being built. StdoutBlocks lives in
    // its own scope, which ends before the status checks and the stderr notice.
    Status built;
    {
        StdoutBlocks out(c.out);
        built = screen.build(options, [&](const ReportLine& line) {
            out.buffer() += line.text.toUtf8();
            out.buffer() += '\n';
            out.lineDone();
        });
    }
    // A refusal recorded in the form exits 1 even when build itself returned success.
    if (!built || !screen.form().refusal.isEmpty())
        return 1;
    // The empty-period notice goes to stderr only and does not change the exit status.
    if (nothingInPeriod(screen.form(), false))
        c.err << terminaltext::NothingInPeriod << Qt::endl;
    // Records the screen counted as problems make the exit status kPartial (3), even though the
    // text was printed.
    return screen.problemCount() > 0 ? kPartial : 0;
}

// Positional arguments, or more than one of --json, --text and --pdf, are usage errors.
int report(Context& c) {
    const bool json = c.line.isSet("json");
    const bool text = c.line.isSet("text");
    const bool pdf = c.line.isSet("pdf");
    if (!c.line.arguments().isEmpty() || int(json) + int(text) + int(pdf) > 1)
        return c.usage();
    auto g = companyGlobals(c);
    if (!g)
        return 1;
    StderrDialogs dialogs(c.err);
    ReportIncomeScreen screen(*g, dialogs);
    // The saved options are loaded first, so the command line only overrides the options it names.
    ReportOptions options = screen.savedOptions();
    if (!readOptions(c, options))
        return c.usage();
    const bool chart = c.line.isSet("chart");
    // Plain text without --chart is streamed. --text selects nothing else; it only takes this same
    // default path.
    if (!chart && !json && !pdf)
        return streamReport(c, screen, options);
    // Every other output builds the whole report first, without a line callback.
    if (Status s = screen.build(options); !s)
        return 1;
    const ReportIncomeForm& f = screen.form();
    if (!f.refusal.isEmpty())
        return 1;
    if (nothingInPeriod(f, chart))
        c.err << terminaltext::NothingInPeriod << Qt::endl;
    int status = 0;
    // The chart is drawn by printMonthlyChart with the landlord record, under the chart title; the
    // report is drawn by the screen's own print, under the form's title.
    if (pdf) {
        const LandlordRecord landlord = readLandlord(g->company());
        status =
            chart
                ? writePdf(c, reporttext::ChartTitle,
                           [&](Page& page) { return printMonthlyChart(page, landlord, f.options, f.months); })
                : writePdf(c, f.title, [&](Page& page) { return screen.print(page); });
    } else if (json) {
        writeJsonLine(c.out, chart ? jsonMonths(f) : jsonReport(f));
    } else {
        // Reached only for --chart without --json or --pdf: the months are printed as monthLines
        // composes them.
        for (const QString& line : monthLines(f.months))
            c.out << line << '\n';
        c.out.flush();
    }
    // A failed PDF write keeps its own status; kPartial replaces only a status of 0.
    return status == 0 && screen.problemCount() > 0 ? kPartial : status;
}

const Registration reportRegistration(
    {.name = "report",
     .usage =
         "report [--type income|expenses|both] [--by tenant|property|description] [--charges|--no-charges] "
         "[--receipts|--no-receipts] [--totals-only|--details] [--from D --to D] [--chart] "
         "[--text|--json|--pdf DIR]   the income and expense report, and its monthly chart",
     .about =
         "Builds the income and expense report of the report window for a period: income by tenant or by "
         "property, expenses by property or by expense code, or both with income over expenditure. "
         "Options left off are taken from Rprtdata.lst as the window takes them (the command never "
         "writes them back), and the window's rules apply (both: receipts alone, by property). --text "
         "(the default) prints the window's text, --json the sections and totals, --pdf the printed copy. "
         "--chart gives the monthly receipts, expenses and net of the period instead, and with --pdf "
         "the printed chart. Records whose date or amount cannot be read are named on stderr and left "
         "out; the exit status is then 3.",
     .options = {{"type", "income|expenses|both",
                  "The report: Income Only, Expenses Only or Income/Expenses."},
                 {"by", "tenant|property|description", "The grouping."},
                 {"charges", nullptr, "Include charges."},
                 {"no-charges", nullptr, "Leave charges out."},
                 {"receipts", nullptr, "Include receipts."},
                 {"no-receipts", nullptr, "Leave receipts out."},
                 {"totals-only", nullptr, "Section totals without detail lines (ShowTotals Only)."},
                 {"details", nullptr, "Detail lines as well as the totals."},
                 {"from", "D", "First date of the period (DD/MM/YYYY or YYYY-MM-DD).", ValueKind::Date},
                 {"to", "D", "Last date of the period.", ValueKind::Date},
                 {"chart", nullptr, "The monthly figures of the chart instead of the report."},
                 {"text", nullptr, "The report's text, as the window shows it (the default)."},
                 {"json", nullptr, "One JSON object: options, sections and totals (or months with --chart)."},
                 {"pdf", "DIR", "Write the printed copy (or chart) as a PDF file into DIR."}},
     .guard = Guard::Open,
     .draws =
         [](const CommandLine& line) {
             // Only --pdf draws anything: it draws the chart with --chart and pages without it,
             // while --text and --json draw nothing.
             if (!line.isSet("pdf"))
                 return Drawing::Nothing;
             return line.isSet("chart") ? Drawing::Chart : Drawing::Pages;
         }},
    report);

} // namespace
} // namespace qv::cli

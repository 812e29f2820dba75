// quorvia-cli status ...: every property's balance as the status screen lists
// it, its printout, and the screen's late fee for one property.
// quorvia-cli baddebt TENANT ...: what the bad-debt screen would write off for
// a tenant, and with --yes the write-off itself.
// Password protection of the current company applies: no password can be
// given here, so barred operations are refused.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/JsonLines.h"
#include "cli/PasswordGate.h"

#include "accounts/BadDebt.h"
#include "accounts/StatusReport.h"

#include "store/LandlordRecord.h"
#include "store/Numbers.h"
#include "store/PdfFileNames.h"
#include "store/PdfPage.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace qv::cli {
namespace {

// The word that selects the late-fee form of status. status treats it as that form only when
// exactly two arguments are given, so "status late-fee" with no property is a usage error.
const QString kLateFee = QStringLiteral("late-fee");

// Plain output copies the list's lines exactly as the report built them, so the dots and total
// lines are included. JSON walks the same lines through propertyOfLine and writes one object per
// line that has a property, in list order, then show and total.
void reportList(QTextStream& out, const StatusReport& report, bool json) {
    const StatusForm& f = report.form();
    if (!json) {
        for (const QString& line : f.list.lines)
            out << line << '\n';
        out.flush();
        return;
    }
    // One object written as it goes; its keys in the order QJsonObject keeps them.
    StdoutBlocks blocks(out);
    QByteArray& b = blocks.buffer();
    b += "{\"properties\":[";
    // Puts a comma before every property object except the first. A list with no property lines
    // gives "properties":[].
    bool first = true;
    for (std::size_t line = 0; line < f.list.propertyOfLine.size(); ++line) {
        const int i = f.list.propertyOfLine[line];
        // A negative index marks a list line that belongs to no property, such as the dots or the
        // total. It gets no JSON object.
        if (i < 0)
            continue;
        // The index from propertyOfLine points into report.properties(), so the objects follow the
        // list's order rather than the properties' order.
        const StatusProperty& p = report.properties()[static_cast<std::size_t>(i)];
        if (!first)
            b += ',';
        first = false;
        // Each object carries the line's own list text next to the raw values, so a reader gets
        // both the figures and the row as printed.
        JsonLine(b)
            .number("balance", moneyValue(p.balance))
            .boolean("hasEntries", p.hasEntries)
            .string("line", f.list.lines[static_cast<qsizetype>(line)])
            .string("propertyCode", p.key.propertyCode.trimmed())
            .string("tenantCode", p.key.tenantCode.trimmed())
            .string("tenantName", p.tenantName)
            .close();
        blocks.lineDone();
    }
    b += "],\"show\":";
    // show reflects the report's current filter: "owing" only after
    // report.show(StatusShow::Unpaid) has run, otherwise "all".
    appendJsonString(b, f.show == StatusShow::All ? QStringLiteral("all") : QStringLiteral("owing"));
    b += ",\"total\":";
    // The total passes through the money text and back to a double, so the JSON number has the
    // value the money text shows.
    appendJsonNumber(b, jsonMoneyText(f.list.total).toDouble());
    b += "}\n";
}

// The properties the list shows (its other lines are the dots and the total).
qsizetype listedProperties(const StatusForm& f) {
    // Counts the lines whose index is not negative. For example, propertyOfLine {0, 2, -1, -1}
    // gives 2.
    return std::count_if(f.list.propertyOfLine.begin(), f.list.propertyOfLine.end(),
                         [](int i) { return i >= 0; });
}

// Without --amount this is a usage error. The property must appear in the report's list, or the
// no-property message is printed. A missing --tax is passed on as an empty string. When the fee is
// not applied, this returns 1 and prints nothing itself.
int lateFee(Context& c, StatusReport& report, const QString& code) {
    const auto amount = c.line.value("amount");
    if (!amount)
        return c.usage();
    const int line = report.lineOf(code);
    if (line < 0)
        return c.fail(noPropertyMessage(code));
    (void)report.select(line);
    const LateFeeOutcome out = report.applyLateFee(*amount, c.line.value("tax").value_or(QString()));
    if (!out.applied())
        return 1;
    // Both outputs take the tenant name from the form's confirmedName after the apply, and the
    // charge line from the outcome.
    if (c.line.isSet("json")) {
        writeJsonLine(c.out, {{QStringLiteral("propertyCode"), out.propertyCode.trimmed()},
                              {QStringLiteral("tenantName"), report.form().confirmedName},
                              {QStringLiteral("chargeLine"), out.chargeLine}});
    } else {
        c.out << statustext::LateFeeEntered << ' ' << report.form().confirmedName << " (" << out.propertyCode
              << ", one-time charge line " << out.chargeLine << ")\n";
    }
    c.out.flush();
    return 0;
}

int status(Context& c) {
    const QStringList args = c.line.arguments();
    // late is true only for the two-argument form "late-fee PROPERTY". Any other non-empty
    // argument list is rejected on the next line.
    const bool late = args.size() == 2 && args[0] == kLateFee;
    const bool print = c.line.isSet("print");
    // Rejects these combinations with a usage error: stray arguments; late-fee with --print or
    // --owing; --amount or --tax without late-fee; --pdf without --print; and --print with --json.
    if ((!args.isEmpty() && !late) || (late && (print || c.line.isSet("owing"))) ||
        (!late && (c.line.isSet("amount") || c.line.isSet("tax"))) || (c.line.isSet("pdf") && !print) ||
        (print && c.line.isSet("json")))
        return c.usage();
    std::optional<QString> folder;
    // The PDF folder is resolved before the company is opened, so a bad folder returns its own
    // status without any loading.
    if (print) {
        const PdfFolder target = pdfFolder(c, c.line.value("pdf"), QStringLiteral("--print"));
        if (!target.path)
            return target.status;
        folder = target.path;
    }

    auto g = companyGlobals(c);
    if (!g)
        return 1;
    StderrDialogs dialogs(c.err);
    StatusReport report(*g, dialogs);
    // A failed load returns 1. This code prints nothing more about it.
    if (Status s = report.load(); !s)
        return 1;
    // The late fee runs before the --owing filter. That combination is already refused, so the fee
    // always searches the full list.
    if (late)
        return lateFee(c, report, args[1]);
    if (c.line.isSet("owing"))
        report.show(StatusShow::Unpaid);
    if (!folder) {
        reportList(c.out, report, c.line.isSet("json"));
        // The note goes to stderr only when the filter hid every property of a non-empty report.
        // For example, five properties with none owing gives 0 listed properties, so the note is
        // printed. A company with no properties gets no note.
        if (c.line.isSet("owing") && !report.properties().empty() && listedProperties(report.form()) == 0)
            c.err << terminaltext::NobodyOwes << Qt::endl;
        return 0;
    }
    // The PDF's path is built in the chosen folder from the print title. That path goes to stdout
    // only after the report has printed successfully.
    PdfFileNames names(*folder);
    PdfPage page(names.numbered(statustext::PrintTitle));
    if (Status s = report.print(page); !s)
        return c.fail(s.error().text());
    c.out << page.filePath() << Qt::endl;
    return 0;
}

// writtenOff goes through jsonMoney, while charges and tax go through jsonMoneyText. The tax rate
// is a plain number.
QJsonObject jsonPart(const WriteOffPart& p) {
    return {{QStringLiteral("propertyCode"), p.propertyCode.trimmed()},
            {QStringLiteral("taxRate"), jsonNumber(p.taxRate)},
            {QStringLiteral("writtenOff"), jsonMoney(p.writtenOff)},
            {QStringLiteral("charges"), jsonMoneyText(p.charges)},
            {QStringLiteral("tax"), jsonMoneyText(p.tax)}};
}

// JSON always carries both the parts and the entries. Text output prints the per-property parts
// and the totals only when no entries are given, as in the preview. After a save it lists only the
// written entries.
void reportWriteOff(QTextStream& out, const BadDebtForm& f, const std::vector<HistoryRecord>& entries,
                    bool json) {
    if (json) {
        QJsonArray parts;
        for (const WriteOffPart& p : f.parts)
            parts.append(jsonPart(p));
        QJsonArray written;
        for (const HistoryRecord& h : entries)
            written.append(jsonEntry(h));
        writeJsonLine(out, {{QStringLiteral("tenantCode"), f.tenantCode.trimmed()},
                            {QStringLiteral("tenantName"), f.tenantName.trimmed()},
                            {QStringLiteral("propertyCode"), f.propertyCode.trimmed()},
                            {QStringLiteral("writtenOff"), jsonMoneyText(f.writtenOff)},
                            {QStringLiteral("charges"), jsonMoneyText(f.charges)},
                            {QStringLiteral("tax"), jsonMoneyText(f.tax)},
                            {QStringLiteral("parts"), parts},
                            {QStringLiteral("entries"), written}});
        return;
    }
    out << "Tenant: " << f.tenantCode << "  " << f.tenantName << '\n';
    if (entries.empty()) {
        for (const WriteOffPart& p : f.parts)
            out << p.propertyCode << "  written off " << moneyText(p.writtenOff) << "  charges " << p.charges
                << "  " << f.taxLabel.trimmed() << ' ' << p.tax << '\n';
        out << "Written off: " << f.writtenOff << "  Charges: " << f.charges << "  " << f.taxLabel.trimmed()
            << ": " << f.tax << '\n';
    }
    for (const HistoryRecord& h : entries)
        out << entryLine(h) << '\n';
    out.flush();
}

int baddebt(Context& c) {
    // The entry date defaults to today. A bad --date exits with status 2 before the company is
    // opened.
    const auto date = dateOption(c, QDate::currentDate());
    if (!date)
        return 2;
    auto g = companyGlobals(c);
    if (!g)
        return 1;
    StderrDialogs dialogs(c.err);
    // The screen's own open check runs before the screen is built. A refusal exits 1.
    if (!BadDebtScreen::mayOpen(*g, dialogs))
        return 1;
    BadDebtScreen screen(*g, dialogs);
    // The single TENANT argument is taken as the first argument. An unknown tenant exits 1 even
    // when the load itself succeeded.
    if (Status s = screen.load(c.line.arguments().first()); !s || !screen.form().tenantKnown)
        return 1;
    // The description is set only when the option is given. Otherwise the screen's own default
    // stays.
    if (const auto description = c.line.value("description"))
        screen.setDescription(*description);
    screen.setEntryDate(*date);
    const bool json = c.line.isSet("json");
    // Without --yes this is a preview and exits 0. The stderr note appears only when saveEnabled
    // shows the save would have had something to write.
    if (!c.line.isSet("yes")) {
        reportWriteOff(c.out, screen.form(), {}, json);
        if (screen.form().saveEnabled)
            c.err << terminaltext::NothingWrittenOff << Qt::endl;
        return 0;
    }
    // After the save the screen shows what is left to write off (nothing);
    // the report gives what was written off.
    const BadDebtForm writingOff = screen.form();
    const BadDebtOutcome out = screen.save();
    // A failed save exits 1, and the preview is not printed.
    if (!out.saved())
        return 1;
    reportWriteOff(c.out, writingOff, out.entries, json);
    return 0;
}

// The status command counts as a company change only in its late-fee form, and it draws pages only
// with --print.
const Registration statusRegistration(
    {.name = "status",
     .usage = "status [--owing] [--json] | status --print [--owing] --pdf DIR | status late-fee PROPERTY "
              "--amount X [--tax RATE] [--json]   the status report: every balance, its printout, a late fee",
     .about = "Lists every property with its tenant and ledger balance as the status screen does, then the "
              "total (with --owing only the properties that owe, and their total). --print writes the "
              "printout \"Ledger Status Report\" as a PDF file. \"late-fee PROPERTY\" puts a late fee into "
              "the first free one-time charge line of that property, as the screen's Apply does; the next "
              "bill charges it. A password-protected company's bars apply.",
     .options = {{"owing", nullptr, "Only the properties that owe (the screen's \"Show only unpaid\")."},
                 {"json", nullptr, "One JSON object: show, properties (with balances), total."},
                 {"print", nullptr, "Write the printout as a PDF file."},
                 {"pdf", "DIR", "With --print: the folder for the PDF file (default: $QUORVIA_PRINT_TO)."},
                 {"amount", "X", "With late-fee: the late fee.", ValueKind::Number},
                 {"tax", "RATE", "With late-fee: the tax % on the late fee (default 0).",
                  ValueKind::Percent}},
     .arguments = {{"late-fee", "put a late fee into a property's one-time charges", true},
                   {"PROPERTY", "with late-fee: the property's code", true}},
     .guard = Guard::Open,
     .changes =
         [](const CommandLine& line) {
             // value(0) is an empty string when no arguments are given, so plain "status" reports
             // no change.
             return line.arguments().value(0) == QLatin1String("late-fee") ? ChangeScope::Company
                                                                           : ChangeScope::None;
         },
     .draws =
         [](const CommandLine& line) { return line.isSet("print") ? Drawing::Pages : Drawing::Nothing; }},
    status);

// baddebt changes the company only with --yes. Without it the command is read-only under the
// Ledger guard.
const Registration baddebtRegistration(
    {.name = "baddebt",
     .usage = "baddebt TENANT [--description TEXT] [--date DD/MM/YYYY] [--yes] [--json]   a departed "
              "tenant's debt, and with --yes its write-off",
     .about = "Shows what a tenant still owes on each property, split into charges and tax at the rate of "
              "the property's first charge line, as the bad-debt screen does. With --yes writes it off: "
              "one write-off entry and one bill marker per property, appended with one write, so every "
              "balance of the tenant ends at .00. A password-protected company's bars apply.",
     .options = {{"description", "TEXT",
                  "The extra description (at most 10 characters; default \"Evicted\")."},
                 {"date", "DD/MM/YYYY", "The date of the entries (default: today).", ValueKind::Date},
                 {"yes", nullptr, "Write the amounts off."},
                 {"json", nullptr,
                  "One JSON object: tenantCode, tenantName, the amounts written off, parts per property, "
                  "entries written."}},
     .arguments = {{"TENANT", "the tenant's code"}},
     .guard = Guard::Ledger,
     .changes =
         [](const CommandLine& line) { return line.isSet("yes") ? ChangeScope::Company : ChangeScope::None; },
     .draws = drawsNothing},
    baddebt);

} // namespace
} // namespace qv::cli

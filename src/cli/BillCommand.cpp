// quorvia-cli bill: the bill of one property as the billing screen shows it,
// and the post-all and print-all billing runs.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "billing/BillCalculator.h"
#include "billing/BillPrinter.h"
#include "billing/BillingRun.h"

#include "properties/PropertyFiles.h"

#include "store/ActivityLog.h"
#include "store/DateText.h"
#include "store/Dialogs.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/PdfFileNames.h"
#include "store/PdfPage.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace qv::cli {
namespace {

// `bill --show` speaks of the bill, not of the billing window: the window ties
// its labels to the same `Bill` fields. This is the one table of the terms
// shown, in the order the plain output prints them.
enum class TermKind { Text, Money, Date };

struct BillTerm {
    const char* key;
    TermKind kind;
    BillText text; // the figure or text as the screen shows it
};

const std::vector<BillTerm>& billTerms() {
    static const std::vector<BillTerm> terms = {
        {"propertyCode", TermKind::Text, billText(&Bill::propertyCode)},
        {"propertyName", TermKind::Text, billText(&Bill::propertyName)},
        {"propertyAddress", TermKind::Text, billText(&Bill::propertyAddress1)},
        {"tenantCode", TermKind::Text,
         [](const Bill& bill) { return bill.tenantFound() ? bill.tenant.TenantCode : QString(); }},
        {"tenantName", TermKind::Text, billText(&Bill::tenantName)},
        {"date", TermKind::Date,
         [](const Bill& bill) {
             return bill.billDate.isValid() ? bill.billDate.toString(Qt::ISODate) : QString();
         }},
        {"period", TermKind::Text, billText(&Bill::billingPeriod)},
        {"dueBy", TermKind::Text, billText(&Bill::dueBy)},
        {"grossTotal", TermKind::Money, billText(&Bill::grossTotal)},
        {"taxTotal", TermKind::Money, billText(&Bill::taxTotal)},
        {"netTotal", TermKind::Money, billText(&Bill::netTotal)},
        {"lateFee", TermKind::Money, billLineText(7, &BillLine::amount)},
        {"lateFeeTax", TermKind::Money, billLineText(7, &BillLine::tax)},
        {"previousBalance", TermKind::Money, billText(&Bill::previousBalance)},
        {"sincePaid", TermKind::Money, billText(&Bill::sincePaid)},
        {"chargesApplied", TermKind::Money, billText(&Bill::appliedCharges)},
        {"taxApplied", TermKind::Money, billText(&Bill::appliedTax)},
        {"amountDue", TermKind::Money, billText(&Bill::amountDue)},
        {"globalMessage", TermKind::Text, billText(&Bill::globalMessage)},
        {"propertyMessage", TermKind::Text, billText(&Bill::propertyMessage)},
    };
    return terms;
}

// The charge lines the bill shows: lines 1-3 permanent, 4-6 one-time; a line
// with neither a description nor an amount is left out. The late fee (line
// 7) is a term of its own.
std::vector<int> shownChargeLines(const Bill& bill) {
    std::vector<int> lines;
    for (int n = 1; n <= 6; ++n)
        if (!bill.line(n).description.trimmed().isEmpty() || !bill.line(n).amount.trimmed().isEmpty())
            lines.push_back(n);
    return lines;
}

QJsonValue termJson(const BillTerm& term, const Bill& bill) {
    const QString text = term.text(bill).trimmed();
    switch (term.kind) {
    case TermKind::Money:
        return jsonMoneyText(text);
    case TermKind::Date:
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    case TermKind::Text:
        break;
    }
    return text;
}

QJsonObject jsonBill(const Bill& bill) {
    QJsonObject object;
    for (const BillTerm& term : billTerms())
        object.insert(QString::fromLatin1(term.key), termJson(term, bill));
    QJsonArray lines;
    for (const int n : shownChargeLines(bill)) {
        const BillLine& line = bill.line(n);
        lines.append(QJsonObject{{QStringLiteral("line"), n},
                                 {QStringLiteral("oneTime"), n > 3},
                                 {QStringLiteral("description"), line.description.trimmed()},
                                 {QStringLiteral("amount"), jsonMoneyText(line.amount)},
                                 {QStringLiteral("tax"), jsonMoneyText(line.tax)},
                                 {QStringLiteral("total"), jsonMoneyText(line.total)}});
    }
    object.insert(QStringLiteral("lines"), lines);
    object.insert(QStringLiteral("tenantAddress"),
                  QJsonArray{bill.tenantAddress1.trimmed(), bill.tenantAddress2.trimmed(),
                             bill.tenantSuburb.trimmed()});
    object.insert(QStringLiteral("applyCharges"), bill.applyCharges);
    object.insert(QStringLiteral("copies"), bill.copies);
    return object;
}

void printBill(QTextStream& out, const Bill& bill) {
    for (const BillTerm& term : billTerms()) {
        out << term.key << ": " << term.text(bill).trimmed() << '\n';
        if (QLatin1String(term.key) != QLatin1String("dueBy"))
            continue;
        for (const int n : shownChargeLines(bill)) {
            const BillLine& line = bill.line(n);
            out << "line " << n << ": " << line.description.trimmed() << "  amount " << line.amount.trimmed()
                << "  tax " << line.tax.trimmed() << "  total " << line.total.trimmed() << '\n';
        }
    }
}

int show(Context& c, const Company& company, const QString& code, const QString& period, const QDate& date,
         bool json) {
    auto bill = billForProperty(company, code, period, date);
    if (!bill)
        return c.fail(bill.error().text());
    if (!*bill)
        return c.fail(noPropertyMessage(code));
    if (json)
        writeJsonLine(c.out, jsonBill(**bill));
    else
        printBill(c.out, **bill);
    c.out.flush();
    // The bill is shown, but a damaged number makes it one that cannot be posted.
    if (const auto& bad = (*bill)->numberError) {
        ActivityLog(c.programFolder).error(postingtext::SaveLabel, *bad);
        return c.fail(bad->text());
    }
    return 0;
}

// The billing run's window messages as a command has them: its questions are
// answered by the options without a word, and the window's own notices (no
// tenant, ledger updated, sent to the printer) give way to the summary the
// command prints; anything else, an error, goes to stderr.
class RunDialogs final : public Dialogs {
public:
    RunDialogs(QTextStream& err, Answer postAgain, Answer updateWhenPrinted)
        : errors_(err), postAgain_(postAgain), updateWhenPrinted_(updateWhenPrinted) {}

    Answer ask(Buttons buttons, const QString& text, const QString& title = {}) override {
        switch (buttons) {
        case Buttons::YesNoStop:
        case Buttons::YesNoQuestion:
            return postAgain_;
        case Buttons::YesNoCancel:
            return updateWhenPrinted_;
        case Buttons::OkCancelStop:
        case Buttons::Ok:
            break;
        }
        if (!isRunNotice(text))
            errors_.ask(Buttons::Ok, text, title);
        return Answer::Ok;
    }

private:
    static bool isRunNotice(const QString& text) {
        return text == billingtext::LedgerUpdated || text == billingtext::Printed ||
               text == billingtext::PrintedAndUpdated || text.startsWith(QStringLiteral("No Tenant for "));
    }

    StderrDialogs errors_;
    Answer postAgain_;
    Answer updateWhenPrinted_;
};

QString bills(qint64 n) {
    return n == 1 ? QStringLiteral("1 bill") : QStringLiteral("%1 bills").arg(n);
}

// What the run did, in plain lines: the bills posted (or printed and posted)
// and each property left out with the reason.
void printSummary(QTextStream& out, const BillingRunOutcome& outcome, const QDate& date, bool printing) {
    if (printing)
        out << QStringLiteral("Printed %1; posted %2.").arg(bills(outcome.printed)).arg(outcome.posted)
            << '\n';
    else
        out << QStringLiteral("Posted %1 dated %2.").arg(bills(outcome.posted), shortDate(date)) << '\n';
    for (const QString& property : outcome.noTenant)
        out << QStringLiteral("Left out, no tenant: ") << property << '\n';
}

// The post-all or print-all run; with `printFolder` every bill printed goes to
// a PDF file of its own there.
int runAll(Context& c, const Company& company, const QString& period, const QDate& date,
           const std::optional<QString>& printFolder) {
    const bool post = c.line.isSet("post");
    // The only Yes/No question of a run is whether to post a period again.
    RunDialogs dialogs(c.err, c.line.isSet("again") ? Answer::Yes : Answer::No,
                       post ? Answer::Yes : Answer::No);
    BillingRunHooks hooks;
    std::optional<PdfPage> page;
    std::optional<PdfFileNames> names;
    const ActivityLog log(c.programFolder);
    if (printFolder) {
        page.emplace(QDir(*printFolder).filePath(QStringLiteral("bill.pdf")));
        names.emplace(*printFolder);
        hooks.print = [&](const Bill& b) {
            page->setFilePath(names->forRecord(b.property.PropertyCode, b.propertyRecord));
            Status s = printBill(*page, b, company, dialogs, log);
            if (s)
                c.out << page->filePath() << '\n';
            return s;
        };
    }
    // The run's access reaches the billing run's own bars.
    Globals globals = c.company()->globals();
    BillingRun run(globals, dialogs, hooks);
    const BillingRunOutcome outcome =
        run.run(printFolder ? RunKind::PrintAll : RunKind::PostAll, period, date);
    if (outcome.completed)
        printSummary(c.out, outcome, date, printFolder.has_value());
    c.out.flush();
    if (!outcome.notPostedAgain.isEmpty())
        c.err << QStringLiteral(
                     "Not posted again (the Ledger already holds their bill dated in %1; --again posts "
                     "them): %2")
                     .arg(outcome.period, outcome.notPostedAgain.join(QStringLiteral(", ")))
              << Qt::endl;
    return outcome.error ? 1 : 0;
}

// Exactly one of --show, --post-all and --print-all; --post only with
// --print-all, --json only with --show, --again only when posting.
bool modesMakeSense(const CommandLine& line) {
    const bool show = line.isSet("show");
    const bool printAll = line.isSet("print-all");
    const int modes = int(show) + int(line.isSet("post-all")) + int(printAll);
    const bool posting = line.isSet("post-all") || line.isSet("post");
    return modes == 1 && (!line.isSet("post") || printAll) && (!line.isSet("json") || show) &&
           (!line.isSet("again") || posting);
}

int bill(Context& c) {
    if (!modesMakeSense(c.line))
        return c.usage();
    const auto date = dateOption(c, QDate::currentDate());
    if (!date)
        return 2;
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto periodOption = c.line.value("period");
    const QString period =
        periodOption ? *periodOption : proposedBillingPeriod(readLandlord(*company), *date);

    if (const auto code = c.line.value("show"))
        return show(c, *company, *code, period, *date, c.line.isSet("json"));
    if (!c.line.isSet("print-all"))
        return runAll(c, *company, period, *date, std::nullopt);
    const PdfFolder target = pdfFolder(c, c.line.value("pdf"), QStringLiteral("--print-all"));
    if (!target.path)
        return target.status;
    return runAll(c, *company, period, *date, target.path);
}

const Registration registration(
    {.name = "bill",
     .usage = "bill --show CODE [--period TEXT] [--date DD/MM/YYYY] [--json] | --post-all [--period TEXT] "
              "[--date DD/MM/YYYY] [--again] | --print-all [--post [--again]] [--period TEXT] [--date "
              "DD/MM/YYYY] --pdf DIR",
     .about = "Shows the bill of one property as the billing screen does, or runs the post-all or print-all "
              "billing run. The screen's messages go to stderr. --print-all posts what it prints only with "
              "--post. A property whose last bill in the ledger is dated in the same billing period (month, "
              "week or day "
              "as the company bills) is not posted again unless --again is given.",
     .options = {{"show", "CODE", "Show the bill of the property with this code."},
                 {"post-all", nullptr, "Post the bills of all properties to the ledger."},
                 {"print-all", nullptr, "Print the bills of all properties, one PDF file a bill."},
                 {"post", nullptr, "With --print-all: post the printed bills as well."},
                 {"again", nullptr,
                  "Post again the bills of properties whose bill for this period is already in the ledger "
                  "(they are left out otherwise)."},
                 {"period", "TEXT", "The billing period (default: the one proposed for the date)."},
                 {"date", "DD/MM/YYYY", "The billing date (default: today).", ValueKind::Date},
                 {"pdf", "DIR", "Where --print-all writes its PDF files (default: $QUORVIA_PRINT_TO)."},
                 {"json", nullptr, "With --show: the bill as one JSON object (see docs/JSON.md)."}},
     .guard = Guard::Billing,
     .changes =
         [](const CommandLine& line) {
             return line.isSet("post-all") || line.isSet("post") ? ChangeScope::Company : ChangeScope::None;
         },
     .draws =
         [](const CommandLine& line) { return line.isSet("print-all") ? Drawing::Pages : Drawing::Nothing; }},
    bill);

} // namespace
} // namespace qv::cli

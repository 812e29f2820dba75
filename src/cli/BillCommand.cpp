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
#include <QJsonObject>

#include <vector>

namespace qv::cli {
namespace {

// The keys of `bill --show` are the billing screen's control names. This is
// their one table: the key of every field of the bill, in the order printed.
struct ShownField {
    QString key;
    BillText text; // "" for a blanked field
};

// The keys of the cells of each charge line, lines 1-7.
struct LineKeys {
    const char* description;
    const char* amount;
    const char* tax;
    const char* total;
    const char* amountSymbol;
    const char* totalSymbol;
};
constexpr LineKeys kLineKeys[7] = {
    {"lblPermCharges1", "lblCHARGES1", "lblPercent1", "lblTOTAL1", "txtSymbol1", "txtSymbol7"},
    {"lblPermCharges2", "lblCHARGES2", "lblPercent2", "lblTOTAL2", "txtSymbol2", "txtSymbol8"},
    {"lblPermCharges3", "lblCHARGES3", "lblPercent3", "lblTOTAL3", "txtSymbol3", "txtSymbol9"},
    {"lblOneTimeCharges1", "lblCharges4", "lblPercent4", "lblTOTAL4", "txtSymbol4", "txtSymbol10"},
    {"lblOneTimeCharges2", "lblCharges5", "lblPercent5", "lblTOTAL5", "txtSymbol5", "txtSymbol11"},
    {"lblOneTimeCharges3", "lblCharges6", "lblPercent6", "lblTOTAL6", "txtSymbol6", "txtSymbol12"},
    {"lblLateFeeCharge", "lblCharges7", "lblPercent7", "lblTOTAL7", "txtSymbol19", "txtSymbol20"},
};

const std::vector<ShownField>& shownFields() {
    static const std::vector<ShownField> fields = [] {
        std::vector<ShownField> f;
        // The line cells column by column: descriptions, amounts, taxes and
        // totals of lines 1-7, then the symbols.
        auto column = [&f](const char* LineKeys::*key, QString BillLine::*part) {
            for (int n = 1; n <= 7; ++n)
                f.push_back({QString::fromLatin1(kLineKeys[n - 1].*key), billLineText(n, part)});
        };
        column(&LineKeys::description, &BillLine::description);
        column(&LineKeys::amount, &BillLine::amount);
        column(&LineKeys::tax, &BillLine::tax);
        column(&LineKeys::total, &BillLine::total);
        auto symbol = [&f](int n, const char* LineKeys::*key, QString (Bill::*shown)(int) const) {
            f.push_back({QString::fromLatin1(kLineKeys[n - 1].*key),
                         [n, shown](const Bill& bill) { return (bill.*shown)(n); }});
        };
        for (int n = 1; n <= 6; ++n)
            symbol(n, &LineKeys::amountSymbol, &Bill::amountSymbol);
        for (int n = 1; n <= 6; ++n)
            symbol(n, &LineKeys::totalSymbol, &Bill::totalSymbol);
        symbol(7, &LineKeys::amountSymbol, &Bill::amountSymbol);
        symbol(7, &LineKeys::totalSymbol, &Bill::totalSymbol);

        f.insert(f.end(), {
                              {QStringLiteral("lblGROSS_TOTAL"), billText(&Bill::grossTotal)},
                              {QStringLiteral("lblTAX_TOTAL"), billText(&Bill::taxTotal)},
                              {QStringLiteral("lblNET_TOTAL"), billText(&Bill::netTotal)},
                              {QStringLiteral("lblPrevBal"), billText(&Bill::previousBalance)},
                              {QStringLiteral("SincePaidLbl"), billText(&Bill::sincePaid)},
                              {QStringLiteral("lblGROSS_TOTAL2"), billText(&Bill::appliedCharges)},
                              {QStringLiteral("lblTAX_TOTAL2"), billText(&Bill::appliedTax)},
                              {QStringLiteral("txtAmountDue"), billText(&Bill::amountDue)},
                              {QStringLiteral("txtGlobalMessage"), billText(&Bill::globalMessage)},
                              {QStringLiteral("txtPropertyMessage"), billText(&Bill::propertyMessage)},
                              {QStringLiteral("txtManagerName"), billText(&Bill::managerName)},
                              {QStringLiteral("lblManagerAddress1"), billText(&Bill::managerAddress1)},
                              {QStringLiteral("lblManagerAddress2"), billText(&Bill::managerAddress2)},
                              {QStringLiteral("lblManagerAddress3"), billText(&Bill::managerAddress3)},
                              {QStringLiteral("lblInvoice"), billText(&Bill::billTitle)},
                              {QStringLiteral("lblPropertyCode"), billText(&Bill::propertyCodeCaption)},
                              {QStringLiteral("lblPropertyId"), billText(&Bill::propertyCode)},
                              {QStringLiteral("lblPropertyAddress"), billText(&Bill::propertyAddressCaption)},
                              {QStringLiteral("lblPropertyDescription"), billText(&Bill::propertyName)},
                              {QStringLiteral("lblPropertyAddress1"), billText(&Bill::propertyAddress1)},
                              {QStringLiteral("lblPeriodCommence"), billText(&Bill::periodHeading)},
                              {QStringLiteral("lblPeriodCommencing"), billText(&Bill::billingPeriod)},
                              {QStringLiteral("DueByLbl"), billText(&Bill::dueBy)},
                              {QStringLiteral("DTPicker1"),
                               [](const Bill& bill) {
                                   return bill.billDate.isValid() ? shortDate(bill.billDate) : QString();
                               }},
                              {QStringLiteral("txtTenantName"), billText(&Bill::tenantName)},
                              {QStringLiteral("lblTenantAddress1"), billText(&Bill::tenantAddress1)},
                              {QStringLiteral("lblTenantAddress2"), billText(&Bill::tenantAddress2)},
                              {QStringLiteral("lblTenantSuburb"), billText(&Bill::tenantSuburb)},
                              {QStringLiteral("lblTax"), billText(&Bill::taxHeading)},
                              {QStringLiteral("LogoMessageTxt"), billText(&Bill::logoNote)},
                              {QStringLiteral("HowManyPagesToPrintTxt"),
                               [](const Bill& bill) { return QString::number(bill.copies); }},
                              {QStringLiteral("Check1"),
                               [](const Bill& bill) {
                                   return bill.applyCharges ? QStringLiteral("1") : QStringLiteral("0");
                               }},
                          });
        return f;
    }();
    return fields;
}

int show(Context& c, const Company& company, const QString& code, const QString& period, const QDate& date,
         bool json) {
    auto bill = billForProperty(company, code, period, date);
    if (!bill)
        return c.fail(bill.error().text());
    if (!*bill)
        return c.fail(noPropertyMessage(code));
    if (json) {
        QJsonObject object;
        for (const auto& [key, text] : shownFields())
            object.insert(key, text(**bill));
        writeJsonLine(c.out, object);
    } else {
        for (const auto& [key, text] : shownFields())
            c.out << key << ": " << text(**bill) << '\n';
    }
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
                 {"json", nullptr, "With --show: the fields as one JSON object."}},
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

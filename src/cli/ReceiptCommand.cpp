// quorvia-cli balance CODE: a property's balance as the receipts screen shows it.
// quorvia-cli receipt ...: enters one receipt as the receipts screen does, with
// the property's late fee, the same checks and messages (on stderr, non-zero
// exit on a refusal), and reports the entries appended and the new balance.
// A protected company asks for its password first; its bars apply. The company's "always print"
// choice is left as it is unless --print ticks it, as the screen's box does.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/PasswordGate.h"

#include "billing/Receipts.h"

#include "properties/PropertyFiles.h"

#include "store/CodeLookup.h"
#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/Numbers.h"
#include "store/PdfPage.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace qv::cli {
namespace {

// True when some property has the code (trimmed, exact).
Result<bool> propertyExists(const Company& company, const QString& code) {
    const auto found = findRecordByCode(RecordFile(company.file(files::Property), PropertyRecord::Length),
                                        fieldSpan<PropertyRecord>("PropertyCode"), code);
    if (!found)
        return found.error();
    return found->has_value();
}

int balance(Context& c) {
    const QString code = c.line.arguments().first().trimmed();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto exists = propertyExists(*company, code);
    if (!exists)
        return c.fail(exists.error().text());
    if (!*exists)
        return c.fail(noPropertyMessage(code));
    const auto b = propertyBalance(company->file(files::History), code);
    if (!b)
        return c.fail(b.error().text());
    const QString text = balanceText(*b).trimmed();
    if (c.line.isSet("json"))
        writeJsonLine(c.out, {{QStringLiteral("propertyCode"), code},
                              {QStringLiteral("balance"), jsonMoneyText(text)}});
    else
        c.out << text << '\n';
    c.out.flush();
    return 0;
}

// A file name for the receipt sheet that names no existing file.
QString sheetPath(const QString& folder, const QString& code, const QDate& date) {
    QString name = code;
    for (QChar& ch : name)
        if (ch < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(ch))
            ch = QLatin1Char('_');
    const QString stem = QStringLiteral("receipt-%1-%2").arg(name, date.toString(QStringLiteral("yyyyMMdd")));
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
    return path;
}

// The screen's fields as the options give them. What the screen refuses, it
// says when the receipt is entered.
void fillIn(ReceiptsScreen& screen, const CommandLine& line, QTextStream& err) {
    if (const auto date = line.value("date"))
        screen.setDate(dateArgument(*date).value_or(QDate()));
    screen.setAmount(line.value("amount").value_or(QString()));
    if (const auto reference = line.value("ref"))
        screen.setReference(*reference);
    if (const auto paidTo = line.value("paid-to"))
        screen.setPaidTo(*paidTo);
    const auto daysLate = line.value("days-late");
    const auto tax = line.value("tax");
    if ((daysLate || tax) && !screen.form().lateFee.shown)
        err << "No late fee applies to this receipt: --days-late and --tax are not used." << Qt::endl;
    if (daysLate)
        screen.setDaysLate(*daysLate);
    if (tax)
        screen.setTaxRate(*tax);
    if (line.isSet("print") && !screen.form().print) {
        if (Status s = screen.setPrint(true); !s)
            err << s.error().text() << Qt::endl;
    }
}

// What entering the receipt came to, with the sheets printed on the way and
// when the screen closed.
struct [[nodiscard]] EnteredReceipt {
    ReceiptOutcome outcome;
    QString pdf;    // the last sheet written; empty when none was
    int status = 0; // the exit status once the receipt is posted
};

// Enters the receipt; with `folder` each sheet goes to a PDF file there.
EnteredReceipt enterReceipt(ReceiptsScreen& screen, const QString& code,
                            const std::optional<QString>& folder) {
    std::optional<PdfPage> page;
    QString written;
    ReceiptSheetQueue::PageChooser choose;
    if (folder) {
        choose = [&]() -> Page* {
            written = sheetPath(*folder, code, screen.form().date);
            if (!page)
                page.emplace(written);
            page->setFilePath(written);
            return &*page;
        };
    }
    EnteredReceipt entered{screen.enter(choose), {}, 0};
    if (!entered.outcome.posted())
        return entered;
    bool printed = entered.outcome.printing.sheetsPrinted > 0;
    entered.status = entered.outcome.error || !entered.outcome.printing.status ? 1 : 0;
    const SheetPrintOutcome closing = screen.exit(choose);
    printed = printed || closing.sheetsPrinted > 0;
    if (!closing.status || (folder && screen.sheets().waiting() > 0))
        entered.status = 1;
    if (printed)
        entered.pdf = written;
    return entered;
}

void report(QTextStream& out, const QString& code, const EnteredReceipt& entered, bool json) {
    const ReceiptOutcome& outcome = entered.outcome;
    if (json) {
        QJsonArray entries;
        for (const HistoryRecord& h : outcome.entries)
            entries.append(jsonEntry(h));
        const QJsonValue pdf = entered.pdf.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(entered.pdf);
        writeJsonLine(out, {{QStringLiteral("propertyCode"), code},
                            {QStringLiteral("entries"), entries},
                            {QStringLiteral("balance"), jsonMoneyText(outcome.balance)},
                            {QStringLiteral("pdf"), pdf}});
    } else {
        for (const HistoryRecord& h : outcome.entries)
            out << entryLine(h) << '\n';
        out << "Balance: " << outcome.balance << '\n';
        if (!entered.pdf.isEmpty())
            out << entered.pdf << '\n';
    }
    out.flush();
}

int receipt(Context& c) {
    const auto code = c.line.value("property");
    const bool print = c.line.isSet("print");
    if (!code || !c.line.isSet("amount") || (c.line.isSet("pdf") && !print))
        return c.usage();
    std::optional<QString> folder;
    if (print) {
        const PdfFolder target = pdfFolder(c, c.line.value("pdf"), QStringLiteral("--print"));
        if (!target.path)
            return target.status;
        folder = target.path;
    }

    auto found = companyGlobals(c);
    if (!found)
        return 1;
    Globals& g = *found;
    StderrDialogs dialogs(c.err);
    if (!ReceiptsScreen::mayOpen(g, dialogs))
        return 1;
    ReceiptsScreen screen(g, dialogs);
    if (Status s = screen.load(); !s)
        return c.fail(s.error().text());
    const QString property = code->trimmed();
    if (!screen.form().properties.contains(property))
        return c.fail(noPropertyMessage(property));
    screen.chooseProperty(property);
    fillIn(screen, c.line, c.err);

    const EnteredReceipt entered = enterReceipt(screen, property, folder);
    if (!entered.outcome.posted())
        return 1;
    report(c.out, property, entered, c.line.isSet("json"));
    return entered.status;
}

const Registration balanceRegistration(
    {.name = "balance",
     .usage = "balance CODE [--json]   the balance of a property as the receipts screen shows it",
     .about = "Prints the balance of a property's ledger as the receipts screen shows it.",
     .options = {{"json", nullptr, "One JSON object: propertyCode, balance."}},
     .arguments = {{"CODE", "the property's code"}},
     .guard = Guard::Receipts,
     .draws = drawsNothing},
    balance);

const Registration receiptRegistration(
    {.name = "receipt",
     .usage = "receipt --property CODE --amount X [--date DD/MM/YYYY] [--ref TEXT] [--paid-to TEXT] "
              "[--days-late N] [--tax RATE] [--print --pdf DIR] [--json]   enter a receipt as the receipts "
              "screen does",
     .about =
         "Enters one receipt as the receipts screen does, with the property's late fee and the screen's "
         "checks and messages (on stderr; a refusal exits 1), and prints the ledger entries appended and "
         "the new balance. A password-protected company's bars apply.",
     .options = {{"property", "CODE", "The property the receipt is for."},
                 {"amount", "X", "The amount received.", ValueKind::Number},
                 {"date", "DD/MM/YYYY", "The date of the receipt (default: today).", ValueKind::Date},
                 {"ref", "TEXT", "The reference, such as a cheque number."},
                 {"paid-to", "TEXT", "What the payment covers up to."},
                 {"days-late", "N", "Days late, where a late fee applies.", ValueKind::Count},
                 {"tax", "RATE", "Tax % on the late fee, where one applies.", ValueKind::Percent},
                 {"print", nullptr, "Print the receipt sheet (ticks the company's \"always print\" box)."},
                 {"pdf", "DIR", "With --print: the folder for the PDF files (default: $QUORVIA_PRINT_TO)."},
                 {"json", nullptr, "One JSON object: propertyCode, entries, balance, pdf."}},
     .guard = Guard::Receipts,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     // The company's "always print" box prints a receipt without --print.
     .draws = [](const CommandLine&) { return Drawing::Pages; }},
    receipt);

} // namespace
} // namespace qv::cli

// quorvia-cli balance CODE: a property's balance as the receipts screen shows it.
// quorvia-cli receipt ...: enters one receipt as the receipts screen does, with
// the property's late fee, the same checks and messages (on stderr, non-zero
// exit on a refusal), and reports the entries appended and the new balance.
// Password protection of the current company applies: no password can be
// given here, so barred receipts are refused. The company's "always print"
// choice is left as it is unless --print ticks it, as the screen's box does.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "billing/Receipts.h"

#include "properties/PropertyFiles.h"

#include "store/DateText.h"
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

const char* kBalanceUsage =
    "balance CODE [--json]   the balance of a property as the receipts screen shows it";
const char* kReceiptUsage =
    "receipt --property CODE --amount X [--date DD/MM/YYYY] [--ref TEXT] [--paid-to TEXT] [--days-late N] "
    "[--tax RATE] [--print --pdf DIR] [--json]   enter a receipt as the receipts screen does";

// True when some property has the code (trimmed, exact).
Result<bool> propertyExists(const Company& company, const QString& code) {
    bool found = false;
    const QString wanted = code.trimmed();
    const Status s = RecordStore<PropertyRecord>(company.file(propertyfile::Property))
                         .forEach([&](qint64, const PropertyRecord& p) {
                             found = p.PropertyCode.trimmed() == wanted;
                             return !found;
                         });
    if (!s)
        return s.error();
    return found;
}

int balance(Context& c) {
    const bool json = c.takeFlag(QStringLiteral("--json"));
    if (c.args.size() != 1)
        return c.usage(kBalanceUsage);
    const QString code = c.args.first().trimmed();
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    const auto exists = propertyExists(*company, code);
    if (!exists)
        return c.fail(exists.error().text());
    if (!*exists)
        return c.fail(noPropertyMessage(code));
    const auto b = propertyBalance(company->file(QStringLiteral("History.dat")), code);
    if (!b)
        return c.fail(b.error().text());
    const QString text = balanceText(*b).trimmed();
    if (json)
        writeJsonLine(c.out, {{QStringLiteral("property"), code}, {QStringLiteral("balance"), text}});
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

QJsonObject jsonEntry(const HistoryRecord& h) {
    return {{QStringLiteral("PropertyCode"), h.PropertyCode},
            {QStringLiteral("TenantCode"), h.TenantCode},
            {QStringLiteral("EntryDate"), h.EntryDate},
            {QStringLiteral("Description"), h.Description},
            {QStringLiteral("Charge"), jsonNumber(h.Charge)},
            {QStringLiteral("Tax"), jsonNumber(h.Tax)},
            {QStringLiteral("Receipt"), jsonNumber(h.Receipt)},
            {QStringLiteral("Reference"), h.Reference},
            {QStringLiteral("PaidTo"), h.PaidTo}};
}

QString entryLine(const HistoryRecord& h) {
    QString line =
        QStringLiteral("%1  %2  %3").arg(h.EntryDate, h.Description.leftJustified(8), h.PropertyCode);
    if (h.Charge != 0 || h.Tax != 0)
        line += QStringLiteral("  charge %1  tax %2").arg(moneyText(h.Charge), moneyText(h.Tax));
    else
        line += QStringLiteral("  received %1").arg(moneyText(h.Receipt));
    if (!h.Reference.isEmpty())
        line += QStringLiteral("  ref %1").arg(h.Reference);
    if (!h.PaidTo.isEmpty())
        line += QStringLiteral("  paid to %1").arg(h.PaidTo);
    return line;
}

int receipt(Context& c) {
    const auto code = c.takeOption(QStringLiteral("--property"));
    const auto amount = c.takeOption(QStringLiteral("--amount"));
    const auto date = c.takeOption(QStringLiteral("--date"));
    const auto reference = c.takeOption(QStringLiteral("--ref"));
    const auto paidTo = c.takeOption(QStringLiteral("--paid-to"));
    const auto daysLate = c.takeOption(QStringLiteral("--days-late"));
    const auto tax = c.takeOption(QStringLiteral("--tax"));
    const auto pdf = c.takeOption(QStringLiteral("--pdf"));
    const bool print = c.takeFlag(QStringLiteral("--print"));
    const bool json = c.takeFlag(QStringLiteral("--json"));
    if (!c.args.isEmpty() || !code || !amount || (pdf && !print))
        return c.usage(kReceiptUsage);

    std::optional<QString> folder;
    if (print) {
        const PdfFolder target = pdfFolder(c, pdf, QStringLiteral("--print"));
        if (!target.path)
            return target.status;
        folder = target.path;
    }

    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    Globals g = globalsFor(*company);
    g.gPasswordActive = readLandlord(*company).PasswordActive != 0;

    StderrDialogs dialogs(c.err);
    if (!ReceiptsScreen::mayOpen(g, dialogs))
        return 1;
    ReceiptsScreen screen(g, dialogs);
    if (Status s = screen.load(); !s)
        return c.fail(s.error().text());
    if (!screen.form().properties.contains(code->trimmed()))
        return c.fail(noPropertyMessage(*code));
    screen.chooseProperty(code->trimmed());
    if (date) {
        // A date that cannot be read is refused by the screen's own date check.
        screen.setDate(parseShortDate(*date, DateOrder::DayFirst).value_or(QDate()));
    }
    screen.setAmount(*amount);
    if (reference)
        screen.setReference(*reference);
    if (paidTo)
        screen.setPaidTo(*paidTo);
    if ((daysLate || tax) && !screen.form().lateFee.shown)
        c.err << "No late fee applies to this receipt: --days-late and --tax are not used." << Qt::endl;
    if (daysLate)
        screen.setDaysLate(*daysLate);
    if (tax)
        screen.setTaxRate(*tax);
    if (print && !screen.form().print) {
        if (Status s = screen.setPrint(true); !s)
            c.err << s.error().text() << Qt::endl;
    }

    std::optional<PdfPage> page;
    QString written;
    const ReceiptSheetQueue::PageChooser choose = [&]() -> Page* {
        if (!folder)
            return nullptr;
        written = sheetPath(*folder, code->trimmed(), screen.form().date);
        if (!page)
            page.emplace(written);
        page->setFilePath(written);
        return &*page;
    };
    const ReceiptOutcome outcome = screen.enter(print ? choose : ReceiptSheetQueue::PageChooser());
    if (!outcome.posted())
        return 1;
    bool printed = outcome.printing.sheetsPrinted > 0;
    int status = outcome.error || !outcome.printing.status ? 1 : 0;
    const SheetPrintOutcome closing = screen.exit(print ? choose : ReceiptSheetQueue::PageChooser());
    printed = printed || closing.sheetsPrinted > 0;
    if (!closing.status || (print && screen.sheets().waiting() > 0))
        status = 1;

    if (json) {
        QJsonArray entries;
        for (const HistoryRecord& h : outcome.entries)
            entries.append(jsonEntry(h));
        const QJsonValue pdf = printed ? QJsonValue(written) : QJsonValue(QJsonValue::Null);
        writeJsonLine(c.out, {{QStringLiteral("property"), code->trimmed()},
                              {QStringLiteral("entries"), entries},
                              {QStringLiteral("balance"), outcome.balance},
                              {QStringLiteral("pdf"), pdf}});
    } else {
        for (const HistoryRecord& h : outcome.entries)
            c.out << entryLine(h) << '\n';
        c.out << "Balance: " << outcome.balance << '\n';
        if (printed)
            c.out << written << '\n';
    }
    c.out.flush();
    return status;
}

const Registration balanceRegistration("balance", kBalanceUsage, balance);
const Registration receiptRegistration("receipt", kReceiptUsage, receipt);

} // namespace
} // namespace qv::cli

/*
 * Helpers shared by the commands. They read the date and period options, reporting a bad value as
 * a usage error with status 2 and an empty result. They build maps from a code to a name by
 * walking a record file, turn money, dates and ledger entries into JSON or one line of text, and
 * write a drawing to a numbered PDF in a chosen folder. A Dialogs answers each question on stderr
 * with a preset answer. Failing helpers report through Context::fail, so the caller only returns
 * the status it is given.
 */
#include "cli/CliSupport.h"

#include "accounts/PropertyHistory.h"
#include "accounts/ReportOptions.h"
#include "accounts/StatusReport.h"

#include "store/ActivityLog.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/PdfFileNames.h"
#include "store/PdfPage.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/TenantRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace qv::cli {
namespace {

// `key(record)` -> `name(record)` for the first record with each non-blank key.
template <class Rec, class Key, class Name>
Result<QHash<QString, QString>> firstNameByCode(const QString& path, Key key, Name name) {
    // A missing file gives an empty map, not an error.
    QHash<QString, QString> names;
    if (!QFileInfo::exists(path))
        return names;
    // Keys are trimmed, blank ones skipped, and the first record wins. Records with "T1 " then
    // "T1" map T1 to the first record's name. The callback returns true so the walk goes on; an
    // error from the store discards the names gathered so far.
    const Status s = RecordStore<Rec>(path).forEach([&](qint64, const Rec& r) {
        const QString code = key(r).trimmed();
        if (!code.isEmpty() && !names.contains(code))
            names.insert(code, name(r).trimmed());
        return true;
    });
    if (!s)
        return s.error();
    return names;
}

} // namespace

// Only an exact match with a window notice is replaced.
QString terminalText(const QString& windowText) {
    if (windowText == historytext::LedgerEmpty)
        return terminaltext::LedgerHasNoEntries;
    if (windowText == statustext::NoProperties)
        return terminaltext::NoProperties;
    return windowText;
}

// The title is ignored; only the text reaches stderr.
Answer StderrDialogs::ask(Buttons buttons, const QString& text, const QString&) {
    err_ << terminalText(text) << Qt::endl;
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancelStop:
        return okCancel_;
    case Buttons::YesNoCancel:
        return yesNoCancel_;
    case Buttons::YesNoStop:
    case Buttons::YesNoQuestion:
        return yesNo_;
    }
    // Reached only by a Buttons value outside the cases above.
    return Answer::Ok;
}

Result<QHash<QString, QString>> tenantNamesByCode(const Company& company) {
    return firstNameByCode<TenantRecord>(
        company.file(files::Tenant), [](const TenantRecord& t) { return t.TenantCode; },
        [](const TenantRecord& t) { return t.TenantName; });
}

// Keyed by the tenant code stored on each property, so each tenant maps to the first property
// naming it.
Result<QHash<QString, QString>> rentedPropertyNames(const Company& company) {
    return firstNameByCode<PropertyRecord>(
        company.file(files::Property), [](const PropertyRecord& p) { return p.TenantCode; },
        [](const PropertyRecord& p) { return p.PropertyName; });
}

QString noPropertyMessage(const QString& code) {
    return QStringLiteral("No property has the code %1").arg(code.trimmed());
}

// Trimming comes first, so "\tx\ty\n" becomes "x y": the outer whitespace is dropped and the inner
// tab turns into a space.
QString columnText(const QString& text) {
    QString t = text.trimmed();
    for (QChar& ch : t)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            ch = QLatin1Char(' ');
    return t;
}

// The fallback is used only when --date is absent. A present but unreadable value gives an empty
// result.
std::optional<QDate> dateOption(Context& c, const QDate& fallback) {
    bool bad = false;
    const auto date = dateValue(c, "date", bad);
    if (bad)
        return std::nullopt;
    return date.value_or(fallback);
}

// `bad` is only ever set, never cleared, so several calls can share one flag.
std::optional<QDate> dateValue(Context& c, const char* option, bool& bad) {
    const auto text = c.line.value(option);
    if (!text)
        return std::nullopt;
    const auto date = dateArgument(*text);
    if (!date) {
        c.fail(QStringLiteral("Not a date (DD/MM/YYYY): %1").arg(*text), 2);
        bad = true;
    }
    return date;
}

std::optional<DatePeriod> periodOptions(Context& c) {
    bool bad = false;
    // Both dates are read before the flag is tested, so a bad --from and a bad --to each get their
    // own message.
    DatePeriod period{dateValue(c, "from", bad), dateValue(c, "to", bad)};
    if (bad)
        return std::nullopt;
    // Equal dates pass; only a start after the end is refused.
    if (period.from && period.to && *period.from > *period.to) {
        c.fail(reporttext::StartAfterEnd, 2);
        return std::nullopt;
    }
    return period;
}

// A path with a slash or backslash always stays in the program folder. A bare name moves to the
// company only when the program folder lacks it and the company has it. Otherwise the
// program-folder path is returned even if no such file exists.
QString programOrCompanyFile(const Context& c, const QString& argument) {
    const QString inProgramFolder = resolveCaseInsensitive(c.programFolder, argument);
    const bool bareName = !argument.contains(QLatin1Char('/')) && !argument.contains(QLatin1Char('\\'));
    if (!bareName || QFileInfo::exists(inProgramFolder))
        return inProgramFolder;
    const auto named = OpenCompany::named(c.programFolder);
    if (!named)
        return inProgramFolder;
    const QString inCompany = named->company().file(argument);
    return QFileInfo::exists(inCompany) ? inCompany : inProgramFolder;
}

QJsonValue jsonMoney(double value) {
    return moneyValue(value);
}

QJsonValue jsonMoney(float value) {
    return moneyValue(value);
}

QJsonValue jsonMoneyText(const QString& shown) {
    return moneyValue(leadingNumber(shown));
}

void insertDate(QJsonObject& object, const QString& key, const QDate& date) {
    object.insert(key,
                  date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null));
}

// Stored text that reads as no date, such as "abc", gives "date": null and "dateText": "abc". A
// blank one gives only null.
void insertDate(QJsonObject& object, const QString& key, const QString& stored) {
    const auto date = parseShortDate(stored);
    insertDate(object, key, date.value_or(QDate()));
    if (!date && !stored.trimmed().isEmpty())
        object.insert(key + QStringLiteral("Text"), stored.trimmed());
}

int printPdf(Context& c, const QString& printOption, const QString& name,
             const std::function<Status(Page&)>& draw) {
    // Without a usable folder, the status pdfFolder chose is returned and nothing is drawn.
    const PdfFolder target = pdfFolder(c, c.line.value("pdf"), printOption);
    if (!target.path)
        return target.status;
    PdfFileNames names(*target.path);
    const QString path = names.numbered(name);
    PdfPage page(path);
    // When drawing fails, the path is never printed and the status is 1.
    if (Status s = draw(page); !s)
        return c.fail(s.error().text());
    c.out << path << Qt::endl;
    return 0;
}

PdfFolder pdfFolder(Context& c, const std::optional<QString>& pdfOption, const QString& printOption) {
    // No --pdf hands printToFolder an empty string. Finding no folder is a usage error with status
    // 2; a folder that cannot be made is status 1.
    const auto folder = printToFolder(pdfOption.value_or(QString()));
    if (!folder)
        return {std::nullopt,
                c.fail(printOption + QStringLiteral(" needs --pdf DIR (or QUORVIA_PRINT_TO)"), 2)};
    if (!QDir().mkpath(*folder))
        return {std::nullopt, c.fail(Error::of(err::PathFileAccess, *folder).text())};
    return {folder, 0};
}

QJsonValue jsonNumber(float value) {
    // The value goes through its shortest text form and back to a double, so the float's widening
    // digits never show.
    return shortestText(value).toDouble();
}

QJsonObject jsonEntry(const HistoryRecord& h) {
    QJsonObject entry{{QStringLiteral("propertyCode"), h.PropertyCode.trimmed()},
                      {QStringLiteral("tenantCode"), h.TenantCode.trimmed()},
                      {QStringLiteral("description"), h.Description.trimmed()},
                      {QStringLiteral("charge"), jsonMoney(h.Charge)},
                      {QStringLiteral("tax"), jsonMoney(h.Tax)},
                      {QStringLiteral("receipt"), jsonMoney(h.Receipt)},
                      {QStringLiteral("reference"), shownReference(h.Reference.trimmed())},
                      {QStringLiteral("paidTo"), h.PaidTo.trimmed()}};
    insertDate(entry, QStringLiteral("date"), h.EntryDate);
    return entry;
}

QString entryLine(const HistoryRecord& h) {
    // leftJustified pads a description shorter than 8 characters so the property column lines up;
    // a longer one is not cut.
    QString line =
        QStringLiteral("%1  %2  %3").arg(h.EntryDate, h.Description.leftJustified(8), h.PropertyCode);
    // An entry with a charge or tax shows both. Otherwise it shows the receipt, unless its
    // description starts with the bill marker.
    if (h.Charge != 0 || h.Tax != 0)
        line += QStringLiteral("  charge %1  tax %2").arg(moneyText(h.Charge), moneyText(h.Tax));
    else if (!h.Description.startsWith(HistoryRecord::BillMarker))
        line += QStringLiteral("  received %1").arg(moneyText(h.Receipt));
    if (!h.Reference.isEmpty())
        line += QStringLiteral("  ref %1").arg(h.Reference);
    if (!h.PaidTo.isEmpty())
        line += QStringLiteral("  paid to %1").arg(h.PaidTo);
    return line;
}

void writeJsonLine(QTextStream& out, const QJsonObject& object) {
    // The compact form keeps the object on one line, so each line is one JSON value.
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

} // namespace qv::cli

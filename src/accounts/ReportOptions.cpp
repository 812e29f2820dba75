/*
 * Reads, adjusts and writes back the report window's choices kept as "Key=value" lines of a
 * settings file, and derives the report's title texts from them. readReportOptions starts from the
 * defaults with today as the end date, lets each line overwrite one choice in file order, then
 * applies withOptionRules. replaceReportOptions rewrites only lines that already carry a key, in
 * the key's own capitals. optionStates gives the window which controls the rules leave usable for
 * a report type.
 */
#include "accounts/ReportOptions.h"

#include "store/DateText.h"

#include <optional>
#include <utility>

namespace qv {
namespace {

const QString kTenant = QStringLiteral("Tenant=");
const QString kProperty = QStringLiteral("Property=");
const QString kDescription = QStringLiteral("Description=");
const QString kCharges = QStringLiteral("IncludeCharges=");
const QString kReceipts = QStringLiteral("IncludeReceipts=");
const QString kTotals = QStringLiteral("Totals=");
const QString kStart = QStringLiteral("DateStart=");
const QString kEnd = QStringLiteral("DateEnd=");
const QString kBy = QStringLiteral("LastReportBy=");
const QString kType = QStringLiteral("LastReportType=");

// The value after `key` when the trimmed line starts with it in any capitals.
std::optional<QString> valueAfter(const QString& trimmed, const QString& key) {
    if (!trimmed.startsWith(key, Qt::CaseInsensitive))
        return std::nullopt;
    return trimmed.mid(key.size());
}

bool endsWith(const QString& line, const char* end) {
    return line.endsWith(QLatin1String(end), Qt::CaseInsensitive);
}

// Only the start is looked at, so "Yes", "YES" and "yesterday" all count as yes and any other text
// as no.
bool isYes(const QString& value) {
    return value.startsWith(QLatin1String("yes"), Qt::CaseInsensitive);
}

QString yesNo(bool yes) {
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

// A period picker's value: the ten characters after "=". A time alone is the
// zero date, as a new settings file writes it.
std::optional<QDate> dateValue(const QString& value) {
    // Only the first ten characters count, so a date followed by a time reads as the date alone; a
    // value with a colon and no slash, such as "0:00:00", is taken as the zero date.
    const QString text = value.left(10).trimmed();
    if (text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('/')))
        return ReportOptions::zeroDate();
    return parseShortDate(text);
}

void readLine(const QString& line, ReportOptions& o, QStringList* unreadable) {
    const QString trimmed = line.trimmed();
    // Returns true whenever the line carries `key`, even when its date cannot be read, so such a
    // line stops further matching and leaves the earlier date in place.
    auto takeDate = [&](const QString& key, QDate& date) {
        const auto value = valueAfter(trimmed, key);
        if (!value)
            return false;
        if (const auto read = dateValue(*value))
            date = *read;
        else if (unreadable)
            *unreadable << trimmed;
        return true;
    };
    // A date line returns here, so it is never tested for the yes/no keys or the grouping endings
    // below.
    if (takeDate(kStart, o.start) || takeDate(kEnd, o.end))
        return;
    if (const auto v = valueAfter(trimmed, kCharges))
        o.charges = isYes(*v);
    else if (const auto r = valueAfter(trimmed, kReceipts))
        o.receipts = isYes(*r);
    else if (const auto t = valueAfter(trimmed, kTotals))
        o.totalsOnly = isYes(*t);
    // The type is chosen by the line's ending: "LastReportType=Income/Expenses" does not end in
    // "pe=Expenses" but does end in "me/Expenses", so it gives IncomeExpenses; an ending none of
    // the three match leaves the type as it was.
    if (valueAfter(trimmed, kType)) {
        if (endsWith(trimmed, "Type=Income"))
            o.type = ReportType::Income;
        else if (endsWith(trimmed, "pe=Expenses"))
            o.type = ReportType::Expenses;
        else if (endsWith(trimmed, "me/Expenses"))
            o.type = ReportType::IncomeExpenses;
    }
    // Tested on every line that is not a date line, whatever its key, so "LastReportBy=Property"
    // and any other line ending in "operty" set the grouping; a later such line overrides an
    // earlier one.
    if (endsWith(trimmed, "operty"))
        o.by = ReportBy::Property;
    else if (endsWith(trimmed, "Tenant"))
        o.by = ReportBy::Tenant;
    else if (endsWith(trimmed, "iption"))
        o.by = ReportBy::Description;
}

QString typeWord(ReportType type) {
    switch (type) {
    case ReportType::Income:
        return QStringLiteral("Income");
    case ReportType::Expenses:
        return QStringLiteral("Expenses");
    case ReportType::IncomeExpenses:
        return QStringLiteral("Income/Expenses");
    }
    return {};
}

QString byWord(ReportBy by) {
    switch (by) {
    case ReportBy::Property:
        return QStringLiteral("Property");
    case ReportBy::Tenant:
        return QStringLiteral("Tenant");
    case ReportBy::Description:
        return QStringLiteral("Description");
    }
    return {};
}

} // namespace

// Takes a copy and returns it adjusted; for example Income with Description becomes Income by
// Property, and Income/Expenses always leaves charges off, receipts on and the grouping Property,
// whatever was chosen.
ReportOptions withOptionRules(ReportOptions o) {
    switch (o.type) {
    case ReportType::Income:
        if (o.by == ReportBy::Description)
            o.by = ReportBy::Property;
        break;
    case ReportType::Expenses:
        if (o.by == ReportBy::Tenant)
            o.by = ReportBy::Property;
        break;
    case ReportType::IncomeExpenses:
        o.charges = false;
        o.receipts = true;
        o.by = ReportBy::Property;
        break;
    }
    return o;
}

// Starts from every control enabled and visible and turns off only what the type's rules forbid.
OptionStates optionStates(ReportType type) {
    OptionStates s;
    switch (type) {
    case ReportType::Income:
        s.descriptionVisible = s.descriptionEnabled = false;
        break;
    case ReportType::Expenses:
        s.chargesEnabled = s.receiptsEnabled = false;
        s.tenantVisible = s.tenantEnabled = false;
        break;
    case ReportType::IncomeExpenses:
        s.chargesEnabled = s.receiptsEnabled = false;
        s.propertyEnabled = s.tenantEnabled = s.descriptionEnabled = false;
        break;
    }
    return s;
}

ReportOptions readReportOptions(const QStringList& lines, const QDate& today, QStringList* unreadable) {
    ReportOptions o;
    // The end date defaults to `today` and the start to the zero date; a file without those lines
    // keeps them.
    o.end = today;
    for (const QString& line : lines)
        readLine(line, o, unreadable);
    return withOptionRules(o);
}

qsizetype replaceReportOptions(QStringList& lines, const ReportOptions& o) {
    // The yes/no lines for Tenant, Property and Description are all derived from the single
    // grouping, so exactly one of them is written as "yes".
    const std::pair<QString, QString> values[] = {
        {kTenant, yesNo(o.by == ReportBy::Tenant)},
        {kProperty, yesNo(o.by == ReportBy::Property)},
        {kDescription, yesNo(o.by == ReportBy::Description)},
        {kCharges, yesNo(o.charges)},
        {kReceipts, yesNo(o.receipts)},
        {kTotals, yesNo(o.totalsOnly)},
        {kStart, shortDate(o.start)},
        {kEnd, shortDate(o.end)},
        {kBy, byWord(o.by)},
        {kType, typeWord(o.type)},
    };
    qsizetype replaced = 0;
    // A line is matched against the keys in this order and takes the first that fits; lines
    // without any key are left untouched, and a key found on several lines is rewritten on each
    // and counted each time.
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        for (const auto& [key, value] : values) {
            if (!valueAfter(trimmed, key))
                continue;
            // The whole line is replaced, so leading blanks and the original capitals of the key
            // are dropped.
            line = key + value;
            ++replaced;
            break;
        }
    }
    return replaced;
}

QString reportTitle(ReportType type) {
    switch (type) {
    case ReportType::Income:
        return reporttext::IncomeReport;
    case ReportType::Expenses:
        return reporttext::ExpensesReport;
    case ReportType::IncomeExpenses:
        return reporttext::IncomeExpensesReport;
    }
    return {};
}

QString reportSubtitle(const ReportOptions& o) {
    switch (o.by) {
    case ReportBy::Tenant:
        return reporttext::ByTenants;
    case ReportBy::Property:
        return reporttext::ByProperties;
    case ReportBy::Description:
        // Totals only with Description gives the singular "by Description"; otherwise "by
        // Descriptions".
        return o.totalsOnly ? reporttext::ByDescription : reporttext::ByDescriptions;
    }
    return {};
}

QString reportDates(const ReportOptions& o) {
    return shortDate(o.start) + reporttext::DatesBetween + shortDate(o.end);
}

} // namespace qv

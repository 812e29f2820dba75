/*
 * Reads and rewrites the program folder's settings list as plain lines. Every lookup reads the
 * whole file again, then matches keys against the start of each space-trimmed line. Replacements
 * are written through writeLines with the work file, and additions go through appendSection, each
 * inside a CompanyChange begun on the file's folder. upgrade brings an older file up to date by
 * comparing its line count with fixed thresholds, appending the blocks it lacks, and resetting the
 * PaidTo field of the company's history records.
 */
#include "store/SettingsFile.h"

#include "store/ActivityLog.h"
#include "store/CompanyChange.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/HistoryRecord.h"
#include "store/RecordFile.h"
#include "store/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace qv {
namespace {

// Only spaces count as surrounding blanks; a tab is part of the text.
QString trimSpaces(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == QLatin1Char(' '))
        ++begin;
    // This loop stops at begin, so an all-space line gives an empty string.
    while (end > begin && s.at(end - 1) == QLatin1Char(' '))
        --end;
    return s.mid(begin, end - begin);
}

// Keys are written with their "="; one given without it still matches only
// that key and not every key it is the start of ("Company1" vs "Company10=").
QString keyText(const QString& key) {
    return key.endsWith(QLatin1Char('=')) ? key : key + QLatin1Char('=');
}

// True when the file's last line has no line end, so that appended text would
// run on into it.
Result<bool> endsInsideLine(const QString& path) {
    // A missing or empty file gives false, so no line end is put before appended lines.
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path, false);
    if (file.size() == 0)
        return false;
    char last = 0;
    // Only the last byte is read; a file ending in either CR or LF counts as ended.
    if (!file.seek(file.size() - 1) || !file.getChar(&last))
        return Error::of(err::PathFileAccess, path, file.errorString());
    return last != '\r' && last != '\n';
}

} // namespace

QString SettingsFile::path() const {
    return findCaseInsensitive(folder_, FileName);
}

QString SettingsFile::workPath() const {
    return findCaseInsensitive(folder_, WorkFileName);
}

bool SettingsFile::exists() const {
    // A folder carrying that name does not count, since isFile is false for it.
    return QFileInfo(path()).isFile();
}

QStringList SettingsFile::defaultLines(const QDate& today) {
    // Every DateStart key gets zeroDateText() and every DateEnd key today's date in shortDate
    // form.
    const QString zero = zeroDateText();
    const QString date = shortDate(today);
    QStringList lines{
        QStringLiteral(";Rprtdata.lst"),
        QString(),
        QStringLiteral("[Income]"),
        QStringLiteral("Tenant=no"),
        QStringLiteral("Property=yes"),
        QStringLiteral("Description=no"),
        QStringLiteral("IncludeCharges=yes"),
        QStringLiteral("IncludeReceipts=no"),
        QStringLiteral("SortIncomeBy=Property ID"),
        QStringLiteral("Totals=no"),
        QStringLiteral("DateStart=") + zero,
        QStringLiteral("DateEnd=") + date,
        QString(),
        QStringLiteral("[Expenses]"),
        QStringLiteral("DateStartExpenses=") + zero,
        QStringLiteral("DateEndExpenses=") + date,
        QStringLiteral("ExpenseTotals=no"),
        QStringLiteral("ReportExpensesBy=Description"),
        QString(),
        QStringLiteral("[Description]"),
        QStringLiteral("DateStartDescription=") + zero,
        QStringLiteral("DateEndDescription=") + date,
        QStringLiteral("TotalsDescription=no"),
        QString(),
        QStringLiteral("[Report]"),
        QStringLiteral("LastReportBy=Property"),
        QStringLiteral("LastReportType=Income"),
        QString(),
        QStringLiteral("[Companies]"),
        QStringLiteral("Company1=") + defaultCompany(),
    };
    // Slots 2 to 9 are written with empty values; companyOf skips them because "Company2=" trims
    // to exactly 9 characters.
    for (int slot = 2; slot <= 9; ++slot)
        lines << QStringLiteral("Company%1=").arg(slot);
    lines << QStringLiteral("DefaultCompany=") + defaultCompany() << QString() << QStringLiteral("[Backup]")
          << QStringLiteral("BackupOption=1") << QString() << QStringLiteral("[Bills]")
          << QStringLiteral("PrintRemittanceSlipsOnBills=yes");
    return lines;
}

Status SettingsFile::createDefault(const QDate& today) {
    return writeLines(path(), workPath(), defaultLines(today));
}

Result<QStringList> SettingsFile::lines() const {
    // Lines longer than kMaxLineBytes are only counted, not returned; the count goes to the
    // folder's activity log, and the shorter lines still come back.
    auto read = readLinesCapped(path(), kMaxLineBytes);
    if (!read)
        return read.error();
    if (read->tooLong > 0)
        ActivityLog(QFileInfo(path()).absolutePath())
            .error(QStringLiteral("SettingsFile"), err::PathFileAccess,
                   QStringLiteral("%1 lines longer than %2 characters left out of %3")
                       .arg(read->tooLong)
                       .arg(kMaxLineBytes)
                       .arg(path()));
    return read->lines;
}

Result<qint64> SettingsFile::lineCountMinusOne() const {
    auto all = lines();
    if (!all)
        return all.error();
    // An empty file gives -1.
    return static_cast<qint64>(all->size()) - 1;
}

std::optional<QString> SettingsFile::valueOf(const QString& line, const QString& key) {
    // Example: key "Tenant" and line "  Tenant=no" give "no"; a line that has the key only later
    // in its text gives nothing.
    const QString k = keyText(key);
    const QString trimmed = trimSpaces(line);
    if (!trimmed.startsWith(k))
        return std::nullopt;
    return trimmed.mid(k.size());
}

std::optional<QString> SettingsFile::firstValue(const QStringList& lines, const QString& key) {
    // The first match wins, so a duplicated key reads the earlier line's value.
    for (const QString& line : lines)
        if (auto value = valueOf(line, key))
            return value;
    return std::nullopt;
}

QStringList SettingsFile::allValues(const QStringList& lines, const QString& key) {
    QStringList values;
    for (const QString& line : lines)
        if (auto value = valueOf(line, key))
            values << *value;
    return values;
}

std::optional<CompanySlot> SettingsFile::companyOf(const QString& line) {
    const QString trimmed = trimSpaces(line);
    // "Company<digit>=" is 9 characters; the folder follows it.
    if (trimmed.size() <= 9 || !trimmed.startsWith(QLatin1String("Company")) ||
        trimmed.at(8) != QLatin1Char('=') || trimmed.at(7) < QLatin1Char('1') ||
        trimmed.at(7) > QLatin1Char('9'))
        return std::nullopt;
    // A slot whose text ends in "Empty", as in "Company3=Empty", counts as unlisted.
    if (trimmed.endsWith(QLatin1String("Empty")))
        return std::nullopt;
    return CompanySlot{trimmed.at(7).digitValue(), trimmed.mid(9)};
}

QList<CompanySlot> SettingsFile::companiesIn(const QStringList& lines) {
    QList<CompanySlot> found;
    for (const QString& line : lines)
        if (auto company = companyOf(line))
            found << *company;
    return found;
}

Result<QString> SettingsFile::namedCompany(const QStringList& lines, const QString& settingsPath) {
    QString gPath;
    // An empty DefaultCompany= value falls through to the first company in file order, not the
    // lowest slot number.
    if (auto value = firstValue(lines, QStringLiteral("DefaultCompany=")); value && !value->isEmpty())
        gPath = *value;
    else if (const QList<CompanySlot> companies = companiesIn(lines); !companies.isEmpty())
        gPath = companies.first().gPath;
    else
        return Error::of(err::FileNotFound, settingsPath, NoCompanyNamed);
    // Whichever source supplied the name, it must pass isValidCompanyPath before it is returned.
    if (!isValidCompanyPath(gPath))
        return badCompanyName(gPath, settingsPath);
    return gPath;
}

qsizetype SettingsFile::replaceIn(QStringList& lines, const SettingsValues& values) {
    qsizetype replaced = 0;
    for (QString& line : lines) {
        // Each line takes at most one key, the first match in the map's sorted order. Every line
        // matching a key is replaced, not only the first, and the rewritten line loses its leading
        // spaces.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (valueOf(line, it.key())) {
                line = keyText(it.key()) + it.value();
                ++replaced;
                break;
            }
        }
    }
    return replaced;
}

Result<std::optional<QString>> SettingsFile::readKey(const QString& key) const {
    auto all = lines();
    if (!all)
        return all.error();
    return firstValue(*all, key);
}

Result<QStringList> SettingsFile::readKeyAll(const QString& key) const {
    auto all = lines();
    if (!all)
        return all.error();
    return allValues(*all, key);
}

Result<std::optional<QString>> SettingsFile::currentCompany() const {
    // Only the stored value is given; unlike companyToOpen there is no fallback to a listed
    // company and no name check.
    return readKey(QStringLiteral("DefaultCompany="));
}

Result<QString> SettingsFile::companyToOpen() const {
    auto all = lines();
    if (!all)
        return all.error();
    return namedCompany(*all, path());
}

Result<QList<CompanySlot>> SettingsFile::companies() const {
    auto all = lines();
    if (!all)
        return all.error();
    return companiesIn(*all);
}

Status SettingsFile::replaceKeys(const SettingsValues& values) {
    // Read and written as one change of the program folder.
    const auto change = CompanyChange::begin(QFileInfo(path()).absolutePath());
    // When the change cannot begin, the file is neither read nor written.
    if (!change)
        return change.error();
    auto all = lines();
    if (!all)
        return all.error();
    // With no matching line nothing is written and success is returned; a missing key is never
    // added here, only by setOrAppend.
    if (replaceIn(*all, values) == 0)
        return {};
    return writeLines(path(), workPath(), *all);
}

Status SettingsFile::rewriteThroughTemp(const SettingsValues& values) {
    return replaceKeys(values);
}

Status SettingsFile::appendSection(const QStringList& lines) {
    const QString file = path();
    const auto change = CompanyChange::begin(QFileInfo(file).absolutePath());
    if (!change)
        return change.error();
    auto openLine = endsInsideLine(file);
    if (!openLine)
        return openLine.error();
    // Example: a file whose last line "BackupOption=1" has no line end gets "\r\n" before the
    // joined new lines.
    QByteArray bytes = *openLine ? QByteArray("\r\n") : QByteArray();
    bytes += joinLines(lines);
    return appendToFile(file, bytes);
}

Status SettingsFile::setOrAppend(const QString& key, const QString& value) {
    const auto change = CompanyChange::begin(QFileInfo(path()).absolutePath());
    if (!change)
        return change.error();
    auto all = lines();
    if (!all)
        return all.error();
    // Only when no line holds the key is it appended, as a one-line addition after the file's last
    // line, under whatever section comes last.
    if (replaceIn(*all, {{key, value}}) > 0)
        return writeLines(path(), workPath(), *all);
    return appendSection({keyText(key) + value});
}

Result<qint64> SettingsFile::upgrade(const Company& company) {
    auto counted = lineCountMinusOne();
    if (!counted)
        return counted.error();
    qint64 count = *counted;

    // appendSection starts on a fresh line, so every appended line counts.
    QStringList added;
    // Each test sees the count after the blocks before it. A file counted 40 gets [Backup] and
    // reaches 44, so [Remittance] is not added. One counted 41 or 42 gets only [Remittance].
    if (count < 41) {
        added << QString() << QStringLiteral("[Backup]") << QStringLiteral("BackupOption=1") << QString();
        count += 4;
    }
    if (count < 43) {
        added << QStringLiteral("[Remittance]") << QStringLiteral("PrintRemittanceSlipsOnBills=yes")
              << QString();
        count += 3;
    }
    if (!added.isEmpty())
        if (Status s = appendSection(added); !s)
            return s.error();

    // The marker's four lines lift the count above 45, which keeps later starts from running the
    // reset again. Blocks appended above stay even when the reset fails.
    if (count <= 45) {
        if (Status s = resetLedgerPaidTo(company); !s)
            return s.error();
        const QStringList marker{QString(), QStringLiteral("[PaidTo]"),
                                 QStringLiteral("gHistory.PaidToReset=yes"), QString()};
        if (Status s = appendSection(marker); !s)
            return s.error();
        count += marker.size();
    }
    // The count is worked out from the lines added, not read back from the file.
    return count;
}

Status resetLedgerPaidTo(const Company& company) {
    const QString path = company.file(files::History);
    // A missing History.dat, or one with no records, returns success without writing the work
    // file.
    if (!QFileInfo(path).isFile())
        return {};
    constexpr int length = HistoryRecord::Length;
    RecordFile file(path, length);
    auto count = file.count();
    if (!count)
        return count.error();
    if (*count == 0)
        return {};
    // Not an empty text: the codec leaves a field alone when it already reads
    // blank, which would keep NUL bytes. Longer than any field, so cut to width.
    const QString spaces(length, QLatin1Char(' '));
    return file.rewrite(company.file(files::HistoryWork), [&](qint64, QByteArray& block) {
        char* bytes = block.data();
        // Each whole record in the block is decoded, given spaces in PaidTo, encoded and copied
        // back over its own bytes; a tail shorter than one record is left as stored.
        for (qsizetype at = 0; at + length <= block.size(); at += length) {
            HistoryRecord rec = HistoryRecord::decode(QByteArray(bytes + at, length));
            rec.PaidTo = spaces;
            const QByteArray encoded = rec.encode();
            std::memcpy(bytes + at, encoded.constData(), length);
        }
    });
}

} // namespace qv

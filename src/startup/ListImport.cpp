/*
 * Imports a comma-separated list of tenants, properties or suppliers into the company's record
 * file. importList picks the record type, and importInto reads and decodes the file, then has
 * readImportLines parse and check every line. Any faulty line refuses the whole file. Otherwise
 * the existing records are read, merge updates or appends them by code, and suppliers are
 * re-sorted. Unless this is a dry run, that happens under the company lock and the file is then
 * replaced whole through its work file.
 */
#include "startup/ListImport.h"

#include "startup/ListTables.h"

#include "store/CompanyChange.h"
#include "store/Cp1252.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>

namespace qv {

int ImportOutcome::added() const {
    return int(std::count_if(changes.begin(), changes.end(), [](const ImportChange& c) { return c.added; }));
}

int ImportOutcome::updated() const {
    // Every change that is not an addition is an update.
    return int(changes.size()) - added();
}

namespace {

// More faulty lines than this are counted, not listed.
constexpr int kFaultsListed = 10;

// Where a list goes and what its code is.
struct Target {
    QString file;
    QString workFile;
    QString keyWord;   // "tenant code"
    int keyLength = 0; // the longest code the program keeps
    // Only tenant codes must begin with a letter.
    bool letterFirst = false;
};

Target targetOf(ListKind list) {
    switch (list) {
    case ListKind::Tenants:
        // The tenant screen keeps 8 characters of a code, which must begin with a letter.
        return {files::Tenant, files::TenantWork, QStringLiteral("tenant code"), 8, true};
    case ListKind::Properties:
        return {files::Property, files::PropertyWork, QStringLiteral("property code"), 10, false};
    case ListKind::Suppliers:
        return {files::Supplier, files::SupplierWork, QStringLiteral("supplier name"), 20, false};
    }
    // Reached only for a ListKind outside the switch; keyLength is then 0.
    return {};
}

// The first character of `value` that Windows-1252 cannot hold, if any.
std::optional<QChar> unstorable(const QString& value) {
    for (QChar c : value)
        if (fromCp1252(toCp1252(QString(c))) != QString(c))
            return c;
    return std::nullopt;
}

// The field (index in the list's table) of each item of a line.
using Columns = std::vector<std::size_t>;

// Columns for a file without a header: item i goes to field i, in table order.
template <class Rec> Columns allColumns() {
    Columns columns(lists::fieldsOf<Rec>().size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = i;
    return columns;
}

// A first line naming fields (by caption or field name, any order, the code
// among them) chooses the fields the lines hold; only those are imported.
template <class Rec> std::optional<Columns> headerColumns(const QStringList& items) {
    const auto& fields = lists::fieldsOf<Rec>();
    Columns columns;
    for (const QString& item : items) {
        const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
            return item.compare(QString::fromLatin1(f.caption), Qt::CaseInsensitive) == 0 ||
                   item.compare(QString::fromLatin1(f.name), Qt::CaseInsensitive) == 0;
        });
        if (it == fields.end())
            return std::nullopt;
        const auto field = std::size_t(it - fields.begin());
        if (std::find(columns.begin(), columns.end(), field) != columns.end())
            return std::nullopt;
        columns.push_back(field);
    }
    if (std::find(columns.begin(), columns.end(), std::size_t(0)) == columns.end())
        return std::nullopt;
    return columns;
}

// A record of the file: its line, its code and its items, trimmed.
struct ImportLine {
    // The 1-based line number in the text; blank lines are counted too.
    int line = 0;
    QString code;
    QStringList items;
};

// Width is checked before the code page, and the first faulty field is the one reported.
template <class Rec> std::optional<QString> fieldFault(const QStringList& items, const Columns& columns) {
    const auto& fields = lists::fieldsOf<Rec>();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& field = fields[columns[i]];
        const QString& value = items.at(qsizetype(i));
        const QString caption = QString::fromLatin1(field.caption);
        if (value.size() > field.width())
            return QStringLiteral("%1 \"%2\" is longer than %3 characters")
                .arg(caption, value)
                .arg(field.width());
        if (const auto c = unstorable(value))
            return QStringLiteral("%1 holds \"%2\", which cannot be stored").arg(caption, QString(*c));
    }
    return std::nullopt;
}

QString codeOf(const QStringList& items, const Columns& columns) {
    // The code is the item at the position of field 0. lineFault checks the item count first, so
    // that position exists.
    return items.at(qsizetype(std::find(columns.begin(), columns.end(), std::size_t(0)) - columns.begin()));
}

// Checks in a fixed order: item count, blank code, code length, first letter, then the other
// fields. For example, the tenant code "1ABC" is refused for its first character.
template <class Rec>
std::optional<QString> lineFault(const QStringList& items, const Columns& columns, const Target& target) {
    if (items.size() != qsizetype(columns.size()))
        return QStringLiteral("%1 items, where a line holds %2").arg(items.size()).arg(columns.size());
    const QString code = codeOf(items, columns);
    if (code.isEmpty())
        return QStringLiteral("the %1 is blank").arg(target.keyWord);
    if (code.size() > target.keyLength)
        return QStringLiteral("the %1 \"%2\" is longer than %3 characters")
            .arg(target.keyWord, code)
            .arg(target.keyLength);
    if (target.letterFirst && !code.at(0).isLetter())
        return QStringLiteral("the %1 \"%2\" does not begin with a letter").arg(target.keyWord, code);
    return fieldFault<Rec>(items, columns);
}

// Every record line of the file and the fields they hold, or the faults that refuse it.
template <class Rec>
QList<ImportLine> readImportLines(const QString& text, const Target& target, Columns& columns,
                                  QList<ImportFault>& faults) {
    QList<ImportLine> records;
    QHash<QString, int> lineOfCode;
    columns = allColumns<Rec>();
    // Only the first non-blank line that parses can be a header; std::exchange clears the flag
    // even when that line turns out to be a record.
    bool first = true;
    const QStringList lines = textLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        if (lines.at(i).trimmed().isEmpty())
            continue;
        CsvParse parsed = parseCsvLine(lines.at(i));
        if (parsed.fault) {
            faults << ImportFault{number, *parsed.fault};
            continue;
        }
        for (QString& item : parsed.items)
            item = item.trimmed();
        if (std::exchange(first, false)) {
            if (const auto header = headerColumns<Rec>(parsed.items)) {
                columns = *header;
                continue;
            }
        }
        if (const auto fault = lineFault<Rec>(parsed.items, columns, target)) {
            faults << ImportFault{number, *fault};
            continue;
        }
        const QString code = codeOf(parsed.items, columns);
        // Codes are compared trimmed and with case kept. A repeated code is a fault that names the
        // line holding its first use.
        if (const auto seen = lineOfCode.constFind(code); seen != lineOfCode.constEnd()) {
            faults << ImportFault{
                number,
                QStringLiteral("the %1 \"%2\" is on line %3 too").arg(target.keyWord, code).arg(*seen)};
            continue;
        }
        lineOfCode.insert(code, number);
        records << ImportLine{number, code, parsed.items};
    }
    return records;
}

// A missing file counts as an empty list, so the first import creates it.
template <class Rec> Result<std::vector<Rec>> existingRecords(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::vector<Rec>{};
    return RecordStore<Rec>(path).readAll();
}

// Only the chosen fields are set; every other field of an updated record keeps its value.
template <class Rec> void setFields(Rec& rec, const QStringList& items, const Columns& columns) {
    const auto& fields = lists::fieldsOf<Rec>();
    for (std::size_t i = 0; i < columns.size(); ++i)
        rec.*(fields[columns[i]].member) = items.at(qsizetype(i));
}

// Updates the records whose code the file names, appends the others.
template <class Rec>
QList<ImportChange> merge(std::vector<Rec>& records, const QList<ImportLine>& lines, const Columns& columns) {
    // The key is field 0, the same field that codeOf reads from a line.
    const auto key = lists::fieldsOf<Rec>().front().member;
    QHash<QString, std::size_t> indexOfCode;
    // A code held twice names its first record, as every lookup finds that one.
    for (std::size_t i = records.size(); i-- > 0;)
        indexOfCode.insert((records[i].*key).trimmed(), i);
    QList<ImportChange> changes;
    for (const ImportLine& line : lines) {
        const QString& code = line.code;
        const auto found = indexOfCode.constFind(code);
        const bool added = found == indexOfCode.constEnd();
        if (added) {
            records.push_back(Rec::newRecord());
            indexOfCode.insert(code, records.size() - 1);
        }
        // Records are reached by index, so push_back growing the vector leaves nothing dangling.
        setFields(added ? records.back() : records[*found], line.items, columns);
        changes << ImportChange{line.line, code, added};
    }
    return changes;
}

// Suppliers are re-sorted after the merge; the other lists keep their file order with new records
// at the end.
void keepOrder(std::vector<SupplierRecord>& records) {
    sortSuppliers(records);
}
template <class Rec> void keepOrder(std::vector<Rec>&) {}

QString refusal(const QString& source, const QList<ImportFault>& faults) {
    QStringList lines{
        QStringLiteral("Nothing was imported: %1 faulty %2 in %3")
            .arg(faults.size())
            .arg(faults.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"), source)};
    // At most 10 faults are listed. For example, 13 faults give 10 lines followed by "... and 3
    // more".
    for (qsizetype i = 0; i < faults.size() && i < kFaultsListed; ++i)
        lines << faults.at(i).text();
    if (faults.size() > kFaultsListed)
        lines << QStringLiteral("... and %1 more").arg(faults.size() - kFaultsListed);
    return lines.join(QLatin1Char('\n'));
}

QString summary(const ImportOutcome& out, const QString& source) {
    const QString read = QStringLiteral("(read as %1)").arg(encodingName(out.encoding));
    const QString word = recordWord(out.list, out.added());
    if (out.kind == ImportOutcome::Kind::Checked)
        return QStringLiteral("%1 %2 would be added and %3 updated from %4 %5. Nothing was written.")
            .arg(out.added())
            .arg(word)
            .arg(out.updated())
            .arg(source, read);
    return QStringLiteral("%1 %2 added and %3 updated from %4 %5.")
        .arg(out.added())
        .arg(word)
        .arg(out.updated())
        .arg(source, read);
}

// Keeps the list, encoding and faults already set on the outcome.
ImportOutcome failed(ImportOutcome out, const Error& e) {
    out.kind = ImportOutcome::Kind::Failed;
    out.error = e;
    out.message = QStringLiteral("Nothing was imported: %1").arg(e.text());
    return out;
}

// Parse faults and an empty list refuse the file before any lock is taken. A dry run takes no lock
// and merges in memory only, to count what would change. Otherwise the lock is held in `lock` for
// the rest of the function, and nothing is written when reading the existing records fails.
template <class Rec>
ImportOutcome importInto(const Company& company, ListKind list, const QString& source, bool dryRun) {
    ImportOutcome out;
    out.list = list;
    const auto bytes = readWholeFile(source);
    if (!bytes)
        return failed(out, bytes.error());
    const DecodedText decoded = decodeForeignText(*bytes);
    out.encoding = decoded.encoding;

    const Target target = targetOf(list);
    Columns columns;
    const QList<ImportLine> lines = readImportLines<Rec>(decoded.text, target, columns, out.faults);
    if (!out.faults.isEmpty()) {
        out.message = refusal(source, out.faults);
        return out;
    }
    if (lines.isEmpty()) {
        out.message =
            QStringLiteral("Nothing was imported: %1 holds no %2.").arg(source, recordWord(list, 2));
        return out;
    }

    // The records are read, merged and written back under the company's
    // lock, so nobody's change in between is lost.
    std::optional<CompanyChange> lock;
    if (!dryRun) {
        auto held = CompanyChange::begin(company);
        if (!held)
            return failed(out, held.error());
        lock.emplace(std::move(*held));
    }
    const QString path = company.file(target.file);
    auto records = existingRecords<Rec>(path);
    if (!records)
        return failed(out, records.error());
    out.changes = merge(*records, lines, columns);
    keepOrder(*records);
    if (!dryRun) {
        if (Status s = RecordStore<Rec>(path).replaceAll(*records, company.file(target.workFile)); !s)
            return failed(out, s.error());
    }
    out.kind = dryRun ? ImportOutcome::Kind::Checked : ImportOutcome::Kind::Imported;
    out.message = summary(out, source);
    return out;
}

} // namespace

// A ListKind outside the switch gives a default outcome.
ImportOutcome importList(const Company& company, ListKind list, const QString& source, bool dryRun) {
    switch (list) {
    case ListKind::Tenants:
        return importInto<TenantRecord>(company, list, source, dryRun);
    case ListKind::Properties:
        return importInto<PropertyRecord>(company, list, source, dryRun);
    case ListKind::Suppliers:
        return importInto<SupplierRecord>(company, list, source, dryRun);
    }
    return {};
}

} // namespace qv

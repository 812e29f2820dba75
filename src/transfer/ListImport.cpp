#include "transfer/ListImport.h"

#include "transfer/ListImportWriter.h"
#include "transfer/ListRecords.h"
#include "transfer/ListTables.h"

#include "store/CompanyChange.h"
#include "store/Cp1252.h"
#include "store/DelimitedText.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <utility>

namespace qv {

int ImportOutcome::added() const {
    return int(std::count_if(changes.begin(), changes.end(), [](const ImportChange& c) { return c.added; }));
}

int ImportOutcome::updated() const {
    return int(changes.size()) - added();
}

namespace {

// More faulty lines than this are counted, not listed.
constexpr int kFaultsListed = 10;

// The most characters of a value a message quotes.
constexpr qsizetype kQuotedLength = 40;

// The longest line read whole. The widest line of any list (every field full,
// every character a doubled quote of three bytes) is a small part of it; a
// longer line is refused without ever being held.
constexpr qsizetype kLongestLine = 64 * 1024;

// Where a list goes and what its code is.
struct Target {
    QString file;
    QString workFile;
    QString keyWord;   // "tenant code"
    int keyLength = 0; // the longest code the program keeps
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
    return {};
}

// A value as a message quotes it: a long one cut, with "..." for the rest.
QString quoted(const QString& value) {
    if (value.size() <= kQuotedLength)
        return value;
    qsizetype keep = kQuotedLength - 3;
    if (value.at(keep - 1).isHighSurrogate())
        --keep;
    return value.left(keep) + QStringLiteral("...");
}

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The first control character of `value` (C0 with NUL, DEL, C1), if any. A tab
// is one too: items are split by commas only, so a tab inside a value would go
// into the record, where no screen shows it. A line break inside a quoted item
// is kept, as the export writes what was typed on several lines, but never in a code.
std::optional<QChar> controlIn(const QString& value, bool lineBreaksKept) {
    const auto it = std::find_if(value.begin(), value.end(), [&](QChar c) {
        return c.category() == QChar::Other_Control && !(lineBreaksKept && isLineBreak(c));
    });
    if (it == value.end())
        return std::nullopt;
    return *it;
}

// One item of a line: the field it fills, and where that lies in a record.
struct Column {
    std::size_t field = 0; // in the list's table; 0 is the code
    QString caption;
    FieldSpan span;
};
using Columns = std::vector<Column>;

template <class Rec> Columns columnsOf(const std::vector<std::size_t>& fieldIndexes) {
    const auto& fields = lists::fieldsOf<Rec>();
    Columns columns;
    for (std::size_t field : fieldIndexes)
        columns.push_back(
            {field, QString::fromLatin1(fields[field].caption), fieldSpan<Rec>(fields[field].name)});
    return columns;
}

template <class Rec> Columns allColumns() {
    std::vector<std::size_t> fields(lists::fieldsOf<Rec>().size());
    std::iota(fields.begin(), fields.end(), std::size_t(0));
    return columnsOf<Rec>(fields);
}

// The captions the import window shows for a list ("Address1",
// "Suburb/State", ...), field by field in table order; none for suppliers.
template <class Rec> QStringList shownCaptions() {
    if constexpr (std::is_same_v<Rec, PropertyRecord>)
        return importtext::PropertiesFormat.split(QStringLiteral(", "));
    else if constexpr (std::is_same_v<Rec, TenantRecord>)
        return importtext::TenantsFormat.split(QStringLiteral(", "));
    else
        return {};
}

// A first line naming fields (by the export's caption, the import window's
// caption or the field name, any capitals, any order, the code among them)
// chooses the fields the lines hold; only those are imported.
template <class Rec> std::optional<std::size_t> fieldNamed(const QString& item) {
    const auto& fields = lists::fieldsOf<Rec>();
    static const QStringList shown = shownCaptions<Rec>();
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
        const auto at = qsizetype(&f - fields.data());
        return item.compare(QString::fromLatin1(f.caption), Qt::CaseInsensitive) == 0 ||
               item.compare(QString::fromLatin1(f.name), Qt::CaseInsensitive) == 0 ||
               (at < shown.size() && item.compare(shown.at(at), Qt::CaseInsensitive) == 0);
    });
    if (it == fields.end())
        return std::nullopt;
    return std::size_t(it - fields.begin());
}

template <class Rec> std::optional<Columns> headerColumns(const QStringList& items) {
    std::vector<std::size_t> named;
    for (const QString& item : items) {
        const auto found = fieldNamed<Rec>(item);
        if (!found)
            return std::nullopt;
        const auto field = *found;
        if (std::find(named.begin(), named.end(), field) != named.end())
            return std::nullopt;
        named.push_back(field);
    }
    if (std::find(named.begin(), named.end(), std::size_t(0)) == named.end())
        return std::nullopt;
    return columnsOf<Rec>(named);
}

// The first fault `check(column, value)` finds among the items of a line.
template <class Check>
std::optional<QString> firstFault(const QStringList& items, const Columns& columns, Check check) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (auto fault = check(columns[i], items.at(qsizetype(i))))
            return fault;
    return std::nullopt;
}

std::optional<QString> controlFault(const Column& column, const QString& value) {
    const auto c = controlIn(value, column.field != 0);
    if (!c)
        return std::nullopt;
    return QStringLiteral("%1 holds the control character U+%2, which cannot be stored")
        .arg(column.caption, QStringLiteral("%1").arg(c->unicode(), 4, 16, QLatin1Char('0')).toUpper());
}

std::optional<QString> valueFault(const Column& column, const QString& value) {
    if (value.size() > column.span.width)
        return QStringLiteral("%1 \"%2\" is longer than %3 characters")
            .arg(column.caption, quoted(value))
            .arg(column.span.width);
    // ASCII always fits, so only other text is looked at a character at a time.
    const bool ascii = std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (const QString bad = ascii ? QString() : unstorable(value); !bad.isEmpty())
        return QStringLiteral("%1 holds \"%2\", which cannot be stored").arg(column.caption, quoted(bad));
    return std::nullopt;
}

QString codeOf(const QStringList& items, const Columns& columns) {
    const auto code =
        std::find_if(columns.begin(), columns.end(), [](const Column& c) { return c.field == 0; });
    return items.at(qsizetype(code - columns.begin()));
}

// Why a line cannot be imported, if it cannot. Control characters are named
// before any value is quoted, so no message carries one.
std::optional<QString> lineFault(const QStringList& items, const Columns& columns, const Target& target) {
    if (items.size() != qsizetype(columns.size()))
        return QStringLiteral("%1 items, where a line holds %2").arg(items.size()).arg(columns.size());
    if (auto fault = firstFault(items, columns, controlFault))
        return fault;
    const QString code = codeOf(items, columns);
    if (code.isEmpty())
        return QStringLiteral("the %1 is blank").arg(target.keyWord);
    if (code.size() > target.keyLength)
        return QStringLiteral("the %1 \"%2\" is longer than %3 characters")
            .arg(target.keyWord, quoted(code))
            .arg(target.keyLength);
    if (target.letterFirst && !code.at(0).isLetter())
        return QStringLiteral("the %1 \"%2\" does not begin with a letter").arg(target.keyWord, quoted(code));
    return firstFault(items, columns, valueFault);
}

// The items of a line, each trimmed, or why they cannot be read.
DelimitedParse lineItems(const QString& text) {
    DelimitedParse parsed = splitItems(dialect::ExportCsv, text);
    for (QString& item : parsed.items)
        item = item.trimmed();
    return parsed;
}

// The change of each code: a table of change numbers, open-addressed, with
// the codes kept only once, in the changes themselves. A list of a million
// lines takes a few bytes a line here.
class CodeIndex {
public:
    explicit CodeIndex(const QList<ImportChange>& changes) : changes_(changes) {}

    std::optional<qint32> find(const QString& code) const {
        if (slots_.empty())
            return std::nullopt;
        const qint32 change = slots_[slotOf(code)];
        return change < 0 ? std::nullopt : std::optional<qint32>(change);
    }
    // Adds `change`, whose code the table does not hold yet.
    void add(qint32 change) {
        if (2 * (count_ + 1) > slots_.size())
            grow();
        slots_[slotOf(changes_.at(change).code)] = change;
        ++count_;
    }

private:
    // The slot that holds `code`, or the empty one where it would go.
    std::size_t slotOf(const QString& code) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = qHash(code) & mask;; slot = (slot + 1) & mask)
            if (slots_[slot] < 0 || changes_.at(slots_[slot]).code == code)
                return slot;
    }
    void grow() {
        std::vector<qint32> held = std::move(slots_);
        slots_.assign(std::max<std::size_t>(1024, 2 * held.size()), -1);
        for (qint32 change : held)
            if (change >= 0)
                slots_[slotOf(changes_.at(change).code)] = change;
    }

    const QList<ImportChange>& changes_;
    std::vector<qint32> slots_; // a power of two of them, at most half full; -1 is empty
    std::size_t count_ = 0;
};

// What the check of a file found: the fields its lines hold and one change per
// record line, each an addition until an existing record of its code is met.
struct CheckedFile {
    CheckedFile() = default;
    CheckedFile(const CheckedFile&) = delete; // its index refers to its changes
    CheckedFile& operator=(const CheckedFile&) = delete;

    ForeignEncoding encoding;
    Columns columns;
    QList<ImportChange> changes;
    std::vector<qint64> offsets; // where each change's record begins in the file
    CodeIndex changeOfCode{changes};
};

void addFault(ImportOutcome& out, ImportFault fault) {
    if (++out.faultyLines <= kFaultsListed)
        out.faults << std::move(fault);
}

// Reads the file a record at a time: every record checked, its code and
// where it lies kept, the faults listed in `out` by the line where each begins.
template <class Rec>
Status checkLines(const QString& source, const Target& target, CheckedFile& file, ImportOutcome& out) {
    ListRecordReader reader(source, file.encoding, kLongestLine);
    if (Status s = reader.open(); !s)
        return s;
    file.columns = allColumns<Rec>();
    bool first = true;
    while (const auto record = reader.next()) {
        if (record->cut) {
            addFault(out, {record->number, QStringLiteral("%1 bytes, where a line holds at most %2")
                                               .arg(record->length)
                                               .arg(kLongestLine)});
            continue;
        }
        if (record->unclosedLine) {
            addFault(out, {*record->unclosedLine, noClosingQuote(record->unclosedItem)});
            continue;
        }
        const QString& text = record->text;
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
            continue;
        const DelimitedParse parsed = lineItems(text);
        if (parsed.fault) {
            addFault(out, {record->number, *parsed.fault});
            continue;
        }
        const bool firstLine = std::exchange(first, false);
        if (firstLine) {
            if (auto header = headerColumns<Rec>(parsed.items)) {
                file.columns = std::move(*header);
                continue;
            }
        }
        if (const auto fault = lineFault(parsed.items, file.columns, target)) {
            // A first line that names a field was meant as captions.
            const bool meantAsCaptions =
                firstLine && std::any_of(parsed.items.begin(), parsed.items.end(), [](const QString& item) {
                    return fieldNamed<Rec>(item).has_value();
                });
            addFault(out, {record->number, meantAsCaptions ? importtext::NotCaptions : *fault});
            continue;
        }
        const QString code = codeOf(parsed.items, file.columns);
        if (const auto seen = file.changeOfCode.find(code)) {
            addFault(out, {record->number, QStringLiteral("the %1 \"%2\" is on line %3 too")
                                               .arg(target.keyWord, quoted(code))
                                               .arg(file.changes.at(*seen).line)});
            continue;
        }
        file.changes << ImportChange{record->number, code, true};
        file.changeOfCode.add(qint32(file.changes.size() - 1));
        file.offsets.push_back(record->offset);
    }
    return reader.status();
}

// Supplier.dat stays in the order of its stored names (supplierNameBefore):
// each record's name as it will be stored, compared as bytes. The other lists
// keep their records where they are and add new ones at the end.
template <class Rec> struct StoredOrder {
    void add(const QString&) {}
    void apply(std::vector<RecordSource>&) const {}
};

template <> struct StoredOrder<SupplierRecord> {
    FieldSpan name = fieldSpan<SupplierRecord>("SupplierName");
    QByteArray names; // name.width bytes for each record

    void add(const QString& value) {
        names.resize(names.size() + name.width);
        writeText(names.data() + names.size() - name.width, name.width, value);
    }
    void apply(std::vector<RecordSource>& order) const {
        std::vector<std::size_t> index(order.size());
        std::iota(index.begin(), index.end(), std::size_t(0));
        const auto nameOf = [&](std::size_t i) { return names.constData() + i * std::size_t(name.width); };
        std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
            return std::memcmp(nameOf(a), nameOf(b), std::size_t(name.width)) < 0;
        });
        std::vector<RecordSource> sorted;
        sorted.reserve(order.size());
        for (std::size_t i : index)
            sorted.push_back(order[i]);
        order = std::move(sorted);
    }
};

// The records of the new file: the existing ones in their places, those the
// file names changed by their lines, then one new record for each other line.
// A code held twice names its first record, as every lookup finds that one.
template <class Rec> Result<std::vector<RecordSource>> recordOrder(const QString& path, CheckedFile& file) {
    std::vector<RecordSource> order;
    order.reserve(std::size_t(RecordFile(path, Rec::Length).count().valueOr(0) + file.changes.size()));
    StoredOrder<Rec> stored;
    if (QFileInfo::exists(path)) {
        const FieldSpan key = fieldSpan<Rec>(lists::fieldsOf<Rec>().front().name);
        const Status read =
            RecordFile(path, Rec::Length).forEachBlock([&](qint64 first, const char* data, qint64 count) {
                for (qint64 i = 0; i < count; ++i) {
                    const QString name = key.text(data + i * Rec::Length);
                    RecordSource source{first + i};
                    const auto found = file.changeOfCode.find(name.trimmed());
                    if (found && file.changes[*found].added) {
                        file.changes[*found].added = false;
                        source.change = *found;
                    }
                    stored.add(source.change < 0 ? name : file.changes.at(source.change).code);
                    order.push_back(source);
                }
                return true;
            });
        if (!read)
            return read.error();
    }
    for (qint32 i = 0; i < file.changes.size(); ++i) {
        if (file.changes.at(i).added) {
            order.push_back({0, i});
            stored.add(file.changes.at(i).code);
        }
    }
    stored.apply(order);
    return order;
}

// Sets a record's fields from its line (or lines), read again from the file:
// the record must still be the one checked.
class LineChanges {
public:
    LineChanges(const QString& source, const Target& target, const CheckedFile& file)
        : source_(source), target_(target), file_(file), reader_(source, file.encoding, kLongestLine) {}

    Status open() { return reader_.open(); }

    Status apply(qint32 change, char* record) {
        const ImportChange& wanted = file_.changes.at(change);
        if (Status s = reader_.seek(file_.offsets[std::size_t(change)], wanted.line); !s)
            return s;
        const auto read = reader_.next();
        if (!read)
            return reader_.status().ok() ? changed() : reader_.status();
        const bool unread = read->cut || read->unclosedLine;
        const DelimitedParse parsed = unread ? DelimitedParse{} : lineItems(read->text);
        if (unread || parsed.fault || lineFault(parsed.items, file_.columns, target_) ||
            codeOf(parsed.items, file_.columns) != wanted.code)
            return changed();
        codec::Encoder encoder{record};
        for (std::size_t i = 0; i < file_.columns.size(); ++i) {
            const FieldSpan& span = file_.columns[i].span;
            encoder.text(nullptr, kNoIndex, span.offset, span.width, parsed.items.at(qsizetype(i)));
        }
        return {};
    }

private:
    Error changed() const {
        return Error::of(err::PathFileAccess, source_,
                         QStringLiteral("The file changed while it was imported"));
    }

    QString source_;
    const Target& target_;
    const CheckedFile& file_;
    ListRecordReader reader_;
};

template <class Rec>
Status writeChanges(const QString& path, const QString& workPath, const QString& source, const Target& target,
                    const CheckedFile& file, const std::vector<RecordSource>& order) {
    LineChanges lines(source, target, file);
    if (Status s = lines.open(); !s)
        return s;
    return writeRecords(path, workPath, Rec::newRecord().encode(), order,
                        [&](qint32 change, char* record) { return lines.apply(change, record); });
}

QString refusal(const QString& source, const ImportOutcome& out) {
    QStringList lines{
        QStringLiteral("Nothing was imported: %1 faulty %2 in %3")
            .arg(out.faultyLines)
            .arg(out.faultyLines == 1 ? QStringLiteral("line") : QStringLiteral("lines"), source)};
    for (const ImportFault& fault : out.faults)
        lines << fault.text();
    if (out.faultyLines > kFaultsListed)
        lines << QStringLiteral("... and %1 more").arg(out.faultyLines - kFaultsListed);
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

ImportOutcome failed(ImportOutcome out, const Error& e) {
    out.kind = ImportOutcome::Kind::Failed;
    out.error = e;
    out.message = QStringLiteral("Nothing was imported: %1").arg(e.text());
    return out;
}

template <class Rec>
ImportOutcome importInto(const Company& company, ListKind list, const QString& source, bool dryRun) {
    ImportOutcome out;
    out.list = list;
    CheckedFile file;
    const auto encoding = foreignEncodingOf(source);
    if (!encoding)
        return failed(out, encoding.error());
    file.encoding = *encoding;
    out.encoding = encoding->encoding;

    const Target target = targetOf(list);
    if (Status s = checkLines<Rec>(source, target, file, out); !s)
        return failed(out, s.error());
    if (out.faultyLines > 0) {
        out.message = refusal(source, out);
        return out;
    }
    if (file.changes.isEmpty()) {
        out.message =
            QStringLiteral("Nothing was imported: %1 holds no %2.").arg(source, recordWord(list, 2));
        return out;
    }

    // The records are read, changed and written back under the company's
    // lock, so nobody's change in between is lost.
    std::optional<CompanyChange> lock;
    if (!dryRun) {
        auto held = CompanyChange::begin(company);
        if (!held)
            return failed(out, held.error());
        lock.emplace(std::move(*held));
    }
    const QString path = company.file(target.file);
    const auto order = recordOrder<Rec>(path, file);
    if (!order)
        return failed(out, order.error());
    if (!dryRun) {
        if (Status s = writeChanges<Rec>(path, company.file(target.workFile), source, target, file, *order);
            !s)
            return failed(out, s.error());
    }
    out.changes = std::move(file.changes);
    out.kind = dryRun ? ImportOutcome::Kind::Checked : ImportOutcome::Kind::Imported;
    out.message = summary(out, source);
    return out;
}

} // namespace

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

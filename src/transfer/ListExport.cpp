/*
 * Builds the comma-separated export of tenants or properties. exportList refuses a choice that
 * names no exportable field; otherwise exportLines picks the record file, and linesOf turns each
 * record into one line of the chosen fields, after an optional caption line. The lines are written
 * whole through a ".tmp" work file, and the record count is worked out from the line count.
 * exportFieldNames turns typed names into the table's names.
 */
#include "transfer/ListExport.h"

#include "transfer/ListTables.h"

#include "store/DelimitedText.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/TextFile.h"

#include <algorithm>

namespace qv {

namespace exporttext {
QString exported(ListKind list, qint64 count, const QString& path) {
    return QStringLiteral("%1 %2 exported to %3").arg(count).arg(recordWord(list, count), path);
}
QString defaultFileName(ListKind list) {
    return list == ListKind::Properties ? QStringLiteral("Property.txt") : QStringLiteral("Tenant.txt");
}
} // namespace exporttext

namespace {

// Fields come out in the table's order, not the order of names, and only those whose check-box
// entry is set; names must match exactly, as no case is folded here.
template <class Rec> std::vector<lists::Field<Rec>> chosen(const QStringList& names) {
    std::vector<lists::Field<Rec>> out;
    for (const auto& f : lists::fieldsOf<Rec>())
        if (*f.checkBox && names.contains(QString::fromLatin1(f.name)))
            out.push_back(f);
    return out;
}

template <class Rec> QString itemOf(const lists::Field<Rec>& field, const Rec& rec) {
    const QString& value = rec.*(field.member);
    // A padded field is cut or filled with spaces to its width, so "Smith" in a width of 8 becomes
    // "Smith   "; any other value loses its outer spaces.
    return field.padded ? value.leftJustified(field.width(), QLatin1Char(' '), true) : value.trimmed();
}

template <class Rec> Result<QStringList> linesOf(const QString& path, const QStringList& names, bool header) {
    const auto fields = chosen<Rec>(names);
    QStringList lines;
    if (header) {
        QStringList captions;
        for (const auto& f : fields)
            captions << QString::fromLatin1(f.caption);
        lines << joinItems(dialect::ExportCsv, captions);
    }
    // The callback returns true so every record is visited; on a read error the lines built so far
    // are dropped and only the error comes back.
    const Status s = RecordStore<Rec>(path).forEach([&](qint64, const Rec& rec) {
        QStringList items;
        for (const auto& f : fields)
            items << itemOf(f, rec);
        lines << joinItems(dialect::ExportCsv, items);
        return true;
    });
    if (!s)
        return s.error();
    return lines;
}

// An exact, case-sensitive match against the export fields only; a field without a check box never
// counts.
bool anyChosen(ListKind list, const QStringList& names) {
    const QList<ListFieldInfo> fields = exportFields(list);
    return std::any_of(fields.begin(), fields.end(),
                       [&](const ListFieldInfo& f) { return names.contains(f.name); });
}

} // namespace

QStringList defaultExportFields(ListKind list) {
    QStringList names;
    for (const ListFieldInfo& f : exportFields(list))
        if (f.checkedByDefault)
            names << f.name;
    return names;
}

Result<QStringList> exportFieldNames(ListKind list, const QStringList& names) {
    const QList<ListFieldInfo> fields = exportFields(list);
    QStringList out;
    for (const QString& name : names) {
        const auto it = std::find_if(fields.begin(), fields.end(), [&](const ListFieldInfo& f) {
            // Each name is trimmed and matched without regard to case, and the table's own
            // spelling goes into the result; the first unknown name stops the whole list.
            return f.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (it == fields.end()) {
            QStringList known;
            for (const ListFieldInfo& f : fields)
                known << f.name;
            return Error::of(err::InvalidPropertyValue, {},
                             QStringLiteral("There is no field %1 to export; the fields are %2")
                                 .arg(name.trimmed(), known.join(QStringLiteral(", "))));
        }
        out << it->name;
    }
    return out;
}

Result<QStringList> exportLines(const Company& company, const ExportChoice& choice) {
    // Any list other than Properties reads the tenant file.
    if (choice.list == ListKind::Properties)
        return linesOf<PropertyRecord>(company.file(files::Property), choice.fields, choice.header);
    return linesOf<TenantRecord>(company.file(files::Tenant), choice.fields, choice.header);
}

ExportOutcome exportList(const Company& company, const ExportChoice& choice, const QString& path) {
    ExportOutcome out;
    out.path = path;
    if (!anyChosen(choice.list, choice.fields)) {
        out.kind = ExportOutcome::Kind::Refused;
        out.message = exporttext::NoFields;
        return out;
    }
    auto lines = exportLines(company, choice);
    Status s = lines ? writeLines(path, path + QStringLiteral(".tmp"), *lines) : Status(lines.error());
    if (!s) {
        out.kind = ExportOutcome::Kind::Failed;
        out.error = s.error();
        out.message = s.error().text();
        return out;
    }
    // With a header, 3 lines mean 2 records.
    out.records = lines->size() - (choice.header ? 1 : 0);
    out.message = exporttext::exported(choice.list, out.records, path);
    return out;
}

} // namespace qv

// quorvia-cli dump FILE [--json]: every record of a record file, its type taken
// from the file name.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"
#include "cli/PasswordGate.h"

#include "store/ActivityLog.h"
#include "store/DateText.h"
#include "store/ExpenseRecord.h"
#include "store/Folders.h"
#include "store/HistoryRecord.h"
#include "store/LandlordRecord.h"
#include "store/Numbers.h"
#include "store/PropertyRecord.h"
#include "store/RecordFields.h"
#include "store/RecordFile.h"
#include "store/ReminderRecord.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>

namespace qv::cli {
namespace {

using Fields = std::vector<FieldValue>;
using Decoder = std::function<Fields(const QByteArray&)>;

// Each record type gets its own decoder behind the same std::function signature, so fileTypeFor
// can return any type's decoder from one table.
template <class Rec> Decoder decoderFor() {
    return [](const QByteArray& bytes) { return fieldValues(Rec::decode(bytes)); };
}

// `length` is the record size in bytes. dump uses it both to split the file and to count its whole
// records.
struct FileType {
    int length;
    Decoder decode;
    Guard guard; // what a level-2 user needs to read it: the bar of the screens that show it
};

// Record files by name, without regard to case; work files share their data
// file's layout and bar. The company record holds the password hashes.
std::optional<FileType> fileTypeFor(const QString& fileName) {
    // Lower-casing once makes every comparison below case-blind, so "Property.DAT" matches
    // "property.dat".
    const QString name = fileName.toLower();
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"property.dat", "property.tmp", "propnew.dat", "propertysample.tmp"}))
        return FileType{PropertyRecord::Length, decoderFor<PropertyRecord>(), Guard::Open};
    if (is({"tenant.dat", "tenant.tmp", "tenantsample.tmp"}))
        return FileType{TenantRecord::Length, decoderFor<TenantRecord>(), Guard::Open};
    if (is({"history.dat", "history.old", "history.tmp", "tmphistory.dat"}))
        return FileType{HistoryRecord::Length, decoderFor<HistoryRecord>(), Guard::Ledger};
    if (is({"landlord.dat"}))
        return FileType{LandlordRecord::Length, decoderFor<LandlordRecord>(), Guard::Level1};
    if (is({"expenses.dat", "tmpexpenses.dat"}))
        return FileType{ExpenseRecord::Length, decoderFor<ExpenseRecord>(), Guard::Expenses};
    if (is({"supplier.dat", "supplier.tmp"}))
        return FileType{SupplierRecord::Length, decoderFor<SupplierRecord>(), Guard::Expenses};
    if (is({"reminder.dat", "reminder.tmp"}))
        return FileType{ReminderRecord::Length, decoderFor<ReminderRecord>(), Guard::Open};
    // Any other name gives nothing, and dump then fails with status 2 before it opens the file.
    return std::nullopt;
}

// An indexed field is labelled with its index and a plain field (index < 0) with its name alone.
// For example, field Address at index 2 prints as "Address(2)".
void printPlain(QTextStream& out, qint64 n, const Fields& fields) {
    out << "Record " << n << '\n';
    for (const FieldValue& f : fields) {
        const QString name = f.index < 0 ? f.name : QStringLiteral("%1(%2)").arg(f.name).arg(f.index);
        out << "  " << name << ": " << fieldText(f) << '\n';
    }
}

int dump(Context& c) {
    const bool json = c.line.isSet("json");
    const QString fileArgument = c.line.arguments().first();
    // Only the file name part of the resolved path decides the record type, so the folder it sits
    // in plays no part.
    const QString path = programOrCompanyFile(c, fileArgument);
    const auto type = fileTypeFor(QFileInfo(path).fileName());
    if (!type)
        return c.fail(QStringLiteral("Not a record file this program knows: %1").arg(fileArgument), 2);
    // The file's own bar is checked after its type is known and before anything is read. The
    // command itself is registered as Guard::Open.
    if (const auto refused = refusedFor(c, type->guard))
        return *refused;

    // The log is used only if the read fails.
    const ActivityLog log(c.programFolder);
    RecordFile file(path, type->length);
    const QFileInfo info(path);
    // For example, a size of 1000 bytes with 300-byte records gives whole = 3, and 100 bytes are
    // left over.
    const qint64 whole = info.size() / type->length;
    const Status s = file.forEach([&](qint64 n, const QByteArray& bytes) {
        // Returning false stops forEach at the first record numbered past the whole-record count,
        // so the trailing partial bytes are never decoded.
        if (n > whole)
            return false;
        const Fields fields = type->decode(bytes);
        if (json)
            writeJsonLine(c.out, jsonRecord(n, fields));
        else
            printPlain(c.out, n, fields);
        return true;
    });
    // Flushing here puts the records already printed on stdout even when the command then fails.
    c.out.flush();
    if (!s) {
        log.error(QStringLiteral("quorvia-cli_dump"), s.error());
        return c.fail(s.error().text());
    }
    // With the example above, rest = 100. The three whole records have been printed, and the
    // command still exits with status 3.
    if (const qint64 rest = info.size() % type->length; rest != 0)
        return c.fail(
            QStringLiteral("%1 ends in a partial record of %2 bytes after record %3; it was not printed.")
                .arg(fileArgument)
                .arg(rest)
                .arg(whole),
            3);
    return 0;
}

const Registration registration(
    {.name = "dump",
     .usage =
         "dump FILE [--json]   print every record of a record file (FILE relative to the program folder)",
     .about =
         "Prints every record of a record file, its type taken from the file name (Property.dat, "
         "Tenant.dat, History.dat, history.old, landlord.dat, expenses.dat, Supplier.dat, reminder.dat "
         "and their work files). A file that ends in a partial record prints its whole records and exits "
         "with status 3.",
     .options = {{"json", nullptr,
                  "JSON Lines: one object a record, indexed fields as arrays, dates as "
                  "YYYY-MM-DD."}},
     .arguments = {{"FILE", "the record file, relative to the program folder and found without regard to "
                            "case; a bare file name the program folder does not hold is the current "
                            "company's"}},
     .guard = Guard::Open,
     .draws = drawsNothing},
    dump);

} // namespace
} // namespace qv::cli

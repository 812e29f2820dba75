// quorvia-cli export tenants|properties --to FILE [--fields LIST] [--header]:
// the export window's comma-separated file.
// quorvia-cli import tenants|properties|suppliers --from FILE [--dry-run]:
// the import window's checks and merge, printing each record added or updated.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/PasswordGate.h"

#include "transfer/ListExport.h"
#include "transfer/ListImport.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace qv::cli {
namespace {

// Export accepts only tenants and properties; import, passing true, also accepts suppliers.
std::optional<ListKind> listNamed(const QString& name, bool suppliersToo) {
    if (name == QLatin1String("tenants"))
        return ListKind::Tenants;
    if (name == QLatin1String("properties"))
        return ListKind::Properties;
    if (suppliersToo && name == QLatin1String("suppliers"))
        return ListKind::Suppliers;
    return std::nullopt;
}

int exportCommand(Context& c) {
    const auto list = listNamed(c.line.arguments().first(), false);
    const auto to = c.line.value("to");
    if (!list || !to)
        return c.usage();
    // Starts from the window's default fields and header choice; --fields replaces the fields when
    // given.
    ExportChoice choice{*list, defaultExportFields(*list), c.line.isSet("header")};
    if (const auto fields = c.line.value("fields")) {
        // Empty items are skipped, so "A,,B" names A and B. An unknown name fails with status 2
        // before any company is opened.
        auto names = exportFieldNames(*list, fields->split(QLatin1Char(','), Qt::SkipEmptyParts));
        if (!names)
            return c.fail(names.error().description, 2);
        choice.fields = *names;
    }
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const ExportOutcome out = exportList(*company, choice, *to);
    if (!out.ok())
        return c.fail(out.message);
    // With --json a single summary object is written; otherwise the outcome's message.
    if (c.line.isSet("json"))
        writeJsonLine(c.out, {{QStringLiteral("list"), c.line.arguments().first()},
                              {QStringLiteral("file"), out.path},
                              {QStringLiteral("records"), out.records},
                              {QStringLiteral("fields"), QJsonArray::fromStringList(choice.fields)}});
    else
        c.out << out.message << '\n';
    c.out.flush();
    return 0;
}

void printChanges(Context& c, const ImportOutcome& out, bool dryRun) {
    if (c.line.isSet("json")) {
        // Each changed code goes into added or updated according to its flag.
        QJsonArray added, updated;
        for (const ImportChange& change : out.changes)
            (change.added ? added : updated).append(change.code);
        writeJsonLine(c.out, {{QStringLiteral("list"), c.line.arguments().first()},
                              {QStringLiteral("encoding"), encodingName(out.encoding)},
                              {QStringLiteral("dryRun"), dryRun},
                              {QStringLiteral("added"), added},
                              {QStringLiteral("updated"), updated}});
        return;
    }
    // The record word is asked for in its count-1 form, since each line names one record.
    const QString word = recordWord(out.list, 1);
    for (const ImportChange& change : out.changes)
        c.out << (change.added ? QStringLiteral("add") : QStringLiteral("update")) << '\t' << word << '\t'
              << columnText(change.code) << "\tline " << change.line << '\n';
    c.out << out.message << '\n';
}

int importCommand(Context& c) {
    const auto list = listNamed(c.line.arguments().first(), true);
    const auto from = c.line.value("from");
    if (!list || !from)
        return c.usage();
    // Import adds a per-list gate on top of the registration's; when it refuses, its exit status
    // is returned as it is.
    if (const auto refused = refusedFor(c, importGuard(*list)))
        return *refused;
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const bool dryRun = c.line.isSet("dry-run");
    // A dry run still lists every record that would be added or updated.
    const ImportOutcome out = importList(*company, *list, *from, dryRun);
    if (!out.ok())
        return c.fail(out.message);
    printChanges(c, out, dryRun);
    c.out.flush();
    return 0;
}

const Registration exportRegistration(
    {.name = "export",
     .usage = "export tenants|properties --to FILE [--fields LIST] [--header] [--json]   write a list as "
              "comma-separated values",
     .about = "Writes the current company's tenants or properties to FILE as the export window does: one "
              "line per record, each field a quoted item, Windows-1252, CR LF.",
     .options = {{"to", "FILE", "The file to write (replaced when it exists)."},
                 {"fields", "LIST",
                  "Comma-separated field names (TenantCode,TenantName,MailAddress1,MailAddress2,MailAddress3,"
                  "ZipCode,Phone,Fax,Contact,ContactPhone,Mobile or PropertyCode,PropertyName,Address1,"
                  "Address2,Address3); default: the window's ticked boxes."},
                 {"header", nullptr, "Begin with a line of captions."},
                 {"json", nullptr, "One JSON object: list, file, records, fields."}},
     .arguments = {{"LIST", "tenants or properties"}},
     .guard = Guard::Open,
     .draws = drawsNothing},
    exportCommand);

const Registration importRegistration(
    {.name = "import",
     .usage = "import tenants|properties|suppliers --from FILE [--dry-run] [--json]   read a list of "
              "comma-separated values into the current company",
     .about = "Reads FILE (UTF-8 when valid, else Windows-1252) and checks every line first: any faulty "
              "line refuses the whole import, naming the line and the reason; a value holding a control "
              "character (a tab included) is faulty. A first line of captions "
              "(as export --header writes) chooses the fields imported. Records whose code exists are "
              "updated in the imported fields, the others appended. Prints each record added or updated.",
     .options = {{"from", "FILE", "The file to import."},
                 {"dry-run", nullptr, "Check and report, write nothing."},
                 {"json", nullptr, "One JSON object: list, encoding, dryRun, added, updated."}},
     .arguments = {{"LIST", "tenants, properties or suppliers"}},
     .guard = Guard::Open,
     .changes =
         [](const CommandLine& line) {
             // A dry run writes nothing, so it declares no change to the company.
             return line.isSet("dry-run") ? ChangeScope::None : ChangeScope::Company;
         },
     .draws = drawsNothing},
    importCommand);

} // namespace
} // namespace qv::cli

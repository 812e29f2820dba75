// quorvia-cli properties [--json]: the properties of the current company in
// record order with their tenant's name. Reads Property.dat and Tenant.dat once
// each and writes nothing.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "store/ActivityLog.h"
#include "store/Error.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QFileInfo>
#include <QJsonObject>

namespace qv::cli {
namespace {

// Codes and name are trimmed for JSON, while the plain form passes the raw fields to columnText.
QJsonObject jsonProperty(qint64 n, const PropertyRecord& p, const QString& tenantName) {
    return {{QStringLiteral("record"), n},
            {QStringLiteral("propertyCode"), p.PropertyCode.trimmed()},
            {QStringLiteral("propertyName"), p.PropertyName.trimmed()},
            {QStringLiteral("tenantCode"), p.TenantCode.trimmed()},
            {QStringLiteral("tenantName"), tenantName}};
}

// One tab-separated line per property, in the same column order as the JSON keys.
void printPlain(QTextStream& out, qint64 n, const PropertyRecord& p, const QString& tenantName) {
    out << n << '\t' << columnText(p.PropertyCode) << '\t' << columnText(p.PropertyName) << '\t'
        << columnText(p.TenantCode) << '\t' << columnText(tenantName) << '\n';
}

int properties(Context& c) {
    const bool json = c.line.isSet("json");
    // Errors reading either file are logged under the quorvia-cli_properties label before the run
    // fails.
    const ActivityLog log(c.programFolder);
    const QString label = QStringLiteral("quorvia-cli_properties");
    // A company that cannot be opened exits 1 with no output.
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    // Tenant names are read once into a map before the walk, then looked up per property instead
    // of rereading Tenant.dat.
    const auto names = tenantNamesByCode(*company);
    if (!names) {
        log.error(label, names.error());
        return c.fail(names.error().text());
    }
    const QString path = company->file(files::Property);
    // A company without Property.dat prints nothing and exits 0.
    if (!QFileInfo::exists(path))
        return 0; // the program makes an empty Property.dat when it first opens
    const Status s = RecordStore<PropertyRecord>(path).forEach([&](qint64 n, const PropertyRecord& p) {
        const QString tenantCode = p.TenantCode.trimmed();
        // A vacant property (blank tenant code) gets an empty name without a lookup.
        const QString tenantName = tenantCode.isEmpty() ? QString() : names->value(tenantCode);
        if (json)
            writeJsonLine(c.out, jsonProperty(n, p, tenantName));
        else
            printPlain(c.out, n, p, tenantName);
        return true;
    });
    // Flushed before the status is checked, so records printed before a read error still reach the
    // output.
    c.out.flush();
    if (!s) {
        log.error(label, s.error());
        return c.fail(s.error().text());
    }
    return 0;
}

const Registration registration(
    {.name = "properties",
     .usage = "properties [--json]   the properties in record order: code, name, tenant code, tenant name",
     .about = "Lists the properties of the current company in record order with their tenant's name, one "
              "line each: record number, code, name, tenant code, tenant name, separated by tabs.",
     .options = {{"json", nullptr,
                  "One JSON object a property: record, propertyCode, propertyName, tenantCode, tenantName."}},
     .guard = Guard::Open,
     .draws = drawsNothing},
    properties);

} // namespace
} // namespace qv::cli

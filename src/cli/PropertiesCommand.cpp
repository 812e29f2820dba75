// quorvia-cli properties [--json]: the properties of the current company in
// record order with their tenant's name. Reads Property.dat and Tenant.dat once
// each and writes nothing.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "store/ActivityLog.h"
#include "store/Error.h"
#include "store/FieldCodec.h"
#include "store/Folders.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/TenantRecord.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonObject>

namespace qv::cli {
namespace {

const char* kUsage =
    "properties [--json]   the properties in record order: code, name, tenant code, tenant name";

// Tenant code -> name of the first tenant with that code, in record order.
Result<QHash<QString, QString>> tenantNames(const Company& company) {
    QHash<QString, QString> names;
    const QString path = company.file(QStringLiteral("Tenant.dat"));
    if (!QFileInfo::exists(path))
        return names;
    const Status s = RecordFile(path, TenantRecord::Length).forEach([&](qint64, const QByteArray& bytes) {
        const QString code = readText(bytes.constData(), 20).trimmed();
        if (!code.isEmpty() && !names.contains(code))
            names.insert(code, readText(bytes.constData() + 20, 40).trimmed());
        return true;
    });
    if (!s)
        return s.error();
    return names;
}

// Tabs and line ends inside a field would break the columns of the plain output.
QString cell(const QString& text) {
    QString t = text.trimmed();
    for (QChar& ch : t)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            ch = QLatin1Char(' ');
    return t;
}

QJsonObject jsonProperty(qint64 n, const PropertyRecord& p, const QString& tenantName) {
    return {{QStringLiteral("record"), n},
            {QStringLiteral("code"), p.PropertyCode.trimmed()},
            {QStringLiteral("name"), p.PropertyName.trimmed()},
            {QStringLiteral("tenantCode"), p.TenantCode.trimmed()},
            {QStringLiteral("tenantName"), tenantName}};
}

int properties(Context& c) {
    const bool json = c.takeFlag(QStringLiteral("--json"));
    if (!c.args.isEmpty())
        return c.usage(kUsage);
    const ActivityLog log(c.programFolder);
    const QString label = QStringLiteral("quorvia-cli_properties");
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    const auto names = tenantNames(*company);
    if (!names) {
        log.error(label, names.error());
        return c.fail(names.error().text());
    }
    const QString path = company->file(QStringLiteral("Property.dat"));
    if (!QFileInfo::exists(path))
        return 0; // the program makes an empty Property.dat when it first opens
    const Status s = RecordFile(path, PropertyRecord::Length).forEach([&](qint64 n, const QByteArray& bytes) {
        const PropertyRecord p = PropertyRecord::decode(bytes);
        const QString tenantCode = p.TenantCode.trimmed();
        const QString tenantName = tenantCode.isEmpty() ? QString() : names->value(tenantCode);
        if (json)
            writeJsonLine(c.out, jsonProperty(n, p, tenantName));
        else
            c.out << n << '\t' << cell(p.PropertyCode) << '\t' << cell(p.PropertyName) << '\t'
                  << cell(tenantCode) << '\t' << cell(tenantName) << '\n';
        return true;
    });
    c.out.flush();
    if (!s) {
        log.error(label, s.error());
        return c.fail(s.error().text());
    }
    return 0;
}

const Registration registration("properties", kUsage, properties);

} // namespace
} // namespace qv::cli

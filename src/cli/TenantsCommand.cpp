// quorvia-cli tenants [--json]: the tenants of the current company in record
// order, with the property each rents and the comment. Reads only.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "properties/TenantComments.h"

#include "store/Error.h"
#include "store/Folders.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/TenantRecord.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace qv::cli {
namespace {

const char* kUsage =
    "tenants [--json]   the tenants in record order: code, name, address, phone, property rented";

QJsonObject jsonTenant(qint64 n, const TenantRecord& t, const QString& property, const QStringList& comment) {
    const QStringList mailAddress{t.MailAddress1.trimmed(), t.MailAddress2.trimmed(),
                                  t.MailAddress3.trimmed()};
    return {{QStringLiteral("record"), n},
            {QStringLiteral("code"), t.TenantCode.trimmed()},
            {QStringLiteral("name"), t.TenantName.trimmed()},
            {QStringLiteral("mailAddress"), QJsonArray::fromStringList(mailAddress)},
            {QStringLiteral("zipCode"), t.ZipCode.trimmed()},
            {QStringLiteral("phone"), t.Phone.trimmed()},
            {QStringLiteral("mobile"), t.Mobile.trimmed()},
            {QStringLiteral("fax"), t.Fax.trimmed()},
            {QStringLiteral("contact"), t.Contact.trimmed()},
            {QStringLiteral("contactPhone"), t.ContactPhone.trimmed()},
            {QStringLiteral("bond"), t.Bond.trimmed()},
            {QStringLiteral("property"), property},
            {QStringLiteral("comment"), QJsonArray::fromStringList(comment)}};
}

int tenants(Context& c) {
    const bool json = c.takeFlag(QStringLiteral("--json"));
    if (!c.args.isEmpty())
        return c.usage(kUsage);
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    const auto rented = rentedPropertyNames(*company);
    if (!rented)
        return c.fail(rented.error().text());
    const auto comments = TenantComments::read(*company);
    if (!comments)
        return c.fail(comments.error().text());
    const QString path = company->file(QStringLiteral("Tenant.dat"));
    if (!QFileInfo::exists(path))
        return 0; // the program makes an empty Tenant.dat when it first needs one
    const Status s = RecordStore<TenantRecord>(path).forEach([&](qint64 n, const TenantRecord& t) {
        const QString code = t.TenantCode.trimmed();
        const QString property = code.isEmpty() ? QString() : rented->value(code);
        if (json) {
            writeJsonLine(c.out, jsonTenant(n, t, property,
                                            code.isEmpty() ? QStringList() : comments->fragments(code)));
        } else {
            c.out << n << '\t' << columnText(code) << '\t' << columnText(t.TenantName) << '\t'
                  << columnText(t.MailAddress1) << '\t' << columnText(t.MailAddress3) << '\t'
                  << columnText(t.Phone) << '\t' << columnText(property) << '\n';
        }
        return true;
    });
    c.out.flush();
    if (!s)
        return c.fail(s.error().text());
    return 0;
}

const Registration registration("tenants", kUsage, tenants);

} // namespace
} // namespace qv::cli

// quorvia-cli tenants [--json]: the tenants of the current company in record
// order, with the property each rents and the comment. Reads only.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "properties/TenantComments.h"

#include "store/Error.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/TenantRecord.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace qv::cli {
namespace {

// Every text is trimmed. The three address lines are always sent as a three-element array, with
// blank lines kept.
QJsonObject jsonTenant(qint64 n, const TenantRecord& t, const QString& property, const QStringList& comment) {
    const QStringList mailAddress{t.MailAddress1.trimmed(), t.MailAddress2.trimmed(),
                                  t.MailAddress3.trimmed()};
    return {{QStringLiteral("record"), n},
            {QStringLiteral("tenantCode"), t.TenantCode.trimmed()},
            {QStringLiteral("tenantName"), t.TenantName.trimmed()},
            {QStringLiteral("mailAddress"), QJsonArray::fromStringList(mailAddress)},
            {QStringLiteral("zipCode"), t.ZipCode.trimmed()},
            {QStringLiteral("phone"), t.Phone.trimmed()},
            {QStringLiteral("mobile"), t.Mobile.trimmed()},
            {QStringLiteral("fax"), t.Fax.trimmed()},
            {QStringLiteral("contact"), t.Contact.trimmed()},
            {QStringLiteral("contactPhone"), t.ContactPhone.trimmed()},
            {QStringLiteral("bond"), t.Bond.trimmed()},
            {QStringLiteral("propertyName"), property},
            {QStringLiteral("comment"), QJsonArray::fromStringList(comment)}};
}

// One tab-separated row: record number, code, name, first and third address lines, phone and
// rented property.
void printPlain(QTextStream& out, qint64 n, const TenantRecord& t, const QString& property) {
    out << n << '\t' << columnText(t.TenantCode) << '\t' << columnText(t.TenantName) << '\t'
        << columnText(t.MailAddress1) << '\t' << columnText(t.MailAddress3) << '\t' << columnText(t.Phone)
        << '\t' << columnText(property) << '\n';
}

int tenants(Context& c) {
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    // The rented names and the comments are both read before any tenant is listed. A failure in
    // either stops with its message and no output.
    const auto rented = rentedPropertyNames(*company);
    if (!rented)
        return c.fail(rented.error().text());
    const auto comments = TenantComments::read(*company);
    if (!comments)
        return c.fail(comments.error().text());
    const QString path = company->file(files::Tenant);
    if (!QFileInfo::exists(path))
        return 0; // the program makes an empty Tenant.dat when it first needs one
    const bool json = c.line.isSet("json");
    const Status s = RecordStore<TenantRecord>(path).forEach([&](qint64 n, const TenantRecord& t) {
        const QString code = t.TenantCode.trimmed();
        // A record with a blank code gets no property and no comment.
        const QString property = code.isEmpty() ? QString() : rented->value(code);
        if (json)
            writeJsonLine(c.out, jsonTenant(n, t, property,
                                            code.isEmpty() ? QStringList() : comments->fragments(code)));
        else
            printPlain(c.out, n, t, property);
        // Returning true keeps the walk going through every record.
        return true;
    });
    // The flush comes before the status check, so rows written before a read error are still
    // delivered.
    c.out.flush();
    if (!s)
        return c.fail(s.error().text());
    return 0;
}

const Registration registration(
    {.name = "tenants",
     .usage = "tenants [--json]   the tenants in record order: code, name, address, phone, property rented",
     .about = "Lists the tenants of the current company in record order, one line each: record number, code, "
              "name, first and third address lines, phone and the property rented, separated by tabs. Reads "
              "only.",
     .options = {{"json", nullptr,
                  "One JSON object a tenant with all its contact fields, the property "
                  "rented and the comment."}},
     .guard = Guard::Open,
     .draws = drawsNothing},
    tenants);

} // namespace
} // namespace qv::cli

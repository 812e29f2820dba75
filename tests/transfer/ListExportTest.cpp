/*
 * Tests that exportList writes tenant and property lists as comma-separated text, and that
 * importList can read back what it writes. Each test fills a TestCompany with records and exports
 * chosen fields to a file in that company's folder. The result is then checked in one of two ways:
 * the file's bytes are compared with an expected text, or the file is imported into a second
 * company and the records are compared field by field. Refused exports must leave no file behind.
 * The helper exportAndImportBoth must run before expectSameListFields, because the second compares
 * what the first imported.
 */
#include "transfer/ListExport.h"
#include "transfer/ListImport.h"
#include "transfer/ListTables.h"

#include "support/TestCompany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestCompany;

// Sets fields beyond those TestCompany::tenant fills, including the first user field, so that a
// round trip also covers the optional and user-defined fields.
TenantRecord fullTenant(const QString& code, const QString& name) {
    TenantRecord t = TestCompany::tenant(code, name);
    t.MailAddress2 = QStringLiteral("Unit 4");
    t.ZipCode = QStringLiteral("2000");
    t.Phone = QStringLiteral("555 0101");
    t.Fax = QStringLiteral("555 0102");
    t.Contact = QStringLiteral("Ann");
    t.ContactPhone = QStringLiteral("555 0103");
    t.Mobile = QStringLiteral("0400 000 000");
    t.Bond = QStringLiteral("800");
    t.UserFieldLabel[0] = QStringLiteral("Pets");
    t.UserFieldData[0] = QStringLiteral("Cat");
    return t;
}

// Gathers the name of every field exportFields offers for the list, in the order it offers them,
// so an export can ask for all of them.
QStringList allFields(ListKind list) {
    QStringList names;
    for (const ListFieldInfo& f : exportFields(list))
        names << f.name;
    return names;
}

// The request is the list kind, the field names and a flag; here the flag is true and the file
// starts with a caption line. MailAddress3 is captioned Suburb. The items come out in the export's
// own field order, not in the order they were asked for.
TEST(ListExport, TenantsFileComparedWhole) {
    TestCompany t;
    t.setTenants(
        {TestCompany::tenant("smith", "Smith, John \"Jack\""), TestCompany::tenant("caf", "Café Zoë")});
    const QString path = t.folder().file("out/Tenant.txt");
    // The out folder is made first, because an export into a folder that does not exist is
    // refused.
    QDir().mkpath(QFileInfo(path).path());

    const ExportOutcome out =
        exportList(t.company(),
                   {ListKind::Tenants, {"TenantCode", "TenantName", "Contact", "MailAddress3"}, true}, path);
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    EXPECT_EQ(out.records, 2);
    EXPECT_EQ(out.message, "2 tenants exported to " + path);
    // Items in the check boxes' order, whatever order they were chosen in;
    // the contact at its full 20 characters; Windows-1252 and CR LF.
    const QByteArray expected =
        "\"Tenant Code\",\"Tenant Name\",\"Suburb\",\"Contact\"\r\n"
        "\"smith\",\"Smith, John \"\"Jack\"\"\",\"Testville\",\"                    \"\r\n"
        "\"caf\",\"Caf\xE9 Zo\xEB\",\"Testville\",\"                    \"\r\n";
    // A quote inside a value is doubled, and the blank contact is padded to 20 spaces rather than
    // left empty.
    EXPECT_EQ(t.folder().read("out/Tenant.txt"), expected);
    // After a successful export, no file named as the target plus .tmp may be left behind.
    EXPECT_FALSE(QFileInfo::exists(path + ".tmp"));
}

// The default fields hold the code, so the file the export writes is one the
// import takes back.
TEST(ListExport, PropertiesWithTheDefaultFieldsAndNoHeaderImportBack) {
    TestCompany t;
    PropertyRecord p = TestCompany::property("unit1", "Ajax Flats", "smith", 300);
    p.Address1 = QStringLiteral("21 Johns Road");
    p.Address3 = QStringLiteral("Thistown");
    t.setProperties({p});
    const QString path = t.folder().file("Property.txt");

    // The default fields write five items: code, name and the three address lines. Address2 is
    // left empty here, so it comes out as an empty quoted item.
    const ExportOutcome out = exportList(
        t.company(), {ListKind::Properties, defaultExportFields(ListKind::Properties), false}, path);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(t.folder().read("Property.txt"),
              "\"unit1\",\"Ajax Flats\",\"21 Johns Road\",\"\",\"Thistown\"\r\n");
    // Passing true makes this a dry run, so the import only checks the file; an empty fault list
    // means every line would be accepted.
    const ImportOutcome back = importList(t.company(), ListKind::Properties, path, true);
    // value(0) yields a default fault when the list is empty, so the failure message can be built
    // even when the expectation holds.
    EXPECT_TRUE(back.faults.isEmpty()) << back.faults.value(0).text().toStdString();
}

TEST(ListExport, RefusalsWriteNothing) {
    TestCompany t;
    t.setTenants({TestCompany::tenant("smith", "Smith")});
    // With no fields chosen, the export is refused with NoFields before any file is created.
    const ExportOutcome none =
        exportList(t.company(), {ListKind::Tenants, {}, false}, t.folder().file("a.txt"));
    EXPECT_EQ(none.message, exporttext::NoFields);
    EXPECT_FALSE(t.folder().exists("a.txt"));

    // A folder that does not exist makes the export fail, and the message names the path it could
    // not write.
    const ExportOutcome missing =
        exportList(t.company(), {ListKind::Tenants, {"TenantCode"}, false}, t.folder().file("no/such/a.txt"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message.contains("no/such/a.txt")) << missing.message.toStdString();

    // exportFieldNames checks names before any export; one unknown name is enough to fail the
    // call.
    const auto unknown = exportFieldNames(ListKind::Properties, {"PropertyCode", "Rent"});
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.error().description.startsWith("There is no field Rent to export"));
    // Names are matched ignoring case and leading spaces, and come back spelled as the list spells
    // them.
    EXPECT_EQ(*exportFieldNames(ListKind::Tenants, {"tenantname", " Mobile"}),
              QStringList({"TenantName", "Mobile"}));
}

// Exports every field of both lists from `from`, with captions, and imports them into `to`.
void exportAndImportBoth(TestCompany& from, TestCompany& to) {
    // The same path is used for both lists, so the property export overwrites the tenant file once
    // that file has been imported.
    for (const ListKind list : {ListKind::Tenants, ListKind::Properties}) {
        const QString path = from.folder().file("list.txt");
        // An ASSERT inside this void helper only returns from the helper, so the calling test goes
        // on and reports any later mismatch as well.
        ASSERT_TRUE(exportList(from.company(), {list, allFields(list), true}, path).ok());
        const ImportOutcome in = importList(to.company(), list, path);
        ASSERT_TRUE(in.ok()) << in.message.toStdString();
    }
}

// Every field the lists carry is the same in `to` as in `from`, record by record.
void expectSameListFields(TestCompany& from, TestCompany& to) {
    // Records are paired by index, so the comparison relies on `to` starting with no records and
    // on the import keeping file order.
    const auto original = from.tenants();
    const auto tenants = to.tenants();
    ASSERT_EQ(tenants.size(), original.size());
    for (std::size_t i = 0; i < tenants.size(); ++i)
        for (const auto& f : lists::tenantFields())
            EXPECT_EQ(original[i].*(f.member), tenants[i].*(f.member)) << f.name;
    const auto originalProperties = from.properties();
    const auto properties = to.properties();
    ASSERT_EQ(properties.size(), originalProperties.size());
    for (std::size_t i = 0; i < properties.size(); ++i)
        for (const auto& f : lists::propertyFields())
            EXPECT_EQ(originalProperties[i].*(f.member), properties[i].*(f.member)) << f.name;
}

TEST(ListExport, RoundTripGivesTheSameRecords) {
    TestCompany from;
    // The values hold commas, quotes, an ampersand and letters outside ASCII, so quoting and
    // encoding are both exercised on the way out and back.
    from.setTenants({fullTenant("smith", "Smith, John \"Jack\""), fullTenant("jones", "Jones & Zoë")});
    PropertyRecord p = TestCompany::property("unit1", "Ajax Flats, rear", "smith", 300);
    p.Address1 = QStringLiteral("21 \"Johns\" Road");
    p.Address2 = QStringLiteral("Level 2");
    p.Address3 = QStringLiteral("Thistown");
    from.setProperties({p});

    TestCompany to;
    exportAndImportBoth(from, to);
    expectSameListFields(from, to);
    const auto properties = to.properties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].PropertyCode, "unit1");
    EXPECT_EQ(properties[0].PropertyName, "Ajax Flats, rear");
    EXPECT_EQ(properties[0].Address1, "21 \"Johns\" Road");
    EXPECT_EQ(properties[0].Address2, "Level 2");
    EXPECT_EQ(properties[0].Address3, "Thistown");
}

// What was typed on several lines is written in quotes with its line breaks
// as they are, and the import reads each record back whole.
TEST(ListExport, LineBreaksInsideValuesGoInQuotesAndImportBack) {
    TestCompany from;
    TenantRecord smith = fullTenant("smith", "Smith, John \"Jack\"");
    smith.MailAddress1 = QStringLiteral("1 Quay St\r\nApt 2");
    smith.MailAddress2 = QStringLiteral("c/o \"Ann\",\nrear");
    from.setTenants({smith, fullTenant("jones", "Jones")});
    PropertyRecord p = TestCompany::property("unit1", "Ajax, \"rear\"", "smith", 300);
    p.Address1 = QStringLiteral("21 Johns Road\rLevel 2");
    p.Address3 = QStringLiteral("Thistown");
    from.setProperties({p, TestCompany::property("unit2", "Two")});

    const QString path = from.folder().file("breaks.txt");
    // Only the code and MailAddress1 are exported, with no caption line, so the file's bytes can
    // be checked exactly.
    ASSERT_TRUE(
        exportList(from.company(), {ListKind::Tenants, {"TenantCode", "MailAddress1"}, false}, path).ok());
    // The CR LF inside smith's address stays as it is within the quotes. jones shows the address
    // that TestCompany::tenant sets by default.
    EXPECT_EQ(from.folder().read("breaks.txt"),
              "\"smith\",\"1 Quay St\r\nApt 2\"\r\n\"jones\",\"1 Test Street\"\r\n");

    TestCompany to;
    // The full round trip carries an LF after a comma and a quote in MailAddress2, and a lone CR
    // in the property's Address1.
    exportAndImportBoth(from, to);
    expectSameListFields(from, to);
    ASSERT_EQ(to.tenants().size(), 2u);
    EXPECT_EQ(to.tenants()[0].MailAddress2, "c/o \"Ann\",\nrear");
    ASSERT_EQ(to.properties().size(), 2u);
    EXPECT_EQ(to.properties()[0].Address1, "21 Johns Road\rLevel 2");
}

} // namespace
} // namespace qv

/*
 * Tests importList, which reads a CSV file into a company's tenants, properties or suppliers. Any
 * fault refuses the whole file; the first fault gives its line and reason, and a before/after
 * snapshot of the program folder proves nothing was written. Passing true as the fourth argument
 * makes a dry run that reports Checked. Other tests cover updating by code with new records
 * appended, a header line that picks the columns, property charges and the ledger staying as they
 * were, choosing between UTF-8 and Windows-1252, merging suppliers in name order, and a blocked
 * work file.
 */
#include "startup/ListImport.h"

#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"
#include "store/SupplierRecord.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::snapshot;
using test::TestCompany;

// Eleven quoted items, the number a tenant line holds. The code "smith" matches an existing
// tenant, and the comma inside "Smith, John" stays part of the name because it is quoted.
const QByteArray kTenantLine =
    "\"smith\",\"Smith, John\",\"1 Main St\",\"\",\"Thistown\",\"2000\",\"555\",\"\",\"\",\"\",\"\"";

// One refused file. what names the generated test, and fault is the exact text expected for the
// first fault.
struct FaultCase {
    const char* what;
    ListKind list;
    QByteArray file;
    QString fault; // the first fault listed
};

class ImportFaults : public ::testing::TestWithParam<FaultCase> {};

// Each case starts from a company with one tenant and one property. The file must be refused, its
// first fault must match and appear in the message, and the program folder must be unchanged.
TEST_P(ImportFaults, RefuseTheWholeFileWithTheLineAndReason) {
    const FaultCase& c = GetParam();
    TestCompany t;
    t.setTenants({TestCompany::tenant("old", "Old Tenant")});
    t.setProperties({TestCompany::property("unit1", "Unit 1")});
    t.folder().write("in.csv", c.file);
    const auto before = snapshot(t.programFolder());

    const ImportOutcome out = importList(t.company(), c.list, t.folder().file("in.csv"));
    EXPECT_EQ(out.kind, ImportOutcome::Kind::Refused);
    ASSERT_FALSE(out.faults.isEmpty()) << out.message.toStdString();
    EXPECT_EQ(out.faults.first().text(), c.fault);
    EXPECT_TRUE(out.message.contains(c.fault)) << out.message.toStdString();
    EXPECT_EQ(snapshot(t.programFolder()), before) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ImportFaults,
    ::testing::Values(
        FaultCase{"TooFew", ListKind::Properties,
                  "\"p1\",\"Name\",\"A1\",\"A2\",\"Sub\"\r\n\"p2\",\"Name\",\"A1\"\r\n",
                  "Line 2: 3 items, where a line holds 5"},
        FaultCase{"TooMany", ListKind::Properties, "p1,Name,A1,A2,Sub,extra\r\n",
                  "Line 1: 6 items, where a line holds 5"},
        FaultCase{"Unterminated", ListKind::Properties, "p1,\"Name,A1,A2,Sub\r\n",
                  "Line 1: item 2 has no closing quote"},
        FaultCase{"TextAfterQuote", ListKind::Properties, "p1,\"Name\"x,A1,A2,Sub\r\n",
                  "Line 1: item 2 has text after its closing quote"},
        FaultCase{"DuplicateCode", ListKind::Properties, "p1,A,,,\r\n\r\np2,B,,,\r\np1,C,,,\r\n",
                  "Line 4: the property code \"p1\" is on line 1 too"},
        FaultCase{"LongPropertyCode", ListKind::Properties, "abcdefghijk,Name,,,\r\n",
                  "Line 1: the property code \"abcdefghijk\" is longer than 10 characters"},
        FaultCase{"LongTenantCode", ListKind::Tenants, "smithsons,Name,A1,,Sub,,,,,,\r\n",
                  "Line 1: the tenant code \"smithsons\" is longer than 8 characters"},
        FaultCase{"TenantCodeNotALetter", ListKind::Tenants, "1smith,Name,A1,,Sub,,,,,,\r\n",
                  "Line 1: the tenant code \"1smith\" does not begin with a letter"},
        FaultCase{"BlankCode", ListKind::Properties, "\"\",Name,,,\r\n",
                  "Line 1: the property code is blank"},
        FaultCase{"LongValue", ListKind::Properties, "p1,Name,,,The Suburb Of Very Long Names\r\n",
                  "Line 1: Suburb \"The Suburb Of Very Long Names\" is longer than 20 characters"},
        FaultCase{"Unstorable", ListKind::Properties,
                  "p1,\xC5\x81\xC3\xB3"
                  "dz,,,\r\n",
                  "Line 1: Property Description holds \"\xC5\x81\", which cannot be stored"},
        FaultCase{"LongSupplierName", ListKind::Suppliers, "Acme Plumbing and Gas Pty,,,,\r\n",
                  "Line 1: the supplier name \"Acme Plumbing and Gas Pty\" is longer than 20 characters"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// A file with only blank or space-only lines is Refused with a "holds no tenants" message. A
// missing file is Failed with FileNotFound. Neither writes anything.
TEST(ListImport, EmptyAndMissingFilesWriteNothing) {
    TestCompany t;
    t.folder().write("empty.csv", "\r\n  \r\n");
    const auto before = snapshot(t.programFolder());
    const ImportOutcome empty = importList(t.company(), ListKind::Tenants, t.folder().file("empty.csv"));
    EXPECT_EQ(empty.kind, ImportOutcome::Kind::Refused);
    EXPECT_EQ(empty.message, "Nothing was imported: " + t.folder().file("empty.csv") + " holds no tenants.");

    const ImportOutcome missing = importList(t.company(), ListKind::Tenants, t.folder().file("none.csv"));
    EXPECT_EQ(missing.kind, ImportOutcome::Kind::Failed);
    EXPECT_EQ(missing.error->number, err::FileNotFound);
    EXPECT_EQ(snapshot(t.programFolder()), before);
}

// Covers a dry run, then a real import, of one existing code (smith) and one new code (brown),
// next to a tenant the file does not mention.
TEST(ListImport, UpdatesByCodeInTheImportedFieldsAndAppendsTheRest) {
    TestCompany t;
    TenantRecord kept = TestCompany::tenant("jones", "Jones");
    TenantRecord smith = TestCompany::tenant("smith", "Old Name");
    smith.Bond = QStringLiteral("800");
    smith.UserFieldData[2] = QStringLiteral("keep me");
    smith.Mobile = QStringLiteral("0400");
    t.setTenants({kept, smith});
    // The untouched tenant's raw bytes, kept so the check after the import catches any rewrite of
    // its slot.
    const QByteArray keptBytes = t.tenants()[0].raw;
    t.folder().write("in.csv", kTenantLine + "\r\nbrown,Brown,2 Side St,,Thatown,,,,,,\r\n");

    // The trailing true makes this a dry run: the outcome is Checked and the stored name is still
    // the old one.
    const ImportOutcome dry = importList(t.company(), ListKind::Tenants, t.folder().file("in.csv"), true);
    EXPECT_EQ(dry.kind, ImportOutcome::Kind::Checked);
    EXPECT_EQ(t.tenants()[1].TenantName, "Old Name") << "a dry run writes nothing";

    const ImportOutcome out = importList(t.company(), ListKind::Tenants, t.folder().file("in.csv"));
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Imported) << out.message.toStdString();
    EXPECT_EQ(out.added(), 1);
    EXPECT_EQ(out.updated(), 1);
    // Counts are worded per list kind ("tenant") and end with the encoding the file was read as.
    // The dry-run wording adds "would be" and "Nothing was written."
    EXPECT_EQ(out.message,
              "1 tenant added and 1 updated from " + t.folder().file("in.csv") + " (read as Windows-1252).");
    EXPECT_EQ(dry.message, "1 tenant would be added and 1 updated from " + t.folder().file("in.csv") +
                               " (read as Windows-1252). Nothing was written.");

    const auto tenants = t.tenants();
    ASSERT_EQ(tenants.size(), 3u);
    EXPECT_EQ(tenants[0].raw, keptBytes) << "a tenant not in the file is untouched";
    EXPECT_EQ(tenants[1].TenantName, "Smith, John");
    EXPECT_EQ(tenants[1].Phone, "555");
    // A blank item in the file still overwrites the field, while fields the file has no column
    // for, like Bond and the user fields, keep their values.
    EXPECT_EQ(tenants[1].Mobile, "") << "every imported field is set, blanks too";
    EXPECT_EQ(tenants[1].Bond, "800") << "fields the file does not hold stay";
    EXPECT_EQ(tenants[1].UserFieldData[2], "keep me");
    EXPECT_EQ(tenants[2].TenantCode, "brown");
    // In a new tenant, the 715 bytes starting at offset 280 are all spaces.
    EXPECT_EQ(tenants[2].raw.mid(280, 715), QByteArray(715, ' ')) << "a new tenant's other fields are blank";
    // No Tenant.tmp work file is left behind after a successful import.
    EXPECT_FALSE(t.folder().exists("MyBus/Tenant.tmp"));
}

// A first line naming fields, matched without regard to case and in any column order, decides
// which fields are set. Every other field stays as it was.
TEST(ListImport, AHeaderLineChoosesTheFieldsImported) {
    TestCompany t;
    TenantRecord smith = TestCompany::tenant("smith", "Old Name");
    smith.Phone = QStringLiteral("111");
    t.setTenants({smith});
    t.folder().write("in.csv", "\"Phone\",\"tenant code\"\r\n\"222\",\"smith\"\r\n\"333\",\"jones\"\r\n");

    const ImportOutcome out = importList(t.company(), ListKind::Tenants, t.folder().file("in.csv"));
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    const auto tenants = t.tenants();
    ASSERT_EQ(tenants.size(), 2u);
    EXPECT_EQ(tenants[0].Phone, "222");
    EXPECT_EQ(tenants[0].TenantName, "Old Name") << "a field the file does not name stays";
    EXPECT_EQ(tenants[0].MailAddress1, "1 Test Street");
    EXPECT_EQ(tenants[1].TenantCode, "jones");
    EXPECT_EQ(tenants[1].Phone, "333");

    // A header without the tenant code column is not taken as a header. It is read as data with 2
    // items against the 11 a line holds.
    t.folder().write("nocode.csv", "\"Phone\",\"Tenant Name\"\r\n\"222\",\"Smith\"\r\n");
    const ImportOutcome refused = importList(t.company(), ListKind::Tenants, t.folder().file("nocode.csv"));
    ASSERT_FALSE(refused.faults.isEmpty());
    EXPECT_EQ(refused.faults.first().text(), "Line 1: 2 items, where a line holds 11")
        << "a header without the code is no header";
}

// Importing a property changes its text fields but keeps its tenant, charge and tax values, and
// leaves the ledger file byte for byte.
TEST(ListImport, PropertyChargesAndLedgerStay) {
    TestCompany t;
    t.setProperties({TestCompany::property("unit1", "Unit One", "smith", 300, 10)});
    t.setLedger({TestCompany::entry("unit1", "01/12/2026", "Rent", 300)});
    const QByteArray ledger = t.folder().read("MyBus/History.dat");
    t.folder().write("in.csv", "unit1,\"Unit 1, upstairs\",1 Main St,,Thistown\r\n");

    ASSERT_TRUE(importList(t.company(), ListKind::Properties, t.folder().file("in.csv")).ok());
    const PropertyRecord p = t.properties().at(0);
    EXPECT_EQ(p.PropertyName, "Unit 1, upstairs");
    EXPECT_EQ(p.TenantCode, "smith");
    EXPECT_EQ(p.ChargeAmount[1], 300.0f);
    EXPECT_EQ(p.TaxPercent[1], 10.0f);
    EXPECT_EQ(t.folder().read("MyBus/History.dat"), ledger);
}

// The file with a byte-order mark and valid UTF-8 is read as UTF-8, and the other falls back to
// Windows-1252. Both names are stored as Windows-1252 bytes, checked at raw offset 40.
TEST(ListImport, ReadsUtf8WhenValidElseWindows1252) {
    TestCompany t;
    t.folder().write("utf8.csv", "\xEF\xBB\xBFp1,Caf\xC3\xA9,,,\r\n");
    t.folder().write("ansi.csv", "p2,Caf\xE9,,,\r\n");
    const ImportOutcome utf8 = importList(t.company(), ListKind::Properties, t.folder().file("utf8.csv"));
    const ImportOutcome ansi = importList(t.company(), ListKind::Properties, t.folder().file("ansi.csv"));
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(ansi.encoding, TextEncoding::Windows1252);
    EXPECT_TRUE(ansi.message.endsWith("(read as Windows-1252)."));
    const auto properties = t.properties();
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0].PropertyName, "Café");
    EXPECT_EQ(properties[1].PropertyName, "Café");
    EXPECT_EQ(properties[0].raw.mid(40, 4), "Caf\xE9") << "stored in Windows-1252";
}

// "Acme" is already stored, so its row updates it (phone 333 replaces 111) and "Zed Electric" is
// added. The result is in name order, and no pay-to file is written.
TEST(ListImport, SuppliersGoToTheCompanyInNameOrder) {
    TestCompany t;
    SupplierRecord acme = SupplierRecord::newRecord();
    acme.SupplierName = QStringLiteral("Acme");
    acme.Phone = QStringLiteral("111");
    ASSERT_TRUE(RecordStore<SupplierRecord>(t.file("Supplier.dat")).append(acme));
    t.folder().write("in.csv", "\"Zed Electric\",Zed,222,,Wiring\r\n\"Acme\",Al,333,,Pipes\r\n");

    const ImportOutcome out = importList(t.company(), ListKind::Suppliers, t.folder().file("in.csv"));
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    auto suppliers = RecordStore<SupplierRecord>(t.file("Supplier.dat")).readAll();
    ASSERT_TRUE(suppliers);
    ASSERT_EQ(suppliers->size(), 2u);
    EXPECT_EQ((*suppliers)[0].SupplierName, "Acme");
    EXPECT_EQ((*suppliers)[0].Phone, "333");
    EXPECT_EQ((*suppliers)[1].SupplierName, "Zed Electric");
    EXPECT_FALSE(t.folder().exists("paytocodes.dat"));
    EXPECT_FALSE(t.folder().exists("MyBus/paytocodes.dat"));
}

// A folder sitting at Property.tmp stops the work file from being created. The import fails with a
// "Nothing was imported: " message, and nothing in the program folder changes.
TEST(ListImport, AWorkFileThatCannotBeWrittenLeavesTheFile) {
    TestCompany t;
    t.setProperties({TestCompany::property("unit1", "Unit One")});
    t.folder().write("in.csv", "unit2,Two,,,\r\n");
    // A folder where the work file goes: refused even with every right.
    ASSERT_TRUE(QDir().mkpath(t.file("Property.tmp")));
    const auto before = snapshot(t.programFolder());
    const ImportOutcome out = importList(t.company(), ListKind::Properties, t.folder().file("in.csv"));
    EXPECT_EQ(out.kind, ImportOutcome::Kind::Failed);
    EXPECT_TRUE(out.message.startsWith("Nothing was imported: ")) << out.message.toStdString();
    EXPECT_EQ(snapshot(t.programFolder()), before);
}

} // namespace
} // namespace qv

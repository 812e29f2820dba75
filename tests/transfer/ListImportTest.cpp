/*
 * Tests importList on tenant, property and supplier lists. It covers which files are refused and
 * with what fault text, how records that span several lines are split and numbered, and how
 * records already stored are updated by code while new ones are appended. It also covers how the
 * file's encoding is chosen and that every failure leaves the program folder as it was. Each test
 * writes a CSV into a TestCompany folder, calls importList, then checks the ImportOutcome's kind,
 * faults, changes and message against the records stored. Two parameterised suites run tables of
 * FaultCase and RecordShape through one test body each, and a snapshot taken before the import
 * proves that refusals write nothing.
 */
#include "transfer/ListImport.h"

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

// Different letters that Windows-1252 cannot hold.
QString cyrillic(int count) {
    // Builds count consecutive letters starting at U+0410. ManyUnstorable asks for 40, which is
    // exactly as long as a value may be quoted in a message without being cut.
    QString letters;
    for (int i = 0; i < count; ++i)
        letters += QChar(0x0410 + i);
    return letters;
}

// One tenant line of eleven quoted items in the default field order, with a comma inside the
// quoted name. It has no line end, so each caller adds its own.
const QByteArray kTenantLine =
    "\"smith\",\"Smith, John\",\"1 Main St\",\"\",\"Thistown\",\"2000\",\"555\",\"\",\"\",\"\",\"\"";

// One refused file: what names the test instance, list says which list it is imported as, and file
// holds its raw bytes.
struct FaultCase {
    const char* what;
    ListKind list;
    QByteArray file;
    QString fault; // the first fault listed
};

class ImportFaults : public ::testing::TestWithParam<FaultCase> {};

// An existing tenant and property are stored first, so the snapshot covers record files that a
// refused import must leave alone.
TEST_P(ImportFaults, RefuseTheWholeFileWithTheLineAndReason) {
    const FaultCase& c = GetParam();
    TestCompany t;
    t.setTenants({TestCompany::tenant("old", "Old Tenant")});
    t.setProperties({TestCompany::property("unit1", "Unit 1")});
    t.folder().write("in.csv", c.file);
    const auto before = snapshot(t.programFolder());

    // No dry-run flag is passed, so this is a real import that must still write nothing once a
    // fault is found.
    const ImportOutcome out = importList(t.company(), c.list, t.folder().file("in.csv"));
    EXPECT_EQ(out.kind, ImportOutcome::Kind::Refused);
    ASSERT_FALSE(out.faults.isEmpty()) << out.message.toStdString();
    EXPECT_EQ(out.faults.first().text(), c.fault);
    EXPECT_TRUE(out.message.contains(c.fault)) << out.message.toStdString();
    // The message may list several faults, one per line, so a newline is the only control
    // character it may hold.
    for (const QChar ch : out.message)
        EXPECT_TRUE(ch == QLatin1Char('\n') || ch.category() != QChar::Other_Control) << "no control echoed";
    const QStringList parts = out.message.split(QLatin1Char('"'));
    for (qsizetype i = 1; i < parts.size(); i += 2)
        EXPECT_LE(parts.at(i).size(), 40) << "a quoted value";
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
        FaultCase{"ManyUnstorable", ListKind::Properties, "p1," + cyrillic(40).toUtf8() + ",,,\r\n",
                  "Line 1: Property Description holds \"" + cyrillic(40) + "\", which cannot be stored"},
        FaultCase{"LongSupplierName", ListKind::Suppliers, "Acme Plumbing and Gas Pty,,,,\r\n",
                  "Line 1: the supplier name \"Acme Plumbing and Gas Pty\" is longer than 20 characters"},
        // Hostile text: control characters are named, never stored or echoed,
        // and a value is quoted at most 40 characters long.
        FaultCase{"Nul", ListKind::Properties, QByteArrayLiteral("p1,Unit\0One,,,\r\n"),
                  "Line 1: Property Description holds the control character U+0000, which cannot be stored"},
        FaultCase{"NulInTheCode", ListKind::Tenants, QByteArrayLiteral("\0smith,Name,,,,,,,,,\r\n"),
                  "Line 1: Tenant Code holds the control character U+0000, which cannot be stored"},
        FaultCase{"Escape", ListKind::Tenants, "smith,Name,\"1 Main\x1B[2J St\",,,,,,,,\r\n",
                  "Line 1: Address 1 holds the control character U+001B, which cannot be stored"},
        FaultCase{"TabInsideAValue", ListKind::Suppliers, "Acme,\tAl\tBrown\t,,,\r\n",
                  "Line 1: Contact holds the control character U+0009, which cannot be stored"},
        FaultCase{"Delete", ListKind::Properties, "p1,Unit,,,Sub\x7F\r\n",
                  "Line 1: Suburb holds the control character U+007F, which cannot be stored"},
        FaultCase{"C1FromWindows1252", ListKind::Properties, "p1,Unit\x81,,,\r\n",
                  "Line 1: Property Description holds the control character U+0081, which cannot be stored"},
        FaultCase{"C1FromUtf8", ListKind::Properties, "p1,Caf\xC3\xA9\xC2\x85s,,,\r\n",
                  "Line 1: Property Description holds the control character U+0085, which cannot be stored"},
        FaultCase{"LongValueQuotedCut", ListKind::Properties, "p1," + QByteArray(20000, 'x') + ",,,\r\n",
                  "Line 1: Property Description \"" + QString(37, QLatin1Char('x')) +
                      "...\" is longer than 40 characters"},
        FaultCase{"LongCodeQuotedCut", ListKind::Tenants, "a" + QByteArray(999, 'b') + ",Name,,,,,,,,,\r\n",
                  "Line 1: the tenant code \"a" + QString(36, QLatin1Char('b')) +
                      "...\" is longer than 8 characters"},
        FaultCase{"LineFarBeyondAnyWidth", ListKind::Tenants,
                  "smith,\"" + QByteArray(1 << 20, 'x') + "\",,,,,,,,,\r\n",
                  "Line 1: 1048593 bytes, where a line holds at most 65536"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// Records whose quoted items hold line breaks: each read whole, its breaks
// kept as they are in the file, named by the line where it begins; an
// unclosed quote is named by the line where it opened.
struct RecordShape {
    const char* what;
    QByteArray file;            // a property list
    QList<QStringList> records; // code, name, address 1 to 3 of each record imported
    QList<int> lines;           // the line where each begins
    QString fault;              // or the first fault listed
};

class ImportRecordShapes : public ::testing::TestWithParam<RecordShape> {};

// When a case names a fault, the import must be refused and no property stored. Otherwise each
// change must carry the line where its record begins.
TEST_P(ImportRecordShapes, ReadEachRecordWholeAndNameItsFirstLine) {
    const RecordShape& c = GetParam();
    TestCompany t;
    t.folder().write("in.csv", c.file);
    const ImportOutcome out = importList(t.company(), ListKind::Properties, t.folder().file("in.csv"));
    if (!c.fault.isEmpty()) {
        EXPECT_EQ(out.kind, ImportOutcome::Kind::Refused);
        ASSERT_FALSE(out.faults.isEmpty()) << out.message.toStdString();
        EXPECT_EQ(out.faults.first().text(), c.fault);
        EXPECT_TRUE(t.properties().empty());
        return;
    }
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Imported) << out.message.toStdString();
    QList<int> lines;
    for (const ImportChange& change : out.changes)
        lines << change.line;
    EXPECT_EQ(lines, c.lines);
    QList<QStringList> records;
    // The company starts with no properties, so the stored order is the file's order and can be
    // compared directly with the expected records.
    for (const PropertyRecord& p : t.properties())
        records << QStringList{p.PropertyCode, p.PropertyName, p.Address1, p.Address2, p.Address3};
    EXPECT_EQ(records, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ImportRecordShapes,
    ::testing::Values(
        RecordShape{"BreakInTheFirstField",
                    "\"Suburb\",\"Property Code\"\r\n\"North\r\nBay\",\"p1\"\r\n\"South\",\"p2\"\r\n",
                    {{"p1", "", "", "", "North\r\nBay"}, {"p2", "", "", "", "South"}},
                    {2, 4},
                    {}},
        RecordShape{"BreakInAMiddleFieldCrLf",
                    "p1,\"Quay\",\"1 Quay St\r\nApt 2\",,Bay\r\np2,Two,,,\r\n",
                    {{"p1", "Quay", "1 Quay St\r\nApt 2", "", "Bay"}, {"p2", "Two", "", "", ""}},
                    {1, 3},
                    {}},
        RecordShape{"BreakInTheLastFieldLf",
                    "p1,One,,,\"Bay\nNorth\"\np2,Two,,,\"\n\nSouth\"\np3,Three,,,\n",
                    {{"p1", "One", "", "", "Bay\nNorth"},
                     {"p2", "Two", "", "", "South"},
                     {"p3", "Three", "", "", ""}},
                    {1, 3, 6},
                    {}},
        RecordShape{"BreaksOfEachKindInOneField",
                    "p1,\"a\rb\nc\r\nd\",,,",
                    {{"p1", "a\rb\nc\r\nd", "", "", ""}},
                    {1},
                    {}},
        RecordShape{
            "EmptyQuotedFields", "p1,\"\",\"\",\"x\r\ny\",\"\"\r\n", {{"p1", "", "", "x\r\ny", ""}}, {1}, {}},
        RecordShape{"DoubledQuotesNextToABreak",
                    "p1,\"say \"\"hi\"\"\r\n\"\"there\"\"\",,,\r\n",
                    {{"p1", "say \"hi\"\r\n\"there\"", "", "", ""}},
                    {1},
                    {}},
        RecordShape{"UnclosedQuoteAtTheEnd",
                    "p1,One,,,\r\np2,\"Two\r\nthree,,,\r\np3,x,,,\r\n",
                    {},
                    {},
                    "Line 2: item 2 has no closing quote"},
        RecordShape{"UnclosedQuoteOpenedOnALaterLine",
                    "p0,Zero,,,\r\np1,\"A\r\nB\",,\"open\r\n,\r\n",
                    {},
                    {},
                    "Line 3: item 4 has no closing quote"},
        RecordShape{"FaultNamesTheFirstLine",
                    "p0,Zero,,,\r\np1,\"A\r\nB\"x,,,\r\n",
                    {},
                    {},
                    "Line 2: item 2 has text after its closing quote"},
        RecordShape{"LinesCountOnAfterABreak",
                    "p1,\"A\r\nB\",,,\r\np1,C,,,\r\n",
                    {},
                    {},
                    "Line 3: the property code \"p1\" is on line 1 too"},
        RecordShape{"NoBreakInACode",
                    "\"p\r\n1\",A,,,\r\n",
                    {},
                    {},
                    "Line 1: Property Code holds the control character U+000D, which cannot be stored"}),
    [](const ::testing::TestParamInfo<RecordShape>& info) { return std::string(info.param.what); });

// Twelve property lines of two items each are all faulty. faultyLines counts all twelve, but only
// the first ten are listed, and the message ends by counting the other two.
TEST(ListImport, FaultyLinesBeyondTheTenthAreCountedNotListed) {
    TestCompany t;
    QByteArray file;
    for (int i = 1; i <= 12; ++i)
        file += "p" + QByteArray::number(i) + ",Name\r\n";
    t.folder().write("in.csv", file);
    const ImportOutcome out = importList(t.company(), ListKind::Properties, t.folder().file("in.csv"));
    EXPECT_EQ(out.kind, ImportOutcome::Kind::Refused);
    EXPECT_EQ(out.faultyLines, 12);
    ASSERT_EQ(out.faults.size(), 10);
    EXPECT_EQ(out.faults.last().text(), "Line 10: 2 items, where a line holds 5");
    EXPECT_TRUE(out.message.startsWith("Nothing was imported: 12 faulty lines in "))
        << out.message.toStdString();
    EXPECT_TRUE(out.message.endsWith("\n... and 2 more")) << out.message.toStdString();
}

// A list far longer than one read of the file, with every line end: each line
// keeps its number, the records their order.
TEST(ListImport, ALongListKeepsItsLineNumbersAndRecordOrder) {
    TestCompany t;
    t.setProperties({TestCompany::property("a1", "First"), TestCompany::property("unit1", "Unit One")});
    const char* ends[] = {"\r\n", "\n", "\r"};
    QByteArray file;
    for (int i = 1; i <= 3000; ++i)
        file += (i == 1500 ? QByteArray("unit1,Unit One Renamed,,,")
                           : "p" + QByteArray::number(i) + ",Unit " + QByteArray::number(i) + ",,,") +
                ends[i % 3];
    t.folder().write("in.csv", file);

    const ImportOutcome out = importList(t.company(), ListKind::Properties, t.folder().file("in.csv"));
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Imported) << out.message.toStdString();
    EXPECT_EQ(out.added(), 2999);
    ASSERT_EQ(out.changes.size(), 3000);
    EXPECT_EQ(out.changes[1499].line, 1500);
    EXPECT_FALSE(out.changes[1499].added);
    const auto properties = t.properties();
    ASSERT_EQ(properties.size(), 3001u);
    EXPECT_EQ(properties[0].PropertyName, "First");
    EXPECT_EQ(properties[1].PropertyName, "Unit One Renamed");
    EXPECT_EQ(properties[2].PropertyCode, "p1");
    EXPECT_EQ(properties[3000].PropertyCode, "p3000");
    EXPECT_EQ(properties[3000].PropertyName, "Unit 3000");

    t.folder().write("bad.csv", file + "p3001,Unit,,,\rp5,Again,,,");
    const ImportOutcome bad = importList(t.company(), ListKind::Properties, t.folder().file("bad.csv"));
    ASSERT_EQ(bad.faults.size(), 1);
    EXPECT_EQ(bad.faults.first().text(), "Line 3002: the property code \"p5\" is on line 5 too");
}

// A file holding only a blank line and a line of spaces has no records, so it is refused as
// holding no tenants. A missing file fails with FileNotFound instead, and neither case writes
// anything.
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

// smith already has a bond, a user field and a mobile number. The file updates smith with the
// eleven default fields and adds brown.
TEST(ListImport, UpdatesByCodeInTheImportedFieldsAndAppendsTheRest) {
    TestCompany t;
    TenantRecord kept = TestCompany::tenant("jones", "Jones");
    TenantRecord smith = TestCompany::tenant("smith", "Old Name");
    smith.Bond = QStringLiteral("800");
    smith.UserFieldData[2] = QStringLiteral("keep me");
    smith.Mobile = QStringLiteral("0400");
    t.setTenants({kept, smith});
    // jones's raw bytes are kept so the test can show that a record not named in the file is left
    // byte for byte as it was.
    const QByteArray keptBytes = t.tenants()[0].raw;
    t.folder().write("in.csv", kTenantLine + "\r\nbrown,Brown,2 Side St,,Thatown,,,,,,\r\n");

    // The final true makes a dry run, whose kind is Checked, and the stored tenant keeps its old
    // name.
    const ImportOutcome dry = importList(t.company(), ListKind::Tenants, t.folder().file("in.csv"), true);
    EXPECT_EQ(dry.kind, ImportOutcome::Kind::Checked);
    EXPECT_EQ(t.tenants()[1].TenantName, "Old Name") << "a dry run writes nothing";

    const ImportOutcome out = importList(t.company(), ListKind::Tenants, t.folder().file("in.csv"));
    ASSERT_EQ(out.kind, ImportOutcome::Kind::Imported) << out.message.toStdString();
    EXPECT_EQ(out.added(), 1);
    EXPECT_EQ(out.updated(), 1);
    EXPECT_EQ(out.message,
              "1 tenant added and 1 updated from " + t.folder().file("in.csv") + " (read as Windows-1252).");
    EXPECT_EQ(dry.message, "1 tenant would be added and 1 updated from " + t.folder().file("in.csv") +
                               " (read as Windows-1252). Nothing was written.");

    const auto tenants = t.tenants();
    ASSERT_EQ(tenants.size(), 3u);
    EXPECT_EQ(tenants[0].raw, keptBytes) << "a tenant not in the file is untouched";
    EXPECT_EQ(tenants[1].TenantName, "Smith, John");
    EXPECT_EQ(tenants[1].Phone, "555");
    EXPECT_EQ(tenants[1].Mobile, "") << "every imported field is set, blanks too";
    EXPECT_EQ(tenants[1].Bond, "800") << "fields the file does not hold stay";
    EXPECT_EQ(tenants[1].UserFieldData[2], "keep me");
    EXPECT_EQ(tenants[2].TenantCode, "brown");
    EXPECT_EQ(tenants[2].raw.mid(280, 715), QByteArray(715, ' ')) << "a new tenant's other fields are blank";
    EXPECT_FALSE(t.folder().exists("MyBus/Tenant.tmp"));
}

// The caption line names Phone and the tenant code in a different order and case. Only those two
// fields are imported, so the other fields of smith stay as they were.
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

    t.folder().write("nocode.csv", "\"Phone\",\"Tenant Name\"\r\n\"222\",\"Smith\"\r\n");
    const ImportOutcome refused = importList(t.company(), ListKind::Tenants, t.folder().file("nocode.csv"));
    ASSERT_FALSE(refused.faults.isEmpty());
    EXPECT_EQ(refused.faults.first().text(), "Line 1: " + importtext::NotCaptions)
        << "a header without the code is no header";
}

// The captions the import window shows are read as captions too, in any
// capitals; a first line naming a field that is not one is refused as captions.
TEST(ListImport, TheWindowsCaptionsAreCaptionsToo) {
    // The captions have spaces after the commas and are still matched; Suburb/State goes to
    // MailAddress3.
    TestCompany t;
    t.folder().write("shown.csv",
                     "Tenant Code, Tenant Name, Address1, Address2, Suburb/State, Zip, Phone, Fax, "
                     "Contact, Contact Phone, Mobile\r\nsmith,Jo Smith,1 Quay St,,Bay,2000,,,,,\r\n");
    const ImportOutcome out = importList(t.company(), ListKind::Tenants, t.folder().file("shown.csv"));
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    ASSERT_EQ(t.tenants().size(), 1u);
    EXPECT_EQ(t.tenants()[0].MailAddress3, "Bay");

    t.folder().write("props.csv", "property code,PROPERTY NAME,suburb/state\r\nq1,Quay Flat,Bay\r\n");
    ASSERT_TRUE(importList(t.company(), ListKind::Properties, t.folder().file("props.csv")).ok());

    // Street is not a caption of any tenant field, so the whole first line is refused as captions.
    t.folder().write("odd.csv", "Tenant Code,Tenant Name,Street\r\nsmith,Jo,1 Quay St\r\n");
    const ImportOutcome odd = importList(t.company(), ListKind::Tenants, t.folder().file("odd.csv"));
    ASSERT_FALSE(odd.faults.isEmpty());
    EXPECT_EQ(odd.faults.first().text(), "Line 1: " + importtext::NotCaptions);
}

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

TEST(ListImport, ReadsUtf8WhenValidElseWindows1252) {
    TestCompany t;
    // This file starts with a UTF-8 byte order mark and valid UTF-8. The second file holds a byte
    // that is not valid UTF-8, so it is read as Windows-1252, and both give the same name.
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

// Suppliers are matched by name: Acme's phone is replaced, and Zed Electric is added after Acme
// even though the file lists it first. The other items are contact, phone, an empty item and a
// description. No paytocodes.dat may appear in either folder.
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

TEST(ListImport, AWorkFileThatCannotBeWrittenLeavesTheFile) {
    TestCompany t;
    t.setProperties({TestCompany::property("unit1", "Unit One")});
    t.folder().write("in.csv", "unit2,Two,,,\r\n");
    // A folder where the work file goes: refused even with every right.
    ASSERT_TRUE(QDir().mkpath(t.file("Property.tmp")));
    // The snapshot shows that Property.dat and every other file are left as they were when the
    // work file cannot be made.
    const auto before = snapshot(t.programFolder());
    const ImportOutcome out = importList(t.company(), ListKind::Properties, t.folder().file("in.csv"));
    EXPECT_EQ(out.kind, ImportOutcome::Kind::Failed);
    EXPECT_TRUE(out.message.startsWith("Nothing was imported: ")) << out.message.toStdString();
    EXPECT_EQ(snapshot(t.programFolder()), before);
}

TEST(ListImport, ARecordFileEndingInPartOfARecordTakesNoImport) {
    TestCompany t;
    t.setTenants({TestCompany::tenant("old", "Old Tenant")});
    // Appending 100 bytes leaves Tenant.dat ending in part of a record. The import must then fail
    // before changing anything, even though the CSV line itself has no fault.
    QFile tenants(t.file("Tenant.dat"));
    ASSERT_TRUE(tenants.open(QIODevice::Append));
    tenants.write(QByteArray(100, 'x'));
    tenants.close();
    t.folder().write("in.csv", kTenantLine + "\r\n");
    const auto before = snapshot(t.programFolder());

    const ImportOutcome out = importList(t.company(), ListKind::Tenants, t.folder().file("in.csv"));
    EXPECT_EQ(out.kind, ImportOutcome::Kind::Failed);
    EXPECT_TRUE(out.message.contains("ends in part of a record")) << out.message.toStdString();
    EXPECT_EQ(snapshot(t.programFolder()), before);
}

} // namespace
} // namespace qv

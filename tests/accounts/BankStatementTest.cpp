/*
 * Tests reading bank statements into StatementLine values. Builders produce OFX in both its SGML
 * and XML forms, along with CSV text and mappings made from "key=value" settings. Reading returns
 * an error or a list of lines, and the tests check each line's date, amount in cents, description,
 * identity and fileLine. Refusal messages must name the file line at fault. The last test covers
 * CsvMappings storing, replacing, finding and removing mappings by name, and the checks a mapping
 * makes on its own settings.
 */
#include "accounts/BankStatement.h"

#include "support/TestCompany.h"

#include <gtest/gtest.h>

namespace {

using qv::CsvMapping;
using qv::StatementLine;
using qv::test::TestCompany;

// An OFX statement of `transactions` (each a STMTTRN's inner elements), in
// the SGML of OFX 1 (no closing tags on values) or the XML of OFX 2.
QByteArray ofx(bool xml, const QList<QList<QPair<QString, QString>>>& transactions) {
    // OFX 1 SGML leaves values unclosed, while OFX 2 XML closes every element.
    auto element = [&](const QString& name, const QString& value) {
        return xml ? QStringLiteral("<%1>%2</%1>").arg(name, value)
                   : QStringLiteral("<%1>%2").arg(name, value);
    };
    // The XML header is two lines. The SGML header is nine lines plus a blank, which shifts where
    // transactions fall in the file.
    QString head = xml ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" "
                                        "OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n")
                       : QStringLiteral("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\n"
                                        "ENCODING:USASCII\nCHARSET:1252\nCOMPRESSION:NONE\n"
                                        "OLDFILEUID:NONE\nNEWFILEUID:NONE\n\n");
    QString body =
        QStringLiteral("<OFX>\n<SIGNONMSGSRSV1><SONRS><STATUS>") + element("CODE", "0") +
        element("SEVERITY", "INFO") + QStringLiteral("</STATUS>") + element("DTSERVER", "20260331") +
        element("LANGUAGE", "ENG") + QStringLiteral("</SONRS></SIGNONMSGSRSV1>\n<BANKMSGSRSV1><STMTTRNRS>") +
        element("TRNUID", "1") + QStringLiteral("<STATUS>") + element("CODE", "0") +
        element("SEVERITY", "INFO") + QStringLiteral("</STATUS>\n<STMTRS>") + element("CURDEF", "USD") +
        QStringLiteral("<BANKACCTFROM>") + element("BANKID", "123") + element("ACCTID", "9876") +
        element("ACCTTYPE", "CHECKING") + QStringLiteral("</BANKACCTFROM>\n<BANKTRANLIST>") +
        element("DTSTART", "20260301") + element("DTEND", "20260331") + QStringLiteral("\n");
    for (const auto& t : transactions) {
        body += QStringLiteral("<STMTTRN>");
        for (const auto& [name, value] : t)
            body += element(name, value);
        body += QStringLiteral("</STMTTRN>\n");
    }
    // The ledger balance comes after the transaction list and must not be read as a line.
    body += QStringLiteral("</BANKTRANLIST><LEDGERBAL>") + element("BALAMT", "100.00") +
            element("DTASOF", "20260331") +
            QStringLiteral("</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n");
    return (head + body).toUtf8();
}

QList<QPair<QString, QString>> transaction(const QString& type, const QString& date, const QString& amount,
                                           const QString& fitId, const QString& name,
                                           const QString& memo = {}) {
    QList<QPair<QString, QString>> t{
        {"TRNTYPE", type}, {"DTPOSTED", date}, {"TRNAMT", amount}, {"FITID", fitId}, {"NAME", name}};
    // MEMO is written only when given. The reader joins NAME and MEMO with a space into the
    // description.
    if (!memo.isEmpty())
        t.append({"MEMO", memo});
    return t;
}

CsvMapping mapping(const QStringList& settings) {
    CsvMapping m;
    m.name = QStringLiteral("Bank");
    for (const QString& s : settings) {
        const auto eq = s.indexOf('=');
        // Each setting is split at its first '=', and any message from set() fails the test,
        // naming that setting.
        EXPECT_EQ(m.set(s.left(eq), s.mid(eq + 1)), QString()) << s.toStdString();
    }
    return m;
}

TEST(BankStatement, BothOfxShapesReadTheSameLines) {
    const QList<QList<QPair<QString, QString>>> transactions{
        transaction("CREDIT", "20260303", "500.00", "A-1", "JONES M", "RENT P1"),
        transaction("DEBIT", "20260304120000[-5:EST]", "-20.50", "A-2", "BANK FEE"),
        transaction("CREDIT", "20260331", "12.5", "A-3", "Chidi Okafor")};
    // Both OFX forms must read identically.
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "OFX 2 XML" : "OFX 1 SGML");
        TestCompany co;
        co.folder().write("march.ofx", ofx(xml, transactions));
        const auto read = qv::readOfxStatement(co.folder().file("march.ofx"));
        ASSERT_TRUE(read) << read.error().text().toStdString();
        ASSERT_EQ(read->lines.size(), 3u);
        const StatementLine& first = read->lines[0];
        EXPECT_EQ(first.date, QDate(2026, 3, 3));
        // "500.00" becomes 50000 cents and "12.5" becomes 1250.
        EXPECT_EQ(first.cents, 50000);
        EXPECT_EQ(first.description, "JONES M RENT P1");
        // A posting time with a zone still gives the stated calendar day.
        EXPECT_EQ(read->lines[1].date, QDate(2026, 3, 4)) << "the bank's own day, whatever its time zone";
        EXPECT_EQ(read->lines[1].cents, -2050);
        EXPECT_EQ(read->lines[2].cents, 1250);
        EXPECT_NE(first.identity, read->lines[1].identity);
        // The identity ends with the transaction's FITID.
        EXPECT_TRUE(first.identity.endsWith("|A-1")) << first.identity.toStdString();
        EXPECT_GT(read->lines[2].fileLine, first.fileLine);
    }
}

// Three CSV layouts of the same two transactions, each read through its own mapping.
TEST(BankStatement, CsvShapesReadThroughTheirMapping) {
    const struct {
        const char* name;
        QByteArray text;
        QStringList settings;
    } cases[] = {
        {"signed amount, captions, day first",
         "Date,Details,Amount,Ref\n03/03/2026,\"Jones, M\",500.00,P1\n04/03/2026,Bank fee,-20.50,\n",
         {"date=Date", "description=Details", "amount=Amount", "reference=Ref"}},
        {"credit and debit, semicolons, decimal comma, month first, no captions",
         "03/03/2026;\"Jones, M\";P1;1.500,00;\n03/04/2026;Bank fee;;;20,50\n",
         {"date=1", "description=2", "reference=3", "credit=4", "debit=5", "dates=MDY", "decimal=comma",
          "separator=semicolon", "captions=no"}},
        {"year first, quoted fields, Windows line ends",
         "\"When\",\"What\",\"Money\"\r\n\"2026-03-03\",\"Jones, M\",\"+500\"\r\n\"2026-03-04\",\"Bank "
         "fee\",\"(20.50)\"\r\n",
         {"date=When", "description=What", "amount=Money", "dates=YMD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestCompany co;
        co.folder().write("march.csv", c.text);
        const auto read = qv::readCsvStatement(co.folder().file("march.csv"), mapping(c.settings));
        ASSERT_TRUE(read) << read.error().text().toStdString();
        ASSERT_EQ(read->lines.size(), 2u);
        EXPECT_EQ(read->lines[0].date, QDate(2026, 3, 3));
        EXPECT_TRUE(read->lines[0].cents == 50000 || read->lines[0].cents == 150000);
        EXPECT_EQ(read->lines[0].description, "Jones, M");
        EXPECT_EQ(read->lines[1].date, QDate(2026, 3, 4));
        EXPECT_EQ(read->lines[1].cents, -2050);
    }
}

// Identical lines in one file must not share an identity.
TEST(BankStatement, TwoLinesAlikeInOneCsvFileAreTwoTransactions) {
    TestCompany co;
    co.folder().write("twice.csv", "Date,Details,Amount\n03/03/2026,Rent,500\n03/03/2026,Rent,500\n");
    const auto read = qv::readCsvStatement(co.folder().file("twice.csv"),
                                           mapping({"date=Date", "description=Details", "amount=Amount"}));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->lines.size(), 2u);
    EXPECT_NE(read->lines[0].identity, read->lines[1].identity);
    // The same file read again gives the same identities.
    const auto again = qv::readCsvStatement(co.folder().file("twice.csv"),
                                            mapping({"date=Date", "description=Details", "amount=Amount"}));
    // Identities are stable across reads of the same file, which lets the import recognise lines
    // entered before.
    EXPECT_EQ(again->lines[1].identity, read->lines[1].identity);
}

TEST(BankStatement, AnUnreadableFileIsRefusedWholeNamingItsLine) {
    const auto good = transaction("CREDIT", "20260303", "500.00", "A-1", "JONES");
    // A copy of a second transaction with one element removed.
    auto without = [&](const QString& name) {
        auto t = transaction("CREDIT", "20260305", "9.00", "A-2", "X");
        t.removeIf([&](const auto& e) { return e.first == name; });
        return t;
    };
    const struct {
        const char* name;
        bool csv;
        QByteArray text;
        QString fault;
    } cases[] = {
        {"OFX without an amount", false, ofx(false, {good, without("TRNAMT")}),
         "Line 17: the transaction has no <TRNAMT>"},
        {"OFX with a date that is none", false,
         ofx(true, {good, transaction("CREDIT", "2026-3-5", "9.00", "A-2", "X")}),
         "Line 9: <DTPOSTED> \"2026-3-5\" cannot be read"},
        {"OFX with an amount that is none", false,
         ofx(false, {transaction("CREDIT", "20260303", "five", "A-1", "X"), good}),
         "Line 16: <TRNAMT> \"five\" cannot be read"},
        {"not a statement", false, "Dear landlord,\n", "is not a bank statement"},
        {"CSV date out of the mapping's order", true, "Date,Amount\n03/03/2026,5\n13/31/2026,5\n",
         "Line 3: the date \"13/31/2026\" is no date"},
        {"CSV amount that is none", true, "Date,Amount\n03/03/2026,5\n04/03/2026,5.001\n",
         "Line 3: the amount \"5.001\" is no amount"},
        {"CSV line short of a column", true, "Date,Amount\n03/03/2026\n", "Line 2: column 2 is missing"},
        {"CSV with an open quote", true, "Date,Amount\n\"03/03/2026,5\n",
         "Line 2: the line does not read as CSV"},
        {"CSV without the captioned column", true, "When,Amount\n03/03/2026,5\n",
         "Line 1: no column is headed \"Date\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestCompany co;
        co.folder().write("bad.txt", c.text);
        const QString path = co.folder().file("bad.txt");
        // Every CSV case uses the same two-column mapping.
        const auto read = c.csv ? qv::readCsvStatement(path, mapping({"date=Date", "amount=Amount"}))
                                : qv::readOfxStatement(path);
        ASSERT_FALSE(read);
        // The fault is matched as a substring of the description, so only the line number and
        // cause are fixed.
        EXPECT_TRUE(read.error().description.contains(c.fault)) << read.error().description.toStdString();
    }
}

TEST(BankStatement, MappingsAreKeptByNameInTheCompanyFolder) {
    TestCompany co;
    const qv::CsvMappings mappings(co.company());
    CsvMapping first = mapping({"date=1", "amount=3", "decimal=comma", "separator=semicolon"});
    first.name = QStringLiteral("Harbour Bank");
    // Each save() returns success, and saving under an existing name replaces that mapping.
    ASSERT_TRUE(mappings.save(first));
    CsvMapping second = mapping({"date=Date", "credit=In", "debit=Out"});
    second.name = QStringLiteral("Coast");
    ASSERT_TRUE(mappings.save(second));
    first.set("dates", "YMD");
    ASSERT_TRUE(mappings.save(first)) << "the same name replaces the mapping";

    // find() matches names regardless of case.
    const auto found = mappings.find("harbour bank");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->settings(), first.settings());
    EXPECT_EQ(found->dateOrder, qv::StatementDateOrder::YMD);
    EXPECT_EQ(mappings.all()->size(), 2u);
    // The company file holds one line per mapping.
    EXPECT_EQ(co.lines("BankMappings.lst").size(), 2);

    ASSERT_TRUE(mappings.remove("Coast"));
    // Removing a name that is no longer present returns false.
    EXPECT_FALSE(mappings.remove("Coast"));
    EXPECT_FALSE(mappings.find("Coast"));

    CsvMapping m;
    EXPECT_TRUE(m.set("colour", "red").startsWith("Unknown mapping key"));
    // An invalid dates value is refused with a message.
    EXPECT_FALSE(m.set("dates", "DDMM").isEmpty());
    // incomplete() reports a missing date first, then a missing amount. A credit column alone is
    // not enough, and a debit column completes it.
    EXPECT_EQ(m.incomplete(), qv::statementtext::MappingNeedsDate);
    m.set("date", "1");
    m.set("credit", "2");
    EXPECT_EQ(m.incomplete(), qv::statementtext::MappingNeedsAmount) << "credit without debit";
    m.set("debit", "3");
    EXPECT_EQ(m.incomplete(), QString());
}

} // namespace

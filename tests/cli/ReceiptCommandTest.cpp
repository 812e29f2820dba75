/*
 * Tests the balance and receipt commands against a company whose only ledger entry is one charge
 * on P1. Every refusal must leave History.dat byte-for-byte unchanged. Successful receipts are
 * checked through the JSON output, the ledger records and a follow-up balance. Further tests cover
 * JSON formatting of float amounts, password protection set in the landlord record and supplied
 * through QUORVIA_PASSWORD, and printing a single receipt to PDF.
 */
#include "cli/CliTestSupport.h"
#include "store/SettingsFile.h"
#include "support/ScopedEnv.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// P1 rented by T1, late fee of 10.00 from the 10th; owes 110.00.
void setUp(TestCompany& co) {
    auto p = TestCompany::property("P1", "Harbour View", "T1");
    // The late fee is switched on in both forms the record holds: LateFeeEnabled as -1 and
    // LateFeeFlag as "yes".
    p.LateFeeEnabled = -1;
    p.LateFeeFlag = "yes";
    p.LateFeeAmount = "10";
    p.LateFeeDay = "10th.";
    co.setProperties({p, TestCompany::property("P2", "Shop", "T1")});
    co.setTenants({TestCompany::tenant("T1", "Margaret Jones")});
    // A charge of 100 plus 10 tax, which gives the 110.00 owing.
    co.setLedger({TestCompany::entry("P1", "01/03/2026", "Rent", 100, 10)});
}

TEST(ReceiptCommand, BalanceAsTheReceiptsScreenShowsIt) {
    TestCompany co;
    setUp(co);
    auto run = runCli(co, {"balance", "P1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Balances print with two decimals and no leading zero, so P2, which has no entries, shows
    // ".00".
    EXPECT_EQ(run.out, "110.00\n");
    run = runCli(co, {"balance", "P2"});
    EXPECT_EQ(run.out, ".00\n");
    run = runCli(co, {"balance", "NOPE"});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains("No property has the code NOPE"));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(ReceiptCommand, EntersTheLateFeeAndTheReceiptAndReportsTheBalance) {
    TestCompany co;
    setUp(co);
    // 10/03 is the late-fee day, so a fee of 10 is entered, with 1 of tax at --tax 10. The balance
    // is then 110 + 10 + 1 - 60 = 61.
    const auto run = runCli(co, {"receipt", "--property", "P1", "--amount", "60", "--date", "10/03/2026",
                                 "--ref", "CHQ 77", "--paid-to", "31/03/2026", "--tax", "10", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(out["balance"].toDouble(), 61);
    EXPECT_EQ(out["propertyCode"].toString(), "P1");
    const QJsonArray entries = out["entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    // The late fee is entered before the receipt, so it is already part of the balance reported.
    EXPECT_EQ(entries[0].toObject()["description"].toString(), "Late Fee");
    EXPECT_EQ(entries[0].toObject()["charge"].toDouble(), 10);
    EXPECT_EQ(entries[0].toObject()["tax"].toDouble(), 1);
    EXPECT_EQ(entries[1].toObject()["receipt"].toDouble(), 60);
    EXPECT_EQ(entries[1].toObject()["paidTo"].toString(), "31/03/2026");
    // Without --print no PDF is made, and pdf is null.
    EXPECT_TRUE(out["pdf"].isNull());

    const auto ledger = co.ledger();
    ASSERT_EQ(ledger.size(), 3u);
    EXPECT_EQ(ledger[1].Description, "Late Fee");
    EXPECT_EQ(ledger[2].Reference, "CHQ 77");
    EXPECT_EQ(runCli(co, {"balance", "P1"}).out, "61.00\n");

    // Before the due day there is no late fee.
    const auto early = runCli(co, {"receipt", "--property", "P1", "--amount", "61", "--date", "09/04/2026"});
    ASSERT_EQ(early.status, 0) << early.err.toStdString();
    EXPECT_TRUE(early.out.contains("Balance: .00\n")) << early.out.toStdString();
    EXPECT_EQ(co.ledger().size(), 4u);
}

// A float amount as its shortest decimal, not 85.09999847412109.
TEST(ReceiptCommand, JsonAmountsAsTyped) {
    TestCompany co;
    setUp(co);
    const auto run =
        runCli(co, {"receipt", "--property", "P1", "--amount", "85.1", "--date", "02/03/2026", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The amount must be followed directly by ',' or '}', so output such as 85.10 or a longer
    // expansion fails.
    EXPECT_TRUE(run.out.contains(QRegularExpression(R"("receipt":85\.1[,}])"))) << run.out.toStdString();
}

TEST(ReceiptCommand, RefusalsWriteNothingAndExitNonZero) {
    TestCompany co;
    setUp(co);
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"--amount", "50", "--date", "31/12/1999"}, "Error #  0. Possibly illegal Date format."},
        {{"--amount", "50", "--date", "31/02/2026"}, "Not a date (DD/MM/YYYY): 31/02/2026"},
        {{"--amount", "fifty"}, "The option --amount takes a number"},
        {{"--amount", "50", "--ref", QString(30, 'R')}, "The Reference can hold at most 16 characters."},
        {{"--amount", "50", "--date", "10/03/2026", "--tax", "ten"}, "The option --tax takes a percentage"},
    };
    // The snapshot is taken once; every refusal must leave it unchanged.
    const QByteArray ledger = co.folder().read("MyBus/History.dat");
    for (const auto& c : cases) {
        // Each case is appended to "receipt --property P1".
        const auto run = runCli(co, QStringList{"receipt", "--property", "P1"} + c.args);
        EXPECT_NE(run.status, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(co.folder().read("MyBus/History.dat"), ledger);

    // Turns password protection on with two passwords and ProtectReceipts set. The environment
    // supplies "clerk", and the receipt is then refused without writing anything.
    auto landlord = co.landlord();
    landlord.PasswordActive = -1;
    landlord.PasswordLevel1 = "boss";
    landlord.PasswordLevel2 = "clerk";
    landlord.ProtectReceipts = -1;
    co.setLandlord(landlord);
    const qv::test::ScopedEnv clerk("QUORVIA_PASSWORD", QByteArray("clerk"));
    const auto barred = runCli(co, {"receipt", "--property", "P1", "--amount", "5"});
    EXPECT_NE(barred.status, 0);
    EXPECT_TRUE(barred.err.contains("Access Denied - PassWord Protected"));
    EXPECT_EQ(co.folder().read("MyBus/History.dat"), ledger);
}

TEST(ReceiptCommand, PrintsTheLoneReceiptOfATwoPerSheetCompany) {
    TestCompany co;
    setUp(co);
    // Two receipts to a sheet, but only one receipt is printed; exactly one PDF must still appear.
    ASSERT_TRUE(qv::SettingsFile(co.programFolder()).setOrAppend("ReceiptsPerPage=", "2"));
    const QString pdf = co.folder().file("pdf");
    const auto run = runCli(co, {"receipt", "--property", "P1", "--amount", "5", "--date", "02/03/2026",
                                 "--print", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList files = QDir(pdf).entryList({"*.pdf"});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(run.out.contains(files.first())) << run.out.toStdString();
    QFile file(QDir(pdf).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must start with the PDF signature.
    EXPECT_TRUE(file.read(4) == "%PDF");
    // As a side effect, --print saves AlwaysPrintReceipts as "yes" in the landlord record.
    EXPECT_EQ(co.landlord().AlwaysPrintReceipts, "yes") << "--print ticks the box";
}

} // namespace

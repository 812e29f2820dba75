/*
 * Tests the first-run routine on a program folder laid out by an older version. The checks cover
 * moving data files into the MyBus company folder, turning loose comment, pay-to and
 * ledger-description data into company files, filling blank company fields, and leaving files
 * already in the company folder alone. The fixture points Globals at a temporary folder and a
 * fixed clock in SetUp. Each test seeds files with put or folder.write, then calls run, which
 * hands the globals, scripted dialogs, a fresh activity log and an optional password hook to
 * RunFirstRun. Results are read back from the report, folder listings, MyBus/landlord.dat and the
 * company's line files.
 */
#include "startup/FirstRun.h"
#include "startup/SampleData.h"

#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"
#include "store/SupplierRecord.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>

namespace qv {
namespace {

// Lists a folder's entries without "." and "..", sorted case-sensitively so the result does not
// depend on file system order. Capitals sort first, which is why "Tenant.dat" comes before
// "chargesdesc.dat" in the MyBus expectation.
QStringList entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort(Qt::CaseSensitive);
    return names;
}

// A program folder as an older version without company folders left it.
class OlderProgramFolder : public ::testing::Test {
protected:
    // This must run before any run() call, because g is what carries the program folder and the
    // clock into RunFirstRun.
    void SetUp() override {
        g.gProgramPath = folder.path();
        g.clock = &clock;
    }

    // Writes the records through RecordStore::replaceAll, using a ".work" sibling as the work
    // file. A failed ASSERT_TRUE returns only from this helper, so the calling test goes on and
    // reports whatever follows.
    template <class Rec> void put(const QString& name, const std::vector<Rec>& records) {
        ASSERT_TRUE(
            RecordStore<Rec>(folder.file(name)).replaceAll(records, folder.file(name + ".work")).ok());
    }

    static LandlordRecord olderCompany() {
        // The record is decoded from Length NUL bytes, so every field not assigned below stays
        // blank. The conversion test relies on that to check that blank fields pick up the sample
        // values.
        LandlordRecord r = LandlordRecord::decode(QByteArray(LandlordRecord::Length, '\0'));
        r.Code = QStringLiteral("HL");
        r.Name = QStringLiteral("Harbour Lettings");
        r.Address = QStringLiteral("12 Quay Road");
        r.MoneySymbol = QStringLiteral("\u00a3");
        r.Version = QStringLiteral("5.0");
        return r;
    }

    // Each call builds its own log over the program folder with the fixture's clock. An empty hook
    // is passed when a test does not expect a password prompt.
    FirstRunReport run(const PasswordHook& hook = {}) {
        const ActivityLog log(folder.path(), clock);
        return RunFirstRun(g, dialogs, log, hook);
    }

    // Reads record 1 of the company's landlord file. If the read fails it falls back to a default
    // record, so the field checks fail one by one instead of the test dereferencing an empty
    // result.
    LandlordRecord companyRecord() const {
        auto r = RecordStore<LandlordRecord>(folder.file(QStringLiteral("MyBus/landlord.dat"))).read(1);
        return r ? *r : LandlordRecord{};
    }
    // The "<missing>" marker makes a missing file show up as a readable mismatch in the list
    // comparison.
    QStringList companyLines(const QString& name) const {
        auto lines = readLines(folder.file(QStringLiteral("MyBus/") + name));
        return lines ? *lines : QStringList{QStringLiteral("<missing>")};
    }

    test::TempFolder folder;
    FixedClock clock{QDate(2026, 12, 12)};
    Globals g;
    test::ScriptedDialogs dialogs;
};

// Seeds the older layout in the program folder: a landlord file, two properties, one tenant, a
// lower-case ledger, per-tenant .cmt files and a pay-to list.
TEST_F(OlderProgramFolder, OlderDataIsConvertedAndMovedIntoTheCompany) {
    put(QStringLiteral("landlord.dat"), std::vector<LandlordRecord>{olderCompany()});
    put(QStringLiteral("Property.dat"),
        std::vector<PropertyRecord>{test::TestCompany::property("U1", "Unit 1", "ADAMS", 500),
                                    test::TestCompany::property("U2", "Unit 2", "BROWN", 450)});
    put(QStringLiteral("Tenant.dat"),
        std::vector<TenantRecord>{test::TestCompany::tenant("ADAMS", "Ann Adams")});
    // The ledger under its lower-case name, as some versions wrote it.
    put(QStringLiteral("history.dat"),
        std::vector<HistoryRecord>{test::TestCompany::entry("U1", "01/01/2026", "Rent", 500),
                                   test::TestCompany::entry("U1", "01/01/2026", "Rates", 80),
                                   test::TestCompany::entry("U2", "01/02/2026", "Rent", 450),
                                   test::TestCompany::entry("U2", "01/02/2026", "Prev. Balance B/Fwd.", 20)});
    // One .cmt file per tenant code. A line holds either quoted, comma-separated comments or one
    // unquoted comment. A quoted comma stays inside its comment, as "Mows lawn, weekly" shows.
    folder.write(QStringLiteral("ADAMS.cmt"), "\"Quiet tenant\",\"Pays early\"\r\n");
    folder.write(QStringLiteral("BROWN.cmt"), "Has a dog\r\n\"Mows lawn, weekly\"\r\n");
    // The pay-to names are written Bay before Ace, but Supplier.dat is expected in name order, Ace
    // then Bay.
    folder.write(QStringLiteral("paytocodes.dat"), "\"Bay Electric\"\r\n\"Ace Plumbing\"\r\n");

    const FirstRunReport report = run();
    // Each error becomes a failure carrying its text, so a broken conversion names its cause
    // instead of showing up only as a wrong listing.
    for (const Error& e : report.errors)
        ADD_FAILURE() << e.text().toStdString();
    EXPECT_TRUE(report.olderCompanyKept);
    EXPECT_FALSE(report.passwordRefused);

    // After the run only these entries remain at the top. The old data files have moved out, and
    // the lower-case history.dat now sits in MyBus as History.dat.
    EXPECT_EQ(entries(folder.path()), (QStringList{"Backup", "DefaultBillHeadings.lst", "MyBus", "QV.log",
                                                   "Quorvia.lock", "Rprtdata.lst"}));
    EXPECT_EQ(entries(folder.file("MyBus")),
              (QStringList{"Global.dat", "History.dat", "Property.dat", "Supplier.dat", "Tenant.dat",
                           "chargesdesc.dat", "comments.dat", "descriptions.dat", "expcodes.dat",
                           "expenses.dat", "landlord.dat", "purchasers.dat"}));

    // The charge descriptions come from the ledger's descriptions: Rent and Rates appear, the
    // balance brought forward line does not.
    EXPECT_EQ(companyLines("chargesdesc.dat"), (QStringList{"Rent", "Rates"}));
    EXPECT_EQ(companyLines("comments.dat"),
              (QStringList{"ADAMS", "Quiet tenant", "ADAMS", "Pays early", "BROWN", "Has a dog", "BROWN",
                           "Mows lawn, weekly"}));
    // Each description is right-aligned to 33 characters. "Prev. Balance B/Fwd." is 20 characters
    // and gets 13 spaces; "Rates" gets 28 and "Rent" gets 29. The lines are in alphabetical order
    // of the words, not of the padded text.
    const QString pad(13, ' ');
    EXPECT_EQ(
        companyLines("descriptions.dat"),
        (QStringList{pad + "Prev. Balance B/Fwd.", QString(28, ' ') + "Rates", QString(29, ' ') + "Rent"}));

    auto suppliers = RecordStore<SupplierRecord>(folder.file("MyBus/Supplier.dat")).readAll();
    ASSERT_TRUE(suppliers.ok());
    ASSERT_EQ(suppliers->size(), 2u);
    EXPECT_EQ((*suppliers)[0].SupplierName, QStringLiteral("Ace Plumbing"));
    EXPECT_EQ((*suppliers)[1].SupplierName, QStringLiteral("Bay Electric"));

    const LandlordRecord company = companyRecord();
    EXPECT_EQ(company.Code, QStringLiteral("HL"));
    EXPECT_EQ(company.Name, QStringLiteral("Harbour Lettings"));
    EXPECT_EQ(company.Address, QStringLiteral("12 Quay Road"));
    EXPECT_EQ(company.MoneySymbol, QStringLiteral("\u00a3"));
    // The older record left these fields blank, so they take the sample company's values.
    EXPECT_EQ(company.NameFont, QStringLiteral("Arial")) << "blank fields take the sample values";
    EXPECT_EQ(company.NameFontSize, 20.0f);
    EXPECT_EQ(company.BillTitle, QStringLiteral("INVOICE"));
    // The version is raised from the older "5.0" to "6.1".
    EXPECT_EQ(company.Version, QStringLiteral("6.1"));
    // Both folders are set from the folder the run worked in, not copied from the older record.
    EXPECT_EQ(company.ProgramFolder, folder.path());
    EXPECT_EQ(company.BackupFolder, folder.path() + "/Backup");
    EXPECT_EQ(company.ChargedBy, QStringLiteral("Month"));
    EXPECT_EQ(company.BillPages, 1);
    EXPECT_EQ(company.TaxName, QStringLiteral("Tax"));
    // -1 marks a set flag here, as it does for PasswordActive in the password test.
    EXPECT_EQ(company.TaxApplicable, -1);
    EXPECT_EQ(company.ShowGettingStarted, -1);
    EXPECT_EQ(company.PropertyWord, QStringLiteral("Property"));
    EXPECT_EQ(company.TenantWord, QStringLiteral("Tenant"));

    EXPECT_EQ(g.gPath, QStringLiteral("MyBus\\"));
    // The counts match what was seeded: two properties and one tenant.
    EXPECT_EQ(g.gPropertyCount, 2);
    EXPECT_EQ(g.gTenantCount, 1);
    EXPECT_EQ(company.PostReceiptsImmediately.trimmed(), QStringLiteral("yes")) << "the record as completed";
}

// Covers a program folder that received fresh sample files while MyBus already holds its own
// ledger and landlord. Neither of those may be replaced, the other sample files must still move,
// and each refusal must count as one error.
TEST_F(OlderProgramFolder, FilesAlreadyInTheCompanyFolderAreNeverOverwritten) {
    // Rprtdata.lst lost, the company's data still in place.
    ASSERT_TRUE(installSampleFiles(folder.path()).ok());
    QDir().mkpath(folder.file("MyBus"));
    const std::vector<HistoryRecord> ledger{
        test::TestCompany::entry("U1", "01/01/2026", "Rent", 500),
        test::TestCompany::entry("U1", "03/01/2026", "Receipt", 0, 0, 500)};
    put(QStringLiteral("MyBus/History.dat"), ledger);
    LandlordRecord own = LandlordRecord::defaults(folder.path());
    own.Name = QStringLiteral("Keep Me");
    put(QStringLiteral("MyBus/landlord.dat"), std::vector<LandlordRecord>{own});
    // Keeps the exact bytes so the check below catches any rewrite, not just a changed value.
    const QByteArray ledgerBytes = folder.read("MyBus/History.dat");

    const FirstRunReport report = run();
    EXPECT_EQ(folder.read("MyBus/History.dat"), ledgerBytes);
    EXPECT_EQ(companyRecord().Name, QStringLiteral("Keep Me"));
    // The program folder's new copies stay where they are, each refusal logged.
    EXPECT_TRUE(folder.exists("History.dat"));
    EXPECT_TRUE(folder.exists("landlord.dat"));
    // Exactly two errors, one for each file the company folder already held.
    EXPECT_EQ(report.errors.size(), 2);
    EXPECT_TRUE(folder.exists("MyBus/expenses.dat")) << "the other files still move";
    EXPECT_FALSE(folder.exists("expenses.dat"));
    // The form-load entry is logged even when the run reports errors.
    EXPECT_TRUE(folder.read("QV.log").contains("FirstPageFrm_Form_Load"));
}

// A plain file named Backup stands where the backup folder should go. The run must report error 68
// once, show its message, and still finish moving the files.
TEST_F(OlderProgramFolder, ErrorSixtyEightIsShownAndTheRunGoesOn) {
    ASSERT_TRUE(installSampleFiles(folder.path()).ok());
    folder.write(QStringLiteral("Backup"), "not a folder");
    const FirstRunReport report = run();
    ASSERT_EQ(report.errors.size(), 1);
    EXPECT_EQ(report.errors[0].number, 68);
    // The scripted dialogs saw exactly one message: the error 68 text.
    EXPECT_EQ(dialogs.texts(), QStringList{kError68Message});
    EXPECT_TRUE(folder.exists("MyBus/landlord.dat"));
    EXPECT_TRUE(folder.exists("Rprtdata.lst"));
    // The log line carries the error number between spaces.
    EXPECT_TRUE(folder.read("QV.log").contains(" 68 "));
}

// An older company with an active password is moved. The hook must be asked once, and a refusal
// still leaves the company in MyBus with its password kept.
TEST_F(OlderProgramFolder, PasswordOfAnOlderCompanyIsAskedAndARefusalStillFinishesTheMove) {
    LandlordRecord older = olderCompany();
    older.PasswordActive = -1;
    older.PasswordLevel1 = QStringLiteral("secret");
    put(QStringLiteral("landlord.dat"), std::vector<LandlordRecord>{older});
    int asked = 0;
    // The hook counts its calls and always refuses.
    const FirstRunReport report = run([&](Globals&) {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(report.passwordRefused);
    EXPECT_TRUE(folder.exists("MyBus/landlord.dat"));
    EXPECT_FALSE(folder.exists("landlord.dat"));
    EXPECT_EQ(companyRecord().PasswordLevel1, QStringLiteral("secret"));
}

// Leading and trailing spaces are dropped first: "Carpet Cleaning" is 15 characters, so it gets 18
// spaces. Exactly 33 characters come back unchanged. The 34-character text loses its first
// character, keeping the last 33. An empty text becomes 33 spaces.
TEST(FirstRun, DescriptionsAreRightAlignedInThirtyThreeCharacters) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"Rent", QString(29, ' ') + "Rent"},
        {"  Carpet Cleaning  ", QString(18, ' ') + "Carpet Cleaning"},
        {QString(33, 'x'), QString(33, 'x')},
        {"Replacement of the front door lock", "eplacement of the front door lock"},
        {"", QString(33, ' ')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rightAligned33(c.in), c.out) << c.in.toStdString();
}

} // namespace
} // namespace qv

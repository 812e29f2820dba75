/*
 * Runs RunStartup on temporary or test-company program folders and checks what the first and later
 * starts write, read and report. A Start bundles the folder, a fixed clock, fresh Globals and
 * scripted dialogs, so each run begins from empty state and hooks such as the password prompt can
 * be injected. The tests cover a fresh install that becomes the sample company, a repeat start
 * that changes nothing, and recovery from a torn record file, a short headings file or an older
 * program folder. They also cover how the backup folder is resolved, password handling, and
 * settings that name no usable company.
 */
#include "startup/Startup.h"
#include "company/Passwords.h"
#include "transfer/InitialMessage.h"

#include "startup/OldPropertyFile.h"
#include "startup/SampleData.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"
#include "store/TenantRecord.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv {
namespace {

// Names are sorted case-sensitively, so upper-case names come before lower-case ones, as in the
// expected lists, where propertysample.tmp follows Rprtdata.lst.
QStringList entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort(Qt::CaseSensitive);
    return names;
}

// A missing file gives the single line <missing>, so a failed comparison shows that rather than an
// empty list.
QStringList lines(const QString& path) {
    auto all = readLines(path);
    return all ? *all : QStringList{QStringLiteral("<missing>")};
}

struct Start {
    // g.clock points at this object's own clock member, so a copy of a Start would still read the
    // original's clock.
    explicit Start(const QString& folder) : folder(folder) { g.clock = &clock; }
    // With the default hooks no askPassword is supplied, which the unattended run below relies on.
    StartupResult run(const StartupHooks& hooks = {}) { return RunStartup(folder, g, dialogs, hooks); }

    QString folder;
    FixedClock clock{QDate(2026, 12, 12)};
    Globals g;
    test::ScriptedDialogs dialogs;
};

// A start in an empty folder installs the sample company without showing any dialog. The folder
// ends with exactly these entries and an empty Backup folder. In MyBus, every data file is empty
// except the sample properties, the sample tenants and the company record.
TEST(Startup, FreshInstallationEndsWithTheSampleCompanyFileForFile) {
    test::TempFolder home;
    Start start(home.path());
    const StartupResult r = start.run();
    ASSERT_TRUE(r.ok) << r.failure.text().toStdString();
    EXPECT_TRUE(r.firstRun);
    EXPECT_TRUE(r.firstRunReport.errors.isEmpty());
    EXPECT_TRUE(r.initialMessageErrors.isEmpty());
    EXPECT_TRUE(r.showWelcome);
    EXPECT_FALSE(r.headingsReplaced);
    EXPECT_TRUE(start.dialogs.shown().isEmpty());

    EXPECT_EQ(entries(home.path()), (QStringList{"Backup", "BackupDrv.lst", "DefaultBillHeadings.lst",
                                                 "InstalledDrv.lst", "MyBus", "QV.log", "Quorvia.lock",
                                                 "Rprtdata.lst", "propertysample.tmp", "tenantsample.tmp"}));
    EXPECT_TRUE(entries(home.file("Backup")).isEmpty());
    EXPECT_EQ(entries(home.file("MyBus")),
              (QStringList{"Global.dat", "History.dat", "Property.dat", "Supplier.dat", "Tenant.dat",
                           "chargesdesc.dat", "comments.dat", "descriptions.dat", "expcodes.dat",
                           "expenses.dat", "landlord.dat", "purchasers.dat"}));
    for (const char* empty : {"Global.dat", "History.dat", "Supplier.dat", "chargesdesc.dat", "comments.dat",
                              "descriptions.dat", "expcodes.dat", "expenses.dat", "purchasers.dat"})
        EXPECT_EQ(QFileInfo(home.file(QStringLiteral("MyBus/") + empty)).size(), 0) << empty;
    EXPECT_EQ(home.read("MyBus/Property.dat"), home.read("propertysample.tmp"));
    EXPECT_EQ(home.read("MyBus/Tenant.dat"), home.read("tenantsample.tmp"));
    // The sample holds four fixed-length property records, so any extra or missing byte would mean
    // a torn record.
    EXPECT_EQ(home.read("MyBus/Property.dat").size(), 4 * PropertyRecord::Length);
    EXPECT_EQ(home.read("MyBus/landlord.dat").size(), LandlordRecord::Length);

    EXPECT_EQ(r.companyName, QStringLiteral("MyBus"));
    EXPECT_EQ(r.landlord.Version, QStringLiteral("6.1"));
    EXPECT_EQ(r.landlord.Name, QStringLiteral("My Business Name (sample)"));
    // The company list has one slot, numbered 1, pointing at MyBus with the trailing backslash
    // that gPath also stores.
    EXPECT_EQ(r.companies, (QList<CompanySlot>{{1, QStringLiteral("MyBus\\")}}));
    EXPECT_TRUE(r.showGettingStarted);
    EXPECT_EQ(r.descriptionCount, 0);
    EXPECT_EQ(r.headings[Heading::TaxName], QStringLiteral("Tax"));

    const Globals& g = start.g;
    EXPECT_EQ(g.gProgramPath, home.path());
    EXPECT_EQ(g.gPath, QStringLiteral("MyBus\\"));
    EXPECT_EQ(g.gBackupFolder, home.path() + "/Backup");
    EXPECT_EQ(g.gPropertyCount, 4);
    EXPECT_EQ(g.gTenantCount, 4);
    EXPECT_EQ(g.gRprtLineCount, 48) << "45 lines and the [PaidTo] block";
    EXPECT_EQ(g.gCurrentProperty, 1);
    EXPECT_FALSE(g.gPasswordActive);
    EXPECT_EQ(r.landlord.PostReceiptsImmediately.trimmed(), QStringLiteral("yes"));

    // Each form opened is logged; these entries show that the first start passed through the
    // property, initial-message and first-page loads.
    const QByteArray log = home.read("QV.log");
    for (const char* entry : {"Open PropertyEditFrm_Form_Load", "Open InitialMessagefrm_Form_Load",
                              "Open FirstPageFrm_Form_Load"})
        EXPECT_TRUE(log.contains(entry)) << entry;
}

// A second start in the same folder is not a first run: the settings, property and company files
// stay byte-identical.
TEST(Startup, SecondStartSkipsTheFirstRunAndChangesNothing) {
    test::TempFolder home;
    ASSERT_TRUE(Start(home.path()).run().ok);
    const QByteArray settings = home.read("Rprtdata.lst");
    const QByteArray properties = home.read("MyBus/Property.dat");
    const QByteArray company = home.read("MyBus/landlord.dat");

    Start again(home.path());
    const StartupResult r = again.run();
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.firstRun);
    EXPECT_FALSE(r.showWelcome);
    EXPECT_EQ(home.read("Rprtdata.lst"), settings);
    EXPECT_EQ(home.read("MyBus/Property.dat"), properties);
    EXPECT_EQ(home.read("MyBus/landlord.dat"), company);
    // The line count must not grow when the settings file is read a second time.
    EXPECT_EQ(again.g.gRprtLineCount, 48);
    // A count of one over the whole log shows the second start did not open the first-page form
    // again.
    EXPECT_EQ(home.read("QV.log").count("Open FirstPageFrm_Form_Load"), 1);
}

// Cutting five bytes off Tenant.dat leaves a partial last record. The start must name it in a
// single dialog, leave the file untouched and carry on.
TEST(Startup, ATornRecordFileIsNamedAtStartAndTheStartGoesOn) {
    test::TempFolder home;
    ASSERT_TRUE(Start(home.path()).run().ok);
    ASSERT_TRUE(
        QFile::resize(home.file("MyBus/Tenant.dat"), QFileInfo(home.file("MyBus/Tenant.dat")).size() - 5));
    const QByteArray tenants = home.read("MyBus/Tenant.dat");

    Start again(home.path());
    const StartupResult r = again.run();
    ASSERT_TRUE(r.ok) << r.failure.text().toStdString();
    const QStringList shown = again.dialogs.texts();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    // With a record length of L, cutting five bytes leaves L - 5 bytes after the last whole
    // record, and the message must give that count.
    EXPECT_TRUE(
        shown.first().contains(QStringLiteral("Tenant.dat ends in part of a record (%1 bytes after record")
                                   .arg(TenantRecord::Length - 5)))
        << shown.first().toStdString();
    EXPECT_EQ(home.read("MyBus/Tenant.dat"), tenants) << "nothing written to it";
    EXPECT_TRUE(home.read("QV.log").contains("Check_Files"));
}

// Without BackupDrv.lst the start writes it with the relative folder Backup and records the
// install folder in InstalledDrv.lst. gBackupFolder is then resolved against the program folder.
TEST(Startup, BackupDriveFileIsCreatedWhenMissingAndReadWhole) {
    test::TestCompany c;
    Start start(c.programFolder());
    ASSERT_TRUE(start.run().ok);
    EXPECT_EQ(lines(c.folder().file("BackupDrv.lst")), QStringList{"BackupDrive=Backup"})
        << "relative, so a copy of the program folder backs up into its own";
    EXPECT_EQ(lines(c.folder().file("InstalledDrv.lst")), QStringList{"InstalledDrive=" + c.programFolder()});
    EXPECT_EQ(start.g.gBackupFolder, c.programFolder() + "/Backup");

    // A folder chosen later, with a comma in its name, is taken whole.
    c.folder().write("BackupDrv.lst", "BackupDrive=  /media/usb/Rent, 2026  \r\n");
    Start next(c.programFolder());
    ASSERT_TRUE(next.run().ok);
    EXPECT_EQ(next.g.gBackupFolder, QStringLiteral("/media/usb/Rent, 2026"));

    // A copy of another program folder: a folder inside the original becomes
    // the same folder inside this one; one elsewhere stays where it is.
    c.folder().write("InstalledDrv.lst", "InstalledDrive=/old/Quorvia\r\n");
    const struct {
        QString stored;
        QString folder;
    } cases[] = {
        {"/old/Quorvia/Backup", c.programFolder() + "/Backup"},
        {"/old/Quorvia/Saved/Weekly", c.programFolder() + "/Saved/Weekly"},
        {"/old/QuorviaTwo/Backup", "/old/QuorviaTwo/Backup"},
        {"Nightly", c.programFolder() + "/Nightly"},
    };
    for (const auto& k : cases) {
        c.folder().write("BackupDrv.lst", ("BackupDrive=" + k.stored + "\r\n").toUtf8());
        // readBackupDriveFile is called directly, without a full start, and dereferenced, so every
        // case must resolve.
        EXPECT_EQ(*readBackupDriveFile(c.programFolder()), k.folder) << k.stored.toStdString();
    }
}

// A headings file with one line removed and one edited is replaced by the defaults after one
// dialog. The start goes on, and the tax name is the default again.
TEST(Startup, ShortHeadingsFileIsAnnouncedReplacedAndTheStartGoesOn) {
    test::TestCompany c;
    QStringList headings = BillHeadingsFile::defaultLines();
    headings[9] = QStringLiteral("Name of Tax if applicable=GST");
    headings.removeAt(3);
    c.folder().write("DefaultBillHeadings.lst", joinLines(headings));
    c.setProperties({test::TestCompany::property("U1", "Unit 1")});

    Start start(c.programFolder());
    const StartupResult r = start.run();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.headingsReplaced);
    EXPECT_FALSE(r.showWelcome);
    EXPECT_EQ(start.dialogs.texts(), QStringList{BillHeadingsFile::ChangedMessage});
    EXPECT_EQ(lines(c.folder().file("DefaultBillHeadings.lst")), BillHeadingsFile::defaultLines());
    EXPECT_EQ(r.headings[Heading::TaxName], QStringLiteral("Tax"));
    EXPECT_EQ(start.g.gPropertyCount, 1);
}

// A program folder holding an older company record, an older Property.dat and pay-to codes at its
// top level counts as a first run. The start converts the three properties into MyBus, keeps the
// company's name and text, fills the remaining fields and stamps the current version.
TEST(Startup, OlderProgramFolderIsUpgradedKeepingTheCompanyAndConvertedOnce) {
    test::TempFolder home;
    LandlordRecord older = LandlordRecord::decode(QByteArray(LandlordRecord::Length, '\0'));
    older.Name = QStringLiteral("Harbour Lettings");
    older.Other1 = QStringLiteral("Anacortes, WA 98221");
    older.Version = QStringLiteral("5.3");
    home.write("landlord.dat", older.encode());
    const auto originals = test::oldProperties();
    home.write("Property.dat", test::oldPropertyFile(originals));
    home.write("paytocodes.dat", "\"Ace Plumbing\"\r\n");

    Start start(home.path());
    StartupResult r = start.run();
    ASSERT_TRUE(r.ok) << r.failure.text().toStdString();
    EXPECT_TRUE(r.firstRun);
    EXPECT_EQ(r.upgrade.propertiesConverted, 3);
    EXPECT_EQ(home.read("MyBus/Property.dat").size(), 5373);
    EXPECT_EQ(start.g.gPropertyCount, 3);
    EXPECT_EQ(r.landlord.Name, QStringLiteral("Harbour Lettings"));
    EXPECT_EQ(r.landlord.Other1, QStringLiteral("Anacortes, WA 98221"));
    EXPECT_EQ(r.landlord.BillTitle, QStringLiteral("INVOICE"));
    EXPECT_EQ(r.landlord.BackupFolder, home.path() + "/Backup");
    EXPECT_EQ(r.landlord.Version, QStringLiteral("6.1"));
    EXPECT_EQ(home.read("MyBus/Supplier.dat").size(), 150);
    auto converted = RecordStore<PropertyRecord>(home.file("MyBus/Property.dat")).readAll();
    ASSERT_TRUE(converted.ok());
    ASSERT_EQ(converted->size(), 3u);
    EXPECT_EQ((*converted)[1].PropertyCode, originals[1].PropertyCode);
    // The converted record keeps the code and charge amounts and has LateFeeDays set to 7.
    EXPECT_EQ((*converted)[1].LateFeeDays, QStringLiteral("7"));
    EXPECT_EQ((*converted)[1].ChargeAmount[1], originals[1].ChargeAmount[1]);

    // A second start must convert nothing and leave Property.dat byte-identical.
    const QByteArray after = home.read("MyBus/Property.dat");
    Start again(home.path());
    r = again.run();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.upgrade.propertiesConverted, 0);
    EXPECT_EQ(home.read("MyBus/Property.dat"), after);
}

// A blank PropertyWord is filled with the default and written back to the company record; a
// non-blank TenantWord is kept as it is.
TEST(Startup, BlankCaptionWordsAreFilledInAndWrittenBack) {
    test::TestCompany c;
    LandlordRecord r = c.landlord();
    r.PropertyWord.clear();
    r.TenantWord = QStringLiteral("Lessee");
    c.setLandlord(r);
    const StartupResult result = Start(c.programFolder()).run();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.landlord.PropertyWord, QStringLiteral("Property"));
    EXPECT_EQ(c.landlord().PropertyWord, QStringLiteral("Property"));
    EXPECT_EQ(c.landlord().TenantWord, QStringLiteral("Lessee"));
}

// With PasswordActive at -1 and a password set, the start calls askPassword once, with
// gPasswordActive already true. After the refusal, MyBus and the settings file must be unchanged,
// even though the cut-down settings file gives the start lines to add.
TEST(Startup, PasswordIsAskedForAProtectedCompany) {
    test::TestCompany c;
    LandlordRecord r = c.landlord();
    r.PasswordActive = -1;
    r.PasswordLevel1 = QStringLiteral("abc");
    c.setLandlord(r);

    int asked = 0;
    StartupHooks hooks;
    hooks.askPassword = [&](Globals& g) {
        ++asked;
        EXPECT_TRUE(g.gPasswordActive) << "the run starts locked";
        return false;
    };
    // An older settings file, so the start has additions to write.
    const QString settings = c.programFolder() + "/Rprtdata.lst";
    auto lines = SettingsFile(c.programFolder()).lines();
    ASSERT_TRUE(lines);
    // Keeping only the first 40 lines makes the settings file older than the start expects.
    ASSERT_TRUE(writeLines(settings, settings + ".tmp", lines->mid(0, 40)));
    const auto before = test::snapshot(c.programFolder() + "/MyBus");
    const QByteArray settingsBefore = c.folder().read("Rprtdata.lst");
    Start start(c.programFolder());
    const StartupResult result = start.run(hooks);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(result.passwordRefused);
    EXPECT_EQ(test::snapshot(c.programFolder() + "/MyBus"), before) << "a refused password writes nothing";
    EXPECT_EQ(c.folder().read("Rprtdata.lst"), settingsBefore);

    // Without an askPassword hook the start still succeeds, and the company stays locked.
    Start unattended(c.programFolder());
    EXPECT_TRUE(unattended.run().ok);
    EXPECT_TRUE(unattended.g.gPasswordActive);
}

// A protected company's record emptied behind the program's back: the start
// asks no password and lets nobody in.
TEST(Startup, ADamagedCompanyRecordEndsTheStartWithoutAPassword) {
    test::TestCompany c;
    LandlordRecord r = c.landlord();
    r.PasswordActive = -1;
    c.setLandlord(r);
    // Emptying landlord.dat after marking it protected leaves no record to read, so the hook,
    // which would let anyone in, must never be called.
    QFile(c.file(QStringLiteral("landlord.dat"))).resize(0);
    int asked = 0;
    StartupHooks hooks;
    hooks.askPassword = [&](Globals&) { return ++asked > 0; };
    Start start(c.programFolder());
    const StartupResult result = start.run(hooks);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(result.passwordRefused);
    ASSERT_FALSE(start.dialogs.texts().isEmpty());
    EXPECT_EQ(start.dialogs.texts().last(), passwordtext::RecordUnreadable);
}

// A DefaultCompany naming a folder that does not exist fails the start with the form's error
// message. The result still reports the company name without its backslash, and the load is
// logged.
TEST(Startup, MissingCompanyFolderEndsTheStartWithTheWindowsMessage) {
    test::TestCompany c;
    ASSERT_TRUE(SettingsFile(c.programFolder()).replaceKeys({{"DefaultCompany=", "Gone\\"}}).ok());
    Start start(c.programFolder());
    const StartupResult r = start.run();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failureMessage, QStringLiteral("Error in 'PropertyEditFrm/Form'"));
    EXPECT_EQ(r.companyName, QStringLiteral("Gone"));
    const QByteArray log = c.folder().read("QV.log");
    EXPECT_TRUE(log.contains("PropertyEditFrm_Form_Load") && log.contains(" 76 ")) << log.toStdString();
}

// Each settings file either leads outside the program folder or names no company at all. The start
// must fail with the matching error number and leave only the log and the untouched settings file
// in the folder.
TEST(Startup, ASettingsFileNamingNoUsableCompanyStopsTheStartBeforeAnyWrite) {
    struct Case {
        const char* name;
        QByteArray settings;
        int number;
    };
    const Case cases[] = {
        {"up and out", "Company1=MyBus\\\r\nDefaultCompany=..\\..\\etc\\\r\n", err::PathFileAccess},
        {"first listed leads out", "Company1=../out/\r\n", err::PathFileAccess},
        {"empty", "", err::FileNotFound},
        {"garbage", "\xff\xfe\x01 no keys\r\n", err::FileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder root;
        root.write("program/Rprtdata.lst", c.settings);
        Start start(root.file("program"));
        const StartupResult r = start.run();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failureMessage,
                  QStringLiteral("Error in 'PropertyEditFrm/Form'\n") + r.failure.description);
        EXPECT_EQ(r.failure.number, c.number);
        // root must still hold only program, so nothing was created outside it either.
        EXPECT_EQ(entries(root.path()), QStringList{"program"});
        EXPECT_EQ(entries(root.file("program")), (QStringList{"QV.log", "Rprtdata.lst"}));
        EXPECT_EQ(root.read("program/Rprtdata.lst"), c.settings);
    }
}

} // namespace
} // namespace qv

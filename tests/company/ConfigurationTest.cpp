/*
 * Checks the configuration screen. load fills a ConfigurationForm from the landlord record, the
 * settings file and the backup-drive file. apply checks the form and writes only the fields that
 * changed; on bad input, or a clash with a change made elsewhere, it writes nothing and returns
 * the refusal. set and valueOf read and write the form by setting name. The fixture prepares a
 * remittance line, a backup folder and a font check before any screen is opened.
 */
#include "company/Configuration.h"

#include "company/Passwords.h"
#include "transfer/InitialMessage.h"

#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/FieldSpan.h"
#include "store/SettingsFile.h"
#include "store/ShownRecord.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Fields named here are masked, so two records compare on every other byte.
QByteArray without(QByteArray bytes, const QStringList& fields) {
    // Each named field's span in the record layout is overwritten with '#' of the same width. Size
    // and offsets therefore stay the same, and two records compare equal when they differ only in
    // those fields.
    for (const QString& name : fields) {
        const FieldSpan span = fieldSpan<LandlordRecord>(name.toLatin1().constData());
        bytes.replace(span.offset, span.width, QByteArray(span.width, '#'));
    }
    return bytes;
}

struct ConfigurationTest : ::testing::Test {
    TestCompany tc;
    ScriptedDialogs dialogs;

    // Sets gBackupFolder, a remittance line of yes and a backup-drive file naming Backup, then
    // creates that folder, because apply refuses a backup folder that does not exist.
    ConfigurationTest() {
        tc.globals().gBackupFolder = defaultBackupFolder(tc.programFolder());
        EXPECT_TRUE(SettingsFile(tc.programFolder()).setOrAppend("PrintRemittanceSlipsOnBills=", "yes"));
        EXPECT_TRUE(writeBackupDriveFile(tc.programFolder(), tc.programFolder() + "/Backup"));
        QDir(tc.programFolder()).mkpath("Backup");
    }
    // Fonts are judged by the lambda, which knows every family except NoSuchFont, so the test
    // decides which fonts exist.
    ConfigurationScreen open() {
        ConfigurationScreen screen(tc.globals(), dialogs, [](const QString& family) {
            return family != QLatin1String("NoSuchFont");
        });
        screen.load();
        return screen;
    }
    QByteArray landlordBytes() { return tc.folder().read("MyBus/landlord.dat"); }
};

TEST_F(ConfigurationTest, OpeningShowsWhatTheRecordHolds) {
    LandlordRecord r = tc.landlord();
    r.ChargedBy = "Week";
    r.PostReceiptsImmediately = "no";
    r.AlwaysPrintReceipts = "yes";
    r.TaxName = "GST";
    r.ProtectLedger = -1;
    r.ProtectEditing3 = -1;
    r.DoubleWindowEnvelope = -1;
    r.HeadingLeft = -1;
    r.ShowLogo = -1;
    r.LogoCentre = -1;
    r.LogoFile = "logo.jpg";
    r.DontBackupOnExit = -1;
    r.AutoBackupOnExit = -1;
    tc.setLandlord(r);

    const ConfigurationScreen screen = open();
    const ConfigurationForm& f = screen.form();
    EXPECT_EQ(f.chargedBy, "Week");
    EXPECT_FALSE(f.postImmediately);
    EXPECT_TRUE(f.alwaysPrintReceipts);
    EXPECT_EQ(f.taxName, "GST");
    // With only ProtectLedger and ProtectEditing3 set, the third and sixth protect boxes are
    // ticked.
    EXPECT_EQ(f.protect, (std::array<bool, 6>{false, false, true, false, false, true}));
    EXPECT_EQ(f.heading, Right) << "double-window envelopes print the heading on the right";
    EXPECT_EQ(f.logo, Middle);
    EXPECT_EQ(f.logoFile, "logo.jpg");
    EXPECT_TRUE(f.dontBackup);
    EXPECT_FALSE(f.autoBackup) << "\"Ask to Backup on Exit\" while no backup is made";
    EXPECT_TRUE(f.printRemittance);
    EXPECT_EQ(f.backupFolder, tc.programFolder() + "/Backup");
    // layoutOf derives control state from the form: a right-hand heading hides the left and middle
    // heading controls, and the backup options are disabled here.
    EXPECT_EQ(layoutOf(f).leftAndMiddleHeadingsVisible, false);
    EXPECT_EQ(layoutOf(f).logoControlsVisible, true);
    EXPECT_EQ(layoutOf(f).backupOptionsEnabled, false);
}

TEST_F(ConfigurationTest, ApplyWritesExactlyTheChangedFields) {
    const auto before = test::snapshot(tc.programFolder());
    const QByteArray record = landlordBytes();
    ConfigurationScreen screen = open();
    ConfigurationForm f = screen.form();

    // An unchanged form applies without changing landlord.dat's bytes, and Exit stays enabled.
    ASSERT_TRUE(screen.apply(f).applied);
    EXPECT_EQ(test::snapshot(tc.programFolder()).value(tc.file("landlord.dat")), record)
        << "nothing changed, nothing written";
    EXPECT_TRUE(screen.exitEnabled());

    // Five form changes touch seven record fields, because the Editing protect box sets
    // ProtectEditing, ProtectEditing2 and ProtectEditing3 together. With those seven masked, every
    // other byte matches.
    f.moneySymbol = "EUR";
    f.chargedBy = "Day";
    f.headings[1].text = "1 Quay Street";
    f.protect[std::size_t(Protect::Editing)] = true;
    f.billTitle.italic = true;
    ASSERT_TRUE(screen.apply(f).applied);
    const QStringList changed{"MoneySymbol",     "ChargedBy",       "Address",        "ProtectEditing",
                              "ProtectEditing2", "ProtectEditing3", "BillTitleItalic"};
    EXPECT_EQ(without(landlordBytes(), changed), without(record, changed));
    const LandlordRecord r = tc.landlord();
    EXPECT_EQ(r.MoneySymbol, "EUR");
    EXPECT_EQ(r.ChargedBy, "Day");
    EXPECT_EQ(r.Address, "1 Quay Street");
    // The changed BillTitleItalic is written as "True", while the untouched AddressItalic keeps
    // its lower-case "false".
    EXPECT_EQ(r.AddressItalic, "false") << "an unchanged italic flag keeps its stored text";
    EXPECT_EQ(r.BillTitleItalic, "True");
    EXPECT_EQ(r.TaxName, "Tax") << "the stored tax name is kept";
    EXPECT_EQ(r.ProtectEditing, -1);
    EXPECT_EQ(r.ProtectEditing2, -1);
    EXPECT_EQ(r.ProtectEditing3, -1);

    // The settings file and BackupDrv.lst were not touched either.
    auto after = test::snapshot(tc.programFolder());
    after.remove(tc.file("landlord.dat"));
    auto was = before;
    was.remove(tc.file("landlord.dat"));
    for (auto* files : {&after, &was})
        files->remove(tc.programFolder() + "/QV.log");
    EXPECT_EQ(after, was);
}

// allValues must give exactly one "no", so a second PrintRemittanceSlipsOnBills= line would fail.
// The backup folder goes to both the backup-drive file and gBackupFolder.
TEST_F(ConfigurationTest, ApplyWritesTheRemittanceOptionAndTheBackupFolder) {
    QDir(tc.programFolder()).mkpath("Elsewhere");
    ConfigurationScreen screen = open();
    ConfigurationForm f = screen.form();
    f.printRemittance = false;
    f.backupFolder = tc.programFolder() + "/Elsewhere";
    // With doubleWindow on, a Left heading is stored as HeadingRight -1, with the other two set to
    // 0.
    f.doubleWindow = true;
    f.heading = Left;
    ASSERT_TRUE(screen.apply(f).applied);
    auto lines = SettingsFile(tc.programFolder()).lines();
    ASSERT_TRUE(lines);
    EXPECT_EQ(SettingsFile::allValues(*lines, "PrintRemittanceSlipsOnBills="), QStringList{"no"});
    EXPECT_EQ(*readBackupDriveFile(tc.programFolder()), tc.programFolder() + "/Elsewhere");
    EXPECT_EQ(tc.globals().gBackupFolder, tc.programFolder() + "/Elsewhere");
    const LandlordRecord r = tc.landlord();
    EXPECT_EQ(r.DoubleWindowEnvelope, -1);
    EXPECT_EQ((std::array<qint16, 3>{r.HeadingLeft, r.HeadingMiddle, r.HeadingRight}),
              (std::array<qint16, 3>{0, 0, -1}))
        << "double-window envelopes always store the heading on the right";
}

// Each case opens a fresh screen and makes one bad change. apply returns applied false with the
// refusal, the same text is the last one shown, and uncheckLogo is true only for the missing logo.
TEST_F(ConfigurationTest, BadInputIsRefusedAndNothingIsWritten) {
    QDir(tc.programFolder()).mkpath("MyBus/Inside");
    const QString logoFolder = tc.programFolder() + "/Logos";
    QDir().mkpath(logoFolder);
    // A .jpg file holding text, so the picture check must look at the contents rather than the
    // name.
    tc.folder().write("Logos/notes.jpg", "not a picture");
    struct Case {
        const char* what;
        std::function<void(ConfigurationForm&)> change;
        QString message;
    };
    // "EURO12" has 6 characters against a limit of 5, and "A VERY LONG TITLE" has 17 against 15. A
    // backup folder is refused when it is missing or lies inside the company folder.
    const Case cases[] = {
        {"unit", [](ConfigurationForm& f) { f.chargedBy = "Fortnight"; }, configtext::IllegalChargedBy},
        {"money symbol", [](ConfigurationForm& f) { f.moneySymbol = "EURO12"; },
         "The Money Symbol holds at most 5 characters."},
        {"bill description", [](ConfigurationForm& f) { f.billTitle.text = "A VERY LONG TITLE"; },
         "The Bill Description holds at most 15 characters."},
        {"font", [](ConfigurationForm& f) { f.headings[2].fontName = "NoSuchFont"; },
         configtext::NoFont.arg("NoSuchFont")},
        {"missing backup folder",
         [&](ConfigurationForm& f) { f.backupFolder = tc.programFolder() + "/Gone"; },
         configtext::NoBackupFolder},
        {"backup inside the company",
         [&](ConfigurationForm& f) { f.backupFolder = tc.programFolder() + "/MyBus/Inside"; },
         configtext::BackupInsideCompany},
        {"no logo", [](ConfigurationForm& f) { f.showLogo = true; }, configtext::NoLogo},
        {"logo not a picture",
         [&](ConfigurationForm& f) {
             f.showLogo = true;
             f.logoFolder = logoFolder;
             f.logoFile = "notes.jpg";
         },
         configtext::NotAPicture.arg(logoFolder + "/notes.jpg")},
        {"protection without passwords", [](ConfigurationForm& f) { f.passwordActive = true; },
         passwordtext::BothBoxes},
    };
    // The snapshots are taken once before all cases, so the refusals together must leave the
    // company folder and Rprtdata.lst unchanged.
    const auto before = test::snapshot(tc.programFolder() + "/MyBus");
    const QByteArray settings = tc.folder().read("Rprtdata.lst");
    for (const Case& c : cases) {
        ConfigurationScreen screen = open();
        ConfigurationForm f = screen.form();
        c.change(f);
        const ConfigurationOutcome out = screen.apply(f);
        EXPECT_FALSE(out.applied) << c.what;
        EXPECT_EQ(out.refusal, c.message) << c.what;
        EXPECT_EQ(dialogs.texts().last(), c.message) << c.what;
        EXPECT_EQ(out.uncheckLogo, c.message == configtext::NoLogo) << c.what;
    }
    EXPECT_EQ(test::snapshot(tc.programFolder() + "/MyBus"), before);
    EXPECT_EQ(tc.folder().read("Rprtdata.lst"), settings);
}

TEST_F(ConfigurationTest, ALogoThatIsAPictureIsStored) {
    const QString logoFolder = tc.programFolder() + "/Logos";
    QDir().mkpath(logoFolder);
    // A real 8 by 8 PNG passes the picture check. A Right logo stores LogoRight -1 and the other
    // two 0, along with the folder and file name.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logoFolder + "/logo.png"));
    ConfigurationScreen screen = open();
    ConfigurationForm f = screen.form();
    f.showLogo = true;
    f.logo = Right;
    f.logoFolder = logoFolder;
    f.logoFile = "logo.png";
    ASSERT_TRUE(screen.apply(f).applied);
    const LandlordRecord r = tc.landlord();
    EXPECT_EQ(r.ShowLogo, -1);
    EXPECT_EQ(r.LogoFile, "logo.png");
    EXPECT_EQ(r.LogoFolder, logoFolder);
    EXPECT_EQ((std::array<qint16, 3>{r.LogoLeft, r.LogoCentre, r.LogoRight}),
              (std::array<qint16, 3>{0, 0, -1}));
}

TEST_F(ConfigurationTest, SwitchingProtectionOnEndsTheProgramAtExitAndOffForgetsThePasswords) {
    const ActivityLog log(tc.programFolder(), tc.clock());
    ASSERT_TRUE(savePasswords(tc.globals(), dialogs, log, "", "").saved); // nothing stored yet
    {
        ConfigurationScreen screen = open();
        EXPECT_FALSE(screen.exit()) << "nothing was switched on";
    }
    LandlordRecord r = tc.landlord();
    r.PasswordLevel1 = "boss";
    r.PasswordLevel2 = "clerk";
    tc.setLandlord(r);
    ConfigurationScreen screen = open();
    ConfigurationForm f = screen.form();
    // Switching protection on with both passwords present stores PasswordActive -1, and exit then
    // returns true after the WillExit message. Switching it off stores 0 and clears the passwords,
    // so hasPasswords is false.
    f.passwordActive = true;
    ASSERT_TRUE(screen.apply(f).applied);
    EXPECT_EQ(tc.landlord().PasswordActive, -1);
    EXPECT_TRUE(screen.exit());
    EXPECT_EQ(dialogs.texts().last(), passwordtext::WillExit);

    f.passwordActive = false;
    ASSERT_TRUE(screen.apply(f).applied);
    const LandlordRecord off = tc.landlord();
    EXPECT_EQ(off.PasswordActive, 0);
    EXPECT_FALSE(hasPasswords(off));
}

// Another Quorvia sets passwords and the tax name while the screen is open.
TEST_F(ConfigurationTest, AnApplyKeepsWhatWasChangedElsewhereAndRefusesWhereItCollides) {
    // The record changes after load. An apply that changes only moneySymbol keeps VAT and the
    // passwords set meanwhile. One that also changes taxName, which went from Tax to VAT
    // elsewhere, is refused, reloads the form from the record and shows only ChangedElsewhere.
    ConfigurationScreen screen = open();
    ConfigurationForm f = screen.form();
    LandlordRecord elsewhere = tc.landlord();
    elsewhere.PasswordActive = -1;
    elsewhere.PasswordHash1 = *hashPassword("boss");
    elsewhere.PasswordHash2 = *hashPassword("clerk");
    elsewhere.TaxName = "VAT";
    tc.setLandlord(elsewhere);

    f.moneySymbol = "EUR";
    ASSERT_TRUE(screen.apply(f).applied);
    LandlordRecord r = tc.landlord();
    EXPECT_EQ(r.MoneySymbol, "EUR");
    EXPECT_EQ(r.PasswordActive, -1) << "the passwords set meanwhile still protect the company";
    EXPECT_EQ(r.PasswordHash1, elsewhere.PasswordHash1);
    EXPECT_EQ(r.PasswordHash2, elsewhere.PasswordHash2);
    EXPECT_EQ(r.TaxName, "VAT");

    f.taxName = "GST";
    const ConfigurationOutcome refused = screen.apply(f);
    EXPECT_FALSE(refused.applied);
    EXPECT_TRUE(refused.reloaded);
    EXPECT_EQ(dialogs.texts(), QStringList{changetext::ChangedElsewhere});
    EXPECT_EQ(tc.landlord().TaxName, "VAT");
    EXPECT_EQ(screen.form().taxName, "VAT");
    EXPECT_TRUE(screen.form().passwordActive);
}

TEST_F(ConfigurationTest, SettingsByNameFollowTheForm) {
    ConfigurationForm f = open().form();
    EXPECT_FALSE(ConfigurationScreen::set(f, "moneysymbol", "£"));
    EXPECT_FALSE(ConfigurationScreen::set(f, "ProtectBilling", "yes"));
    EXPECT_FALSE(ConfigurationScreen::set(f, "LogoCentre", "yes"));
    EXPECT_FALSE(ConfigurationScreen::set(f, "Other2FontSize", "11"));
    EXPECT_EQ(f.moneySymbol, "£");
    EXPECT_TRUE(f.protect[0]);
    EXPECT_EQ(f.logo, Middle);
    EXPECT_EQ(f.headings[3].fontSize, 11.0f);
    EXPECT_EQ(ConfigurationScreen::valueOf(f, "LogoLeft"), "no");
    EXPECT_EQ(ConfigurationScreen::set(f, "ShowLogo", "maybe"), "ShowLogo takes yes or no.");
    EXPECT_EQ(ConfigurationScreen::set(f, "Colour", "red"), "Unknown setting: Colour");
    EXPECT_EQ(ConfigurationScreen::set(f, "DateFormat", "iso"),
              "DateFormat takes aus (dd/mm/yy) or usa (mm/dd/yy).");
}

// Accepted sizes are whole numbers from 1 to 512, with surrounding spaces trimmed. Exponents,
// fractions, signs, 0, 513, 1000, the empty text and a non-ASCII digit are refused, and each
// refusal keeps the last accepted size of 72.
TEST_F(ConfigurationTest, AFontSizeIsWholePointsInTheFontDialogsRange) {
    ConfigurationForm f = open().form();
    for (const char* size : {"1", "512", " 72 "})
        EXPECT_FALSE(ConfigurationScreen::set(f, "NameFontSize", size)) << size;
    EXPECT_EQ(f.headings[0].fontSize, 72.0f);
    for (const char* size : {"5e2", "11.5", "0", "513", "-8", "+9", "", "1000", "\u0663"})
        EXPECT_EQ(ConfigurationScreen::set(f, "NameFontSize", QString::fromUtf8(size)),
                  "NameFontSize takes a font size in whole points from 1 to 512.")
            << size;
    EXPECT_EQ(f.headings[0].fontSize, 72.0f);
}

} // namespace
} // namespace qv

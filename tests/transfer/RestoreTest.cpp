/*
 * Drives Restore against a TestCompany whose company folder is MyBus, with ScriptedDialogs
 * answering each message box in the order planned and recording its text. Each test lays out
 * company and backup files, runs a restore and then compares the files, the RestoreOutcome and the
 * dialog texts. Together the tests set out which backup files come back, that a refused or
 * cancelled restore changes nothing, and that a BeforeRestore-… safety copy is made beside the
 * company first. They also check that finishInterruptedRestore completes a stopped restore from
 * its Restore.jnl note. The Messages test checks that the shared message texts name a company
 * without its trailing backslash.
 */
#include "transfer/Restore.h"
#include "company/Companies.h"

#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::snapshot;
using test::TestCompany;

// A backup file is restored only if its name matches one of the company's data files, compared
// without regard to case.
TEST(Restore, OnlyTheFilesInTheBackupComeBack) {
    TestCompany t;
    t.folder().write("MyBus/History.dat", "current ledger");
    t.folder().write("MyBus/Tenant.dat", "current tenants");
    // Read before the run so that the last checks can show the backup's Rprtdata.lst was not
    // copied over it.
    const QByteArray settings = t.folder().read("Rprtdata.lst");
    // Written by hand in other capitals: it must replace Tenant.dat, not sit beside it.
    t.folder().write("Backup/mybus/tenant.DAT", "tenants of last week");
    // A file with another extension and a .dat name the company does not have: neither may be
    // restored.
    t.folder().write("Backup/mybus/notes.txt", "not a data file");
    t.folder().write("Backup/mybus/Notes.dat", "not one of the company's files either");
    t.folder().write("Backup/Rprtdata.lst", "old settings");

    ScriptedDialogs dialogs;
    dialogs.plan(Answer::Ok);
    QStringList progress;
    const RestoreOutcome outcome =
        Restore(t.globals(), dialogs).run(t.folder().file("Backup"), [&](const QString& text, int) {
            progress << text;
        });
    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    // restored lists the name as spelled in the backup, while the file written keeps the company's
    // spelling, so no tenant.DAT appears beside Tenant.dat.
    EXPECT_EQ(outcome.restored, QStringList{"tenant.DAT"});
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "tenants of last week");
    EXPECT_FALSE(t.folder().exists("MyBus/tenant.DAT"));
    EXPECT_EQ(t.folder().read("MyBus/History.dat"), "current ledger");
    EXPECT_FALSE(t.folder().exists("MyBus/notes.txt"));
    EXPECT_FALSE(t.folder().exists("MyBus/Notes.dat"));
    EXPECT_EQ(t.folder().read("Rprtdata.lst"), settings);
    // Exactly two boxes are shown: the question before the restore, and the completion naming the
    // safety copy folder that the outcome reports.
    EXPECT_EQ(dialogs.texts(),
              QStringList({restoretext::aboutTo("MyBus\\"), restoretext::completed(outcome.safetyCopy)}));
    EXPECT_EQ(dialogs.shown().first().buttons, Buttons::OkCancelStop) << "Cancel the default";
    EXPECT_EQ(progress, QStringList({"  Restoring  tenant.DAT", " Restore Completed.."}));
    // A successful run remembers the folder it restored from as gBackupFolder.
    EXPECT_EQ(t.globals().gBackupFolder, t.folder().file("Backup"));
}

// Each case spoils one backup file after two good ones are written; a read failure of any one file
// must stop the restore before anything in MyBus changes.
TEST(Restore, AFileOfTheBackupThatCannotBeReadRestoresNothing) {
    struct Case {
        const char* name;
        std::function<void(TestCompany&)> spoil; // makes Backup/MyBus/Supplier.dat unreadable
    };
    const Case cases[] = {
        {"a folder in its place",
         [](TestCompany& t) { QDir(t.folder().file("Backup/MyBus")).mkdir(QStringLiteral("Supplier.dat")); }},
        {"no read permission",
         [](TestCompany& t) {
             t.folder().write("Backup/MyBus/Supplier.dat", "suppliers");
             // Only the owner's write permission is left, so opening the file for reading fails
             // for an ordinary user.
             QFile::setPermissions(t.folder().file("Backup/MyBus/Supplier.dat"), QFileDevice::WriteOwner);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no read permission" && ::geteuid() == 0)
            continue; // the superuser reads whatever the permissions say
        TestCompany t;
        t.folder().write("Backup/MyBus/Property.dat", "properties");
        t.folder().write("Backup/MyBus/Tenant.dat", "tenants");
        c.spoil(t);
        // Snapshot of MyBus taken after spoiling, to compare with MyBus after the refused run.
        const auto before = snapshot(t.folder().file("MyBus"));
        ScriptedDialogs dialogs;
        dialogs.plan(Answer::Ok);
        const RestoreOutcome outcome = Restore(t.globals(), dialogs).run(t.folder().file("Backup"));
        EXPECT_EQ(outcome.kind, RestoreOutcome::Kind::Refused);
        EXPECT_TRUE(outcome.restored.isEmpty());
        // The refusal names the file; the text after the open parenthesis depends on the failure
        // and is not checked.
        EXPECT_TRUE(dialogs.texts().last().startsWith(
            "Nothing was restored to MyBus: Supplier.dat of the backup could not be read ("))
            << dialogs.texts().last().toStdString();
        // Every file as it was: nothing restored, no part file, no note, no safety copy.
        EXPECT_EQ(snapshot(t.folder().file("MyBus")), before);
        // No BeforeRestore-* folder in the program folder: the safety copy was never begun.
        EXPECT_TRUE(QDir(t.programFolder()).entryList({"BeforeRestore-*"}, QDir::Dirs).isEmpty());
    }
}

// Simulates a stop after staging. The note holds the backup folder, which no longer exists, then
// the safety copy folder, the word staged, +names to put in place and -names to remove.
TEST(Restore, AStoppedRestoreIsFinishedFromItsNoteWithoutTheBackup) {
    TestCompany t;
    t.folder().write("MyBus/Tenant.dat", "old tenants");
    // Already moved into place, so it has no .part file left, and finishing must keep it.
    t.folder().write("MyBus/Property.dat", "restored properties"); // put in place before the stop
    t.folder().write("MyBus/Tenant.dat.part", "restored tenants");
    t.folder().write("MyBus/history.old", "archive of the newer ledger");
    t.folder().write("MyBus/Restore.jnl", "/media/gone/Backup/MyBus\n" +
                                              t.folder().file("BeforeRestore-1").toUtf8() +
                                              "\nstaged\n+Property.dat\n+Tenant.dat\n-history.old\n");
    // Finishing uses only the note and the .part files: Tenant.dat.part replaces Tenant.dat,
    // history.old is deleted and the note itself is removed.
    ASSERT_TRUE(finishInterruptedRestore(t.company()));
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "restored tenants");
    EXPECT_EQ(t.folder().read("MyBus/Property.dat"), "restored properties");
    EXPECT_FALSE(t.folder().exists("MyBus/history.old"));
    EXPECT_FALSE(t.folder().exists("MyBus/Tenant.dat.part"));
    EXPECT_FALSE(t.folder().exists("MyBus/Restore.jnl"));
}

// A note of two lines with no staged marker cannot be finished without its backup, and here that
// backup does not exist.
TEST(Restore, AnUnfinishedRestoreOfAnEarlierVersionPointsBackToItsSafetyCopy) {
    TestCompany t;
    t.folder().write("Kept/MyBus/Tenant.dat", "tenants before");
    // An earlier version's note: the backup is needed to finish, and it is gone.
    t.folder().write("MyBus/Restore.jnl",
                     "/media/gone/Backup/MyBus\n" + t.folder().file("Kept").toUtf8() + "\n");
    const Status s = finishInterruptedRestore(t.company());
    ASSERT_FALSE(s.ok());
    // The error must end by pointing to the safety copy folder given on the note's second line.
    EXPECT_TRUE(s.error().description.endsWith("is kept in " + t.folder().file("Kept") +
                                               ": restore from that folder to go back to it."))
        << s.error().description.toStdString();

    // Going back to the safety copy is a restore like any other, and ends the unfinished one.
    ScriptedDialogs dialogs;
    dialogs.plan(Answer::Ok);
    // Any successful restore removes Restore.jnl, after which finishing has nothing left to do and
    // succeeds.
    ASSERT_TRUE(Restore(t.globals(), dialogs).run(t.folder().file("Kept")).ok());
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "tenants before");
    EXPECT_FALSE(t.folder().exists("MyBus/Restore.jnl"));
    EXPECT_TRUE(finishInterruptedRestore(t.company()).ok());
}

// Three refusals that come before any question, so no answer is planned: a folder that does not
// exist, a folder with no MyBus subfolder (Empty holds only Other), and the program folder itself.
TEST(Restore, NothingToRestoreIsSaidAndNothingChanges) {
    TestCompany t;
    t.folder().write("Empty/Other/Tenant.dat", "another company");
    const struct {
        QString folder;
        QString message;
    } cases[] = {
        {t.folder().file("Missing"), "The device to Restore from is unavailable."},
        {t.folder().file("Empty"), restoretext::nothingFound("MyBus\\", t.folder().file("Empty/MyBus"))},
        {t.programFolder(),
         "Path/File access error - Source Folder and Backup Folder appear to be the same. Go to "
         "'Configure' and change the Backup Folder"},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        const RestoreOutcome outcome = Restore(t.globals(), dialogs).run(c.folder);
        EXPECT_EQ(outcome.kind, RestoreOutcome::Kind::Refused) << c.folder.toStdString();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
    }
    // Tenant.dat stays as TestCompany made it, empty.
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "");
}

TEST(Restore, CancelLeavesEverythingAsItWas) {
    TestCompany t;
    t.folder().write("MyBus/Tenant.dat", "current tenants");
    t.folder().write("Backup/MyBus/Tenant.dat", "tenants of last week");
    // Snapshot of the whole program folder, so a stray safety copy beside MyBus would fail the
    // check too.
    const auto before = snapshot(t.programFolder());
    // Both Cancel and No end the run as Cancelled after the first question, with no safety copy.
    for (const Answer answer : {Answer::Cancel, Answer::No}) {
        ScriptedDialogs dialogs;
        dialogs.plan(answer);
        const RestoreOutcome outcome = Restore(t.globals(), dialogs).run(t.folder().file("Backup"));
        EXPECT_EQ(outcome.kind, RestoreOutcome::Kind::Cancelled);
        EXPECT_TRUE(outcome.safetyCopy.isEmpty());
        EXPECT_EQ(dialogs.texts(), QStringList{restoretext::aboutTo("MyBus\\")});
        EXPECT_EQ(snapshot(t.programFolder()), before) << "no file written, no safety copy made";
    }
}

TEST(Restore, ADoneRestoreKeepsTheDataAsItWasInADatedFolder) {
    TestCompany t;
    // The clock is fixed so that the safety copy name, BeforeRestore- followed by the date and the
    // time to the second, can be predicted.
    t.clock().set(QDateTime(QDate(2026, 3, 12), QTime(14, 30, 5)));
    t.folder().write("MyBus/Tenant.dat", "current tenants");
    t.folder().write("MyBus/History.dat", "current ledger");
    t.folder().write("Backup/MyBus/Tenant.dat", "tenants of last week");
    // Taken by an earlier restore in the same second.
    t.folder().write("BeforeRestore-20260312-143005/keep.txt", "earlier");

    ScriptedDialogs dialogs;
    dialogs.plan(Answer::Ok);
    const RestoreOutcome outcome = Restore(t.globals(), dialogs).run(t.folder().file("Backup"));
    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    // Beside the company, where it outlives the backup folder.
    const QString kept = t.folder().file("BeforeRestore-20260312-143005-2");
    // The folder for that second already exists, so the run appends -2 rather than writing into
    // it.
    EXPECT_EQ(outcome.safetyCopy, kept);
    EXPECT_EQ(t.folder().read("BeforeRestore-20260312-143005-2/MyBus/Tenant.dat"), "current tenants");
    EXPECT_EQ(t.folder().read("BeforeRestore-20260312-143005-2/MyBus/History.dat"), "current ledger");
    // The safety copy holds the program folder's Rprtdata.lst as well as MyBus.
    EXPECT_TRUE(t.folder().exists("BeforeRestore-20260312-143005-2/Rprtdata.lst"));
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "tenants of last week");
    EXPECT_EQ(outcome.message,
              " Restore Completed..\n\nThe data as it was before the restore is kept in " + kept + ".");

    // The safety copy is a backup like any other: restoring from it undoes the restore.
    dialogs.plan(Answer::Ok);
    ASSERT_TRUE(Restore(t.globals(), dialogs).run(kept).ok());
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "current tenants");
}

TEST(Restore, WithoutASafetyCopyNothingIsRestored) {
    TestCompany t;
    t.folder().write("Backup/MyBus/Tenant.dat", "tenants of last week");
    // A data file that cannot be copied: a folder in its place.
    QFile::remove(t.file("Property.dat"));
    QDir(t.folder().file("MyBus")).mkdir(QStringLiteral("Property.dat"));
    const QByteArray tenants = t.folder().read("MyBus/Tenant.dat");
    ScriptedDialogs dialogs;
    dialogs.plan(Answer::Ok);
    const RestoreOutcome outcome = Restore(t.globals(), dialogs).run(t.folder().file("Backup"));
    EXPECT_EQ(outcome.kind, RestoreOutcome::Kind::Refused);
    EXPECT_TRUE(outcome.restored.isEmpty());
    // A failed safety copy leaves no partial BeforeRestore folder behind.
    EXPECT_TRUE(QDir(t.programFolder()).entryList({"BeforeRestore-*"}, QDir::Dirs).isEmpty())
        << "no half copy left";
    // Tenant.dat from the backup was never put in place.
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), tenants);
    EXPECT_FALSE(t.folder().exists("MyBus/Tenant.dat.part")) << "the staged file is taken back";
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        "Nothing was restored: the data of MyBus could not be copied to " + t.programFolder() + " first ("))
        << dialogs.texts().last().toStdString();
}

// gPath carries the company folder with its trailing backslash, as the restore tests pass it;
// every message must show Lake Side yet contain no backslash at all.
TEST(Messages, NameTheCompanyByItsFolderWithoutTheSeparator) {
    const QString gPath = QStringLiteral("Lake Side\\");
    const QString texts[] = {
        backuptext::backingUp("History.dat", gPath),
        backuptext::completedFrom(gPath),
        backuptext::notCompleted(gPath, {"History.dat"}),
        restoretext::aboutTo(gPath),
        restoretext::nothingFound(gPath, "/media/usb"),
        restoretext::notCompleted(gPath, {}, {"History.dat"}, "/media/usb/BeforeRestore-1"),
        restoretext::noSafetyCopy(gPath, "/media/usb", "disk full"),
        companiestext::deleteQuestion(gPath),
        companiestext::removeNotice(gPath),
    };
    for (const QString& text : texts) {
        EXPECT_TRUE(text.contains("Lake Side")) << text.toStdString();
        EXPECT_FALSE(text.contains('\\')) << text.toStdString();
    }
    // Two texts are checked in full, spacing included.
    EXPECT_EQ(backuptext::completedFrom(gPath), " Backup from   Lake Side  Completed..");
    EXPECT_EQ(companiestext::removeNotice(gPath),
              "This will Remove Lake Side from the list. The Folder and it's Data will not be deleted.");
}

// load reports a missing gBackupFolder with the unavailable message and available false; once the
// folder exists, the same Restore object loads it and builds its labels.
TEST(Restore, LoadStartsAtTheBackupFolderOrSaysItIsMissing) {
    TestCompany t;
    ScriptedDialogs dialogs;
    t.globals().gBackupFolder = t.folder().file("Gone");
    Restore restore(t.globals(), dialogs);
    EXPECT_FALSE(restore.load().available);
    EXPECT_EQ(dialogs.texts(), QStringList{"The device to Restore from is unavailable."});

    QDir(t.programFolder()).mkdir(QStringLiteral("Gone"));
    const RestoreSetup setup = restore.load();
    EXPECT_TRUE(setup.available);
    EXPECT_EQ(restore.fromLabel(setup.folder), "From " + setup.folder + "  to  " + t.programFolder());
    EXPECT_EQ(restore.companyLabel(), "Restoring MyBus");
    // load also writes a line to QV.log in the program folder.
    EXPECT_TRUE(t.folder().read("QV.log").contains("Open Restorefrm_Form_Load"));
}

} // namespace
} // namespace qv

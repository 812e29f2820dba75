/*
 * Tests Restore, which copies data files from a backup folder's MyBus subfolder into the company
 * folder and reports what it restored. The tests check that file names match without regard to
 * case, that non-data files and files outside MyBus are left out, and the dialog and progress
 * texts. They also cover a partial failure listing both sides, refusals for a missing folder, an
 * empty one or the program folder itself, and load() reporting whether the backup folder exists.
 */
#include "startup/Restore.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Only tenant.DAT is a data file inside Backup/mybus. It replaces Tenant.dat and is reported under
// its backup name. notes.txt and the top-level Rprtdata.lst are not copied, and History.dat stays
// because the backup has no copy of it.
TEST(Restore, OnlyTheFilesInTheBackupComeBack) {
    TestCompany t;
    t.folder().write("MyBus/History.dat", "current ledger");
    t.folder().write("MyBus/Tenant.dat", "current tenants");
    const QByteArray settings = t.folder().read("Rprtdata.lst");
    // Written by hand in other capitals: it must replace Tenant.dat, not sit beside it.
    t.folder().write("Backup/mybus/tenant.DAT", "tenants of last week");
    t.folder().write("Backup/mybus/notes.txt", "not a data file");
    t.folder().write("Backup/Rprtdata.lst", "old settings");

    ScriptedDialogs dialogs;
    QStringList progress;
    const RestoreOutcome outcome =
        Restore(t.globals(), dialogs).run(t.folder().file("Backup"), [&](const QString& text, int) {
            progress << text;
        });
    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.restored, QStringList{"tenant.DAT"});
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "tenants of last week");
    EXPECT_FALSE(t.folder().exists("MyBus/tenant.DAT"));
    EXPECT_EQ(t.folder().read("MyBus/History.dat"), "current ledger");
    EXPECT_FALSE(t.folder().exists("MyBus/notes.txt"));
    EXPECT_EQ(t.folder().read("Rprtdata.lst"), settings);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"About to Restore Data to MyBus\\  ONLY..", " Restore Completed.."}));
    EXPECT_EQ(progress, QStringList({"  Restoring  tenant.DAT", " Restore Completed.."}));
    // The folder restored from becomes the stored backup folder.
    EXPECT_EQ(t.globals().gBackupFolder, t.folder().file("Backup"));
}

// A folder named Property.dat blocks that file, while Tenant.dat is still restored. The outcome is
// Failed, and the last dialog lists both what was restored and what was not.
TEST(Restore, APartFailureSaysWhatWasRestored) {
    TestCompany t;
    t.folder().write("Backup/MyBus/Property.dat", "properties");
    t.folder().write("Backup/MyBus/Tenant.dat", "tenants");
    QFile::remove(t.file("Property.dat"));
    QDir(t.folder().file("MyBus")).mkdir(QStringLiteral("Property.dat")); // cannot be replaced by a file
    ScriptedDialogs dialogs;
    const RestoreOutcome outcome = Restore(t.globals(), dialogs).run(t.folder().file("Backup"));
    EXPECT_EQ(outcome.kind, RestoreOutcome::Kind::Failed);
    EXPECT_EQ(outcome.restored, QStringList{"Tenant.dat"});
    EXPECT_EQ(outcome.failed, QStringList{"Property.dat"});
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "tenants");
    EXPECT_EQ(dialogs.texts().last(),
              "Restore to MyBus\\ was not completed. Restored: Tenant.dat. Not restored: "
              "Property.dat.");
}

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
    EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "");
}

// load() with a missing backup folder reports it unavailable and shows the message. Once the
// folder exists, load() reports it available, the labels name both folders and the company, and
// the form load is logged.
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
    EXPECT_TRUE(t.folder().read("QV.log").contains("Open Restorefrm_Form_Load"));
}

} // namespace
} // namespace qv

/*
 * Drives the BackUpfrm2 and Restorefrm windows through their child widgets, found by object name,
 * with ScriptedDialogs answering their message boxes. Each test sets a folder through
 * chooseFolder, gBackupFolder or BackupDrv.lst and clicks a button. It then checks the files
 * copied, the window's outcome and dialog result, and the texts shown. The restore test expects
 * the first question to take its default, Cancel, when no answer is planned.
 */
#include "ui/BackUpfrm2.h"
#include "ui/Restorefrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Looks up a child widget of type W by its object name.
template <class W> W* find(const QWidget& w, const char* name) {
    return w.findChild<W*>(QString::fromLatin1(name));
}

// Gives the company a 170-byte History.dat and a bill headings list, so a backup has known
// contents to copy.
void prepare(TestCompany& t) {
    t.folder().write("MyBus/History.dat", QByteArray(170, 'h'));
    t.folder().write("DefaultBillHeadings.lst", "\"Tax\"\r\n");
}

class BackupWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { prepare(tc); }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(BackupWindowsTest, BackupCopiesTheCompanyIntoItsSubFolderAndSaysSo) {
    struct Case {
        const char* button;
        BackUpfrm2::Outcome outcome;
    };
    // cmdBackup2 backs up and leaves the program running; cmdBackUp backs up and reports
    // EndProgram, as its Exit caption says.
    for (const Case c : {Case{"cmdBackup2", BackUpfrm2::Outcome::BackedUp},
                         Case{"cmdBackUp", BackUpfrm2::Outcome::EndProgram}}) {
        // A fresh company for each case, so each button copies into an Out folder that is still
        // empty.
        TestCompany t;
        prepare(t);
        ScriptedDialogs shown;
        BackUpfrm2 w(t.globals(), shown);
        EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "") << "said once copying starts";
        EXPECT_EQ(find<QPushButton>(w, c.button)->text(),
                  c.outcome == BackUpfrm2::Outcome::EndProgram ? "&Back Up and  Exit" : "Backup");
        const QString out = t.folder().file("Out");
        // Choosing a folder writes BackupDrv.lst at once, with the folder given relative to the
        // program folder when it lies inside it.
        w.chooseFolder(out);
        EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "MyBus  to  " + out);
        EXPECT_EQ(t.folder().read("BackupDrv.lst").trimmed(), "BackupDrive=Out")
            << "inside the program folder";

        find<QPushButton>(w, c.button)->click();
        EXPECT_EQ(w.outcome(), c.outcome) << c.button;
        EXPECT_EQ(w.result(), QDialog::Accepted) << c.button;
        // Company files go to Out/MyBus, DefaultBillHeadings.lst included; the program-wide lists
        // go to Out itself.
        EXPECT_EQ(QDir(out + "/MyBus").entryList(QDir::Files, QDir::Name),
                  QStringList({"DefaultBillHeadings.lst", "History.dat", "Property.dat", "Tenant.dat",
                               "landlord.dat"}))
            << c.button;
        EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
                  QStringList({"DefaultBillHeadings.lst", "Rprtdata.lst"}))
            << c.button;
        EXPECT_EQ(shown.texts(), QStringList{" Backup from   MyBus  Completed.."}) << c.button;
        EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), " Backup Completed..") << c.button;
        EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "Backing Up......") << c.button;
    }
}

TEST_F(BackupWindowsTest, BackupIntoTheCompanyFolderIsRefusedAndTheWindowStays) {
    BackUpfrm2 w(tc.globals(), dialogs);
    auto* lists = find<QTreeView>(w, "BackupFolder");
    EXPECT_TRUE(lists->isEnabled()) << "usable while nothing runs";

    // The company folder itself as the backup target.
    w.chooseFolder(tc.folder().file("MyBus"));
    find<QPushButton>(w, "cmdBackUp")->click();
    EXPECT_EQ(
        dialogs.texts().last(),
        "Path/File access error - Source Folder and Backup Folder appear to be the same. Go to 'Configure' "
        "and change the Backup Folder");
    // A refusal closes nothing: the outcome stays Closed, the dialog is not accepted and the tree
    // stays usable.
    EXPECT_EQ(w.outcome(), BackUpfrm2::Outcome::Closed) << "the program does not end";
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_FALSE(tc.folder().exists("MyBus/MyBus"));
    EXPECT_TRUE(lists->isEnabled());
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "") << "nothing was copied";
}

// Both windows open their folder tree at the backup folder of BackupDrv.lst,
// opened down to it and with it selected, however deep it lies.
TEST_F(BackupWindowsTest, TheFolderTreesOpenAtTheBackupFolder) {
    // Three levels deep, so that the tree must be opened down every level.
    const QString folder = tc.folder().file("Backups/Weekly/Quorvia");
    ASSERT_TRUE(QDir().mkpath(folder));
    tc.folder().write("BackupDrv.lst", ("BackupDrive=" + folder + "\r\n").toUtf8());
    // gBackupFolder points elsewhere, so the windows must take the folder from BackupDrv.lst.
    tc.globals().gBackupFolder = tc.folder().file("Elsewhere");
    BackUpfrm2 backup(tc.globals(), dialogs);
    Restorefrm restore(tc.globals(), dialogs);
    for (const FolderChooser* chooser : {&backup.chooser(), &restore.chooser()}) {
        EXPECT_EQ(chooser->folder(), folder);
        EXPECT_EQ(chooser->selectedFolder(), folder);
        EXPECT_TRUE(chooser->isOpenDownTo(folder));
        // The tree's root is a prefix of the backup folder's path.
        EXPECT_TRUE(folder.startsWith(chooser->treeRoot())) << chooser->treeRoot().toStdString();
        EXPECT_TRUE(chooser->isEnabled());
    }

    // A folder still to be made: its nearest folder is shown.
    const QString later = tc.folder().file("Backups/Monthly/New");
    // Backups/Monthly does not exist, so the nearest existing folder, Backups, is selected while
    // folder() keeps the requested path; no message is shown.
    backup.chooseFolder(later);
    EXPECT_EQ(backup.chooser().folder(), later);
    EXPECT_EQ(backup.chooser().selectedFolder(), tc.folder().file("Backups"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(BackupWindowsTest, RestoreBringsBackOnlyTheFilesOfTheBackup) {
    tc.folder().write("MyBus/Tenant.dat", "current tenants");
    tc.folder().write("MyBus/Property.dat", "current properties");
    tc.folder().write("Saved/MyBus/Tenant.dat", "saved tenants");
    tc.folder().write("Saved/Rprtdata.lst", "old settings");
    const QByteArray settings = tc.folder().read("Rprtdata.lst");
    tc.globals().gBackupFolder = tc.folder().file("Saved");
    Restorefrm w(tc.globals(), dialogs);
    const auto before = tc.folder().read("MyBus/Tenant.dat");

    // Cancel, the default: nothing changes and the window stays.
    find<QPushButton>(w, "cmdRestoreUp")->click();
    EXPECT_EQ(tc.folder().read("MyBus/Tenant.dat"), before);
    EXPECT_EQ(w.outcome(), Restorefrm::Outcome::Closed);
    EXPECT_NE(w.result(), QDialog::Accepted);
    // Nothing is written into the backup folder either.
    EXPECT_TRUE(QDir(tc.folder().file("Saved")).entryList({"BeforeRestore-*"}, QDir::Dirs).isEmpty());

    dialogs.plan(Answer::Ok);
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "Restoring MyBus");
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(),
              "From " + tc.folder().file("Saved") + "  to  " + tc.programFolder());

    find<QPushButton>(w, "cmdRestoreUp")->click();
    EXPECT_EQ(tc.folder().read("MyBus/Tenant.dat"), "saved tenants");
    // Property.dat is not in the backup, so it keeps its current contents.
    EXPECT_EQ(tc.folder().read("MyBus/Property.dat"), "current properties");
    EXPECT_EQ(tc.folder().read("Rprtdata.lst"), settings);
    // The data as it was is kept beside the company.
    const QStringList kept = QDir(tc.programFolder()).entryList({"BeforeRestore-*"}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(tc.folder().read(kept[0] + "/MyBus/Tenant.dat"), "current tenants");
    // Three boxes: the cancelled question, the accepted one, and the completion naming the safety
    // copy.
    EXPECT_EQ(dialogs.texts(), QStringList({restoretext::aboutTo("MyBus\\"), restoretext::aboutTo("MyBus\\"),
                                            restoretext::completed(tc.folder().file(kept[0]))}));
    EXPECT_EQ(w.outcome(), Restorefrm::Outcome::Restored);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(BackupWindowsTest, RestoreFromTheCompanyFolderItselfIsRefused) {
    // The backup folder is the program folder, which is the same as the source.
    tc.globals().gBackupFolder = tc.programFolder();
    Restorefrm w(tc.globals(), dialogs);
    find<QPushButton>(w, "cmdRestoreUp")->click();
    EXPECT_EQ(
        dialogs.texts().last(),
        "Path/File access error - Source Folder and Backup Folder appear to be the same. Go to 'Configure' "
        "and change the Backup Folder");
    EXPECT_EQ(w.outcome(), Restorefrm::Outcome::Closed);
    EXPECT_EQ(tc.folder().read("MyBus/History.dat"), QByteArray(170, 'h'));
}

} // namespace
} // namespace qv::ui

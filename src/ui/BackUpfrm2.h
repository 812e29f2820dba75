#pragma once

#include "transfer/Backup.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace qv::ui {

// A drive list and a folder list side by side. On this system the "drives"
// are places: the home folder, the root and mounted media; the folder list is
// a tree below the chosen place. The folder is kept as a path, so a folder
// that does not exist yet (a backup folder made by the first backup) can be
// named too.
class FolderChooser : public QWidget {
    Q_OBJECT
public:
    FolderChooser(const QString& driveName, const QString& folderName, QWidget* parent = nullptr);

    QString folder() const { return folder_; }
    // Shows `path` without telling anyone (the window's starting folder): the
    // tree opened down to it (or to its nearest folder while it does not
    // exist), selected and scrolled into view.
    void showFolder(const QString& path);
    // The folder selected in the tree, and the folder the tree starts at.
    QString selectedFolder() const;
    QString treeRoot() const;
    // True when every folder between the tree's start and `path` is open.
    bool isOpenDownTo(const QString& path) const;

Q_SIGNALS:
    // The user chose another folder in the tree.
    void folderChosen(const QString& path);
    // The user chose another place; the folder is now that place.
    void driveChosen(const QString& path);

private:
    void showPlace(const QString& place);

    QComboBox* drive_ = nullptr;
    QTreeView* tree_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    QString folder_;
    bool showing_ = false;
};

// "Backup Data": copies the current company's data files, Rprtdata.lst and
// DefaultBillHeadings.lst into the backup folder.
//
// The caller opens it modally (File > Backup, and at exit when ExitBackupFlow
// says so) and then reads outcome(): BackedUp means the company record changed
// (its backup folder) and the main window reopens; EndProgram means
// "&Back Up and  Exit" completed and the program must end.
class BackUpfrm2 : public QDialog {
    Q_OBJECT
public:
    enum class Outcome {
        Closed,     // Cancel or the window closed: nothing copied
        BackedUp,   // "Backup" ran
        EndProgram, // "&Back Up and  Exit" completed: end the program
    };

    BackUpfrm2(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    Outcome outcome() const { return outcome_; }
    // The backup folder as the folder list shows it.
    QString folder() const;
    // The user chose a folder (or a drive): labels, gBackupFolder, BackupDrv.lst.
    void chooseFolder(const QString& path);
    const FolderChooser& chooser() const { return *chooser_; }

private:
    void runBackup(bool exitAfter);
    void showProgress(const QString& text);

    Dialogs& dialogs_;
    Backup backup_;
    Outcome outcome_ = Outcome::Closed;

    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    FolderChooser* chooser_ = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdBackup2 = nullptr;
    QPushButton* cmdBackUp = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* optionFrame_ = nullptr;
    QRadioButton* BackupOption1 = nullptr;
    QRadioButton* BackupOption2 = nullptr;
};

} // namespace qv::ui

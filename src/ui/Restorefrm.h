#pragma once

#include "transfer/Restore.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::ui {

class FolderChooser;

// "Restore Data": copies the company's *.dat files back from a backup folder.
//
// The caller opens it modally (File > Restore) and, whichever button closed
// it, closes and reopens the main window so every screen reads the data files
// again. outcome() tells whether a restore ran.
class Restorefrm : public QDialog {
    Q_OBJECT
public:
    enum class Outcome {
        Closed,   // "&Exit" or the window closed: nothing copied
        Restored, // "&Restore" ran (see its messages for what came back)
    };

    Restorefrm(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    Outcome outcome() const { return outcome_; }
    // The folder to restore from, as the folder list shows it.
    QString folder() const;
    // The user chose a folder: Label2 follows.
    void chooseFolder(const QString& path);
    // The user chose a drive: the folder list moves there, Label4 and Label2 follow.
    void chooseDrive(const QString& path);
    const FolderChooser& chooser() const { return *chooser_; }

private:
    void runRestore();

    Restore restore_;
    Outcome outcome_ = Outcome::Closed;

    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    FolderChooser* chooser_ = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdRestoreUp = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace qv::ui

#pragma once

#include "properties/PropertyDetails.h"

#include <QGroupBox>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace qv {
struct Globals;
class Dialogs;
} // namespace qv

namespace qv::ui {

// The "Insert Picture" frame of the main window: a list of places (home, the
// root, mounted media) standing for the drives, the folders of the chosen
// place, the picture files of the chosen folder and the file name to use.
class InsertPictureFrame : public QGroupBox {
    Q_OBJECT
public:
    InsertPictureFrame(const Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shown anew on `folder`, no file chosen yet.
    void open(const QString& folder);
    // Shows `folder` in the lists, its place in the drive list.
    void showFolder(const QString& folder);
    // A place chosen in DrvDrive; one that cannot be read is refused.
    void chooseDrive(const QString& place);
    // The file clicked in FilFiles.
    void chooseFile(const QString& name);

    QString folder() const { return folder_; }
    // What "Ok" hands to the logic.
    PictureChoice choice() const;

Q_SIGNALS:
    // CmdOk2 "Ok".
    void okClicked();

private:
    void fillFiles();
    QStringList patterns() const;

    const Globals& g_;
    Dialogs& dialogs_;
    QString folder_;
    QString selectedFile_;

    QComboBox* CboFileType = nullptr;
    QComboBox* DrvDrive = nullptr;
    QTreeView* DirDirectory = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QLabel* LblFolders = nullptr;
    QListWidget* FilFiles = nullptr;
    QLineEdit* TxtFileName = nullptr;
    QPushButton* CmdOk2 = nullptr;
};

} // namespace qv::ui

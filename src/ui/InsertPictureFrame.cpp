/*
 * Builds the picture-choosing frame: a place list, a folder tree over a QFileSystemModel, the
 * matching picture files, a file type filter and the chosen name. showFolder brings them into
 * step. It picks the place holding the folder, roots the tree there, selects the folder without
 * firing the tree's handler, and fills the file list. A folder picked in the tree updates folder_
 * and fills the files itself. choice() bundles folder, clicked file and typed name for the caller
 * after okClicked.
 */
#include "ui/InsertPictureFrame.h"

#include "ui/FormBuilder.h"
#include "ui/Places.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QListWidget>
#include <QTreeView>

namespace qv::ui {

InsertPictureFrame::InsertPictureFrame(const Globals& g, Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Insert Picture"), parent), g_(g), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmInsertPicture"));
    setAutoFillBackground(true);

    CboFileType = comboBox(this, QStringLiteral("CboFileType"), false);
    // The item data holds the semicolon-separated patterns that patterns() splits.
    CboFileType->addItem(propertytext::PictureFilter, propertytext::PicturePattern);
    DrvDrive = comboBox(this, QStringLiteral("DrvDrive"), false);
    DirDirectory = named(new QTreeView(this), QStringLiteral("DirDirectory"));
    folders_ = new QFileSystemModel(this);
    showFoldersOnly(DirDirectory, folders_);
    LblFolders = label(this, {}, QStringLiteral("LblFolders"));
    LblFolders->setWordWrap(true);
    FilFiles = named(new QListWidget(this), QStringLiteral("FilFiles"));
    TxtFileName = lineEdit(this, QStringLiteral("TxtFileName"));
    CmdOk2 = button(this, QStringLiteral("CmdOk2"), QStringLiteral("Ok"));
    CmdOk2->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label(this, QStringLiteral("Folders")), 0, 0);
    grid->addWidget(LblFolders, 1, 0);
    grid->addWidget(DrvDrive, 2, 0);
    grid->addWidget(DirDirectory, 3, 0);
    grid->addWidget(label(this, QStringLiteral("Graphic Files")), 0, 1);
    // The file list spans rows 1 to 3, beside the folder label, place list and tree.
    grid->addWidget(FilFiles, 1, 1, 3, 1);
    grid->addWidget(CboFileType, 4, 0, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Selected File")), 5, 0);
    grid->addWidget(TxtFileName, 6, 0);
    grid->addWidget(CmdOk2, 6, 1);
    // The folder tree's row takes any extra height.
    grid->setRowStretch(3, 1);

    addPlaces(DrvDrive);

    connect(DrvDrive, &QComboBox::activated, this,
            [this](int index) { chooseDrive(DrvDrive->itemData(index).toString()); });
    connect(DirDirectory->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index, as when the selection is cleared, keeps the folder shown.
                if (!current.isValid())
                    return;
                folder_ = folders_->filePath(current);
                LblFolders->setText(folder_);
                fillFiles();
            });
    connect(CboFileType, &QComboBox::activated, this, [this] { fillFiles(); });
    connect(FilFiles, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { chooseFile(item->text()); });
    connect(CmdOk2, &QPushButton::clicked, this, &InsertPictureFrame::okClicked);
}

void InsertPictureFrame::open(const QString& folder) {
    selectedFile_.clear();
    TxtFileName->clear();
    showFolder(folder);
}

void InsertPictureFrame::showFolder(const QString& folder) {
    folder_ = cleanAbsolute(folder);
    // placeOf chooses the place entry holding the folder. If findData misses and returns -1, qMax
    // falls back to the first place.
    DrvDrive->setCurrentIndex(qMax(0, DrvDrive->findData(placeOf(folder_, placesIn(DrvDrive)))));
    const QString place = DrvDrive->currentData().toString();
    folders_->setRootPath(place);
    DirDirectory->setRootIndex(folders_->index(place));
    // currentChanged is blocked while the folder is selected, so the tree's handler does not fill
    // the files again; fillFiles below runs once.
    const QSignalBlocker quiet(DirDirectory->selectionModel());
    const QModelIndex index = folders_->index(folder_);
    DirDirectory->setCurrentIndex(index);
    DirDirectory->scrollTo(index);
    LblFolders->setText(folder_);
    fillFiles();
}

void InsertPictureFrame::chooseDrive(const QString& place) {
    const QFileInfo info(place);
    // A place that is not a readable folder is refused and logged, and the previous folder is
    // shown again, which also resets the place list.
    if (!info.isDir() || !info.isReadable()) {
        dialogs_.inform(QStringLiteral("Drive error!"), QStringLiteral("Error"));
        ActivityLog(g_.gProgramPath, *g_.clock)
            .error(QStringLiteral("PropertyEditFrm_DrvDrive_Change"),
                   Error::of(err::DeviceUnavailable, place));
        // Back to the drive of the folder shown.
        showFolder(folder_);
        return;
    }
    showFolder(place);
}

void InsertPictureFrame::chooseFile(const QString& name) {
    selectedFile_ = name;
    TxtFileName->setText(name);
}

QStringList InsertPictureFrame::patterns() const {
    // For example, data such as "*.a;*.b;" gives two patterns, since empty pieces are skipped.
    return CboFileType->currentData().toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void InsertPictureFrame::fillFiles() {
    FilFiles->clear();
    // No folder yet leaves the list empty rather than listing the working directory.
    if (folder_.isEmpty())
        return;
    // Name filters match without regard to case, so "PHOTO.JPG" is offered too.
    FilFiles->addItems(QDir(folder_).entryList(patterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));
}

PictureChoice InsertPictureFrame::choice() const {
    // The typed name is passed alongside the clicked one, since TxtFileName can be edited after a
    // click.
    return PictureChoice{folder_, selectedFile_, TxtFileName->text()};
}

} // namespace qv::ui

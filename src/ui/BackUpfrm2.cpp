/*
 * Provides a folder chooser and the backup window built on it. FolderChooser pairs a drop-down of
 * places with a folder-only tree over a QFileSystemModel; showFolder moves the tree to a folder
 * without reporting it, while a folder the user picks is sent out as folderChosen and a chosen
 * place as driveChosen. BackUpfrm2 lays out labels, the chooser and the buttons, starts at the
 * folder backup_.load() gives and passes each chosen folder to backup_. Its two run buttons call
 * backup_.run and record in outcome_ whether a backup ran and whether the program should end.
 */
#include "ui/BackUpfrm2.h"

#include "ui/FormBuilder.h"
#include "ui/Places.h"
#include "ui/ScreenHelp.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTreeView>
#include <QVBoxLayout>

namespace qv::ui {

FolderChooser::FolderChooser(const QString& driveName, const QString& folderName, QWidget* parent)
    : QWidget(parent) {
    drive_ = comboBox(this, driveName, false);
    tree_ = named(new QTreeView(this), folderName);
    model_ = new QFileSystemModel(this);
    showFoldersOnly(tree_, model_);
    addPlaces(drive_);
    showFolder(drive_->itemData(0).toString());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drive_);
    layout->addWidget(tree_, 1);

    // showing_ is true while showFolder sets the current index itself, so those moves are not sent
    // out as choices; an invalid index, such as after a model change, is ignored too.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (showing_ || !current.isValid())
                    return;
                folder_ = model_->filePath(current);
                Q_EMIT folderChosen(folder_);
            });
    // Folders are read in the background: once those above the folder are in,
    // the folder has its final place in the tree.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // Scrolls only when the directory read is folder_ or one above it; adding '/' keeps
        // "C:/Data" from counting as above "C:/Database", and a root such as "C:/" already ends in
        // one.
        if (folder_ == loaded ||
            folder_.startsWith(loaded.endsWith(QLatin1Char('/')) ? loaded : loaded + QLatin1Char('/')))
            tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    // activated comes only from the user, so the setCurrentIndex in showPlace does not come back
    // here.
    connect(drive_, &QComboBox::activated, this, [this](int index) {
        const QString place = drive_->itemData(index).toString();
        showFolder(place);
        Q_EMIT driveChosen(place);
    });
}

void FolderChooser::showPlace(const QString& place) {
    // findData gives -1 for a place not in the list, which is clamped to the first entry.
    drive_->setCurrentIndex(std::max(0, drive_->findData(place)));
    model_->setRootPath(place);
    tree_->setRootIndex(model_->index(place));
}

void FolderChooser::showFolder(const QString& path) {
    showing_ = true;
    folder_ = cleanAbsolute(path);
    showPlace(placeOf(folder_, placesIn(drive_)));
    // A folder still to be made shows where it will be: its nearest folder.
    QString shown = folder_;
    // Walks up to the nearest existing folder, e.g. a missing "D:/Backups/New/Sub" shows
    // "D:/Backups" when only that exists; the loop also stops at a root, whose absolutePath is
    // itself.
    while (!QFileInfo(shown).isDir() && shown != QFileInfo(shown).absolutePath())
        shown = QFileInfo(shown).absolutePath();
    const QModelIndex index = model_->index(shown);
    // Opened down to the folder, so the folder in use is seen, not just the place.
    for (QModelIndex up = index.parent(); up.isValid() && up != tree_->rootIndex(); up = up.parent())
        tree_->expand(up);
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // setCurrentIndex reports currentChanged at once, within the guarded span, so the flag can be
    // cleared here.
    showing_ = false;
}

// The tree's current folder, which for a folder not yet made is its nearest existing folder, not
// the path folder_ keeps.
QString FolderChooser::selectedFolder() const {
    return model_->filePath(tree_->currentIndex());
}

QString FolderChooser::treeRoot() const {
    return model_->filePath(tree_->rootIndex());
}

// False when the model has no entry for the path yet; otherwise true only if every folder above
// it, below the tree's root, is expanded.
bool FolderChooser::isOpenDownTo(const QString& path) const {
    const QModelIndex index = model_->index(path);
    if (!index.isValid())
        return false;
    for (QModelIndex up = index.parent(); up.isValid() && up != tree_->rootIndex(); up = up.parent())
        if (!tree_->isExpanded(up))
            return false;
    return true;
}

BackUpfrm2::BackUpfrm2(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), backup_(g, dialogs) {
    setObjectName(QStringLiteral("BackUpfrm2"));
    addScreenHelp(*this, dialogs, helpsection::BackupRestore);
    setWindowTitle(backuptext::Caption);

    Label3 = label(this, backuptext::Title, QStringLiteral("Label3"));
    QFont titleFont = Label3->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    // Said once copying starts.
    Label2 = label(this, {}, QStringLiteral("Label2"));
    Label4 = label(this, {}, QStringLiteral("Label4"));
    Label4->setWordWrap(true);

    chooser_ = new FolderChooser(QStringLiteral("BackupDrive"), QStringLiteral("BackupFolder"), this);
    Text1 = displayBox(this, QStringLiteral("Text1"));

    cmdBackup2 = button(this, QStringLiteral("cmdBackup2"), backuptext::BackupButton);
    cmdBackUp = button(this, QStringLiteral("cmdBackUp"), backuptext::BackUpAndExit);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), backuptext::Cancel);

    // Hidden, but its buttons are still set from the loaded option and a click still stores the
    // option.
    optionFrame_ = named(new QGroupBox(this), QStringLiteral("Frame1"));
    BackupOption1 = optionButton(optionFrame_, QStringLiteral("BackupOption1"), backuptext::FullBackup);
    BackupOption2 = optionButton(optionFrame_, QStringLiteral("BackupOption2"), backuptext::SyncBackup);
    auto* options = new QVBoxLayout(optionFrame_);
    options->addWidget(BackupOption1);
    options->addWidget(BackupOption2);
    optionFrame_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBackup2);
    buttons->addWidget(cmdBackUp);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3, 0, Qt::AlignHCenter);
    layout->addWidget(Label2);
    layout->addWidget(Label4);
    layout->addWidget(chooser_, 1);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    layout->addWidget(optionFrame_);
    resize(520, 480);

    // Needs the chooser already built, since the start folder is shown in it before Label4 names
    // it.
    const BackupSetup setup = backup_.load();
    chooser_->showFolder(setup.folder);
    Label4->setText(backup_.folderLabel(chooser_->folder()));
    (setup.option == 1 ? BackupOption1 : BackupOption2)->setChecked(true);

    connect(chooser_, &FolderChooser::folderChosen, this, &BackUpfrm2::chooseFolder);
    // The drive handler has already shown the place, so chooseFolder then updates the label and
    // the backup folder.
    connect(chooser_, &FolderChooser::driveChosen, this, &BackUpfrm2::chooseFolder);
    connect(cmdBackUp, &QPushButton::clicked, this, [this] { runBackup(true); });
    connect(cmdBackup2, &QPushButton::clicked, this, [this] { runBackup(false); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each button stores option 1 or 2 when clicked; a failure is only shown, and the button stays
    // checked.
    for (auto [option, value] : {std::pair{BackupOption1, 1}, std::pair{BackupOption2, 2}})
        connect(option, &QRadioButton::clicked, this, [this, value] {
            if (Status s = backup_.setOption(value); !s)
                dialogs_.ask(Buttons::OkCancelStop, s.error().text());
        });
}

QString BackUpfrm2::folder() const {
    return chooser_->folder();
}

// A folder picked in the tree is already folder_, so it is not shown again; a path from elsewhere
// is first moved to.
void BackUpfrm2::chooseFolder(const QString& path) {
    if (path != chooser_->folder())
        chooser_->showFolder(path);
    Label4->setText(backup_.folderLabel(chooser_->folder()));
    // A refused change is shown, but the label already names the new folder.
    if (Status s = backup_.changeFolder(chooser_->folder()); !s)
        dialogs_.ask(Buttons::OkCancelStop, s.error().text());
}

void BackUpfrm2::showProgress(const QString& text) {
    // repaint, not update, because the copy keeps the event loop from painting until it ends.
    Label2->setText(backuptext::BackingUp);
    Label2->repaint();
    Text1->setText(text);
    // The copy blocks the event loop; show each step as it starts.
    Text1->repaint();
}

void BackUpfrm2::runBackup(bool exitAfter) {
    // The folder cannot change under a running copy.
    chooser_->setEnabled(false);
    // The progress percentage is ignored; only the step's text is shown.
    const BackupOutcome result =
        backup_.run(folder(), exitAfter, [this](const QString& text, int) { showProgress(text); });
    chooser_->setEnabled(true);
    if (!result.ok())
        Label2->clear();
    // A refused run copied nothing and left the record alone: the window stays
    // so that another folder can be chosen.
    if (result.kind == BackupOutcome::Kind::Refused)
        return;
    // Reached for every run that was not refused, including one that did not complete.
    outcome_ = Outcome::BackedUp;
    if (exitAfter) {
        // The program ends only after a complete backup; otherwise the message
        // has been shown and the window stays.
        if (result.endProgram) {
            outcome_ = Outcome::EndProgram;
            accept();
        }
        return;
    }
    accept();
}

} // namespace qv::ui

/*
 * Builds the import dialog: instructions on the file formats, a folder chooser, the files of the
 * chosen folder, and one import button each for tenants, properties and suppliers. Choosing a
 * folder or drive lists the files again and drops the chosen path, while choosing a file joins its
 * name to the folder into source_. importInto checks access first, then calls importList with an
 * extra true as a check. Only if that check is ok and the user answers Yes does it call importList
 * again without it. imported_ records any successful real run, and the load and every import error
 * are written to the activity log.
 */
#include "ui/ImportFrm.h"

#include "ui/BackUpfrm2.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "store/Access.h"
#include "store/ActivityLog.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace qv::ui {

namespace {
// The names these entries carry in the activity log, for the load and for import errors.
const QString kLoadLabel = QStringLiteral("ImportFrm_Form_Load");
const QString kImportLabel = QStringLiteral("ImportFrm_Import_Click");

// A label that wraps its text to the width the layout gives it.
QLabel* wrapped(QWidget* parent, const QString& text, const QString& name) {
    QLabel* l = label(parent, text, name);
    l->setWordWrap(true);
    return l;
}
} // namespace

ImportFrm::ImportFrm(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(g), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ImportFrm"));
    addScreenHelp(*this, dialogs, helpsection::ImportExport);
    setWindowTitle(importtext::Caption);
    // Logged each time the dialog is built.
    ActivityLog(g_.gProgramPath, *g_.clock).entry(kLoadLabel);

    QLabel* intro = wrapped(this, importtext::Intro, QStringLiteral("Label1"));
    QFont bold = intro->font();
    bold.setBold(true);
    intro->setFont(bold);
    auto* formats = new QGridLayout;
    formats->addWidget(label(this, importtext::PropertiesLabel, QStringLiteral("Label3")), 0, 0);
    formats->addWidget(label(this, importtext::PropertiesFormat, QStringLiteral("Label4")), 0, 1);
    formats->addWidget(label(this, importtext::TenantsLabel, QStringLiteral("Label5")), 1, 0);
    formats->addWidget(wrapped(this, importtext::TenantsFormat, QStringLiteral("Label6")), 1, 1);
    // Only the format column stretches, so the captions keep their natural width.
    formats->setColumnStretch(1, 1);

    auto* source =
        named(new QGroupBox(QStringLiteral("Source Drive and Folder"), this), QStringLiteral("Frame1"));
    chooser_ = new FolderChooser(QStringLiteral("Drive2"), QStringLiteral("DirDirectory"), source);
    (new QVBoxLayout(source))->addWidget(chooser_);
    auto* file = named(new QGroupBox(QStringLiteral("File"), this), QStringLiteral("Frame2"));
    FilFiles = named(new QListWidget(file), QStringLiteral("FilFiles"));
    FilFiles->setMinimumWidth(240);
    (new QVBoxLayout(file))->addWidget(FilFiles);
    auto* lists = new QHBoxLayout;
    // Equal stretch makes the two group boxes share the width evenly.
    lists->addWidget(source, 1);
    lists->addWidget(file, 1);

    Import2Tenant = button(this, QStringLiteral("Import2Tenant"), QStringLiteral("Import to Tenants File"));
    Import2Property =
        button(this, QStringLiteral("Import2Property"), QStringLiteral("Import to Properties File"));
    Import2Vendor = button(this, QStringLiteral("Import2Vendor"), QStringLiteral("Import to Vendor File"),
                           QStringLiteral("List of Expenses Vendors"));
    Command4 = button(this, QStringLiteral("Command4"), QStringLiteral("Exit"));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Import2Tenant, Import2Property, Import2Vendor})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(wrapped(this, importtext::Format, QStringLiteral("Label2")));
    layout->addLayout(formats);
    layout->addWidget(wrapped(this, importtext::Locate, QStringLiteral("Label7")));
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    // The dialog starts on the home folder; the connections below are made afterwards, so only
    // this direct call lists it.
    showFolder(QDir::homePath());

    connect(chooser_, &FolderChooser::folderChosen, this, &ImportFrm::listFiles);
    connect(chooser_, &FolderChooser::driveChosen, this, &ImportFrm::listFiles);
    connect(FilFiles, &QListWidget::currentTextChanged, this, &ImportFrm::chooseFile);
    connect(Import2Tenant, &QPushButton::clicked, this, [this] { importInto(ListKind::Tenants); });
    connect(Import2Property, &QPushButton::clicked, this, [this] { importInto(ListKind::Properties); });
    connect(Import2Vendor, &QPushButton::clicked, this, [this] { importInto(ListKind::Suppliers); });
    connect(Command4, &QPushButton::clicked, this, &QDialog::accept);
}

void ImportFrm::showFolder(const QString& folder) {
    chooser_->showFolder(folder);
    listFiles();
}

void ImportFrm::listFiles() {
    FilFiles->clear();
    // The path is cleared with the list, so no file of the previous folder can be imported.
    source_.clear();
    // Only plain files are listed, sorted by name without regard to case; a folder that cannot be
    // read gives an empty list.
    FilFiles->addItems(QDir(chooser_->folder()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void ImportFrm::chooseFile(const QString& name) {
    // An empty name, as when the list is cleared, leaves no source path.
    source_ = name.isEmpty() ? QString() : QDir(chooser_->folder()).filePath(name);
    const auto found = FilFiles->findItems(name, Qt::MatchExactly);
    // This selects the matching row when the name came from a direct call rather than a click. The
    // inequality check stops currentTextChanged from firing again for a row that is already
    // current.
    if (!found.isEmpty() && FilFiles->currentItem() != found.first())
        FilFiles->setCurrentItem(found.first());
}

void ImportFrm::importInto(ListKind list) {
    // Access is checked before anything else, even before the missing-file message.
    if (deniedAccess(g_, readLandlord(g_.company()), importGuard(list), dialogs_))
        return;
    if (source_.isEmpty()) {
        dialogs_.inform(importtext::NoFile, importtext::Caption);
        return;
    }
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    const ImportOutcome check = importList(g_.company(), list, source_, true);
    if (check.error)
        log.error(kImportLabel, *check.error);
    if (!check.ok()) {
        // A failed check only shows its message; the answer is ignored and nothing is written.
        dialogs_.ask(Buttons::OkCancelStop, check.message, importtext::Caption);
        return;
    }
    if (dialogs_.ask(Buttons::YesNoQuestion, check.message + QStringLiteral("\n\nImport now?"),
                     importtext::Caption) != Answer::Yes)
        return;
    const ImportOutcome done = importList(g_.company(), list, source_);
    if (done.error)
        log.error(kImportLabel, *done.error);
    // Once true it stays true, so a later failed import does not clear it.
    imported_ = imported_ || done.ok();
    dialogs_.inform(done.message, importtext::Caption);
}

} // namespace qv::ui

/*
 * Builds the export dialog. Two option buttons pick tenants or properties, each list has its own
 * frame of field check boxes taken from exportFields, and a destination frame holds a folder and a
 * file name. chooseList keeps list_, the checked option, which frame is visible and the default
 * file name in step. Export turns choice() and targetPath() into one exportList call. It logs any
 * error and always shows the outcome message.
 */
#include "ui/ExportFrm.h"

#include "ui/BackUpfrm2.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "store/ActivityLog.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qv::ui {

namespace {
// Activity-log labels for opening the dialog and for a failed export.
const QString kLoadLabel = QStringLiteral("ExportFrm_Form_Load");
const QString kExportLabel = QStringLiteral("ExportFrm_SaveCmd_Click");
} // namespace

ExportFrm::ExportFrm(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(g), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ExportFrm"));
    addScreenHelp(*this, dialogs, helpsection::ImportExport);
    setWindowTitle(exporttext::Caption);
    // Every time the dialog is constructed, an entry is written to the activity log.
    ActivityLog(g_.gProgramPath, *g_.clock).entry(kLoadLabel);

    auto* exportFrame = named(new QGroupBox(QStringLiteral("Export"), this), QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(exportFrame);
    Option1[0] = optionButton(exportFrame, QStringLiteral("Option1_0"), QStringLiteral("All Tenants"));
    Option1[1] = optionButton(exportFrame, QStringLiteral("Option1_1"), QStringLiteral("All Properties"));
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);

    tenantFrame_ =
        buildFrame(ListKind::Tenants, QStringLiteral("Tenant Info. Required"), QStringLiteral("Frame2"));
    propertyFrame_ =
        buildFrame(ListKind::Properties, QStringLiteral("Property Info. Required"), QStringLiteral("Frame3"));
    HeaderCheck = checkBox(this, QStringLiteral("HeaderCheck"), QStringLiteral("First line names the items"));

    auto* destination = named(new QGroupBox(QStringLiteral("Destination"), this), QStringLiteral("Frame4"));
    chooser_ = new FolderChooser(QStringLiteral("DriveSelected"), QStringLiteral("DirSelected"), destination);
    FileNameTxt = lineEdit(destination, QStringLiteral("FileNameTxt"));
    auto* dest = new QGridLayout(destination);
    dest->addWidget(label(destination, QStringLiteral("Save in:")), 0, 0, Qt::AlignTop);
    dest->addWidget(chooser_, 0, 1);
    dest->addWidget(label(destination, QStringLiteral("File name:")), 1, 0);
    dest->addWidget(FileNameTxt, 1, 1);

    SaveCmd = button(this, QStringLiteral("SaveCmd"), QStringLiteral("&Export"));
    CancelCmd = button(this, QStringLiteral("CancelCmd"), QStringLiteral("Cancel"));
    ExitCmd = button(this, QStringLiteral("ExitCmd"), QStringLiteral("&Exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveCmd);
    buttons->addWidget(CancelCmd);
    buttons->addWidget(ExitCmd);

    auto* left = new QVBoxLayout;
    left->addWidget(exportFrame);
    left->addWidget(tenantFrame_);
    left->addWidget(propertyFrame_);
    left->addWidget(HeaderCheck);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(destination, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(720, 520);

    // One width for both frames, so the window does not shift when the option changes.
    const int frameWidth = qMax(tenantFrame_->sizeHint().width(), propertyFrame_->sizeHint().width());
    tenantFrame_->setMinimumWidth(frameWidth);
    propertyFrame_->setMinimumWidth(frameWidth);

    showFolder(QDir::homePath());
    Option1[0]->setChecked(true);
    // Must follow the building of both frames and of FileNameTxt, all of which it touches. It sets
    // the starting frame and file name.
    chooseList(ListKind::Tenants);

    connect(Option1[0], &QRadioButton::clicked, this, [this] { chooseList(ListKind::Tenants); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { chooseList(ListKind::Properties); });
    connect(SaveCmd, &QPushButton::clicked, this, &ExportFrm::exportNow);
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::reject);
}

QGroupBox* ExportFrm::buildFrame(ListKind list, const QString& title, const QString& name) {
    auto* frame = named(new QGroupBox(title, this), name);
    auto* grid = new QGridLayout(frame);
    auto& checks = list == ListKind::Tenants ? tenantChecks_ : propertyChecks_;
    const QList<ListFieldInfo> fields = exportFields(list);
    // Fills two columns, top to bottom: rows is the field count divided by 2, rounded up. With 5
    // fields, rows is 3, so fields 0 to 2 go in column 0 and fields 3 and 4 in column 1. With no
    // fields, the loop never divides by the 0.
    const int rows = int((fields.size() + 1) / 2);
    for (int i = 0; i < fields.size(); ++i) {
        const ListFieldInfo& f = fields.at(i);
        QCheckBox* box = checkBox(frame, f.checkBox, f.caption);
        box->setChecked(f.checkedByDefault);
        grid->addWidget(box, i % rows, i / rows);
        // Keyed by field name; a repeated name would replace the earlier box in the map.
        checks.insert(f.name, box);
    }
    return frame;
}

void ExportFrm::chooseList(ListKind list) {
    list_ = list;
    // Checks the matching option itself, so a call from code and a click leave the same state.
    Option1[list == ListKind::Tenants ? 0 : 1]->setChecked(true);
    tenantFrame_->setVisible(list == ListKind::Tenants);
    propertyFrame_->setVisible(list == ListKind::Properties);
    // Each switch replaces any typed file name with that list's default.
    FileNameTxt->setText(exporttext::defaultFileName(list));
}

ExportChoice ExportFrm::choice() const {
    ExportChoice choice{list_, {}, HeaderCheck->isChecked()};
    const auto& checks = list_ == ListKind::Tenants ? tenantChecks_ : propertyChecks_;
    // A QMap is walked in key order, so the chosen fields come out sorted by name, not in the
    // frames' order.
    for (auto it = checks.begin(); it != checks.end(); ++it)
        if (it.value()->isChecked())
            choice.fields << it.key();
    return choice;
}

QString ExportFrm::targetPath() const {
    return QDir(chooser_->folder()).filePath(FileNameTxt->text().trimmed());
}

void ExportFrm::showFolder(const QString& folder) {
    chooser_->showFolder(folder);
}

void ExportFrm::exportNow() {
    // An empty or all-blank name stops the export before any file is touched and puts the cursor
    // back in the box.
    if (FileNameTxt->text().trimmed().isEmpty()) {
        dialogs_.inform(exporttext::NoFileName, exporttext::Caption);
        FileNameTxt->setFocus();
        return;
    }
    const ExportOutcome out = exportList(g_.company(), choice(), targetPath());
    // The error is logged only when there is one, but the message is shown in every case.
    if (out.error)
        ActivityLog(g_.gProgramPath, *g_.clock).error(kExportLabel, *out.error);
    dialogs_.inform(out.message, exporttext::Caption);
}

} // namespace qv::ui

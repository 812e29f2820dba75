/*
 * Builds the property details tab and serves as its view. The owner pushes data in through
 * showList, showView, setWords, showReminders, showPicture and the other setters, and reads the
 * edited boxes back with form. User actions are not handled here; they are emitted as signals such
 * as codeChosen, tenantCodeEntered, pictureChosen or reminderChosen. The grid holds labels in
 * column 0, boxes in columns 1 and 2, the picture in column 3, and the Getting Started and wizard
 * column in column 4. Two pieces of state last across calls: the last nextEnabled_ from showView,
 * which is combined with sortLocked_ for the Next button, and the folder the picture chooser last
 * used.
 */
#include "ui/PropertyDetailsTab.h"

#include "ui/FormBuilder.h"
#include "ui/InsertPictureFrame.h"
#include "ui/WizardFrame.h"

#include "properties/PropertyDetails.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>

namespace qv::ui {

PropertyDetailsTab::PropertyDetailsTab(const Globals& g, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs) {
    setObjectName(QStringLiteral("DetailsTab"));
    auto* grid = new QGridLayout(this);
    // buildBoxes fills rows 0 to 6 and returns 7, the first free row. The picture spans those
    // seven rows in column 3.
    int r = buildBoxes(grid);

    auto* picture = new QVBoxLayout;
    Image1 = label(this, {}, QStringLiteral("Image1"));
    Image1->setFixedSize(200, 150);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    CmdInsertPicture =
        button(this, QStringLiteral("CmdInsertPicture"), QStringLiteral("Insert/Remove Picture"));
    picture->addWidget(Image1);
    picture->addWidget(CmdInsertPicture);
    picture->addStretch();
    grid->addLayout(picture, 0, 3, r, 1);

    // With r = 7, the buttons take row 7, the company row 8 and the reminders row 9.
    buildButtons(grid, r++);

    CompanyNameTxt = displayBox(this, QStringLiteral("CompanyNameTxt"));
    CompanyNameTxt->setMaximumWidth(200);
    grid->addLayout(packedRow({label(this, QStringLiteral("Current Company")), CompanyNameTxt}), r++, 0, 1,
                    4);

    ReminderFrame = named(new QGroupBox(QStringLiteral("Reminders"), this), QStringLiteral("ReminderFrame"));
    auto* reminders = new QVBoxLayout(ReminderFrame);
    ReminderLst = named(new QListWidget(ReminderFrame), QStringLiteral("ReminderLst"));
    // The typewriter style hint keeps reminder text fixed-pitch even where Courier New is missing.
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    ReminderLst->setFont(fixed);
    NoRemindersLbl =
        label(ReminderFrame, QStringLiteral("No reminders are due."), QStringLiteral("NoRemindersLbl"));
    reminders->addWidget(NoRemindersLbl, 1, Qt::AlignTop);
    reminders->addWidget(ReminderLst);
    // The frame takes the room below the boxes, so it is never an empty area.
    grid->addWidget(ReminderFrame, r, 0, 1, 5);
    grid->setRowStretch(r++, 1);

    // The wizard's instructions take the place of the Getting Started frame.
    auto* side = new QVBoxLayout;
    side->addWidget(buildGettingStarted());
    side->addWidget(new WizardFrame(QString(), this));
    side->addStretch();
    // Down to the reminders, so a long instruction never stretches the rows of the boxes.
    grid->addLayout(side, 0, 4, r - 1, 1);
    FrmInsertPicture = new InsertPictureFrame(g_, dialogs_, this);
    // The picture chooser is built once, kept hidden, and shown as an overlay only when a picture
    // is to be inserted.
    FrmInsertPicture->hide();

    connect(cmdNext, &QPushButton::clicked, this, &PropertyDetailsTab::nextClicked);
    connect(cmdPrevious, &QPushButton::clicked, this, &PropertyDetailsTab::previousClicked);
    // activated fires only on a user's choice, and the chosen row's text from the model is emitted
    // as the code.
    connect(cboPropertyId, &QComboBox::activated, this,
            [this](int index) { Q_EMIT codeChosen(codes_->index(index).data().toString()); });
    // textEdited comes only from typing, so the text codeTyped puts back does not trigger it
    // again.
    connect(cboPropertyId->lineEdit(), &QLineEdit::textEdited, this, &PropertyDetailsTab::codeTyped);
    connect(txtTenCode_Tab1, &QLineEdit::editingFinished, this, &PropertyDetailsTab::tenantCodeLeft);
    connect(AddPropertyCmd, &QPushButton::clicked, this, &PropertyDetailsTab::addClicked);
    connect(DelPropertyCmd, &QPushButton::clicked, this, &PropertyDetailsTab::deleteClicked);
    connect(cmdSAVE1, &QPushButton::clicked, this, &PropertyDetailsTab::saveClicked);
    connect(CmdCancel, &QPushButton::clicked, this, &PropertyDetailsTab::cancelClicked);
    connect(ExitCmd, &QPushButton::clicked, this, &PropertyDetailsTab::exitClicked);
    connect(CmdInsertPicture, &QPushButton::clicked, this, &PropertyDetailsTab::pictureButton);
    connect(FrmInsertPicture, &InsertPictureFrame::okClicked, this, &PropertyDetailsTab::pictureOk);
    connect(ReminderLst, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT reminderChosen(item->data(Qt::UserRole).toLongLong()); });
    connect(OkCmd, &QPushButton::clicked, this,
            [this] { Q_EMIT gettingStartedOk(GettingStartedCheck1->isChecked()); });
}

int PropertyDetailsTab::buildBoxes(QGridLayout* grid) {
    LblCode_1 = label(this, QStringLiteral("Property Code"), QStringLiteral("LblCode_1"));
    cboPropertyId =
        comboBox(this, QStringLiteral("cboPropertyId"), true,
                 QStringLiteral("The Property ID can be any code as long as it commences with a letter. "
                                "It is used only for internal sorting."));
    // The list holds every code; a model keeps the refill cheap with many properties.
    codes_ = new QStringListModel(this);
    cboPropertyId->setModel(codes_);
    // Inline completion would put an existing code into a new property's box.
    cboPropertyId->setCompleter(nullptr);
    cboPropertyId->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboPropertyId->setMinimumContentsLength(14);
    cboPropertyId->setMaxVisibleItems(20);
    txtTenCode_Tab1 =
        lineEdit(this, QStringLiteral("txtTenCode_Tab1"), 8,
                 QStringLiteral("The Tenant Code entered here MUST match the Tenant Code entered in "
                                "the Tenant Screen."));
    LblTenantName = label(this, {}, QStringLiteral("LblTenantName"));
    // However long the name, the boxes keep their column: the label has room
    // for a usual name and cuts a longer one.
    LblTenantName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LblTenantName->setMinimumWidth(LblTenantName->fontMetrics().averageCharWidth() * 26);
    txtDESCRIPTION = lineEdit(this, QStringLiteral("txtDESCRIPTION"), 40);
    txtADDRESS1 = lineEdit(this, QStringLiteral("txtADDRESS1"), 40);
    txtADDRESS2 = lineEdit(this, QStringLiteral("txtADDRESS2"), 40);
    txtSUBURB = lineEdit(this, QStringLiteral("txtSUBURB"), 20);
    TxtPropDescription = textArea(this, QStringLiteral("TxtPropDescription"));
    TxtPropDescription->setMaximumHeight(60);

    // The captions line up with Label1's indices, and entries 0 and 1 are empty because those
    // labels are not built. The loop reads captions[i] for every index it reaches, so captions
    // needs at least as many entries as Label1.
    const QString captions[] = {{},
                                {},
                                QStringLiteral("Property Name"),
                                QStringLiteral("Address1"),
                                QStringLiteral("Address2"),
                                QStringLiteral("Address3"),
                                QStringLiteral("Tenant Code"),
                                QStringLiteral("Property Description")};
    // Label1(2)..(7) follow the configured words; (0), (1) are not used here.
    for (std::size_t i = 2; i < Label1.size(); ++i)
        Label1[i] = label(this, captions[i], QStringLiteral("Label1_%1").arg(i));

    // A red star marks the boxes a property cannot be saved without.
    auto essential = [this](QLabel* l) {
        // The star and the label go into a new widget, and the grid holds that widget, not the
        // bare label.
        auto* star = label(this, QStringLiteral("*"));
        star->setStyleSheet(QStringLiteral("color: red"));
        auto* marked = new QWidget(this);
        auto* h = packedRow({star, l});
        h->setContentsMargins(0, 0, 0, 0);
        marked->setLayout(h);
        return marked;
    };

    // Rows run: code, tenant code, name, the three address lines, then the description.
    int r = 0;
    grid->addWidget(essential(LblCode_1), r, 0);
    grid->addWidget(cboPropertyId, r, 1);
    auto* essentialLabel = label(this, QStringLiteral("Essential"));
    essentialLabel->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(essentialLabel, r++, 2);
    grid->addWidget(Label1[6], r, 0);
    grid->addWidget(txtTenCode_Tab1, r, 1);
    grid->addWidget(LblTenantName, r++, 2);
    grid->addWidget(essential(Label1[2]), r, 0);
    grid->addWidget(txtDESCRIPTION, r++, 1, 1, 2);
    grid->addWidget(essential(Label1[3]), r, 0);
    grid->addWidget(txtADDRESS1, r++, 1, 1, 2);
    grid->addWidget(Label1[4], r, 0);
    grid->addWidget(txtADDRESS2, r++, 1, 1, 2);
    grid->addWidget(Label1[5], r, 0);
    grid->addWidget(txtSUBURB, r++, 1);
    grid->addWidget(Label1[7], r, 0);
    grid->addWidget(TxtPropDescription, r++, 1, 1, 2);
    // The returned count, 7, is the first row below the boxes.
    return r;
}

void PropertyDetailsTab::buildButtons(QGridLayout* grid, int r) {
    cmdPrevious = button(this, QStringLiteral("cmdPrevious"), QStringLiteral("<<"));
    txtPAGE_NO = displayBox(this, QStringLiteral("txtPAGE_NO"));
    // The width is measured on the sample text "Record 10000 of 10000" with its spaces, so
    // positions up to five digits fit without the row resizing.
    txtPAGE_NO->setMinimumWidth(
        txtPAGE_NO->fontMetrics().horizontalAdvance(QStringLiteral("   Record  10000 of  10000  ")));
    cmdNext = button(this, QStringLiteral("cmdNext"), QStringLiteral(">>"));
    AddPropertyCmd = button(this, QStringLiteral("AddPropertyCmd"), QStringLiteral("+"),
                            QStringLiteral("Add a New Property"));
    DelPropertyCmd = button(this, QStringLiteral("DelPropertyCmd"), QStringLiteral("-"),
                            QStringLiteral("Delete this Property"));
    cmdSAVE1 = button(this, QStringLiteral("cmdSAVE1"), QStringLiteral("Save"));
    CmdCancel = button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    ExitCmd = button(this, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    for (QPushButton* b : {cmdPrevious, cmdNext, AddPropertyCmd, DelPropertyCmd})
        b->setMaximumWidth(48);
    grid->addLayout(packedRow({cmdPrevious, txtPAGE_NO, cmdNext, AddPropertyCmd, DelPropertyCmd, cmdSAVE1,
                               CmdCancel, ExitCmd}),
                    r, 0, 1, 4);
}

QWidget* PropertyDetailsTab::buildGettingStarted() {
    ShowGettingStartedFrm = named(new QGroupBox(QStringLiteral("Getting Started"), this),
                                  QStringLiteral("ShowGettingStartedFrm"));
    auto* gs = new QVBoxLayout(ShowGettingStartedFrm);
    const QString options[] = {QStringLiteral("Read all about \"Getting Started\"."),
                               QStringLiteral("Help Me Setup my System."),
                               QStringLiteral("Try with the Sample Data.")};
    for (std::size_t i = 0; i < GettingStartedOption.size(); ++i) {
        GettingStartedOption[i] =
            optionButton(ShowGettingStartedFrm, QStringLiteral("GettingStartedOption_%1").arg(i), options[i]);
        gs->addWidget(GettingStartedOption[i]);
    }
    // The third option, trying the sample data, starts selected.
    GettingStartedOption[2]->setChecked(true);
    GettingStartedCheck1 = checkBox(ShowGettingStartedFrm, QStringLiteral("Check1"),
                                    QStringLiteral("Don't show this screen again."));
    OkCmd = button(ShowGettingStartedFrm, QStringLiteral("OkCmd"), QStringLiteral("Ok"));
    gs->addWidget(GettingStartedCheck1);
    gs->addWidget(OkCmd);
    // Fixing the minimum width at the natural size stops the side column from squeezing the
    // options' text.
    ShowGettingStartedFrm->setMinimumWidth(ShowGettingStartedFrm->sizeHint().width());
    return ShowGettingStartedFrm;
}

PropertyDetailsForm PropertyDetailsTab::form() const {
    PropertyDetailsForm f;
    // For the editable combo box, currentText is the text in its box, so a newly typed code is
    // read even when it is not in the list.
    f.code = cboPropertyId->currentText();
    f.tenantCode = txtTenCode_Tab1->text();
    f.name = txtDESCRIPTION->text();
    f.address1 = txtADDRESS1->text();
    f.address2 = txtADDRESS2->text();
    f.address3 = txtSUBURB->text();
    f.description = TxtPropDescription->toPlainText();
    return f;
}

void PropertyDetailsTab::showList(const PropertyList& list) {
    // The blocker keeps the combo box's signals quiet while its list and selection are replaced,
    // so listeners see no change the user did not make.
    const QSignalBlocker quiet(cboPropertyId);
    codes_->setStringList(list.codes);
    cboPropertyId->setCurrentIndex(static_cast<int>(list.selected));
}

void PropertyDetailsTab::showView(const PropertyView& view) {
    {
        const QSignalBlocker quiet(cboPropertyId);
        // Records count from 1 and rows from 0. Record 3 of 5 codes selects row 2, while adding a
        // property or an out-of-range record selects nothing (-1).
        const bool listed = !view.adding && view.record >= 1 && view.record <= codes_->rowCount();
        cboPropertyId->setCurrentIndex(listed ? static_cast<int>(view.record - 1) : -1);
        // This is set after the index because choosing a row replaces the box's text with that
        // row's code. Setting it last makes the box show the form's code even when it differs from
        // the list.
        cboPropertyId->setEditText(view.form.code);
    }
    txtTenCode_Tab1->setText(view.form.tenantCode);
    txtDESCRIPTION->setText(view.form.name);
    txtADDRESS1->setText(view.form.address1);
    txtADDRESS2->setText(view.form.address2);
    txtSUBURB->setText(view.form.address3);
    TxtPropDescription->setPlainText(view.form.description);
    setTenantName(view.tenantName);
    txtPAGE_NO->setText(view.positionText);
    cmdPrevious->setEnabled(view.previousEnabled);
    nextEnabled_ = view.nextEnabled;
    // nextEnabled_ is kept so setSortLocked can apply it again later. Next is on only when the
    // view allows it and no sort lock is set.
    cmdNext->setEnabled(nextEnabled_ && !sortLocked_);
}

void PropertyDetailsTab::setTenantName(const QString& name) {
    LblTenantName->setText(name);
    // The whole name when the label has to cut it.
    LblTenantName->setToolTip(name);
}

void PropertyDetailsTab::setWords(const ConfiguredWords& words) {
    LblCode_1->setText(words.codeLabel);
    Label1[2]->setText(words.nameLabel);
    Label1[3]->setText(words.address1Label);
    Label1[4]->setText(words.address2Label);
    Label1[5]->setText(words.address3Label);
    Label1[6]->setText(words.tenantCodeLabel);
    Label1[7]->setText(words.descriptionLabel);
}

void PropertyDetailsTab::setCompanyName(const QString& name) {
    CompanyNameTxt->setText(name);
}

void PropertyDetailsTab::setGettingStartedShown(bool shown) {
    ShowGettingStartedFrm->setVisible(shown);
}

void PropertyDetailsTab::showReminders(const std::vector<ReminderLine>& lines) {
    ReminderLst->clear();
    for (const ReminderLine& line : lines) {
        auto* item = new QListWidgetItem(line.text, ReminderLst);
        // This record number is read back on a double-click and emitted as reminderChosen.
        item->setData(Qt::UserRole, line.record);
    }
    // With no lines, the empty list is hidden and the "No reminders are due." label shows in its
    // place.
    const bool any = !lines.empty();
    ReminderLst->setVisible(any);
    NoRemindersLbl->setVisible(!any);
}

void PropertyDetailsTab::showPicture(const QImage& image) {
    // A null image clears the label, which pictureShown then reads as no picture.
    if (image.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(image));
}

bool PropertyDetailsTab::pictureShown() const {
    // pictureButton uses this to decide between removing a picture and inserting one.
    return !Image1->pixmap().isNull();
}

void PropertyDetailsTab::setSortLocked(bool locked) {
    // While locked, Save and Cancel are off and Next is off whatever the view said. Unlocking
    // brings Next back only if the last showView enabled it.
    sortLocked_ = locked;
    cmdSAVE1->setEnabled(!locked);
    CmdCancel->setEnabled(!locked);
    cmdNext->setEnabled(nextEnabled_ && !locked);
}

void PropertyDetailsTab::focusCode() {
    cboPropertyId->setFocus();
}

void PropertyDetailsTab::codeTyped(const QString& text) {
    // When PropertyDetails::limitCode returns a replacement text, the box gets it and the user
    // hears a beep. Otherwise the typed text stays.
    if (auto cut = PropertyDetails::limitCode(text, dialogs_)) {
        QApplication::beep();
        cboPropertyId->lineEdit()->setText(*cut);
    }
}

void PropertyDetailsTab::tenantCodeLeft() {
    // Reported once per typed code, not again when the focus merely passes through.
    if (!txtTenCode_Tab1->isModified())
        return;
    // Clearing the flag makes a later leave without new typing return early. The code is sent
    // trimmed.
    txtTenCode_Tab1->setModified(false);
    Q_EMIT tenantCodeEntered(txtTenCode_Tab1->text().trimmed());
}

void PropertyDetailsTab::pictureButton() {
    // With a picture showing, the button asks for its removal and leaves the owner to act on the
    // signal.
    if (pictureShown()) {
        Q_EMIT removePictureClicked();
        return;
    }
    // The first time, the chooser starts in the program folder; after that, in the folder of the
    // last confirmed choice.
    FrmInsertPicture->open(pictureFolder_.isEmpty() ? g_.gProgramPath : pictureFolder_);
    showOverlay(FrmInsertPicture);
}

void PropertyDetailsTab::pictureOk() {
    FrmInsertPicture->hide();
    // The folder is remembered so the next open starts where the user last chose a picture.
    pictureFolder_ = FrmInsertPicture->folder();
    Q_EMIT pictureChosen(FrmInsertPicture->choice());
}

} // namespace qv::ui

/*
 * Edits one property's billing message through a PropertyMessageEditor. open() supplies the
 * property codes and the first view, choose() switches property, and save() stores the text with
 * the once-only flag. Every change the code makes to the combo runs under a QSignalBlocker, so
 * activated, which is wired to choose(), fires only for the user's own picks. A stored save emits
 * messageSaved.
 */
#include "ui/frmChangeMessage.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qv::ui {

frmChangeMessage::frmChangeMessage(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), editor_(globals, dialogs) {
    setObjectName(QStringLiteral("frmChangeMessage"));
    addScreenHelp(*this, dialogs, helpsection::Billing);
    setWindowTitle(messagetext::PropertyMessageCaption);

    cboProperty = comboBox(this, QStringLiteral("cboProperty"), true);
    cboProperty->lineEdit()->setMaxLength(10);
    cboProperty->setMinimumContentsLength(12);
    txtMessage = lineEdit(this, QStringLiteral("txtMessage"), kMessageBoxLength, messagetext::MessageTip);
    // Wide enough for 50 'n' characters in the box's own font.
    txtMessage->setMinimumWidth(txtMessage->fontMetrics().horizontalAdvance(QString(50, QLatin1Char('n'))));
    Option1_0 = optionButton(this, QStringLiteral("Option1_0"), messagetext::OnceOnly);
    Option1_0->setToolTip(messagetext::OnceOnlyTip);
    Option1_1 = optionButton(this, QStringLiteral("Option1_1"), messagetext::Permanent);
    Option1_1->setToolTip(messagetext::PermanentTip);
    cmdSave3 = button(this, QStringLiteral("cmdSave3"), QStringLiteral("&Save"));
    cmdCancel2 = button(this, QStringLiteral("cmdCancel2"), QStringLiteral("&Cancel"));
    cmdExit3 = button(this, QStringLiteral("cmdExit3"), QStringLiteral("&Exit"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(label(this, QStringLiteral("Property Code")), 0, 0);
    grid->addWidget(cboProperty, 0, 1, Qt::AlignLeft);
    grid->addWidget(label(this, QStringLiteral("Message")), 1, 0);
    grid->addWidget(txtMessage, 1, 1);
    layout->addLayout(grid);
    auto* options = new QHBoxLayout;
    options->addWidget(Option1_0);
    options->addWidget(Option1_1);
    options->addStretch();
    layout->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave3, cmdCancel2, cmdExit3}) {
        // With auto-default off on all three buttons, Enter in a box does not press Save, Cancel
        // or Exit.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(cboProperty, &QComboBox::activated, this, &frmChangeMessage::choose);
    connect(cmdSave3, &QPushButton::clicked, this, &frmChangeMessage::save);
    connect(cmdCancel2, &QPushButton::clicked, this,
            [this] { txtMessage->setText(PropertyMessageEditor::cancel()); });
    connect(cmdExit3, &QPushButton::clicked, this, &QDialog::accept);

    const PropertyMessageView view = editor_.open();
    {
        // Blocked so that adding the items cannot call choose().
        const QSignalBlocker quiet(cboProperty);
        cboProperty->addItems(view.codes);
    }
    fill(view);
}

void frmChangeMessage::fill(const PropertyMessageView& view) {
    {
        const QSignalBlocker quiet(cboProperty);
        // findText gives -1 for a code that is not in the list, which leaves no item selected;
        // setEditText then shows the code anyway.
        const int at = cboProperty->findText(view.code);
        cboProperty->setCurrentIndex(at);
        cboProperty->setEditText(view.code);
    }
    // Exactly one option is checked: Option1_0 when the view is once only, otherwise Option1_1.
    txtMessage->setText(view.message);
    (view.onceOnly ? Option1_0 : Option1_1)->setChecked(true);
}

void frmChangeMessage::choose(int index) {
    // The view is redrawn only when the editor accepts the chosen code; otherwise the screen stays
    // as it was.
    if (editor_.choose(cboProperty->itemText(index)))
        fill(editor_.view());
}

void frmChangeMessage::save() {
    const QString text = txtMessage->text();
    // The combo's edit text is passed, so a typed code counts even if it was not picked from the
    // list; Option1_0 supplies the once-only flag.
    const PropertyMessageEditor::Saved saved =
        editor_.save(cboProperty->currentText(), text, Option1_0->isChecked());
    // The emitted message is the editor's view after the save, not the raw typed text.
    if (saved.stored)
        Q_EMIT messageSaved(saved.record, editor_.view().message, saved.currentProperty);
}

} // namespace qv::ui

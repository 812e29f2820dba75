/*
 * Builds the dialog that edits the global message: a plain-text box filled from the editor's
 * open(), with Save, Cancel and Exit buttons. Every text change runs limitLength, which cuts the
 * box back to kMessageBoxLength characters. Save hands the text to the editor and emits
 * messageChanged only if the editor reports success. Cancel refills the box from
 * GlobalMessageEditor::cancel() and always emits, and Exit just accepts.
 */
#include "ui/GlobalEditFrm.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace qv::ui {

GlobalEditFrm::GlobalEditFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), editor_(globals, dialogs) {
    setObjectName(QStringLiteral("GlobalEditFrm"));
    addScreenHelp(*this, dialogs, helpsection::Billing);
    setWindowTitle(messagetext::GlobalEditCaption);

    GlobalMessageTxt = textArea(this, QStringLiteral("GlobalMessageTxt"));
    GlobalMessageTxt->setTabChangesFocus(true);
    // The minimum width is the advance of 45 'n' characters in the box's own font, so it follows
    // that font.
    GlobalMessageTxt->setMinimumWidth(
        GlobalMessageTxt->fontMetrics().horizontalAdvance(QString(45, QLatin1Char('n'))));
    GlobalMessageTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is fixed at five line spacings of the box's font.
    GlobalMessageTxt->setFixedHeight(GlobalMessageTxt->fontMetrics().lineSpacing() * 5);
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdExit2 = button(this, QStringLiteral("cmdExit2"), QStringLiteral("Exit"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, messagetext::GlobalEditLabel, QStringLiteral("Label1")));
    layout->addWidget(GlobalMessageTxt);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdCancel, cmdExit2}) {
        // No button becomes default on focus, so Enter alone never saves.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(GlobalMessageTxt, &QPlainTextEdit::textChanged, this, &GlobalEditFrm::limitLength);
    connect(cmdSave, &QPushButton::clicked, this, &GlobalEditFrm::save);
    connect(cmdCancel, &QPushButton::clicked, this, &GlobalEditFrm::cancel);
    connect(cmdExit2, &QPushButton::clicked, this, &QDialog::accept);

    GlobalMessageTxt->setPlainText(editor_.open());
}

void GlobalEditFrm::limitLength() {
    const QString text = GlobalMessageTxt->toPlainText();
    if (text.size() <= kMessageBoxLength)
        return;
    // textChanged is blocked while the text is replaced, so this slot does not run again on its
    // own rewrite. For example, pasting five characters past the limit keeps the first
    // kMessageBoxLength, and the cursor goes to the end.
    const QSignalBlocker quiet(GlobalMessageTxt);
    GlobalMessageTxt->setPlainText(text.left(kMessageBoxLength));
    GlobalMessageTxt->moveCursor(QTextCursor::End);
}

void GlobalEditFrm::save() {
    const QString text = GlobalMessageTxt->toPlainText();
    // After a failed save nothing is emitted, so an open announcement keeps its old text.
    if (editor_.save(text))
        Q_EMIT messageChanged(text);
}

void GlobalEditFrm::cancel() {
    GlobalMessageTxt->setPlainText(GlobalMessageEditor::cancel());
    Q_EMIT messageChanged(GlobalMessageTxt->toPlainText());
}

} // namespace qv::ui

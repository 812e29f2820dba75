/*
 * A group box tinted through its palette that holds one word-wrapped instruction above Next and
 * Cancel. It re-emits the two clicks as its own signals, and setText and text go straight to the
 * label. The frame starts hidden.
 */
#include "ui/WizardFrame.h"

#include "ui/FormBuilder.h"

#include "startup/SetupWizard.h"

#include <QVBoxLayout>

namespace qv::ui {

WizardFrame::WizardFrame(const QString& suffix, QWidget* parent) : QGroupBox(wizardtext::Title, parent) {
    setObjectName(QStringLiteral("SWFrame") + suffix);
    // Yellow so the instruction stands out from the boxes it talks about.
    setAutoFillBackground(true);
    // Because of setAutoFillBackground, the Window colour paints the whole box; the text is set to
    // black so it reads on that colour.
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 160));
    yellow.setColor(QPalette::WindowText, Qt::black);
    setPalette(yellow);
    label_ = label(this, {}, QStringLiteral("Label7") + suffix);
    label_->setWordWrap(true);
    label_->setMinimumWidth(220);
    next_ = button(this, QStringLiteral("SWNextCmd") + suffix, QStringLiteral("Next"));
    cancel_ = button(this, QStringLiteral("SWCancelCmd") + suffix, QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the instruction all the spare height, keeping the buttons at the bottom.
    layout->addWidget(label_, 1);
    layout->addLayout(buttons);
    hide();

    connect(next_, &QPushButton::clicked, this, &WizardFrame::nextClicked);
    connect(cancel_, &QPushButton::clicked, this, &WizardFrame::cancelClicked);
}

void WizardFrame::setText(const QString& text) {
    label_->setText(text);
}

QString WizardFrame::text() const {
    return label_->text();
}

} // namespace qv::ui

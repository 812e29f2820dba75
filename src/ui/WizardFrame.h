#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace qv::ui {

// A yellow "Setup Wizard" frame: one instruction and the Next and Cancel
// buttons. Hidden until the wizard shows it. `suffix` follows the control
// names: "" gives SWFrame, Label7, SWNextCmd, SWCancelCmd; "b" gives SWFrameb ...
class WizardFrame : public QGroupBox {
    Q_OBJECT
public:
    WizardFrame(const QString& suffix, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QPushButton* nextButton() const { return next_; }

Q_SIGNALS:
    void nextClicked();
    void cancelClicked();

private:
    QLabel* label_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qv::ui

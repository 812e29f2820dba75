#pragma once

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv::ui {

// "Request Password": the password of a protected company, asked once at
// start-up. A right password closes the window with the run's access set; a
// wrong one shows "Illegal Password" and the program ends (nothing written).
// The window has no close box.
class PassWordFrm : public QDialog {
    Q_OBJECT
public:
    PassWordFrm(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the window modally; true when a valid password was entered.
    static bool ask(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    void reject() override {} // Escape does not get past the prompt

private:
    void check();

    Globals& g_;
    Dialogs& dialogs_;
    QLineEdit* PassWordTxt = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace qv::ui

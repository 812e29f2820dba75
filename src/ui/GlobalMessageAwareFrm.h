#pragma once

#include "billing/BillingMessages.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qv::ui {

// "Global Message": shown when billing starts while Global.dat holds a
// message, so the user sees what every bill will say and may change or drop
// it. "Ok" goes on with the billing selection.
class GlobalMessageAwareFrm : public QDialog {
    Q_OBJECT
public:
    GlobalMessageAwareFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void edit();
    void remove();

    Globals& g_;
    Dialogs& dialogs_;
    GlobalMessageAnnouncement announcement_;
    QLabel* AnnounceLbl = nullptr;
    QPlainTextEdit* GlobalMessageTxt = nullptr;
    QPushButton* EditCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;
    QPushButton* OkCmd = nullptr;
};

} // namespace qv::ui

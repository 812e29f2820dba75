#pragma once

#include "billing/BillingMessages.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qv::ui {

// "Edit Global Message": the one line printed on every bill of the company,
// kept in Global.dat. Opened modally from the main window's Edit menu and from
// the global message announcement.
class GlobalEditFrm : public QDialog {
    Q_OBJECT
public:
    GlobalEditFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);

Q_SIGNALS:
    // "&Save" wrote this message, or "&Cancel" emptied the box: an open
    // announcement shows the same text.
    void messageChanged(const QString& message);

private:
    void save();
    void cancel();
    void limitLength();

    GlobalMessageEditor editor_;
    QPlainTextEdit* GlobalMessageTxt = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit2 = nullptr;
};

} // namespace qv::ui

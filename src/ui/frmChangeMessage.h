#pragma once

#include "billing/BillingMessages.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::ui {

// "Individual Billing Message": the message one property's next bill, or
// every bill, carries. Opens on the property current in the main window;
// another code may be chosen from the list.
class frmChangeMessage : public QDialog {
    Q_OBJECT
public:
    frmChangeMessage(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);

Q_SIGNALS:
    // "&Save" stored `message` in property `record`; `currentProperty` when
    // that is the property the main window shows.
    void messageSaved(qint64 record, const QString& message, bool currentProperty);

private:
    void fill(const PropertyMessageView& view);
    void choose(int index);
    void save();

    PropertyMessageEditor editor_;
    QComboBox* cboProperty = nullptr;
    QLineEdit* txtMessage = nullptr;
    QRadioButton* Option1_0 = nullptr; // "Message Once Only"
    QRadioButton* Option1_1 = nullptr; // "Make Message Permanent"
    QPushButton* cmdSave3 = nullptr;
    QPushButton* cmdCancel2 = nullptr;
    QPushButton* cmdExit3 = nullptr;
};

} // namespace qv::ui

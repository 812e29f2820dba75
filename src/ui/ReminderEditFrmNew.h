#pragma once

#include "properties/ReminderEditor.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {
struct Globals;
class Dialogs;
struct ReminderSession;
} // namespace qv

namespace qv::ui {

// "Edit Reminders": a new reminder while session.adding is set, else the
// reminder of session.selected. Accepted when the reminder was saved.
class ReminderEditFrmNew : public QDialog {
    Q_OBJECT
public:
    ReminderEditFrmNew(Globals& globals, Dialogs& dialogs, ReminderSession& session,
                       QWidget* parent = nullptr);

private:
    // The controls from the editor's form (at opening and after it read the file again).
    void showForm();
    ReminderForm typed() const;
    void save();

    ReminderEditor editor_;
    Dialogs& dialogs_;
    qint16 storedRepeat_ = 0; // a repeat type none of the options stands for

    QComboBox* cboPropertyId = nullptr;
    QDateEdit* ReminderDateTxt = nullptr;
    QLineEdit* ReminderMessageTxt = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* DaysAheadTxt = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace qv::ui

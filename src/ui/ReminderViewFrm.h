#pragma once

#include "properties/ReminderList.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qv {
struct Globals;
class Dialogs;
} // namespace qv

namespace qv::ui {

// "Reminders": every reminder of the company, one line each, with Add, Edit,
// Delete and Sort. The session is the one the main window keeps: its selected
// record is the line selected at opening, and closing forgets it.
class ReminderViewFrm : public QDialog {
    Q_OBJECT
public:
    ReminderViewFrm(Globals& globals, Dialogs& dialogs, ReminderSession& session, QWidget* parent = nullptr);

    // A reminder was saved, deleted or the file sorted while the screen was open.
    bool changed() const { return changed_; }

Q_SIGNALS:
    void remindersChanged();

private:
    void fill();
    void report(const Status& s);
    void markChanged();
    void openEditor();
    void sortBy();

    Globals& g_;
    Dialogs& dialogs_;
    ReminderSession& session_;
    ReminderList list_;
    bool changed_ = false;

    QListWidget* List1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* CmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSort = nullptr;
    QPushButton* EndCmd = nullptr;
    QGroupBox* SortFrm = nullptr;
    QRadioButton* Option1_0 = nullptr;
    QRadioButton* Option1_1 = nullptr;
    QPushButton* CmdOk = nullptr;
};

} // namespace qv::ui

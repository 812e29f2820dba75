#pragma once

#include "properties/Reminders.h"

#include "store/ActivityLog.h"
#include "store/Error.h"
#include "store/Folders.h"

#include <vector>

namespace qv {

// The logic of the reminder list screen ReminderViewFrm ("Reminders"): List1
// with one line per reminder in record order, and its Add, Edit, Delete and
// Sort buttons. The selected record number lives in the session, shared with
// the main window (double-click on one of its lines) and the editor.
class ReminderList {
public:
    ReminderList(Company company, ReminderSession& session, ActivityLog log);

    // Opening: creates reminder.dat empty when missing and fills the list; the
    // line of the session's selected record is selected when it is 2 or more.
    Status open();
    // Fills the list again from the file (after the editor saves or cancels);
    // the selected line stays when it still exists.
    Status refill();

    // List1: one line per record; lines()[i].record is i + 1.
    const std::vector<ReminderLine>& lines() const { return lines_; }
    // The selected line of List1, or -1.
    int selectedRow() const { return row_; }
    // A line clicked: its record becomes the selected one.
    void click(int row);

    // cmdAdd "Add": the editor opens on a new reminder.
    void add();
    // CmdEdit "&Edit": the record the editor opens (the selected line's, else
    // record 1); it becomes the session's selected record.
    qint64 edit();
    // cmdDelete "&Delete": removes the selected reminder at once (nothing when
    // no line is selected), then selects the line before it (none when it was
    // the first). reminder.dat is copied to reminder.tmp while it is replaced.
    Status deleteSelected();
    // cmdSort / CmdOk of SortFrm ("Year + Month", "Month + Day"): sorts the
    // file and fills the list again; the selected line number stays.
    Status sort(ReminderSortKey key);
    // EndCmd "E&xit": the selected record is forgotten. Rebuild the main
    // window's list afterwards.
    void exit();

private:
    QString path() const;
    Status fill();
    Status failed(const QString& label, const Error& e) const;

    Company company_;
    ReminderSession& session_;
    ActivityLog log_;
    std::vector<ReminderLine> lines_;
    int row_ = -1;
};

} // namespace qv

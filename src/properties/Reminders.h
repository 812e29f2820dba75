#pragma once

#include "store/ActivityLog.h"
#include "store/Error.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/ReminderRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

// reminder.dat and its work files in the company folder.
struct ReminderFiles {
    static inline const QString& FileName = files::Reminders;
    // The safety copy that lives while reminder.dat is rewritten; a start-up
    // that finds reminder.dat missing restores it from this copy.
    static inline const QString SafetyCopyName = QStringLiteral("reminder.tmp");
    // Where the new content is written before it replaces reminder.dat in one step.
    static inline const QString WorkFileName = QStringLiteral("reminder.wrk");
    // The main window's (empty) work file, made anew at every rebuild.
    static inline const QString ViewFileName = QStringLiteral("ViewRecord.tmp");
};

// What the main window and the reminder screens share for one run. A
// double-click on a main-window line sets `selected` to that line's record,
// opens ReminderViewFrm and rebuilds the main window's list when it closes.
struct ReminderSession {
    qint64 count = 0;       // reminders in reminder.dat
    qint64 selected = 0;    // the selected reminder's record number, 0 = none
    bool adding = false;    // the editor is creating a new reminder
    bool lineShown = false; // a reminder line has been shown in the main window since start-up
};

// One line of a reminder list with the record it came from.
struct ReminderLine {
    qint64 record = 0;
    QString text;
};

// The date the reminder falls due for display on `today`: a yearly reminder
// moves on by whole years, a monthly one by months (keeping its day of the
// month, running on into the next month past the month's end), any other stays
// on its date. Nothing when the stored date is not a date (NaN, out of range).
std::optional<QDate> occurrenceDate(const ReminderRecord& reminder, const QDate& today);

// The main window's line for the reminder on `today`, or nothing:
//   advance line (1 <= days <= DaysAhead): "U3  -  5 Days (Mon) to " + message(30)
//   due-today line (days = 0):            "U3  -  Today is " + message(30)
std::optional<QString> mainWindowLine(const ReminderRecord& reminder, const QDate& today);

// The main window's reminder list on `today`, in record order, each line with
// its record number. Reads reminder.dat only (a missing file has no lines).
// Reminders whose date cannot be used are skipped and, given a log, logged
// under "PropertyEditFrm_NoSpecMessage".
Result<std::vector<ReminderLine>> mainWindowLines(const Company& company, const QDate& today,
                                                  const ActivityLog* log = nullptr);

// The main window's rebuild: makes ViewRecord.tmp anew (empty), recounts, and
// gives the lines; the list is visible when there is at least one. Sets
// session.count and, when a line is shown, session.lineShown. Errors are
// logged under "PropertyEditFrm_DisplayMessage".
Result<std::vector<ReminderLine>> rebuildMainWindowList(const Company& company, const QDate& today,
                                                        ReminderSession& session, const ActivityLog& log);

// The start-up clean-up, before the first rebuild. A missing reminder.dat is
// restored from reminder.tmp, or created empty. Reminders that are removed
// when past and whose date is before `today` are dropped: reminder.dat is
// copied to reminder.tmp, replaced in one step by the kept records, and
// reminder.tmp is deleted. Sets session.count.
Status cleanUpReminders(const Company& company, const QDate& today, ReminderSession& session,
                        const ActivityLog& log);

// A line of the reminder list screen (ReminderViewFrm): the date, the
// property, the message, the days ahead, the repeat and "-s" when suppressed.
QString reminderListLine(const ReminderRecord& reminder);

// The two sorts of ReminderViewFrm.
enum class ReminderSortKey {
    YearMonth, // "Year + Month": by date
    MonthDay,  // "Month + Day": by month x 100 + day, the year ignored
};

// The new order of the reminders: element p-1 is the old record number that
// becomes record p. Equal keys keep their order; reminders without a usable
// date go last.
std::vector<qint64> reminderSortOrder(const std::vector<ReminderRecord>& reminders, ReminderSortKey key);

} // namespace qv

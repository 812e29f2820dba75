#pragma once

#include "properties/Reminders.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

namespace remindertext {
inline const QString NoDate = QStringLiteral("Illegal or No Date entered");
// The days-ahead box holds no number (the screen's words).
inline const QString IllegalDays = QStringLiteral("Illegal Date ! ");
// The days-ahead number is too large for the record.
inline const QString Overflow = QStringLiteral("Overflow");
} // namespace remindertext

// The days-ahead box read as save() reads it: a number, rounded to whole
// days; nothing when it is no number (`refusal` IllegalDays) or too large for
// the record (`refusal` Overflow).
struct DaysAheadValue {
    std::optional<qint16> days;
    QString refusal;
};
DaysAheadValue readDaysAhead(const QString& box);

// The controls of the reminder editor ReminderEditFrmNew ("Edit Reminders").
struct ReminderForm {
    QString cboPropertyId;                // "Property"
    std::optional<QDate> ReminderDateTxt; // "Reminder Date"; nothing when the picker is empty
    QString ReminderMessageTxt;           // "Reminder Message", at most 80 characters
    // Option1 "Repeat every Year." (0), Option2 "Repeat every Month." (1),
    // Option3 "Remove when Past." (2); another stored value is kept as it is.
    qint16 repeatType = 0;
    QString DaysAheadTxt; // "Remind me" ... "Days Ahead"
    bool Check1 = false;  // "Suppress for rest of this period"

    bool operator==(const ReminderForm&) const = default;
};

// Ended well: close the editor and fill the reminder list again from the file.
struct [[nodiscard]] ReminderOutcome {
    bool done = false;
    QString message;       // the refusal that was shown through Dialogs, empty when none
    bool reloaded = false; // the form was filled again from the file: show form() anew
};

// The logic of ReminderEditFrmNew: a new reminder while session.adding is
// set, else the reminder of session.selected.
class ReminderEditor {
public:
    ReminderEditor(const Globals& globals, ReminderSession& session, Dialogs& dialogs);

    // Opening: the property codes in record order and the form. A new reminder
    // shows the main window's current property, today, "Repeat every Year.",
    // an empty message, the box unticked and 5 days ahead; an existing one its
    // stored values (a stored date that is not a date leaves the picker empty).
    Status open();

    const QStringList& propertyCodes() const { return codes_; } // cboPropertyId items
    const ReminderForm& form() const { return form_; }

    // cmdSave "Save" is enabled while the picker holds a date.
    static bool saveEnabled(const ReminderForm& form) { return form.ReminderDateTxt.has_value(); }

    // cmdSave: "Illegal or No Date entered" without a date; a days-ahead box
    // that is not a number shows "Illegal Date ! " and keeps the stored
    // value. A new reminder is added at the end of reminder.dat, an existing
    // one written in place with the boxes the user changed. A reminder has no
    // key: it is known by its bytes as shown, so one changed elsewhere
    // meanwhile (or gone) refuses the save, and the form shows the reminder
    // now at its number.
    ReminderOutcome save(const ReminderForm& form);

private:
    const Globals& g_;
    ReminderSession& session_;
    Dialogs& dialogs_;
    ActivityLog log_;
    QStringList codes_;
    ReminderForm form_;
    ReminderRecord shown_; // the stored reminder the form was filled from
};

} // namespace qv

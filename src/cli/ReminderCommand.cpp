// quorvia-cli reminder add [KEY=VALUE ...], reminder edit N [KEY=VALUE ...],
// reminder delete N --yes: a reminder set up, changed or removed through the
// reminder screens' logic (ReminderEditor for Add and Edit, ReminderList for
// Delete), with their checks, messages and saves. Keys are the reminder
// record's field names; N is the record number `reminders --json` and `dump`
// give.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"

#include "properties/ReminderEditor.h"
#include "properties/ReminderList.h"

#include "store/ActivityLog.h"
#include "store/RecordFile.h"
#include "store/ReminderRecord.h"
#include "store/StorableText.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace qv::cli {
namespace {

// What form a key's value takes.
enum class Form { Date, Text, Days, Repeat, Flag };

struct ReminderKey {
    const char* field;
    Form form;
    int width; // the box's limit for text; 0 otherwise
};

// The controls of the reminder editor, by the record field each one stores.
const ReminderKey kKeys[] = {
    {"ReminderDate", Form::Date, 0}, {"ReminderMessage", Form::Text, 80},  {"DaysAhead", Form::Days, 0},
    {"RepeatType", Form::Repeat, 0}, {"ReminderProperty", Form::Text, 10}, {"SuppressFlag", Form::Flag, 0},
};

const ReminderKey* keyOf(const FieldEdit& edit) {
    for (const ReminderKey& k : kKeys)
        if (isPlainField(edit, k.field))
            return &k;
    return nullptr;
}

// Why the editor would not take the value; empty when it would.
QString refusalOf(const ReminderKey& k, const FieldEdit& edit) {
    const QString& v = edit.value;
    switch (k.form) {
    case Form::Date:
        return dateArgument(v.trimmed()) ? QString() : remindertext::NoDate;
    case Form::Text:
        if (QString why = tooLong(v, k.width); !why.isEmpty())
            return why;
        return notStorableMessage(edit.key, v);
    case Form::Days:
        return readDaysAhead(v).refusal.trimmed();
    case Form::Repeat:
        return QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}.contains(
                   v.trimmed())
                   ? QString()
                   : QStringLiteral("Give 0 (repeat every year), 1 (every month) or 2 (remove when past).");
    case Form::Flag:
        return notAFlag(v);
    }
    return {};
}

// The edits, every one checked before anything is written; nothing, after the
// refusal on stderr (`status` the exit status), when one is refused.
std::optional<std::vector<FieldEdit>> checkedEdits(Context& c, const QStringList& pairs, int& status) {
    status = 2;
    auto edits = readFieldEdits(c, pairs);
    if (!edits)
        return std::nullopt;
    for (FieldEdit& edit : *edits) {
        const ReminderKey* k = keyOf(edit);
        if (!k) {
            status = unknownKey(c, edit);
            return std::nullopt;
        }
        if (const QString why = refusalOf(*k, edit); !why.isEmpty()) {
            status = refusedValue(c, edit.key, why);
            return std::nullopt;
        }
        edit = asPlainField(edit);
    }
    return edits;
}

// The editor's form with the edits typed in.
ReminderForm typedForm(ReminderForm form, const std::vector<FieldEdit>& edits) {
    for (const FieldEdit& e : edits) {
        switch (keyOf(e)->form) {
        case Form::Date:
            form.ReminderDateTxt = dateArgument(e.value.trimmed());
            break;
        case Form::Text:
            (e.field == QLatin1String("ReminderMessage") ? form.ReminderMessageTxt : form.cboPropertyId) =
                e.value;
            break;
        case Form::Days:
            form.DaysAheadTxt = e.value.trimmed();
            break;
        case Form::Repeat:
            form.repeatType = e.value.trimmed().toShort();
            break;
        case Form::Flag:
            form.Check1 = flagValue(e.value);
            break;
        }
    }
    return form;
}

// N of "edit N" and "delete N": a record of reminder.dat. Nothing, after the
// refusal on stderr, when it is none.
std::optional<qint64> reminderNumber(Context& c, const Globals& g, const QString& argument) {
    bool ok = false;
    const qint64 n = argument.trimmed().toLongLong(&ok);
    auto count = RecordStore<ReminderRecord>(g.company().file(ReminderFiles::FileName)).count();
    if (!count && count.error().number != err::FileNotFound) {
        ActivityLog(g.gProgramPath, *g.clock).error(QStringLiteral("quorvia-cli_reminder"), count.error());
        c.fail(count.error().text());
        return std::nullopt;
    }
    if (!ok || n < 1 || n > (count ? *count : 0)) {
        c.fail(QStringLiteral("No reminder has the number %1.").arg(argument));
        return std::nullopt;
    }
    return n;
}

// What was written: "Reminder N saved", or with --json the record as on file.
int report(Context& c, const Globals& g, qint64 n) {
    if (c.line.isSet("json"))
        return printJsonRecord<ReminderRecord>(c, g.company().file(ReminderFiles::FileName), n);
    c.out << "Reminder " << n << " saved\n";
    c.out.flush();
    return 0;
}

// The editor's Save over its form with the edits; the record written, or nothing.
std::optional<qint64> saveEdits(ReminderEditor& editor, const ReminderSession& session,
                                const std::vector<FieldEdit>& edits) {
    const bool adding = session.adding;
    if (!editor.save(typedForm(editor.form(), edits)).done)
        return std::nullopt;
    // A new reminder went after the last one on file, under this command's lock.
    return adding ? session.count : session.selected;
}

int addOrEdit(Context& c, const Globals& g, Dialogs& dialogs, std::optional<qint64> n,
              const std::vector<FieldEdit>& edits) {
    ReminderSession session;
    session.adding = !n;
    session.selected = n.value_or(0);
    ReminderEditor editor(g, session, dialogs);
    if (Status s = editor.open(); !s)
        return c.fail(s.error().text());
    const auto written = saveEdits(editor, session, edits);
    if (!written)
        return 1;
    return report(c, g, *written);
}

int deleteReminder(Context& c, const Globals& g, qint64 n) {
    ReminderSession session;
    ReminderList list(g.company(), session, ActivityLog(g.gProgramPath, *g.clock));
    if (Status s = list.open(); !s)
        return c.fail(s.error().text());
    list.click(static_cast<int>(n - 1));
    if (Status s = list.deleteSelected(); !s)
        return c.fail(s.error().text());
    c.out << "Reminder " << n << " deleted\n";
    c.out.flush();
    return 0;
}

int reminder(Context& c) {
    const QStringList args = c.line.arguments();
    const QString action = args.value(0);
    const bool adding = action == QLatin1String("add");
    const bool editing = action == QLatin1String("edit") && args.size() >= 2;
    const bool deleting = action == QLatin1String("delete") && args.size() == 2;
    if (!adding && !editing && !deleting)
        return c.usage();
    if (deleting && !c.line.isSet("yes"))
        return c.fail(QStringLiteral("Deleting a reminder needs --yes."), 2);
    int status = 0;
    const auto edits = checkedEdits(c, args.mid(adding ? 1 : 2), status);
    if (!edits)
        return status;
    auto g = companyGlobals(c);
    if (!g)
        return 1;
    StderrDialogs dialogs(c.err);
    if (adding)
        return addOrEdit(c, *g, dialogs, std::nullopt, *edits);
    const auto n = reminderNumber(c, *g, args.at(1));
    if (!n)
        return 1;
    return editing ? addOrEdit(c, *g, dialogs, n, *edits) : deleteReminder(c, *g, *n);
}

const Registration registration(
    {.name = "reminder",
     .usage = "reminder add [KEY=VALUE ...] | reminder edit N [KEY=VALUE ...] | reminder delete N --yes   "
              "set up, change or remove a reminder as the reminder screens do",
     .about = "Adds, changes or deletes a reminder through the reminder screens' logic, with their checks "
              "and messages (on stderr). N is the reminder's record number, as \"reminders --json\" and "
              "\"dump --json\" give it. Keys are the reminder record's field names as \"dump --json\" shows "
              "them: ReminderDate (DD/MM/YYYY or YYYY-MM-DD), ReminderMessage (80 characters), DaysAhead, "
              "RepeatType (0 every year, 1 every month, 2 remove when past), ReminderProperty (10 "
              "characters), SuppressFlag (yes/no). A new reminder starts as the editor's does: the first "
              "property, today, every year, 5 days ahead. Every value is checked before anything is "
              "written: a refused value exits 1, an unknown key or an argument not KEY=VALUE exits 2, and "
              "nothing changes. \"delete\" needs --yes.",
     .options = {{"json", nullptr, "The reminder's record as written, as \"dump --json\" shows it."},
                 {"yes", nullptr, "With delete: the reminder is deleted."}},
     .arguments = {{"ACTION", "add, edit or delete"},
                   {"N", "the reminder's record number (edit, delete)", true}},
     .moreArguments = true,
     .guard = Guard::Open,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    reminder);

} // namespace
} // namespace qv::cli

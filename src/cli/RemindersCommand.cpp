// quorvia-cli reminders [--date DD/MM/YYYY] [--json]: the reminder lines the
// main window shows on a date, in record order. Reads only.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "properties/Reminders.h"

#include "store/DateText.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/SettingsFile.h"

#include <QFileInfo>

namespace qv::cli {
namespace {

// Returns 2 when --date cannot be read, before any company is opened, and 1 when no company opens;
// a failure to read the reminders goes through c.fail.
int reminders(Context& c) {
    // The date defaults to today by the system clock, so the lines match what the main window
    // would show today.
    const auto today = dateOption(c, systemClock().today());
    if (!today)
        return 2;
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto lines = mainWindowLines(*company, *today);
    if (!lines)
        return c.fail(lines.error().text());
    const bool json = c.line.isSet("json");
    // Lines come in the order mainWindowLines gives them; with --json each is one object carrying
    // its record number, the N that "reminder edit" and "reminder delete" take.
    for (const ReminderLine& line : *lines) {
        if (json)
            writeJsonLine(c.out,
                          {{QStringLiteral("record"), line.record}, {QStringLiteral("line"), line.text}});
        else
            c.out << line.text << '\n';
    }
    c.out.flush();
    return 0;
}

// Registered under Guard::Open and drawing nothing, since it only reads.
const Registration registration(
    {.name = "reminders",
     .usage = "reminders [--date DD/MM/YYYY] [--json]   the main window's reminder lines on a date (today by "
              "default)",
     .about = "Prints the reminder lines the main window shows on a date, in record order. Reads only.",
     .options = {{"date", "DD/MM/YYYY", "The date (also YYYY-MM-DD; default: today).", ValueKind::Date},
                 {"json", nullptr, "One JSON object a line: record, line."}},
     .guard = Guard::Open,
     .draws = drawsNothing},
    reminders);

} // namespace
} // namespace qv::cli

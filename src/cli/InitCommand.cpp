// quorvia-cli init: the program's start-up without its windows.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "properties/Reminders.h"
#include "startup/Startup.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QFileInfo>

namespace qv::cli {
namespace {

int init(Context& c) {
    Globals g;
    StderrDialogs dialogs(c.err);
    // Start-up runs with its dialogs on stderr and fills `g`. The company used below is the one
    // start-up opened.
    const StartupResult r = RunStartup(c.programFolder, g, dialogs);

    // Both sets of warnings are printed even when start-up then fails. They never change the exit
    // status.
    for (const Error& e : r.initialMessageErrors)
        c.err << "warning: " << e.text() << Qt::endl;
    for (const Error& e : r.firstRunReport.errors)
        c.err << "warning: " << e.text() << Qt::endl;
    if (!r.ok)
        return c.fail(r.failureMessage + QStringLiteral(": ") + r.failure.text());

    // The reminders' start-up clean-up, where the company keeps reminders
    // (or the safety copy of an interrupted rewrite).
    const Company company = g.company();
    // The clean-up runs only if the reminder file or its safety copy exists. A company without
    // either skips it.
    if (QFileInfo::exists(company.file(ReminderFiles::FileName)) ||
        QFileInfo::exists(company.file(ReminderFiles::SafetyCopyName))) {
        ReminderSession session;
        const ActivityLog log(c.programFolder, *g.clock);
        // A clean-up failure exits through c.fail even though start-up itself succeeded.
        if (Status s = cleanUpReminders(company, g.today(), session, log); !s)
            return c.fail(s.error().text());
    }

    // Upgrade notes go to stderr, so stdout carries nothing but the company name.
    if (r.upgrade.propertiesConverted > 0)
        c.err << "Converted " << r.upgrade.propertiesConverted << " properties from the older layout"
              << Qt::endl;
    if (r.upgrade.suppliersBuilt)
        c.err << "Built Supplier.dat from paytocodes.dat" << Qt::endl;
    c.out << r.companyName << Qt::endl;
    return 0;
}

const Registration registration(
    {.name = "init",
     .usage = "init                 run the start-up: first run, upgrades, settings and headings checks; "
              "prints the company opened",
     .about = "Runs the program's start-up without its windows: the first run on a new program folder, "
              "upgrades of older data, settings additions, the headings check and the reminders' clean-up. "
              "Prints the company opened; the windows' messages go to stderr.",
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    init);

} // namespace
} // namespace qv::cli

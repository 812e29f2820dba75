// quorvia-cli backup [--to FOLDER]: the backup window's "Backup" for the
// current company, into FOLDER or the folder of BackupDrv.lst (for scheduled
// backups; the stored folder is not changed).
// quorvia-cli restore --from FOLDER --yes: the restore window's "&Restore" for
// the current company from FOLDER; without --yes its question is answered
// Cancel and nothing changes.
// Progress goes to stdout; the window's messages (completion, refusals,
// failures) to stderr; a refusal or failure exits non-zero.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "transfer/Backup.h"
#include "transfer/Restore.h"

#include "store/Dialogs.h"

namespace qv::cli {
namespace {

int backup(Context& c) {
    const auto named = c.namedCompany();
    if (!named)
        return 1;
    Globals g = named->globals();
    const auto to = c.line.value("to");
    StderrDialogs dialogs(c.err);
    Backup run(g, dialogs);
    const BackupSetup setup = run.load();
    const BackupOutcome outcome =
        run.run(to ? *to : setup.folder, false, [&](const QString& text, int) { c.out << text << Qt::endl; });
    return outcome.ok() ? 0 : 1;
}

int restore(Context& c) {
    const auto from = c.line.value("from");
    if (!from)
        return c.usage();
    const auto named = c.namedCompany();
    if (!named)
        return 1;
    Globals g = named->globals();
    const bool yes = c.line.isSet("yes");
    StderrDialogs dialogs(c.err, Answer::No, Answer::Cancel, yes ? Answer::Ok : Answer::Cancel);
    const RestoreOutcome outcome =
        Restore(g, dialogs).run(*from, [&](const QString& text, int) { c.out << text << Qt::endl; });
    if (outcome.kind == RestoreOutcome::Kind::Cancelled)
        c.err << "Add --yes to restore." << Qt::endl;
    return outcome.ok() ? 0 : 1;
}

const Registration backupRegistration(
    {.name = "backup",
     .usage = "backup [--to FOLDER]   back up the current company (default: the folder of BackupDrv.lst)",
     .about =
         "Backs up the current company's data files as the backup window's Backup does. Progress goes to "
         "stdout, the window's messages to stderr.",
     .options = {{"to", "FOLDER", "Back up into FOLDER; the folder kept in BackupDrv.lst is not changed."}},
     .guard = Guard::Open,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    backup);

const Registration restoreRegistration(
    {.name = "restore",
     .usage = "restore --from FOLDER --yes   restore the current company's data files from a backup folder",
     .about = "Restores the current company's data files from a backup folder as the restore window does, "
              "after backing the data up into a dated folder below FOLDER. Progress goes to stdout, the "
              "window's messages to stderr.",
     .options = {{"from", "FOLDER", "The backup folder to restore from."},
                 {"yes", nullptr, "Overwrite the company's data files (without it nothing is restored)."}},
     .guard = Guard::Open,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    restore);

} // namespace
} // namespace qv::cli

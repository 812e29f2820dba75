// quorvia-cli backup [--to FOLDER]: the backup window's "Backup" for the
// current company, into FOLDER or the folder of BackupDrv.lst (for scheduled
// backups; the stored folder is not changed).
// quorvia-cli restore --from FOLDER: the restore window's "&Restore" for the
// current company from FOLDER.
// Progress goes to stdout; the window's messages (completion, refusals,
// failures) to stderr; a refusal or failure exits non-zero.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "startup/Backup.h"
#include "startup/Restore.h"

#include "store/Dialogs.h"

namespace qv::cli {
namespace {

const char* kBackupUsage =
    "backup [--to FOLDER]   back up the current company (default: the folder of BackupDrv.lst)";
const char* kRestoreUsage =
    "restore --from FOLDER   restore the current company's data files from a backup folder";

int backup(Context& c) {
    const auto to = c.takeOption(QStringLiteral("--to"));
    if (!c.args.isEmpty())
        return c.usage(kBackupUsage);
    auto g = globalsFromSettings(c.programFolder);
    if (!g)
        return c.fail(g.error().text());
    StderrDialogs dialogs(c.err);
    Backup run(*g, dialogs);
    const BackupSetup setup = run.load();
    const BackupOutcome outcome =
        run.run(to ? *to : setup.folder, false, [&](const QString& text, int) { c.out << text << Qt::endl; });
    return outcome.ok() ? 0 : 1;
}

int restore(Context& c) {
    const auto from = c.takeOption(QStringLiteral("--from"));
    if (!from || !c.args.isEmpty())
        return c.usage(kRestoreUsage);
    auto g = globalsFromSettings(c.programFolder);
    if (!g)
        return c.fail(g.error().text());
    StderrDialogs dialogs(c.err);
    const RestoreOutcome outcome =
        Restore(*g, dialogs).run(*from, [&](const QString& text, int) { c.out << text << Qt::endl; });
    return outcome.ok() ? 0 : 1;
}

const Registration backupRegistration("backup", kBackupUsage, backup);
const Registration restoreRegistration("restore", kRestoreUsage, restore);

} // namespace
} // namespace qv::cli

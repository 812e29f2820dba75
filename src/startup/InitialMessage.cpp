/*
 * Makes sure the program folder holds a backup-drive file and an installed-drive file, writing
 * each one only when it is missing. It then loads the backup folder named in the backup-drive file
 * into Globals. Every step runs even when an earlier one failed, and each failure is logged under
 * the label and returned.
 */
#include "startup/InitialMessage.h"

#include "store/Folders.h"
#include "store/TextFile.h"

#include <QFileInfo>

namespace qv {
namespace {

const QString kLabel = QStringLiteral("InitialMessagefrm_Form_Load");
const QString kBackupKey = QStringLiteral("BackupDrive=");
const QString kInstalledKey = QStringLiteral("InstalledDrive=");

// A one-line file written whole when it does not exist yet.
Status createOneLine(const QString& path, const QString& line) {
    // An existing file is left as it is, whatever it holds.
    if (QFileInfo::exists(path))
        return {};
    // Written through a ".new" work file next to the target.
    return writeLines(path, path + QStringLiteral(".new"), {line});
}

} // namespace

QString defaultBackupFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("/Backup");
}

Result<QString> readBackupDriveFile(const QString& programFolder) {
    auto lines = readLines(findCaseInsensitive(programFolder, kBackupDriveFile));
    // An empty file gives an empty first line through value(0). As many leading characters as
    // kBackupKey holds are dropped as the key.
    if (!lines)
        return lines.error();
    // The whole line: a folder name may hold a comma.
    return lines->value(0).mid(kBackupKey.size()).trimmed();
}

Status writeBackupDriveFile(const QString& programFolder, const QString& folder) {
    const QString path = findCaseInsensitive(programFolder, kBackupDriveFile);
    return writeLines(path, path + QStringLiteral(".new"), {kBackupKey + folder});
}

QList<Error> InitialMessage(Globals& g, const ActivityLog& log) {
    log.entry(kLabel);
    QList<Error> failures;
    auto step = [&](const Status& s) {
        if (!s) {
            log.error(kLabel, s.error());
            failures << s.error();
        }
    };
    const QString folder = g.gProgramPath;
    step(createOneLine(findCaseInsensitive(folder, kBackupDriveFile),
                       kBackupKey + defaultBackupFolder(folder)));
    // When reading fails, gBackupFolder keeps its previous value.
    if (auto backup = readBackupDriveFile(folder))
        g.gBackupFolder = *backup;
    else
        step(backup.error());
    step(createOneLine(findCaseInsensitive(folder, kInstalledDriveFile), kInstalledKey + folder));
    return failures;
}

} // namespace qv

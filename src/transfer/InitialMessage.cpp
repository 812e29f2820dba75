#include "transfer/InitialMessage.h"

#include "store/Folders.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qv {
namespace {

const QString kLabel = QStringLiteral("InitialMessagefrm_Form_Load");
const QString kBackupKey = QStringLiteral("BackupDrive=");
const QString kInstalledKey = QStringLiteral("InstalledDrive=");
// The default backup folder, relative to the program folder.
const QString kDefaultBackupName = QStringLiteral("Backup");

// A one-line file written whole when it does not exist yet.
Status createOneLine(const QString& path, const QString& line) {
    if (QFileInfo::exists(path))
        return {};
    return writeLines(path, path + QStringLiteral(".new"), {line});
}

} // namespace

QString defaultBackupFolder(const QString& programFolder) {
    return programFolder + QLatin1Char('/') + kDefaultBackupName;
}

namespace {

// `path` below `folder` as a path relative to it; nothing when it is not below.
std::optional<QString> pathBelow(const QString& path, const QString& folder) {
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    if (p == f)
        return QStringLiteral(".");
    if (!p.startsWith(f + QLatin1Char('/')))
        return std::nullopt;
    return p.mid(f.size() + 1);
}

// The program folder InstalledDrv.lst names; empty when it names none.
QString installedFolder(const QString& programFolder) {
    const auto lines = readLines(findCaseInsensitive(programFolder, kInstalledDriveFile));
    return lines ? lines->value(0).mid(kInstalledKey.size()).trimmed() : QString();
}

} // namespace

QString backupFolderOf(const QString& programFolder, const QString& stored) {
    if (stored.isEmpty())
        return stored;
    if (QDir::isRelativePath(stored))
        return QDir::cleanPath(programFolder + QLatin1Char('/') + stored);
    // A folder inside the program folder this one was copied from belongs to
    // that copy: this one's backups go to the same place inside itself.
    const QString installed = installedFolder(programFolder);
    if (!installed.isEmpty() && QDir::cleanPath(installed) != QDir::cleanPath(programFolder))
        if (const auto below = pathBelow(stored, installed))
            return QDir::cleanPath(programFolder + QLatin1Char('/') + *below);
    return stored;
}

Result<QString> readBackupDriveFile(const QString& programFolder) {
    auto lines = readLines(findCaseInsensitive(programFolder, kBackupDriveFile));
    if (!lines)
        return lines.error();
    // The whole line: a folder name may hold a comma.
    return backupFolderOf(programFolder, lines->value(0).mid(kBackupKey.size()).trimmed());
}

Status writeBackupDriveFile(const QString& programFolder, const QString& folder) {
    const QString path = findCaseInsensitive(programFolder, kBackupDriveFile);
    // A folder inside the program folder is kept relative to it, so a copy of
    // the program folder backs up into its own.
    const QString stored = pathBelow(folder, programFolder).value_or(folder);
    return writeLines(path, path + QStringLiteral(".new"), {kBackupKey + stored});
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
    step(createOneLine(findCaseInsensitive(folder, kBackupDriveFile), kBackupKey + kDefaultBackupName));
    if (auto backup = readBackupDriveFile(folder))
        g.gBackupFolder = *backup;
    else
        step(backup.error());
    step(createOneLine(findCaseInsensitive(folder, kInstalledDriveFile), kInstalledKey + folder));
    return failures;
}

} // namespace qv

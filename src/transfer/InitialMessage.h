#pragma once

#include "store/ActivityLog.h"
#include "store/Error.h"
#include "store/Globals.h"

#include <QList>
#include <QString>

namespace qv {

// BackupDrv.lst: one line "BackupDrive=" and the backup folder; a folder
// inside the program folder is written relative to it ("Backup").
inline const QString kBackupDriveFile = QStringLiteral("BackupDrv.lst");
// InstalledDrv.lst: one line "InstalledDrive=" and the program folder.
inline const QString kInstalledDriveFile = QStringLiteral("InstalledDrv.lst");

// The backup folder a new installation uses.
QString defaultBackupFolder(const QString& programFolder);

// The backup folder BackupDrv.lst's `stored` value names, in full: a relative
// one below the program folder, and one inside the program folder that
// InstalledDrv.lst names, when this is a copy of it, inside this one.
QString backupFolderOf(const QString& programFolder, const QString& stored);

// The folder named on the first line of BackupDrv.lst, trimmed, in full (backupFolderOf).
Result<QString> readBackupDriveFile(const QString& programFolder);

// Replaces BackupDrv.lst by the one line naming `folder` (relative when it
// lies inside the program folder).
Status writeBackupDriveFile(const QString& programFolder, const QString& folder);

// Creates BackupDrv.lst and InstalledDrv.lst when missing and sets
// gBackupFolder from BackupDrv.lst. A failed step is logged under
// "InitialMessagefrm_Form_Load" and the next one runs; the failures come back.
QList<Error> InitialMessage(Globals& g, const ActivityLog& log);

} // namespace qv

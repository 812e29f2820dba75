/*
 * Makes the program folder private to its owner. New files get this through the umask, and files
 * already on disk through a recursive walk that clears group and other bits on each entry and
 * counts what changed and what failed. Only when either count is non-zero is a note written to the
 * activity log.
 */
#include "store/PrivateFiles.h"

#include "store/ActivityLog.h"
#include "store/Error.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace qv {

namespace {

// The group and other read, write and execute bits. Used both as the umask and as the test of
// whether a path needs tightening.
constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

// Tightens one path seen through lstat; true when it had to be changed.
bool tighten(const QByteArray& path, bool& failed) {
    struct stat st {};
    // A path lstat cannot read, a symbolic link, or a path with no group or other bits is left
    // alone and counted neither as changed nor as failed.
    if (::lstat(path.constData(), &st) != 0 || S_ISLNK(st.st_mode) || (st.st_mode & kOthers) == 0)
        return false;
    // 07700 keeps the owner bits and the setuid, setgid and sticky bits, so 0644 becomes 0600 and
    // 0755 becomes 0700.
    if (::chmod(path.constData(), st.st_mode & 07700) != 0) {
        failed = true;
        return false;
    }
    return true;
}

void walk(const QString& folder, int& changed, int& failed) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        bool refused = false;
        changed += tighten(QFile::encodeName(entry.absoluteFilePath()), refused);
        failed += refused;
        // isDir() follows links, so the isSymLink() test is what keeps the walk from descending
        // through a linked folder.
        if (entry.isDir() && !entry.isSymLink())
            walk(entry.absoluteFilePath(), changed, failed);
    }
}

} // namespace

void keepNewFilesPrivate() {
    ::umask(kOthers);
}

int tightenAccess(const QString& folder, int& failed) {
    int changed = 0;
    bool refused = false;
    changed += tighten(QFile::encodeName(QDir(folder).absolutePath()), refused);
    failed += refused;
    walk(folder, changed, failed);
    return changed;
}

void makeProgramFolderPrivate(const QString& programFolder) {
    keepNewFilesPrivate();
    int failed = 0;
    const int changed = tightenAccess(programFolder, failed);
    // With nothing changed and nothing refused, the log is never opened.
    if (changed == 0 && failed == 0)
        return;
    const ActivityLog log(programFolder);
    if (changed > 0)
        log.entry(QStringLiteral("PrivateFiles: access for other users taken off %1 files and folders")
                      .arg(changed));
    if (failed > 0)
        log.error(
            QStringLiteral("PrivateFiles"), err::PermissionDenied,
            QStringLiteral("Access for other users could not be taken off %1 files and folders").arg(failed));
}

} // namespace qv

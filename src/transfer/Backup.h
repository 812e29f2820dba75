#pragma once

// Backup of the current company (BackUpfrm2, "Backup Data") and the backup
// offered when the program ends.
//
// A backup folder B receives the company's data files in its company
// sub-folder (B/MyBus/History.dat), Rprtdata.lst in B itself and
// DefaultBillHeadings.lst in both. Each file is copied to a work file beside
// its target and renamed into place, so a good earlier copy is never left
// half overwritten. Messages go through the injected Dialogs; progress texts
// (the window's Text1) through a callback.

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

// Progress of a copy run: the text for the progress box and 0..100.
using Progress = std::function<void(const QString& text, int percent)>;

namespace backuptext {
inline const QString Caption = QStringLiteral("Backup Data");
inline const QString Title = QStringLiteral("Backup Data");                               // Label3
inline const QString BackingUp = QStringLiteral("Backing Up......");                      // Label2
inline const QString BackupButton = QStringLiteral("Backup");                             // cmdBackup2
inline const QString BackUpAndExit = QStringLiteral("&Back Up and  Exit");                // cmdBackUp
inline const QString Cancel = QStringLiteral("Cancel");                                   // cmdCancel
inline const QString FullBackup = QStringLiteral("Full Backup (All Data files)");         // BackupOption1
inline const QString SyncBackup = QStringLiteral("Backup for Synchronizing 2 Computers"); // BackupOption2
inline const QString Completed = QStringLiteral(" Backup Completed..");
inline const QString NoFolder =
    QStringLiteral("Error 68. The backup Folder does not exist or Disk missing!!");
inline const QString SameFolder =
    QStringLiteral("Path/File access error - Source Folder and Backup Folder appear to be the same. Go to "
                   "'Configure' and change the Backup Folder");
inline const QString ExitQuestion = QStringLiteral("Do you wish to Backup before exiting?");
inline const QString ExitTitle = QStringLiteral("Backup Message");
// Messages name the company by its folder name ("MyBus", not "MyBus\").
// "  Backing up  History.dat from MyBus"
QString backingUp(const QString& name, const QString& gPath);
// " Backup from   MyBus  Completed.."
QString completedFrom(const QString& gPath);
// A link stands where the company's copy belongs in a backup folder.
QString linkedFolder(const QString& folder);
// The new copy is in place but an earlier one could not be removed.
QString earlierCopyLeft(const QString& path, const QString& reason);
// Some files could not be copied (shown instead of the completion message).
QString notCompleted(const QString& gPath, const QStringList& failed);
} // namespace backuptext

// True when `folder` is `container` or lies below it, links resolved; either
// may not exist yet.
bool isSameOrInside(const QString& folder, const QString& container);

// One file of a backup and the places it goes.
struct BackupItem {
    QString name;   // as shown in the progress text
    QString source; // full path
    QStringList targets;
};

// What a backup of `company` into `backupFolder` copies, in order: the data
// files present (companyDataFiles()), then Rprtdata.lst and DefaultBillHeadings.lst when present.
// Targets are found without regard to case, so an older copy is replaced.
struct BackupPlan {
    QString backupFolder;  // B, absolute
    QString companyFolder; // B's company sub-folder
    QList<BackupItem> items;
};
BackupPlan planBackup(const Company& company, const QString& backupFolder);

// Refuses a link where a company's copy belongs in a backup folder; the
// error's description is the message for the user.
Status notALink(const QString& companyBackupFolder);

// A backup is copied into "<company folder>.new" beside the earlier one and
// swapped in when whole ("<folder>.old" for a moment). Settles what a backup
// killed half way left: a whole copy left mid-swap is put in place, an
// unfinished copy removed; earlier copies left aside are removed where they
// can be (the next swap names one that cannot). Used before a backup is made or restored from.
// Refused (notALink) when the company's copy is a link; a link found under
// either work name is removed as a link, never followed.
Status settleBackupFolder(const QString& companyBackupFolder);

// Copies one item of a plan to each of its targets; the first failure comes back.
Status copyItem(const BackupItem& item);

// A backup of `company` into a new folder below `backupFolder` named after
// `now` ("BeforeRestore-20260312-143005", a counter added when taken), made
// before a restore overwrites the data. Returns the folder made; on any failure
// the error, and nothing of the company is touched.
// `prefix` names what the copy was made before.
Result<QString> keepSafetyCopy(const Company& company, const QString& backupFolder, const QDateTime& now,
                               const QString& prefix = QStringLiteral("BeforeRestore-"));

// The folder the backup and restore windows start at: the one BackupDrv.lst
// names, else gBackupFolder, else the default one. A file that cannot be read
// is logged under `logLabel`.
QString startingBackupFolder(const Globals& g, const QString& logLabel);

// The window's starting state.
struct BackupSetup {
    QString folder; // the backup folder (BackupDrv.lst), also in gBackupFolder
    int option = 1; // BackupOption1 for 1, BackupOption2 otherwise
};

struct [[nodiscard]] BackupOutcome {
    enum class Kind {
        Completed, // every file copied
        Refused,   // nothing copied: the folder is unsafe or missing
        Failed,    // some files could not be copied: the earlier backup is kept as it was
    };
    Kind kind = Kind::Completed;
    QStringList copied;      // names of the files copied (none kept when the backup failed)
    QStringList failed;      // names of the files not copied
    QString message;         // the last message shown
    bool endProgram = false; // "&Back Up and  Exit" after a complete backup

    bool ok() const { return kind == Kind::Completed; }
};

class Backup {
public:
    Backup(Globals& g, Dialogs& dialogs) : g_(g), dialogs_(dialogs) {}

    // BackUpfrm2_Form_Load: the backup folder from BackupDrv.lst (also
    // gBackupFolder) and BackupOption= of Rprtdata.lst, whose [Backup] section
    // is added when missing.
    BackupSetup load();
    // Label4: company name, "  to  ", folder.
    QString folderLabel(const QString& folder) const;
    // A new folder or drive: gBackupFolder and BackupDrv.lst.
    Status changeFolder(const QString& folder);
    // An option button clicked: BackupOption= 1 or 2.
    Status setOption(int option);

    // The copy run ("Backup" and, with exitAfter, "&Back Up and  Exit").
    // Refused with the error-70 message before anything is copied when the
    // folder is the company's folder or inside it (or inside another listed
    // company's folder); with the error-68 message when the folder is missing
    // and cannot be made. The record's BackupFolder becomes `folder`.
    BackupOutcome run(const QString& folder, bool exitAfter, const Progress& progress = {});

private:
    Globals& g_;
    Dialogs& dialogs_;
};

// What the company record asks for when the program ends.
enum class ExitBackupMode {
    None,      // DontBackupOnExit set
    Ask,       // "Do you wish to Backup before exiting?"
    Automatic, // AutoBackupOnExit set
};
ExitBackupMode exitBackupMode(const LandlordRecord& record);

// The main window's exit: offer() tells whether the backup window is to open
// (modally; on Yes and in automatic mode alike) before all files are closed
// and the program ends.
class ExitBackupFlow {
public:
    explicit ExitBackupFlow(Dialogs& dialogs) : dialogs_(dialogs) {}
    bool offer(const LandlordRecord& record);

private:
    Dialogs& dialogs_;
};

} // namespace qv

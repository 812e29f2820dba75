#pragma once

// Restore of the current company (Restorefrm, "Restore Data"): each of the
// company's data files (companyDataFiles()) the backup folder's company
// sub-folder holds comes back into the company folder; the ledger archive
// goes with the ledger. No other file comes back: Rprtdata.lst and
// DefaultBillHeadings.lst stay as they are.
// All or nothing: every file of the backup is first copied in beside its
// place (its part file); a file that cannot be read leaves the company as it
// was. Then the data as it is is kept in a dated folder beside the company
// (in the program folder, laid out as a backup, so restoring from it undoes
// the restore), a note of the restore is written and the part files are
// renamed into place. A restore stopped after the note is finished from it at
// the next start, without the backup.

#include "transfer/Backup.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QString>
#include <QStringList>

namespace qv {

namespace restoretext {
inline const QString Caption = QStringLiteral("Restore Data");
inline const QString Title = QStringLiteral("Restoring Data");    // Label3
inline const QString Restoring = QStringLiteral("Restoring...."); // Label4 before a drive is chosen
inline const QString RestoreButton = QStringLiteral("&Restore");  // cmdRestoreUp
inline const QString ExitButton = QStringLiteral("&Exit");        // cmdExit
inline const QString Unavailable = QStringLiteral("The device to Restore from is unavailable.");
inline const QString Completed = QStringLiteral(" Restore Completed..");
inline const QString Cancelled = QStringLiteral("Nothing was restored.");
inline const QString RunLabel = QStringLiteral("Restorefrm_cmdRestoreUp_Click");
// An interrupted restore that could not be finished.
inline const QString Unfinished = QStringLiteral(
    "A restore from %1 was interrupted and could not be finished (%2). The data as it was before the restore "
    "is kept in %3: restore from that folder to go back to it.");
// Messages name the company by its folder name ("MyBus", not "MyBus\").
// "About to Restore Data to MyBus  ONLY.." and what happens to the data now there.
QString aboutTo(const QString& gPath);
// Completed, naming the folder that keeps the data as it was before.
QString completed(const QString& safetyCopy);
// The data could not be copied aside, so nothing was restored.
QString noSafetyCopy(const QString& gPath, const QString& backupFolder, const QString& reason);
// A file of the backup could not be read, so nothing was restored.
QString unreadable(const QString& gPath, const QString& file, const QString& reason);
// "  Restoring  History.dat"
QString restoring(const QString& name);
// The backup holds nothing for this company.
QString nothingFound(const QString& gPath, const QString& folder);
// Some files could not be copied back: which were and which were not.
QString notCompleted(const QString& gPath, const QStringList& restored, const QStringList& failed,
                     const QString& safetyCopy);
} // namespace restoretext

struct RestoreSetup {
    QString folder;         // where the folder and drive lists start
    bool available = false; // false: the folder is missing; the window stays without further set-up
};

struct [[nodiscard]] RestoreOutcome {
    enum class Kind {
        Completed, // every file copied back
        Refused,   // nothing copied: folder missing, empty or the company folder itself,
                   // or the safety copy could not be made, or the user may not restore
        Cancelled, // the user said Cancel: nothing copied
        Failed,    // some files not copied back; `restored` says which were
    };
    Kind kind = Kind::Completed;
    QStringList restored;
    QStringList failed;
    QString safetyCopy; // the folder keeping the data as it was before; empty when nothing was copied
    QString message;    // the last message shown

    bool ok() const { return kind == Kind::Completed; }
};

// A restore writes Restore.jnl into the company folder (the folder restored
// from, the safety copy and the files to put in place) once every file is
// staged, and removes it when done. A restore stopped after the note is
// finished at the next start of the program or the command-line tool: the
// staged files still there are renamed into place (a note of an earlier
// version, without staged files, has the backup copied in again). Nothing to
// do without a note; staged files without one are left work files.
Status finishInterruptedRestore(const Company& company);

class Restore {
public:
    Restore(Globals& g, Dialogs& dialogs) : g_(g), dialogs_(dialogs) {}

    // Restorefrm_Form_Load: the lists start at the backup folder (startingBackupFolder).
    RestoreSetup load();
    // Label2: "From " & folder & "  to  " & program folder.
    QString fromLabel(const QString& folder) const;
    // Label4 after a drive change: "Restoring " & company name.
    QString companyLabel() const;

    // File > Restore and the restore itself: a restore can bring back the
    // company's records as they were before protection, so only the
    // administrator restores a protected company. False after "Access Denied
    // - PassWord Protected".
    [[nodiscard]] bool mayRestore();

    // cmdRestoreUp: refused as mayRestore refuses; asks OK/Cancel (Cancel the
    // default), then restores the data files of folder/<company> as above (a
    // file found in the company folder in other capitals is replaced); the
    // safety copy goes to a dated folder of the program folder; `folder`
    // becomes gBackupFolder. A link as
    // folder/<company> is refused before the question. Once files were
    // copied the window closes and the main window reopens, whatever the outcome.
    RestoreOutcome run(const QString& folder, const Progress& progress = {});

private:
    Globals& g_;
    Dialogs& dialogs_;
};

} // namespace qv

#include "transfer/Restore.h"

#include "transfer/InitialMessage.h"

#include "store/Access.h"
#include "store/ActivityLog.h"
#include "store/CompanyChange.h"
#include "store/DataFiles.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Folders.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace qv {

QString restoretext::aboutTo(const QString& gPath) {
    return QStringLiteral("About to Restore Data to ") + companyFolderName(gPath) +
           QStringLiteral("  ONLY..\n\nIts data files will be replaced by those of the backup. A copy of the "
                          "data as it is now is kept in the backup folder first.");
}

QString restoretext::completed(const QString& safetyCopy) {
    return Completed + QStringLiteral("\n\nThe data as it was before the restore is kept in ") + safetyCopy +
           QLatin1Char('.');
}

QString restoretext::noSafetyCopy(const QString& gPath, const QString& backupFolder, const QString& reason) {
    return QStringLiteral("Nothing was restored: the data of ") + companyFolderName(gPath) +
           QStringLiteral(" could not be copied to ") + backupFolder + QStringLiteral(" first (") + reason +
           QStringLiteral(").");
}

QString restoretext::restoring(const QString& name) {
    return QStringLiteral("  Restoring  ") + name;
}

QString restoretext::nothingFound(const QString& gPath, const QString& folder) {
    return QStringLiteral("Nothing was restored: no data files of ") + companyFolderName(gPath) +
           QStringLiteral(" were found in ") + folder + QLatin1Char('.');
}

QString restoretext::notCompleted(const QString& gPath, const QStringList& restored,
                                  const QStringList& failed, const QString& safetyCopy) {
    const QString none = QStringLiteral("none");
    return QStringLiteral("Restore to ") + companyFolderName(gPath) +
           QStringLiteral(" was not completed. Restored: ") +
           (restored.isEmpty() ? none : restored.join(QStringLiteral(", "))) +
           QStringLiteral(". Not restored: ") + failed.join(QStringLiteral(", ")) +
           QStringLiteral(".\n\nThe data as it was before the restore is kept in ") + safetyCopy +
           QLatin1Char('.');
}

QString restoretext::unreadable(const QString& gPath, const QString& file, const QString& reason) {
    return QStringLiteral("Nothing was restored to ") + companyFolderName(gPath) + QStringLiteral(": ") +
           file + QStringLiteral(" of the backup could not be read (") + reason + QStringLiteral(").");
}

namespace {
const QString& kRunLabel = restoretext::RunLabel;
const QString& kJournal = files::RestoreNote;
const QString& kJournalWork = files::RestoreNoteWork;
// The journal's third line once every file of the backup is in the company
// folder as its part file; the lines after it say what is put in place.
const QString kStaged = QStringLiteral("staged");
const QChar kPut = QLatin1Char('+');
const QChar kRemove = QLatin1Char('-');

// One data file of a restore: copied from the backup, or removed where the
// backup says the company had none.
struct RestoreItem {
    QString name;   // as shown and reported
    QString source; // empty: the company's file is removed
    QString target;
};

// What restoring from `source` (a backup's company folder) does, in the
// order of the company's data files. A file the backup lacks is left as it
// is, unless it goes with a ledger the backup holds.
QList<RestoreItem> restoreItems(const QString& source, const QString& companyFolder) {
    const bool ledger = QFileInfo::exists(findCaseInsensitive(source, files::History));
    QList<RestoreItem> items;
    for (const DataFile& file : companyDataFiles()) {
        const QString from = findCaseInsensitive(source, file.name);
        const QString target = findCaseInsensitive(companyFolder, file.name);
        if (QFileInfo::exists(from))
            items << RestoreItem{QFileInfo(from).fileName(), from, target};
        else if (file.goesWithLedger && ledger && QFileInfo::exists(target))
            items << RestoreItem{QFileInfo(target).fileName(), {}, target};
    }
    return items;
}

// Copies the backup's file of `item` into its part file beside the target.
Status stageItem(const RestoreItem& item) {
    if (item.source.isEmpty())
        return {};
    return copyFileToPartFile(item.source, item.target);
}

void removeStaged(const QList<RestoreItem>& items, const ActivityLog& log) {
    for (const RestoreItem& item : items)
        if (Status s = removeFileIfPresent(partFileOf(item.target)); !s)
            log.error(kRunLabel, s.error());
}

// The journal of a restore whose files are all staged.
QByteArray stagedJournal(const QString& source, const QString& safety, const QList<RestoreItem>& items) {
    QStringList lines{source, safety, kStaged};
    for (const RestoreItem& item : items)
        lines << (item.source.isEmpty() ? kRemove : kPut) + QFileInfo(item.target).fileName();
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Puts the staged files of the journal's `lines` (after its third) in place:
// each part file renamed over its file, each file to remove removed. A file
// whose part file is gone was put in place before, so finishing again is
// safe. `done(i, ok)` after line i; stops at the first failure.
Status putStagedInPlace(const QString& companyFolder, const QStringList& lines,
                        const std::function<void(qsizetype, bool)>& done = {}) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.size() < 2)
            continue;
        const QString target = QDir(companyFolder).filePath(line.mid(1));
        Status s;
        if (line.front() == kRemove)
            s = removeFileIfPresent(target);
        else if (QFileInfo::exists(partFileOf(target)))
            s = renameOver(partFileOf(target), target);
        if (done)
            done(i, s.ok());
        if (!s)
            return s;
    }
    return {};
}

// A journal written before restores staged their files: the backup is copied in again.
Status finishUnstagedRestore(const Company& company, const QString& source, const QString& safety) {
    const QList<RestoreItem> files =
        source.isEmpty() ? QList<RestoreItem>() : restoreItems(source, company.folder());
    if (files.isEmpty())
        return Error::of(err::FileNotFound, source,
                         restoretext::Unfinished.arg(source, errorDescription(err::FileNotFound), safety));
    for (const RestoreItem& item : files) {
        const Status s = item.source.isEmpty() ? removeFileIfPresent(item.target)
                                               : copyFileSafely(item.source, item.target);
        if (!s)
            return Error::of(err::PathFileAccess, QDir(source).filePath(item.name),
                             restoretext::Unfinished.arg(source, item.name, safety));
    }
    return {};
}
} // namespace

Status finishInterruptedRestore(const Company& company) {
    const QString journal = company.file(kJournal);
    if (!QFileInfo::exists(journal))
        return {};
    // While another Quorvia holds the company, the restore is still going.
    const auto lock = CompanyLock::tryAcquire(company.folder());
    if (!lock)
        return {};
    auto bytes = readWholeFile(journal);
    if (!bytes)
        return bytes.error();
    const QStringList lines = QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
    const QString source = lines.value(0);
    const QString safety = lines.value(1);
    if (lines.value(2) == kStaged) {
        // Every file is beside its place already: the backup is not needed.
        if (Status s = putStagedInPlace(company.folder(), lines.mid(3)); !s)
            return Error::of(s.error().number, s.error().path,
                             restoretext::Unfinished.arg(source, s.error().text(), safety));
    } else if (Status s = finishUnstagedRestore(company, source, safety); !s) {
        return s;
    }
    return removeFileIfPresent(journal);
}

RestoreSetup Restore::load() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    log.entry(QStringLiteral("Restorefrm_Form_Load"));
    RestoreSetup setup;
    setup.folder = startingBackupFolder(g_, QStringLiteral("RestoreFrm_Form_Load"));
    if (!QFileInfo(setup.folder).isDir()) {
        log.error(QStringLiteral("RestoreFrm_Form_Load"), Error::of(err::DeviceUnavailable, setup.folder));
        dialogs_.ask(Buttons::OkCancelStop, restoretext::Unavailable);
        return setup;
    }
    setup.available = true;
    g_.gBackupFolder = setup.folder;
    return setup;
}

QString Restore::fromLabel(const QString& folder) const {
    return QStringLiteral("From ") + folder + QStringLiteral("  to  ") + g_.gProgramPath;
}

QString Restore::companyLabel() const {
    return QStringLiteral("Restoring ") + companyFolderName(g_.gPath);
}

bool Restore::mayRestore() {
    return !deniedAccess(g_, readLandlord(g_.company()), Guard::Level1, dialogs_);
}

RestoreOutcome Restore::run(const QString& folder, const Progress& progress) {
    RestoreOutcome outcome;
    if (!mayRestore()) {
        outcome.kind = RestoreOutcome::Kind::Refused;
        outcome.message = kAccessDenied;
        return outcome;
    }
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    const Company company = g_.company();
    const QString companyFolder = company.folder();
    const QString from = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString source = resolveCaseInsensitive(from, companyFolderName(g_.gPath));
    auto report = [&](const QString& text, int percent) {
        if (progress)
            progress(text, percent);
    };
    auto refuse = [&](const QString& text, const Error& e) {
        log.error(kRunLabel, e);
        dialogs_.ask(Buttons::OkCancelStop, text);
        outcome.kind = RestoreOutcome::Kind::Refused;
        outcome.message = text;
        return outcome;
    };

    // A company name that leads out of the program folder would copy
    // to or from places outside both folders.
    if (!isValidCompanyPath(g_.gPath)) {
        const Error e = badCompanyName(g_.gPath, SettingsFile(g_.gProgramPath).path());
        return refuse(e.text(), e);
    }
    if (folder.trimmed().isEmpty() || !QFileInfo(from).isDir())
        return refuse(restoretext::Unavailable, Error::of(err::DeviceUnavailable, from));
    g_.gBackupFolder = from;
    if (isSameOrInside(source, companyFolder) && isSameOrInside(companyFolder, source))
        return refuse(backuptext::SameFolder, Error::of(err::PermissionDenied, source));
    if (Status s = notALink(source); !s)
        return refuse(s.error().description, s.error());
    if (Status s = settleBackupFolder(source); !s)
        return refuse(restoretext::nothingFound(g_.gPath, source), s.error());
    const QList<RestoreItem> files = restoreItems(source, companyFolder);
    if (files.isEmpty())
        return refuse(restoretext::nothingFound(g_.gPath, source), Error::of(err::FileNotFound, source));

    if (dialogs_.ask(Buttons::OkCancelStop, restoretext::aboutTo(g_.gPath)) != Answer::Ok) {
        outcome.kind = RestoreOutcome::Kind::Cancelled;
        outcome.message = restoretext::Cancelled;
        report(outcome.message, 0);
        return outcome;
    }
    // Nobody else changes the company while its files are replaced.
    const auto lock = CompanyChange::begin(companyFolder);
    if (!lock)
        return refuse(lock.error().text(), lock.error());
    // Every file of the backup is copied in beside its place before the
    // first is put there: a file that cannot be read leaves everything as it was.
    const auto total = files.size();
    for (qsizetype i = 0; i < total; ++i) {
        const RestoreItem& item = files.at(i);
        report(restoretext::restoring(item.name), static_cast<int>(i * 100 / total));
        if (Status s = stageItem(item); !s) {
            removeStaged(files, log);
            return refuse(restoretext::unreadable(g_.gPath, item.name, s.error().text()), s.error());
        }
    }
    // The data as it is now is kept beside the company, where it outlives
    // the backup folder (which may be a disk taken away).
    const QString safetyParent = QDir::cleanPath(g_.gProgramPath);
    auto safety = keepSafetyCopy(company, safetyParent, g_.clock->now());
    if (!safety) {
        removeStaged(files, log);
        return refuse(restoretext::noSafetyCopy(g_.gPath, safetyParent, safety.error().text()),
                      safety.error());
    }
    outcome.safetyCopy = *safety;

    // From the note on, the staged files are put in place even if this run is
    // stopped: the next start finishes from the note.
    if (Status s = replaceFileAtomically(company.file(kJournal), company.file(kJournalWork),
                                         stagedJournal(source, *safety, files));
        !s) {
        removeStaged(files, log);
        return refuse(restoretext::noSafetyCopy(g_.gPath, safetyParent, s.error().text()), s.error());
    }
    const QStringList lines =
        QString::fromUtf8(stagedJournal(source, *safety, files)).split(QLatin1Char('\n'));
    qsizetype placedCount = 0;
    const Status placed = putStagedInPlace(companyFolder, lines.mid(3), [&](qsizetype i, bool ok) {
        (ok ? outcome.restored : outcome.failed) << files.at(i).name;
        placedCount = i + 1;
    });
    if (placed) {
        if (Status s = removeFileIfPresent(company.file(kJournal)); !s)
            log.error(kRunLabel, s.error());
    } else {
        // The note stays: the next start puts the rest in place.
        log.error(kRunLabel, placed.error());
        for (qsizetype i = placedCount; i < total; ++i)
            outcome.failed << files.at(i).name;
    }

    if (outcome.failed.isEmpty()) {
        report(restoretext::Completed, 100);
        outcome.message = restoretext::completed(outcome.safetyCopy);
        dialogs_.inform(outcome.message);
    } else {
        outcome.kind = RestoreOutcome::Kind::Failed;
        outcome.message =
            restoretext::notCompleted(g_.gPath, outcome.restored, outcome.failed, outcome.safetyCopy);
        report(outcome.message, 100);
        dialogs_.ask(Buttons::OkCancelStop, outcome.message);
    }
    return outcome;
}

} // namespace qv

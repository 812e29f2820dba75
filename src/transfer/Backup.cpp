#include "transfer/Backup.h"

#include "transfer/InitialMessage.h"

#include "store/ActivityLog.h"
#include "store/CompanyChange.h"
#include "store/DataFiles.h"
#include "store/FaultPoint.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv {

QString backuptext::backingUp(const QString& name, const QString& gPath) {
    return QStringLiteral("  Backing up  ") + name + QStringLiteral(" from ") + companyFolderName(gPath);
}

QString backuptext::completedFrom(const QString& gPath) {
    return QStringLiteral(" Backup from   ") + companyFolderName(gPath) + QStringLiteral("  Completed..");
}

QString backuptext::linkedFolder(const QString& folder) {
    return QStringLiteral("Path/File access error - ") + folder +
           QStringLiteral(" is a link to another place, not a folder. Backups are never made or restored "
                          "through a link: remove the link or choose another Backup Folder.");
}

QString backuptext::earlierCopyLeft(const QString& path, const QString& reason) {
    return QStringLiteral("The earlier copy ") + path + QStringLiteral(" could not be removed (") + reason +
           QStringLiteral("); the new copy is in place. Remove the earlier one by hand.");
}

QString backuptext::notCompleted(const QString& gPath, const QStringList& failed) {
    return QStringLiteral("Backup from ") + companyFolderName(gPath) +
           QStringLiteral(" was not completed. These files were not backed up: ") +
           failed.join(QStringLiteral(", ")) + QLatin1Char('.');
}

namespace {

const QString kRunLabel = QStringLiteral("BackUpfrm2_Bakup");
const QString kLoadLabel = QStringLiteral("BackUpfrm2_Form_Load");

QString absoluteFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The path with links resolved as far as it exists; the rest appended as given.
QString resolvedPath(const QString& path) {
    QString at = absoluteFolder(path);
    QStringList rest;
    while (!QFileInfo::exists(at)) {
        const QFileInfo info(at);
        const QString up = info.absolutePath();
        if (up == at)
            break;
        rest.prepend(info.fileName());
        at = up;
    }
    QString resolved = QFileInfo(at).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = at;
    for (const QString& part : rest)
        resolved += QLatin1Char('/') + part;
    return QDir::cleanPath(resolved);
}

} // namespace

bool isSameOrInside(const QString& folder, const QString& container) {
    const QString a = resolvedPath(folder);
    QString c = resolvedPath(container);
    if (a == c)
        return true;
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return a.startsWith(c);
}

BackupPlan planBackup(const Company& company, const QString& backupFolder) {
    BackupPlan plan;
    plan.backupFolder = absoluteFolder(backupFolder);
    plan.companyFolder = resolveCaseInsensitive(plan.backupFolder, companyFolderName(company.gPath));
    for (const QString& name : dataFileNames()) {
        const QString source = company.file(name);
        if (QFileInfo::exists(source))
            plan.items << BackupItem{name, source, {findCaseInsensitive(plan.companyFolder, name)}};
    }
    const QString settings = company.programFile(SettingsFile::FileName);
    if (QFileInfo::exists(settings))
        plan.items << BackupItem{SettingsFile::FileName,
                                 settings,
                                 {findCaseInsensitive(plan.backupFolder, SettingsFile::FileName)}};
    const QString headingsName = QStringLiteral("DefaultBillHeadings.lst");
    const QString headings = company.programFile(headingsName);
    if (QFileInfo::exists(headings))
        plan.items << BackupItem{headingsName,
                                 headings,
                                 {findCaseInsensitive(plan.companyFolder, headingsName),
                                  findCaseInsensitive(plan.backupFolder, headingsName)}};
    return plan;
}

Status copyItem(const BackupItem& item) {
    Status first;
    for (const QString& target : item.targets)
        if (Status s = copyFileSafely(item.source, target); !s && first)
            first = s;
    return first;
}

namespace {

// A new folder below `parent` named `name`, or name-2, name-3, ... when taken.
Result<QString> makeNewFolder(const QString& parent, const QString& name) {
    const QDir dir(parent);
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? name : name + QLatin1Char('-') + QString::number(n);
        if (dir.exists(candidate))
            continue;
        if (!dir.mkdir(candidate))
            break;
        return dir.filePath(candidate);
    }
    return Error::of(err::PathFileAccess, dir.filePath(name));
}

} // namespace

namespace {
const QString kStaging = QStringLiteral(".new");
const QString kPrevious = QStringLiteral(".old");

Status renameFolder(const QString& from, const QString& to) {
    if (!QDir().rename(from, to))
        return Error::of(err::PathFileAccess, from, QStringLiteral("Could not rename the folder to ") + to);
    syncFolder(QFileInfo(to).absolutePath());
    return {};
}

// The targets of `plan` inside its company sub-folder go to `staging` instead.
BackupPlan staged(BackupPlan plan, const QString& staging) {
    const QString prefix = plan.companyFolder + QLatin1Char('/');
    for (BackupItem& item : plan.items)
        for (QString& target : item.targets)
            if (target.startsWith(prefix))
                target = staging + QLatin1Char('/') + target.mid(prefix.size());
    return plan;
}

// Files of the earlier backup that this one does not hold (kept by the user
// there) go along into the new one. A data file the company no longer has
// stays out: this backup holds the company as it is.
Status carryOver(const QString& previous, const QString& staging) {
    for (const QFileInfo& file : QDir(previous).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString target = QDir(staging).filePath(file.fileName());
        if (isDataFileName(file.fileName()) ||
            QFileInfo::exists(findCaseInsensitive(staging, file.fileName())))
            continue;
        if (Status s = copyFileSafely(file.absoluteFilePath(), target); !s)
            return s;
    }
    return {};
}

// The earlier copies of `folder` that swaps moved aside: "<folder>.old",
// and "<folder>.old-2" and so on where an earlier one could not be removed.
QStringList earlierCopies(const QString& folder) {
    const QFileInfo info(folder);
    const QString name = info.fileName() + kPrevious;
    QStringList found;
    const QDir parent(info.absolutePath());
    for (const QString& entry :
         parent.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (entry == name ||
            (entry.startsWith(name + QLatin1Char('-')) && entry.mid(name.size() + 1).toInt() > 1))
            found << parent.filePath(entry);
    return found;
}

// A free name to move the copy in place aside to.
QString asideName(const QString& folder) {
    QString aside = folder + kPrevious;
    for (int n = 2; QFileInfo::exists(aside) || isSymbolicLink(aside); ++n)
        aside = folder + kPrevious + QLatin1Char('-') + QString::number(n);
    return aside;
}

// Puts the finished copy in place of the earlier backup: the earlier one is
// moved aside, the copy renamed, the earlier one removed. Once the copy is in
// place the backup is done: an earlier copy that cannot be removed is only
// reported in `leftOver`, and the next backup moves its copy aside past it.
Status swapIn(const QString& staging, const QString& folder, QList<Error>& leftOver) {
    if (QFileInfo::exists(folder)) {
        if (Status s = renameFolder(folder, asideName(folder)); !s)
            return s;
    }
    faultPoint();
    if (Status s = renameFolder(staging, folder); !s)
        return s;
    faultPoint();
    for (const QString& earlier : earlierCopies(folder))
        if (Status s = removeTree(earlier); !s)
            leftOver << Error::of(s.error().number, earlier,
                                  s.error().description + QStringLiteral(": ") + s.error().path);
    return {};
}
} // namespace

Status notALink(const QString& folder) {
    if (isSymbolicLink(folder))
        return Error::of(err::PathFileAccess, folder, backuptext::linkedFolder(folder));
    return {};
}

Status settleBackupFolder(const QString& folder) {
    if (Status s = notALink(folder); !s)
        return s;
    const QString staging = folder + kStaging;
    const QString previous = folder + kPrevious;
    // The work names are removed as they are; a link there goes as a link.
    const bool there = isRealFolder(folder);
    if (!there && isRealFolder(previous) && isRealFolder(staging)) {
        if (Status s = renameFolder(staging, folder); !s)
            return s;
    } else if (Status s = removeTree(staging); !s) {
        return s;
    }
    if (!isRealFolder(folder))
        return {};
    // An earlier copy that cannot be removed stays; the backup swaps past it
    // and names it.
    for (const QString& earlier : earlierCopies(folder))
        (void)removeTree(earlier);
    return {};
}

Result<QString> keepSafetyCopy(const Company& company, const QString& backupFolder, const QDateTime& now,
                               const QString& prefix) {
    auto folder =
        makeNewFolder(absoluteFolder(backupFolder), prefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!folder)
        return folder.error();
    const BackupPlan plan = planBackup(company, *folder);
    Status s =
        QDir().mkpath(plan.companyFolder) ? Status() : Error::of(err::PathFileAccess, plan.companyFolder);
    for (qsizetype i = 0; s && i < plan.items.size(); ++i)
        s = copyItem(plan.items.at(i));
    if (!s) {
        // Half a copy would be taken for a good one later.
        if (Status removed = removeTree(*folder); !removed)
            ActivityLog(company.programFolder).error(QStringLiteral("keepSafetyCopy"), removed.error());
        return s.error();
    }
    return *folder;
}

QString startingBackupFolder(const Globals& g, const QString& logLabel) {
    QString folder;
    if (auto drive = readBackupDriveFile(g.gProgramPath); drive)
        folder = *drive;
    else
        ActivityLog(g.gProgramPath, *g.clock).error(logLabel, drive.error());
    if (folder.isEmpty())
        folder = g.gBackupFolder;
    if (folder.isEmpty())
        folder = defaultBackupFolder(g.gProgramPath);
    return folder;
}

BackupSetup Backup::load() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    log.entry(kLoadLabel);
    BackupSetup setup;

    // Older comment files (*.cmt) are left alone: only the upgrade that
    // merges them into comments.dat may remove them.
    setup.folder = startingBackupFolder(g_, kLoadLabel);
    g_.gBackupFolder = setup.folder;

    SettingsFile settings(g_.gProgramPath);
    auto option = settings.readKey(QStringLiteral("BackupOption="));
    if (!option) {
        log.error(kLoadLabel, option.error());
    } else if (!*option) {
        const QStringList section{QStringLiteral(" "), QStringLiteral("[Backup]"),
                                  QStringLiteral("BackupOption=1")};
        if (Status s = settings.appendSection(section); !s)
            log.error(kLoadLabel, s.error());
    } else {
        setup.option = (*option)->trimmed() == QLatin1String("1") ? 1 : 2;
    }
    return setup;
}

QString Backup::folderLabel(const QString& folder) const {
    return companyFolderName(g_.gPath) + QStringLiteral("  to  ") + folder;
}

Status Backup::changeFolder(const QString& folder) {
    g_.gBackupFolder = folder;
    Status s = writeBackupDriveFile(g_.gProgramPath, folder);
    if (!s)
        ActivityLog(g_.gProgramPath, *g_.clock)
            .error(QStringLiteral("BackUpfrm2_BackupFolder_Change"), s.error());
    return s;
}

Status Backup::setOption(int option) {
    return SettingsFile(g_.gProgramPath)
        .setOrAppend(QStringLiteral("BackupOption="), QString::number(option == 1 ? 1 : 2));
}

BackupOutcome Backup::run(const QString& folder, bool exitAfter, const Progress& progress) {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    const Company company = g_.company();
    const QString companyFolder = company.folder();
    const QString backupFolder = absoluteFolder(folder);
    auto report = [&](const QString& text, int percent) {
        if (progress)
            progress(text, percent);
    };
    BackupOutcome outcome;
    auto refuse = [&](const QString& text, const Error& e) {
        log.error(kRunLabel, e);
        dialogs_.ask(Buttons::OkCancelStop, text);
        outcome.kind = BackupOutcome::Kind::Refused;
        outcome.message = text;
        return outcome;
    };
    // A company name that leads out of the program folder would copy
    // to or from places outside both folders.
    if (!isValidCompanyPath(g_.gPath)) {
        const Error e = badCompanyName(g_.gPath, SettingsFile(g_.gProgramPath).path());
        return refuse(e.text(), e);
    }
    if (folder.trimmed().isEmpty())
        return refuse(backuptext::NoFolder, Error::of(err::DeviceUnavailable, folder));

    // Copying into the data itself would overwrite it with itself, or nest
    // copies inside the folder being copied; another company's folder is no
    // place for copies either.
    bool unsafe =
        isSameOrInside(backupFolder, companyFolder) ||
        isSameOrInside(resolveCaseInsensitive(backupFolder, companyFolderName(g_.gPath)), companyFolder);
    if (auto listed = SettingsFile(g_.gProgramPath).companies(); listed)
        for (const CompanySlot& c : *listed)
            unsafe = unsafe || isSameOrInside(backupFolder, Company{g_.gProgramPath, c.gPath}.folder());
    if (unsafe)
        return refuse(backuptext::SameFolder, Error::of(err::PermissionDenied, backupFolder));

    // A missing backup folder is made only where its parent exists, so an
    // absent disk is reported rather than replaced by a new empty folder.
    if (!QFileInfo(backupFolder).isDir()) {
        const bool parentThere = QFileInfo(QFileInfo(backupFolder).absolutePath()).isDir();
        if (!parentThere || !QDir().mkdir(backupFolder))
            return refuse(backuptext::NoFolder, Error::of(err::DeviceUnavailable, backupFolder));
    }
    const QString subFolder = resolveCaseInsensitive(backupFolder, companyFolderName(g_.gPath));
    if (Status s = notALink(subFolder); !s)
        return refuse(s.error().description, s.error());
    // What a backup killed half way left is settled before anything is made here.
    if (Status s = settleBackupFolder(subFolder); !s)
        return refuse(backuptext::notCompleted(g_.gPath, {companyFolderName(g_.gPath)}), s.error());
    if (!QDir().mkpath(subFolder))
        log.error(kRunLabel, Error::of(err::PathFileAccess, subFolder));

    // The files are copied as one change of the company: nobody writes them
    // meanwhile, so the backup holds one state of the company, not a mix.
    std::optional<CompanyChange> held;
    if (auto change = CompanyChange::begin(company); change)
        held.emplace(std::move(*change));
    else
        return refuse(change.error().text(), change.error());
    RecordStore<LandlordRecord> landlord(company.file(files::Landlord));
    if (Status s = landlord.update(1, [&](LandlordRecord& r) { r.BackupFolder = backupFolder; }); !s)
        log.error(kRunLabel, s.error());

    // The copy is made beside the earlier backup and put in its place only
    // when whole, so a backup stopped half way never leaves a mix of old and
    // new files where a restore would take them for one backup.
    const BackupPlan plan = planBackup(company, backupFolder);
    const QString staging = plan.companyFolder + kStaging;
    // Made anew, so nothing put there meanwhile is written into.
    Status ready = QDir().mkdir(staging) ? Status() : Error::of(err::PathFileAccess, staging);
    if (!ready)
        return refuse(backuptext::notCompleted(g_.gPath, {companyFolderName(g_.gPath)}), ready.error());
    const BackupPlan copy = staged(plan, staging);
    const auto total = copy.items.size();
    for (qsizetype i = 0; i < total; ++i) {
        const BackupItem& item = copy.items.at(i);
        report(backuptext::backingUp(item.name, g_.gPath), static_cast<int>(i * 100 / total));
        const Status s = copyItem(item);
        if (!s)
            log.error(kRunLabel, s.error());
        (s ? outcome.copied : outcome.failed) << item.name;
    }
    Status placed = outcome.failed.isEmpty() ? carryOver(plan.companyFolder, staging) : Status();
    QList<Error> leftOver;
    if (placed && outcome.failed.isEmpty())
        placed = swapIn(staging, plan.companyFolder, leftOver);
    for (const Error& e : leftOver)
        log.error(kRunLabel, e);
    if (!placed) {
        log.error(kRunLabel, placed.error());
        outcome.failed << companyFolderName(g_.gPath);
    }
    if (!outcome.failed.isEmpty()) {
        outcome.copied.clear(); // nothing of this copy is kept
        if (Status s = removeTree(staging); !s)
            log.error(kRunLabel, s.error());
    }
    held.reset(); // nobody waits while the user reads the outcome

    if (outcome.failed.isEmpty()) {
        outcome.message = backuptext::completedFrom(g_.gPath);
        for (const Error& e : leftOver)
            outcome.message += QStringLiteral("\n\n") + backuptext::earlierCopyLeft(e.path, e.description);
        dialogs_.inform(outcome.message);
        report(backuptext::Completed, 100);
        outcome.endProgram = exitAfter;
    } else {
        outcome.kind = BackupOutcome::Kind::Failed;
        outcome.message = backuptext::notCompleted(g_.gPath, outcome.failed);
        dialogs_.ask(Buttons::OkCancelStop, outcome.message);
        report(outcome.message, 100);
    }
    return outcome;
}

ExitBackupMode exitBackupMode(const LandlordRecord& record) {
    if (record.DontBackupOnExit != 0)
        return ExitBackupMode::None;
    if (record.AutoBackupOnExit != 0)
        return ExitBackupMode::Automatic;
    return ExitBackupMode::Ask;
}

bool ExitBackupFlow::offer(const LandlordRecord& record) {
    switch (exitBackupMode(record)) {
    case ExitBackupMode::None:
        return false;
    case ExitBackupMode::Automatic:
        return true;
    case ExitBackupMode::Ask:
        break;
    }
    return dialogs_.ask(Buttons::YesNoQuestion, backuptext::ExitQuestion, backuptext::ExitTitle) ==
           Answer::Yes;
}

} // namespace qv

/*
 * Recognises and deletes the scratch files that half-finished changes leave in a company folder.
 * companyWorkFiles gives the fixed names, and isWorkFileName adds copies of data files on their
 * way into place. workFilesIn lists the matches but yields nothing while any .jnl note is present.
 * removeLeftWorkFiles lists them, takes the company lock, lists again and deletes, logging what
 * went.
 */
#include "startup/WorkFiles.h"

#include "accounts/ExpenseFiles.h"
#include "properties/Reminders.h"

#include "store/ActivityLog.h"
#include "store/CompanyLock.h"
#include "store/DataFiles.h"
#include "store/FileNames.h"
#include "store/FileOps.h"

#include <QDir>
#include <QRegularExpression>

namespace qv {

QString worktext::removed(const QStringList& names) {
    return QStringLiteral("%1: removed work files an interrupted change left: %2")
        .arg(Label, names.join(QStringLiteral(", ")));
}

const QStringList& companyWorkFiles() {
    static const QStringList names{
        files::TenantWork,          files::HistoryWork,
        files::HistoryRewriteWork,  files::HistoryArchiveWork,
        files::ArchiveNoteWork,     files::SupplierWork,
        files::DescriptionsWork,    files::ChargeDescriptionsWork,
        files::RentalCommentsWork,  files::TenantCommentsWork,
        files::GlobalMessageWork,   files::PostingJournalWork,
        files::DescTotalsWork,      files::RestoreNoteWork,
        files::PropertySortWork,    files::PropertyUpgradeWork,
        files::CommentsShortWork,   expensefiletext::ExpensesWork,
        expensefiletext::CodesWork, ReminderFiles::WorkFileName,
    };
    return names;
}

bool isWorkFileName(const QString& name) {
    if (companyWorkFiles().contains(name, Qt::CaseInsensitive))
        return true;
    // Built once, on the first call: every data file name, escaped, followed by either the copy
    // suffix or a dot and exactly six letters or digits. It is anchored at both ends, so a data
    // file itself never matches.
    static const QRegularExpression copy = [] {
        QStringList data;
        for (const QString& file : dataFileNames())
            data << QRegularExpression::escape(file);
        return QRegularExpression(
            QStringLiteral("^(%1)(%2|\\.[A-Za-z0-9]{6})$")
                .arg(data.join(QLatin1Char('|')), QRegularExpression::escape(files::CopyWorkSuffix)),
            QRegularExpression::CaseInsensitiveOption);
    }();
    return copy.match(name).hasMatch();
}

namespace {

// The work files in `folder`; none while a note of an unfinished step is there.
QStringList workFilesIn(const QDir& folder) {
    QStringList found;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // One .jnl discards the whole list, even names already gathered, because its finisher
        // still needs those files.
        if (name.endsWith(QLatin1String(".jnl"), Qt::CaseInsensitive))
            return {};
        if (isWorkFileName(name))
            found << name;
    }
    return found;
}

} // namespace

Status removeLeftWorkFiles(const Company& company) {
    const QDir dir(company.folder());
    // The company is locked only when there is something to remove.
    if (workFilesIn(dir).isEmpty())
        return {};
    const auto lock = CompanyLock::tryAcquire(dir.path());
    // Another holder of the lock counts as success with nothing removed, since its change may be
    // writing these files.
    if (!lock)
        return {};
    QStringList removed;
    Status first;
    // The folder is listed again under the lock, so files or notes that came or went since the
    // first look are respected.
    for (const QString& name : workFilesIn(dir)) {
        const Status s = removeFileIfPresent(dir.filePath(name));
        if (s)
            removed << name;
        else if (first)
            first = s;
    }
    if (!removed.isEmpty())
        ActivityLog(company.programFolder).entry(worktext::removed(removed));
    return first;
}

} // namespace qv

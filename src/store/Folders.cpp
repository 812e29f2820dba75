/*
 * Locates the program folder, the files the program ships with and the files of the current
 * company, matching existing names without regard to case. It also checks company names.
 * Company::folder() strips the company path with companyFolderName, then resolves each part with
 * resolveCaseInsensitive. Company::file() and Company::programFile() look up a single name with
 * findCaseInsensitive.
 */
#include "store/Folders.h"

#include "store/CompanyCode.h"
#include "store/Cp1252.h"
#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>

namespace qv {

QString shippedFile(const QString& relative) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    QString besideProgram = programDir.filePath(relative);
    // With the program in /opt/q/bin and "help/a.html", the paths are /opt/q/bin/help/a.html and,
    // after cleanPath, /opt/q/share/quorvia/help/a.html. The installed one is used only when the
    // first is missing and it exists.
    const QString installed = programDir.filePath(QStringLiteral("../share/quorvia/") + relative);
    if (!QFileInfo::exists(besideProgram) && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return besideProgram;
}

Result<QString> resolveProgramFolder(const QString& homeOption) {
    QString folder = homeOption;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("QUORVIA_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/Quorvia");
    // A relative folder is made absolute against the current directory before it is checked or
    // created.
    folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return Error::of(err::PathFileAccess, folder);
    return folder;
}

QString findCaseInsensitive(const QString& folder, const QString& name) {
    QString exact = folder + QLatin1Char('/') + name;
    // The exact name is tried first, which avoids listing the folder in the usual case.
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // When several entries differ only in case, the first in listing order is returned.
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return exact;
}

QString resolveCaseInsensitive(const QString& base, const QString& relative) {
    QString path = base;
    const QStringList parts = QString(relative)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "." parts are skipped. For "MyBus\history.dat" below /p, "MyBus" is matched in /p, then
    // "history.dat" in what that match found.
    for (const QString& part : parts)
        path = part == QLatin1String(".") ? path : findCaseInsensitive(path, part);
    return path;
}

QString companyFolderName(const QString& gPath) {
    QString name = gPath.trimmed();
    while (name.endsWith(QLatin1Char('\\')) || name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

bool isValidCompanyCode(const QString& code) {
    return !companyCodeFault(code);
}

bool isValidCompanyPath(const QString& gPath) {
    return isValidCompanyCode(companyFolderName(gPath));
}

Error badCompanyName(const QString& gPath, const QString& source) {
    return Error::of(
        err::PathFileAccess, source,
        QStringLiteral("The company name \"%1\" is not a plain folder name of the program folder; "
                       "nothing was changed")
            .arg(gPath));
}

QString Company::folder() const {
    // gPath may name a nested folder with backslashes ("Owners\MyBus\").
    return resolveCaseInsensitive(programFolder, companyFolderName(gPath));
}

QString Company::file(const QString& name) const {
    return findCaseInsensitive(folder(), name);
}

QString Company::programFile(const QString& name) const {
    return findCaseInsensitive(programFolder, name);
}

} // namespace qv

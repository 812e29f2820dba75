#include "store/PdfFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

// `name` fit to be a file name; empty when nothing usable is left.
QString cleanFileName(const QString& name) {
    QString clean = name.trimmed();
    for (QChar& ch : clean)
        if (ch < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(ch))
            ch = QLatin1Char('_');
    if (clean == QLatin1String(".") || clean == QLatin1String(".."))
        return {};
    return clean;
}

} // namespace

bool PdfFileNames::isFree(const QString& base) const {
    if (!onDisk_) {
        onDisk_.emplace();
        // Every name in the folder counts as taken: folders and links too,
        // a broken link included.
        for (const QString& name :
             QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            onDisk_->insert(name.toLower());
    }
    const QString file = base + QStringLiteral(".pdf");
    // A name taken since the folder was read is seen too.
    const QFileInfo there(QDir(folder_).filePath(file));
    return !given_.contains(base.toLower()) && !onDisk_->contains(file.toLower()) && !there.exists() &&
           !there.isSymLink();
}

QString PdfFileNames::claim(const QString& base) {
    given_.insert(base.toLower());
    return QDir(folder_).filePath(base + QStringLiteral(".pdf"));
}

QString PdfFileNames::forRecord(const QString& name, qint64 record) {
    QString base = cleanFileName(name);
    if (base.isEmpty())
        base = QStringLiteral("record%1").arg(record);
    // The name still starts with the code, so the files of a property sort together.
    QString candidate = base;
    for (int n = 2; !isFree(candidate); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return claim(candidate);
}

QString PdfFileNames::numbered(const QString& stem) {
    const QString clean = cleanFileName(stem);
    int& last = lastNumber_[clean.toLower()];
    QString base;
    do
        base = (clean + QLatin1Char(' ') + QString::number(++last)).trimmed();
    while (!isFree(base));
    return claim(base);
}

} // namespace qv

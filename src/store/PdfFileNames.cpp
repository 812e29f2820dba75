#include "store/PdfFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

// Owner of the numbered files: no record, so a record never gets one back.
constexpr qint64 kNumbered = -1;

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

QString PdfFileNames::claim(const QString& base, qint64 owner) {
    owners_.insert(base.toLower(), owner);
    return QDir(folder_).filePath(base + QStringLiteral(".pdf"));
}

QString PdfFileNames::forRecord(const QString& name, qint64 record) {
    QString base = cleanFileName(name);
    if (base.isEmpty())
        base = QStringLiteral("record%1").arg(record);
    // base, base-<record>, base-<record>-2, ...: the first that is free or this record's.
    const QString own = base + QLatin1Char('-') + QString::number(record);
    QString candidate = base;
    for (int n = 1; owners_.value(candidate.toLower(), record) != record; ++n)
        candidate = n == 1 ? own : own + QLatin1Char('-') + QString::number(n);
    return claim(candidate, record);
}

QString PdfFileNames::numbered(const QString& stem) {
    const QString clean = cleanFileName(stem);
    int& last = lastNumber_[clean.toLower()];
    QString base;
    do
        base = (clean + QLatin1Char(' ') + QString::number(++last)).trimmed();
    while (owners_.contains(base.toLower()) ||
           QFileInfo::exists(QDir(folder_).filePath(base + QStringLiteral(".pdf"))));
    return claim(base, kNumbered);
}

} // namespace qv

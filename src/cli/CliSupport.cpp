#include "cli/CliSupport.h"

#include "store/Numbers.h"
#include "store/SettingsFile.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace qv::cli {

Answer StderrDialogs::ask(Buttons buttons, const QString& text, const QString&) {
    err_ << text << Qt::endl;
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancelStop:
        return Answer::Cancel;
    case Buttons::YesNoCancel:
        return yesNoCancel_;
    case Buttons::YesNoStop:
    case Buttons::YesNoQuestion:
        return yesNo_;
    }
    return Answer::Ok;
}

Result<Company> currentCompany(const QString& programFolder) {
    const SettingsFile settings(programFolder);
    QString gPath = SettingsFile::defaultCompany();
    if (settings.exists()) {
        auto company = settings.currentCompany();
        if (!company)
            return company.error();
        if (*company && !(*company)->trimmed().isEmpty())
            gPath = (*company)->trimmed();
    }
    const Company company{programFolder, gPath};
    if (!QFileInfo(company.folder()).isDir())
        return Error::of(err::FileNotFound, company.folder(), QStringLiteral("Company folder not found"));
    return company;
}

QJsonValue jsonNumber(float value) {
    return shortestText(value).toDouble();
}

void writeJsonLine(QTextStream& out, const QJsonObject& object) {
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

} // namespace qv::cli

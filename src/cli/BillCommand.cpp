// quorvia-cli bill: the bill of one property as the billing screen shows it,
// and the post-all and print-all billing runs.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "billing/BillCalculator.h"
#include "billing/BillPrinter.h"
#include "billing/BillingRun.h"

#include "properties/PropertyFiles.h"

#include "store/ActivityLog.h"
#include "store/DateText.h"
#include "store/Dialogs.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/PdfPage.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSet>

namespace qv::cli {
namespace {

const char* kUsage =
    "bill --show CODE [--period TEXT] [--date DD/MM/YYYY] [--json] | --post-all [--period TEXT] "
    "[--date DD/MM/YYYY] | --print-all [--post] [--period TEXT] [--date DD/MM/YYYY] --pdf DIR";

// A file name for a property code: characters no file name may hold become "_".
QString fileNameFor(const Bill& bill, QSet<QString>& used) {
    QString name = bill.property.PropertyCode.trimmed();
    for (QChar& ch : name)
        if (ch < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(ch))
            ch = QLatin1Char('_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("record%1").arg(bill.propertyRecord);
    if (used.contains(name.toLower()))
        name += QStringLiteral("-%1").arg(bill.propertyRecord);
    used.insert(name.toLower());
    return name + QStringLiteral(".pdf");
}

int show(Context& c, const Company& company, const QString& code, const QString& period, const QDate& date,
         bool json) {
    auto bill = billForProperty(company, code, period, date);
    if (!bill)
        return c.fail(bill.error().text());
    if (!*bill)
        return c.fail(noPropertyMessage(code));
    const auto fields = billFieldTexts(**bill);
    if (json) {
        QJsonObject object;
        for (const auto& [name, text] : fields)
            object.insert(name, text);
        writeJsonLine(c.out, object);
    } else {
        for (const auto& [name, text] : fields)
            c.out << name << ": " << text << '\n';
    }
    c.out.flush();
    return 0;
}

int bill(Context& c) {
    const auto showCode = c.takeOption(QStringLiteral("--show"));
    const bool postAll = c.takeFlag(QStringLiteral("--post-all"));
    const bool printAll = c.takeFlag(QStringLiteral("--print-all"));
    const bool post = c.takeFlag(QStringLiteral("--post"));
    const bool json = c.takeFlag(QStringLiteral("--json"));
    const auto periodOption = c.takeOption(QStringLiteral("--period"));
    const auto dateOption = c.takeOption(QStringLiteral("--date"));
    const auto pdfOption = c.takeOption(QStringLiteral("--pdf"));
    const int modes = int(showCode.has_value()) + int(postAll) + int(printAll);
    if (!c.args.isEmpty() || modes != 1 || (post && !printAll) || (json && !showCode))
        return c.usage(kUsage);

    QDate date = QDate::currentDate();
    if (dateOption) {
        const auto parsed = parseDateOption(*dateOption);
        if (!parsed)
            return c.fail(notADateMessage(*dateOption), 2);
        date = *parsed;
    }
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    const QString period = periodOption ? *periodOption : proposedBillingPeriod(readLandlord(*company), date);

    if (showCode)
        return show(c, *company, *showCode, period, date, json);

    Globals globals = globalsFor(*company);
    StderrDialogs dialogs(c.err, Answer::No, post ? Answer::Yes : Answer::No);
    BillingRunHooks hooks;
    std::optional<PdfPage> page;
    QString folder;
    QSet<QString> used;
    const ActivityLog log(c.programFolder);
    if (printAll) {
        const PdfFolder target = pdfFolder(c, pdfOption, QStringLiteral("--print-all"));
        if (!target.path)
            return target.status;
        folder = *target.path;
        page.emplace(QDir(folder).filePath(QStringLiteral("bill.pdf")));
        hooks.print = [&](const Bill& b) {
            page->setFilePath(QDir(folder).filePath(fileNameFor(b, used)));
            Status s = printBill(*page, b, *company, dialogs, log);
            if (s)
                c.out << page->filePath() << '\n';
            return s;
        };
    }
    BillingRun run(globals, dialogs, hooks);
    const BillingRunOutcome outcome = run.run(printAll ? RunKind::PrintAll : RunKind::PostAll, period, date);
    c.out.flush();
    return outcome.error ? 1 : 0;
}

const Registration registration("bill", kUsage, bill);

} // namespace
} // namespace qv::cli

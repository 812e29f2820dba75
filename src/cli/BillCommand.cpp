// quorvia-cli bill: the bill of one property as the billing screen shows it,
// and the post-all and print-all billing runs.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/JsonText.h"

#include "billing/BillCalculator.h"
#include "billing/BillPrinter.h"
#include "billing/BillingRun.h"

#include "properties/PropertyFiles.h"

#include "store/ActivityLog.h"
#include "store/DateText.h"
#include "store/Dialogs.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/PdfFileNames.h"
#include "store/PdfPage.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace qv::cli {
namespace {

const char* kUsage =
    "bill --show CODE [--period TEXT] [--date DD/MM/YYYY] [--json] | --post-all [--period TEXT] "
    "[--date DD/MM/YYYY] | --print-all [--post] [--period TEXT] [--date DD/MM/YYYY] --pdf DIR";

int show(Context& c, const Company& company, const QString& code, const QString& period, const QDate& date,
         bool json) {
    auto bill = billForProperty(company, code, period, date);
    if (!bill)
        return c.fail(bill.error().text());
    if (!*bill)
        return c.fail(QStringLiteral("No property has the code %1").arg(code.trimmed()));
    const auto fields = billFieldTexts(**bill);
    if (json) {
        QStringList members;
        for (const auto& [name, text] : fields)
            members << jsonString(name) + QLatin1Char(':') + jsonString(text);
        c.out << '{' << members.join(QLatin1Char(',')) << "}\n";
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
        const auto parsed = parseShortDate(*dateOption, DateOrder::DayFirst);
        if (!parsed)
            return c.fail(QStringLiteral("Not a date (DD/MM/YYYY): %1").arg(*dateOption), 2);
        date = *parsed;
    }
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    const QString period = periodOption ? *periodOption : proposedBillingPeriod(readLandlord(*company), date);

    if (showCode)
        return show(c, *company, *showCode, period, date, json);

    Globals globals;
    globals.gProgramPath = company->programFolder;
    globals.gPath = company->gPath;
    StderrDialogs dialogs(c.err, Answer::No, post ? Answer::Yes : Answer::No);
    BillingRunHooks hooks;
    std::optional<PdfPage> page;
    QString folder;
    std::optional<PdfFileNames> names;
    const ActivityLog log(c.programFolder);
    if (printAll) {
        const auto target = printToFolder(pdfOption.value_or(QString()));
        if (!target)
            return c.fail(QStringLiteral("--print-all needs --pdf DIR (or QUORVIA_PRINT_TO)"), 2);
        folder = *target;
        if (!QDir().mkpath(folder))
            return c.fail(Error::of(err::PathFileAccess, folder).text());
        page.emplace(QDir(folder).filePath(QStringLiteral("bill.pdf")));
        names.emplace(folder);
        hooks.print = [&](const Bill& b) {
            page->setFilePath(names->forRecord(b.property.PropertyCode, b.propertyRecord));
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

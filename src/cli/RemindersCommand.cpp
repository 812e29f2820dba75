// quorvia-cli reminders [--date DD/MM/YYYY] [--json]: the reminder lines the
// main window shows on a date, in record order. Reads only.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "properties/Reminders.h"

#include "store/DateText.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/SettingsFile.h"

#include <QFileInfo>

namespace qv::cli {
namespace {

const char* kUsage = "reminders [--date DD/MM/YYYY] [--json]   the main window's reminder lines on a date "
                     "(today by default)";

int reminders(Context& c) {
    const bool json = c.takeFlag(QStringLiteral("--json"));
    const auto dateText = c.takeOption(QStringLiteral("--date"));
    if (!c.args.isEmpty())
        return c.usage(kUsage);
    QDate today = systemClock().today();
    if (dateText) {
        const auto date = parseDateOption(*dateText, true);
        if (!date)
            return c.fail(notADateMessage(*dateText), 2);
        today = *date;
    }
    const auto company = currentCompany(c.programFolder);
    if (!company)
        return c.fail(company.error().text());
    const auto lines = mainWindowLines(*company, today);
    if (!lines)
        return c.fail(lines.error().text());
    for (const ReminderLine& line : *lines) {
        if (json)
            writeJsonLine(c.out,
                          {{QStringLiteral("record"), line.record}, {QStringLiteral("line"), line.text}});
        else
            c.out << line.text << '\n';
    }
    c.out.flush();
    return 0;
}

const Registration registration("reminders", kUsage, reminders);

} // namespace
} // namespace qv::cli

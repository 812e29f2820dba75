// quorvia-cli config [--json]: the company's settings as the configuration
// screen shows them, one KEY=VALUE a line (keys named after the record's
// fields). quorvia-cli config set KEY=VALUE ...: changes them with the checks
// of the screen's Apply; a refused value changes nothing.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/PasswordGate.h"

#include "company/Configuration.h"

#include "store/Access.h"
#include "store/LandlordRecord.h"

#include <QJsonObject>

namespace qv::cli {
namespace {

// Keys come in keys() order; in JSON a flag is true only when its text is "yes".
void show(Context& c, const ConfigurationForm& form) {
    if (c.line.isSet("json")) {
        QJsonObject object;
        for (const QString& key : ConfigurationScreen::keys()) {
            const QString value = ConfigurationScreen::valueOf(form, key);
            if (ConfigurationScreen::isFlag(key))
                object.insert(key, value == QLatin1String("yes"));
            else
                object.insert(key, value);
        }
        writeJsonLine(c.out, object);
        return;
    }
    for (const QString& key : ConfigurationScreen::keys())
        c.out << key << '=' << ConfigurationScreen::valueOf(form, key) << '\n';
    c.out.flush();
}

// Access is checked before any pair is read; edits go into a copy of the form, and apply runs only
// once every pair is accepted, so a refused or malformed pair leaves the settings unchanged.
int set(Context& c, ConfigurationScreen& screen, const Globals& g, Dialogs& dialogs,
        const QStringList& pairs) {
    // The configuration screen is the administrator's (the Edit menu is
    // hidden from a level-2 user).
    if (deniedAccess(g, readLandlord(g.company()), Guard::Level1, dialogs))
        return 1;
    ConfigurationForm form = screen.form();
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // -1 means no '=' and 0 an empty key, both usage errors; "A=b=c" sets A to "b=c", and "A="
        // sets an empty value.
        if (eq <= 0)
            return c.usage();
        if (auto why = ConfigurationScreen::set(form, pair.left(eq), pair.mid(eq + 1)))
            return c.fail(*why);
    }
    // Taken before apply, so the listing below compares against the settings as they were.
    const ConfigurationForm before = screen.form();
    const ConfigurationOutcome outcome = screen.apply(form);
    // A refused apply exits 1 with nothing on stdout.
    if (!outcome.applied)
        return 1;
    // Only changed keys are printed, with the values from the edited form.
    for (const QString& key : ConfigurationScreen::keys())
        if (ConfigurationScreen::valueOf(before, key) != ConfigurationScreen::valueOf(form, key))
            c.out << key << '=' << ConfigurationScreen::valueOf(form, key) << '\n';
    c.out.flush();
    return 0;
}

int config(Context& c) {
    const QStringList args = c.line.arguments();
    // Any positional argument means set; "config set" without a pair, or set with --json, is a
    // usage error.
    const bool setting = !args.isEmpty();
    if (setting && (args.first() != QLatin1String("set") || args.size() < 2 || c.line.isSet("json")))
        return c.usage();
    auto found = companyGlobals(c);
    if (!found)
        return 1;
    Globals& g = *found;
    StderrDialogs dialogs(c.err);
    ConfigurationScreen screen(g, dialogs);
    // The form must be loaded before show or set reads it.
    screen.load();
    if (!setting) {
        show(c, screen.form());
        return 0;
    }
    return set(c, screen, g, dialogs, args.mid(1));
}

const Registration registration(
    {.name = "config",
     .usage = "config [--json] | config set KEY=VALUE ...   show or change the company's settings",
     .about =
         "Shows the current company's settings as the configuration screen does, one KEY=VALUE a line "
         "(keys named after the company record's fields; flags are yes or no; BackupFolder is "
         "BackupDrv.lst's folder, PrintRemittanceSlipsOnBills the settings file's). \"config set\" changes "
         "them with the screen's checks (on stderr; a refusal exits 1 and changes nothing) and prints "
         "the settings that changed.",
     .options = {{"json", nullptr, "One JSON object of the settings (flags as true/false)."}},
     .moreArguments = true,
     .guard = Guard::Open,
     .changes =
         [](const CommandLine& line) {
             // value(0) of an empty list is an empty string, so a plain "config" holds no lock.
             return line.arguments().value(0) == QLatin1String("set") ? ChangeScope::Company
                                                                      : ChangeScope::None;
         },
     // A font named by `set` is looked up among the installed fonts.
     .draws =
         [](const CommandLine& line) {
             // Likewise, a plain "config" runs without the fonts.
             return line.arguments().value(0) == QLatin1String("set") ? Drawing::Pages : Drawing::Nothing;
         }},
    config);

} // namespace
} // namespace qv::cli

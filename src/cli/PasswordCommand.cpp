// quorvia-cli password set: reads the level-1 and level-2 passwords from
// standard input (one a line, never from the command line) and protects the
// company with them. quorvia-cli password off: protection off, no password
// kept. A protected company first asks for its level-1 password (first line
// of standard input, or $QUORVIA_PASSWORD).

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/PasswordGate.h"

#include "company/Configuration.h"
#include "company/Passwords.h"

#include "store/ActivityLog.h"

namespace qv::cli {
namespace {

int setPasswords(Context& c, Globals& g, Dialogs& dialogs) {
    const QString level1 = readStdinLine().value_or(QString());
    const QString level2 = readStdinLine().value_or(QString());
    if (level1.trimmed().isEmpty() && level2.trimmed().isEmpty())
        return c.fail(passwordtext::BothBoxes);
    const PasswordsSaved saved = savePasswords(g, dialogs, ActivityLog(c.programFolder), level1, level2);
    if (!saved.saved)
        return 1;
    c.out << "Passwords set: the company is protected from the next start." << Qt::endl;
    return 0;
}

int switchOff(Context& c, Globals& g, Dialogs& dialogs) {
    ConfigurationScreen screen(g, dialogs);
    screen.load();
    ConfigurationForm form = screen.form();
    form.passwordActive = false;
    if (!screen.apply(form).applied)
        return 1;
    c.out << "Password protection is off." << Qt::endl;
    return 0;
}

int password(Context& c) {
    const QString action = c.line.arguments().at(0);
    if (action != QLatin1String("set") && action != QLatin1String("off"))
        return c.usage();
    auto found = companyGlobals(c);
    if (!found)
        return 1;
    Globals& g = *found;
    StderrDialogs dialogs(c.err);
    return action == QLatin1String("set") ? setPasswords(c, g, dialogs) : switchOff(c, g, dialogs);
}

const Registration registration(
    {.name = "password",
     .usage =
         "password set|off   protect the company with two passwords read from stdin, or stop protecting it",
     .about =
         "\"password set\" reads two lines from standard input: the level-1 (administrator) password and "
         "the level-2 password, at most 64 characters each; they are stored only as hashes and protection "
         "is on from the next start. \"password off\" switches protection off and forgets both. A "
         "protected company first asks for its level-1 password: the first line of standard input, or "
         "$QUORVIA_PASSWORD.",
     .arguments = {{"ACTION", "set or off"}},
     .guard = Guard::Level1,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    password);

} // namespace
} // namespace qv::cli

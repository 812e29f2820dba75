// quorvia-cli message show [--json], message set TEXT [--json]: the global
// billing message, printed on every bill, as the global message editor
// (GlobalEditFrm) shows and saves it, with its checks and messages.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"

#include "billing/BillingMessages.h"

#include "store/ActivityLog.h"

#include <QJsonObject>

namespace qv::cli {
namespace {

// The message as Global.dat holds it now: on a line of its own, or with
// --json as {"message": TEXT}.
int printMessage(Context& c, const Globals& g) {
    // Read fresh from the company's global message file on each call, so after a save it shows
    // what was stored; a read failure is logged under the global-edit label and ends the run with
    // the error's text.
    auto message = GlobalMessageFile(g.company()).read();
    if (!message) {
        ActivityLog(g.gProgramPath, *g.clock).error(messagetext::GlobalEditLoadLabel, message.error());
        return c.fail(message.error().text());
    }
    if (c.line.isSet("json"))
        writeJsonLine(c.out, {{QStringLiteral("message"), *message}});
    else
        c.out << *message << '\n';
    c.out.flush();
    return 0;
}

int setMessage(Context& c, const Globals& g, const QString& text) {
    // The length is checked against kMessageBoxLength before the editor opens, so an over-long
    // TEXT is refused through refusedValue and nothing is written.
    if (const QString why = tooLong(text, kMessageBoxLength); !why.isEmpty())
        return refusedValue(c, QStringLiteral("TEXT"), why);
    StderrDialogs dialogs(c.err);
    // The editor's refusals go to stderr through these dialogs; the result of open is not checked
    // here, so only the save decides the exit status.
    GlobalMessageEditor editor(g, dialogs);
    (void)editor.open();
    // TEXT is trimmed before saving; a refused save exits 1.
    if (!editor.save(text.trimmed()))
        return 1;
    if (!c.line.isSet("json")) {
        c.out << "Global message saved\n";
        c.out.flush();
        return 0;
    }
    // With --json the message is read back from file rather than echoing TEXT, so the output shows
    // the stored form.
    return printMessage(c, g);
}

int message(Context& c) {
    const QStringList args = c.line.arguments();
    const QString action = args.value(0);
    // Each action takes an exact argument count: "show" alone, "set" with one TEXT; "set a b" or
    // "show x" falls to usage.
    const bool showing = action == QLatin1String("show") && args.size() == 1;
    const bool setting = action == QLatin1String("set") && args.size() == 2;
    if (!showing && !setting)
        return c.usage();
    auto g = companyGlobals(c);
    if (!g)
        return 1;
    return showing ? printMessage(c, *g) : setMessage(c, *g, args.at(1));
}

// The registration's changes hook uses this: only "set" marks the company as changed.
bool setsMessage(const CommandLine& line) {
    return line.arguments().value(0) == QLatin1String("set");
}

const Registration registration(
    {.name = "message",
     .usage = "message show [--json] | message set TEXT [--json]   the global billing message printed on "
              "every bill",
     .about = "Shows or changes the global billing message, as the Billing Message (Global) window does: at "
              "most 80 characters, every one storable; line breaks are kept as blanks and double quotes "
              "as single ones. \"message set \\\"\\\"\" empties it. A refused message exits 1 and "
              "changes nothing.",
     .options = {{"json", nullptr, "The message as Global.dat holds it: {\"message\": TEXT}."}},
     .arguments = {{"ACTION", "show or set"}, {"TEXT", "with set: the new message", true}},
     .guard = Guard::Open,
     .changes =
         [](const CommandLine& line) { return setsMessage(line) ? ChangeScope::Company : ChangeScope::None; },
     .draws = drawsNothing},
    message);

} // namespace
} // namespace qv::cli

// quorvia-cli check [--repair]: every record file of the current company read
// through, with what the program cannot use as it stands; --repair moves a
// torn last record into a side file so the file takes writes again.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/PasswordGate.h"

#include "company/CompanyCheck.h"

#include "store/ActivityLog.h"
#include "store/WholeRecords.h"

namespace qv::cli {
namespace {

// Exit status when the check found something; the usage text promises 3 for this. A refused
// company or a failed repair returns from earlier with the status of that refusal.
constexpr int kFindings = 3;

// One summary line for a file. An absent file gets only "not present". Otherwise "s" is added
// unless the count is exactly 1, so 0 and 2 read "whole records" and 1 reads "whole record". The
// torn bytes and the finding count are appended only when above zero.
QString fileLine(const FileCheck& f) {
    if (!f.present)
        return QStringLiteral("%1: not present").arg(f.name);
    QString line = QStringLiteral("%1: %2 whole record%3")
                       .arg(f.name)
                       .arg(f.wholeRecords)
                       .arg(f.wholeRecords == 1 ? QString() : QStringLiteral("s"));
    if (f.partialBytes > 0)
        line += QStringLiteral(", then %1 bytes of a torn record").arg(f.partialBytes);
    if (f.findingCount > 0)
        line += QStringLiteral(", %1 findings").arg(f.findingCount);
    return line;
}

// Under each file's summary line it prints the findings the check kept, then the unreadable error
// and the torn-record error.
void printCheck(Context& c, const CompanyCheck& check) {
    for (const FileCheck& f : check.files) {
        c.out << fileLine(f) << '\n';
        for (const QString& finding : f.findings)
            c.out << "  " << finding << '\n';
        // findingCount can be larger than the list kept. With 12 counted and 10 kept, one extra
        // line says 2 more were found.
        if (f.findingCount > f.findings.size())
            c.out << "  " << checktext::MoreFindings.arg(f.findingCount - f.findings.size()) << '\n';
        if (f.unreadable)
            c.out << "  " << f.unreadable->text() << '\n';
        if (f.partialBytes > 0)
            c.out << "  " << partialRecordError(f.path, f.partialBytes, f.wholeRecords).text() << '\n';
    }
}

// The repair runs before the check, so the report shows the files as the repair left them.
int check(Context& c) {
    // The settings file's company as it is. The check reads its files itself instead of going
    // through a full open; a refusal is already on stderr.
    const auto named = c.namedCompany();
    if (!named)
        return 1;
    Globals g = named->globals();
    const Company company = g.company();
    // Only --repair needs the level-1 password; a plain check is open to anyone.
    if (c.line.isSet("repair")) {
        if (const auto refused = refusedFor(c, Guard::Level1))
            return *refused;
        // The log gets an entry before the repair, and the repair's error under the same label
        // when it fails.
        const ActivityLog log(c.programFolder, *g.clock);
        log.entry(checktext::Label);
        const auto moved = repairTornFiles(company, g.clock->now());
        // A failed repair ends the command without the check, with status 1.
        if (!moved) {
            log.error(checktext::Label, moved.error());
            return c.fail(moved.error().text());
        }
        for (const TailMove& m : *moved)
            c.out << checktext::TailMoved.arg(m.file).arg(m.bytes).arg(m.sideFile) << '\n';
    }
    const CompanyCheck result = checkCompany(company);
    printCheck(c, result);
    return result.clean() ? 0 : kFindings;
}

const Registration registration(
    {.name = "check",
     .usage = "check [--repair]   read every record file of the current company and report what is wrong",
     .about = "Reads every record file of the current company and prints, per file, its whole records and\n"
              "what the program cannot use as it stands: a torn last record (the file ends part-way\n"
              "through one; nothing is saved to such a file), numbers and dates that cannot be read, and\n"
              "ledger entries and expenses whose property is not on file. Exits 0 when all is well, 3\n"
              "when something was found.\n"
              "--repair moves each torn last record into a side file beside its file, named with the date\n"
              "and time (\"History.dat.20261213-221530.tail\"; it is never deleted), so the file takes\n"
              "writes again, then reports as above. Repairing needs the level-1 password of a protected\n"
              "company.",
     .options = {{"repair", nullptr, "Move torn last records into side files first."}},
     .guard = Guard::Open,
     .changes =
         [](const CommandLine& line) {
             // Only --repair makes the run a company change, so the company folder's lock is taken
             // only for a repair.
             return line.isSet("repair") ? ChangeScope::Company : ChangeScope::None;
         },
     .draws = drawsNothing},
    check);

} // namespace
} // namespace qv::cli

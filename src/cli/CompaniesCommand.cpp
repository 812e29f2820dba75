// quorvia-cli companies [--json]: the company list, the current one marked.
// quorvia-cli company add|select|delete CODE [--yes]: what the Companies tab
// does, with its checks and messages. The tab's messages go to stderr, the
// result to stdout. The one question, "Deleting ..., Are you sure? ", is
// answered Yes only with --yes; without it nothing is deleted. A new
// company is saved as the tab saves it after "Save and  Exit": the current
// company's settings with the sample heading lines and its code. A protected
// company asks for its password first; a level-2 user's add or delete is
// refused where the company bars editing.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "company/Companies.h"
#include "company/CompanyDetails.h"

#include "store/Dialogs.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

namespace qv::cli {
namespace {

LandlordRecord currentRecord(const Globals& g) {
    auto rec = RecordStore<LandlordRecord>(g.company().file(files::Landlord)).read(1);
    return rec ? *rec : blankRecord<LandlordRecord>();
}

// The listed company named `code` ("MyBus" or "MyBus\"), exactly.
std::optional<CompanySlot> findCompany(const QList<CompanySlot>& list, const QString& code) {
    const QString name = companyFolderName(code);
    for (const CompanySlot& slot : list)
        if (companyFolderName(slot.gPath) == name)
            return slot;
    return std::nullopt;
}

int listCompanies(Context& c) {
    const auto named = c.namedCompany();
    if (!named)
        return 1;
    auto list = SettingsFile(c.programFolder).companies();
    if (!list)
        return c.fail(list.error().text());
    const bool json = c.line.isSet("json");
    const QString current = companyFolderName(named->company().gPath);
    for (const CompanySlot& slot : *list) {
        const QString name = companyFolderName(slot.gPath);
        const bool isCurrent = name == current;
        if (json)
            writeJsonLine(c.out, {{QStringLiteral("slot"), slot.slot},
                                  {QStringLiteral("company"), name},
                                  {QStringLiteral("folder"), slot.gPath},
                                  {QStringLiteral("current"), isCurrent}});
        else
            c.out << (isCurrent ? "* " : "  ") << name << '\n';
    }
    c.out.flush();
    return 0;
}

int addCompany(Context& c, Globals& g, Companies& companies, Dialogs& dialogs, const LandlordRecord& record,
               const QString& code) {
    if (!companies.mayAdd(record))
        return 1;
    CompanyDetails details = CompanyDetails::forNewCompany(g, dialogs);
    if (!details.createCompany(code).ok())
        return 1;
    if (!details.save(details.lines()))
        return 1;
    c.out << "Added company " << details.code() << "; it is now the current company." << Qt::endl;
    return 0;
}

int selectCompany(Context& c, const Globals& g, Companies& companies, const CompanySlot& slot) {
    if (Status s = companies.select(slot.slot - 1); !s)
        return c.fail(s.error().text());
    c.out << "Current company: " << companyFolderName(g.gPath) << Qt::endl;
    return 0;
}

int deleteCompany(Context& c, const Globals& g, Companies& companies, const CompanySlot& slot,
                  const LandlordRecord& record) {
    const CompanyOutcome outcome = companies.remove(slot.gPath, record);
    if (outcome.kind == CompanyOutcome::Kind::Declined)
        return c.fail(QStringLiteral("Nothing was deleted."));
    if (!outcome.ok())
        return 1;
    c.out << "Current company: " << companyFolderName(g.gPath) << Qt::endl;
    return 0;
}

int company(Context& c) {
    const QString action = c.line.arguments().at(0);
    const QString code = c.line.arguments().at(1);
    const bool add = action == QLatin1String("add");
    const bool select = action == QLatin1String("select");
    if (!add && !select && action != QLatin1String("delete"))
        return c.usage();
    if (!add && !isValidCompanyPath(code))
        return c.fail(badCompanyName(code, {}).text());
    const auto named = c.namedCompany();
    if (!named)
        return 1;
    Globals g = named->globals();
    StderrDialogs dialogs(c.err, c.line.isSet("yes") ? Answer::Yes : Answer::No);
    const LandlordRecord record = currentRecord(g);
    Companies companies(g, dialogs);
    if (add)
        return addCompany(c, g, companies, dialogs, record, code);

    auto list = companies.list();
    if (!list)
        return c.fail(list.error().text());
    const auto slot = findCompany(*list, code);
    if (!slot)
        return c.fail(QStringLiteral("No company %1 in the list.").arg(code));
    return select ? selectCompany(c, g, companies, *slot) : deleteCompany(c, g, companies, *slot, record);
}

const Registration listRegistration(
    {.name = "companies",
     .usage = "companies [--json]   list the companies; * marks the current one",
     .about = "Lists the companies of the settings file in slot order; * marks the current one.",
     .options = {{"json", nullptr, "One JSON object a company: slot, company, folder, current."}},
     .draws = drawsNothing},
    listCompanies);

const Registration companyRegistration(
    {.name = "company",
     .usage = "company add|select|delete CODE [--yes]   add, make current or remove a company (delete needs "
              "--yes)",
     .about = "Adds, selects or deletes a company as the Companies tab does, with its checks and messages "
              "(on stderr). A company added becomes the current one. Delete asks its question: only --yes "
              "answers Yes, else nothing is deleted.",
     .options = {{"yes", nullptr, "Answer Yes to the question of a delete."}},
     .arguments = {{"ACTION", "add, select or delete"}, {"CODE", "the company's code (its folder's name)"}},
     .guard = Guard::Open,
     .changes = [](const CommandLine&) { return ChangeScope::Program; },
     .draws = drawsNothing},
    company);

} // namespace
} // namespace qv::cli

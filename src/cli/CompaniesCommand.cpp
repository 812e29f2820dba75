// quorvia-cli companies [--json]: the company list, the current one marked.
// quorvia-cli company add|select|delete CODE [--yes]: what the Companies tab
// does, with its checks and messages. The tab's messages go to stderr, the
// result to stdout. The one question, "Deleting ..., Are you sure? ", is
// answered Yes only with --yes; without it nothing is deleted. A new
// company is saved as the tab saves it after "Save and  Exit": the current
// company's settings with the sample heading lines and its code. Password
// protection of the current company applies: no password can be given here,
// so a barred add or delete is refused.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "startup/Companies.h"
#include "startup/CompanyDetails.h"

#include "store/Dialogs.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

namespace qv::cli {
namespace {

const char* kListUsage = "companies [--json]   list the companies; * marks the current one";
const char* kCompanyUsage =
    "company add|select|delete CODE [--yes]   add, make current or remove a company (delete needs --yes)";

LandlordRecord currentRecord(const Globals& g) {
    auto rec = RecordStore<LandlordRecord>(g.company().file(QStringLiteral("landlord.dat"))).read(1);
    return rec ? *rec : blankRecord<LandlordRecord>();
}

void applyProtection(Globals& g, const LandlordRecord& record) {
    g.gPasswordActive = record.PasswordActive != 0;
    g.gLevel1Granted = false;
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
    const bool json = c.takeFlag(QStringLiteral("--json"));
    if (!c.args.isEmpty())
        return c.usage(kListUsage);
    auto g = globalsFromSettings(c.programFolder);
    if (!g)
        return c.fail(g.error().text());
    auto list = SettingsFile(c.programFolder).companies();
    if (!list)
        return c.fail(list.error().text());
    const QString current = companyFolderName(g->gPath);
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

int company(Context& c) {
    const bool yes = c.takeFlag(QStringLiteral("--yes"));
    if (c.args.size() != 2)
        return c.usage(kCompanyUsage);
    const QString action = c.args.at(0);
    const QString code = c.args.at(1);
    auto g = globalsFromSettings(c.programFolder);
    if (!g)
        return c.fail(g.error().text());
    StderrDialogs dialogs(c.err, yes ? Answer::Yes : Answer::No);
    const LandlordRecord record = currentRecord(*g);
    applyProtection(*g, record);
    Companies companies(*g, dialogs);

    if (action == QLatin1String("add")) {
        if (!companies.mayAdd(record))
            return 1;
        CompanyDetails details = CompanyDetails::forNewCompany(*g, dialogs);
        if (!details.createCompany(code).ok())
            return 1;
        if (!details.save(details.lines()))
            return 1;
        c.out << "Added company " << details.code() << "; it is now the current company." << Qt::endl;
        return 0;
    }

    auto list = companies.list();
    if (!list)
        return c.fail(list.error().text());
    const auto slot = findCompany(*list, code);
    if (!slot && (action == QLatin1String("select") || action == QLatin1String("delete")))
        return c.fail(QStringLiteral("No company %1 in the list.").arg(code));

    if (action == QLatin1String("select")) {
        if (Status s = companies.select(slot->slot - 1); !s)
            return c.fail(s.error().text());
        c.out << "Current company: " << companyFolderName(g->gPath) << Qt::endl;
        return 0;
    }
    if (action == QLatin1String("delete")) {
        const CompanyOutcome outcome = companies.remove(slot->gPath, record);
        if (outcome.kind == CompanyOutcome::Kind::Declined)
            return c.fail(QStringLiteral("Nothing was deleted."));
        if (!outcome.ok())
            return 1;
        c.out << "Current company: " << companyFolderName(g->gPath) << Qt::endl;
        return 0;
    }
    return c.usage(kCompanyUsage);
}

const Registration listRegistration("companies", kListUsage, listCompanies);
const Registration companyRegistration("company", kCompanyUsage, company);

} // namespace
} // namespace qv::cli

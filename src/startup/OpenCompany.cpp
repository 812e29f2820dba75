/*
 * Opens the company a program folder's settings name and brings it to a consistent state before it
 * is used. named reads the company path from the settings file, or takes the default company when
 * that file is absent, and checks nothing more. open builds on named, requires the company folder
 * to exist, then runs finishInterruptedSteps, which calls each finisher in table order and reports
 * failures through a callback. globals and grantTo copy the paths and access flags into a Globals.
 */
#include "startup/OpenCompany.h"

#include "startup/WorkFiles.h"
#include "transfer/Restore.h"

#include "accounts/BankImport.h"
#include "accounts/ExpenseFiles.h"
#include "accounts/Expenses.h"
#include "accounts/LedgerArchive.h"
#include "billing/PostingJournal.h"

#include "store/SettingsFile.h"

#include <QFileInfo>

#include <optional>

namespace qv {

void finishInterruptedSteps(const Company& company,
                            const std::function<void(const QString& label, const Error& error)>& failed) {
    // Each row pairs a log label with its finisher; rows run top to bottom, so the order of this
    // table is the recovery order.
    const struct {
        const QString& label;
        Status (*finish)(const Company&);
    } steps[] = {
        {restoretext::RunLabel, finishInterruptedRestore},
        {postingjournaltext::Label, finishInterruptedPosting},
        {archivetext::FinishLabel, finishInterruptedArchive},
        {expensetext::FinishLabel, finishInterruptedExpenseChange},
        {banktext::EnterLabel, finishInterruptedBankImport},
        // Last: what the finishers did not take is left over.
        {worktext::Label, removeLeftWorkFiles},
    };
    // A failing step does not stop the loop: every later finisher still runs.
    for (const auto& step : steps)
        if (Status s = step.finish(company); !s)
            failed(step.label, s.error());
}

Result<OpenCompany> OpenCompany::named(const QString& programFolder) {
    const SettingsFile settings(programFolder);
    auto gPath =
        settings.exists() ? settings.companyToOpen() : Result<QString>(SettingsFile::defaultCompany());
    if (!gPath)
        return gPath.error();
    return OpenCompany(Company{programFolder, gPath->trimmed()});
}

Result<OpenCompany> OpenCompany::open(const QString& programFolder) {
    auto named = OpenCompany::named(programFolder);
    if (!named)
        return named.error();
    const Company& company = named->company_;
    if (!QFileInfo(company.folder()).isDir())
        return Error::of(err::FileNotFound, company.folder(), QStringLiteral("Company folder not found"));
    // Every failure is logged, but only the first is kept; later ones do not replace it.
    std::optional<Error> first;
    finishInterruptedSteps(company, [&](const QString& label, const Error& e) {
        named->log().error(label, e);
        if (!first)
            first = e;
    });
    // Any failure fails the open, although all steps have already run.
    if (first)
        return *first;
    return named;
}

Globals OpenCompany::globals() const {
    Globals g;
    g.gProgramPath = company_.programFolder;
    g.gPath = company_.gPath;
    grantTo(g);
    return g;
}

void OpenCompany::grantTo(Globals& g) const {
    g.gPasswordActive = access_.passwordActive;
    g.gLevel1Granted = access_.level1Granted;
    g.gLevel2Granted = access_.level2Granted;
}

} // namespace qv

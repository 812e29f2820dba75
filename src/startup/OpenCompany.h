#pragma once

// A company as one run has it open: where its files are, who is working (the
// access the password gave), where its activity is logged and the one way to
// change it. The command runner opens one per command and hands it to the
// command; the windows' start-up opens its company through the same steps.

#include "store/ActivityLog.h"
#include "store/CompanyChange.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/Globals.h"

#include <QString>

#include <functional>

namespace qv {

// Who is working once a protected company's password was given; an
// unprotected company leaves it all false.
struct CompanyAccess {
    bool passwordActive = false;
    bool level1Granted = false;
    bool level2Granted = false;

    static CompanyAccess of(const Globals& g) {
        return {g.gPasswordActive, g.gLevel1Granted, g.gLevel2Granted};
    }
};

// Finishes what a kill left half done in `company`, in this order: a restore
// (finishInterruptedRestore), a posting run (finishInterruptedPosting), a
// ledger archive (finishInterruptedArchive), an expense change; then the work
// files no note needs are removed (removeLeftWorkFiles). Each failure is
// handed to `failed` with its log label; the later steps still run.
void finishInterruptedSteps(const Company& company,
                            const std::function<void(const QString& label, const Error& error)>& failed);

class OpenCompany {
public:
    // The company the settings file of `programFolder` names (the default
    // company when there is no settings file), as it is: nothing is checked
    // or finished. For what works on the program folder's list of companies,
    // a backup, a restore and the torn-file check.
    [[nodiscard]] static Result<OpenCompany> named(const QString& programFolder);

    // The named company, ready to be read: its folder must exist, and what a
    // kill left half done is finished first (each failure logged under its
    // label, the first one returned).
    [[nodiscard]] static Result<OpenCompany> open(const QString& programFolder);

    const Company& company() const { return company_; }
    const CompanyAccess& access() const { return access_; }
    void grant(const CompanyAccess& access) { access_ = access; }
    ActivityLog log() const { return ActivityLog(company_.programFolder); }

    // The run-wide values of this company with its access, as the logic's
    // bars read them.
    Globals globals() const;
    // Puts this company's access into `g` (a Globals the logic has filled).
    void grantTo(Globals& g) const;

    // Takes the company's lock for one change (see CompanyChange).
    [[nodiscard]] Result<CompanyChange> beginChange() const { return CompanyChange::begin(company_); }

private:
    explicit OpenCompany(Company company) : company_(std::move(company)) {}

    Company company_;
    CompanyAccess access_;
};

} // namespace qv

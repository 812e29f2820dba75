// Every operation a company's password guards, run by a level-2 user with its
// bar set (barred), by the administrator (open), and by a level-2 user without
// the bar (open unless any level-2 user is kept out).

#include "billing/BillingRun.h"
#include "billing/Receipts.h"
#include "company/Companies.h"
#include "company/Configuration.h"
#include "properties/PropertyNavigator.h"
#include "properties/TenantEditor.h"
#include "startup/SetupWizard.h"
#include "transfer/Restore.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/Access.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Runs the operation; true when it was barred.
using Operation = std::function<bool(Globals&, ScriptedDialogs&)>;

// Counts as barred only when the toolbar call returns false and the access-denied text was shown.
// A false return for any other reason does not count.
bool toolbarBarred(Globals& g, ScriptedDialogs& d, ToolbarButton button) {
    PropertyNavigator nav(g, d);
    return !nav.toolbar(button) && d.texts().contains(kAccessDenied);
}

// True once any dialog shown so far carried the access-denied text.
bool denied(const ScriptedDialogs& d) {
    return d.texts().contains(kAccessDenied);
}

// One table row. name labels failures, guard is what IsBarred is asked about, and setBar sets the
// company's own flag for this operation. A null setBar means the operation is barred for every
// level-2 user.
struct GuardedOperation {
    const char* name;
    Guard guard;
    std::function<void(LandlordRecord&)> setBar; // nothing: any level-2 user is kept out
    Operation run;
};

// Built once as a function-local static. Each run returns true only when the operation was
// refused, with the denial shown where the row checks it. Add Company is tied to ProtectEditing3
// and tenant saving to ProtectEditing2.
const std::vector<GuardedOperation>& operations() {
    static const std::vector<GuardedOperation> table{
        {"billing run", Guard::Billing, [](LandlordRecord& r) { r.ProtectBilling = -1; },
         [](Globals& g, ScriptedDialogs& d) { return !openBillingSelection(g, d) && denied(d); }},
        {"billing button", Guard::Billing, [](LandlordRecord& r) { r.ProtectBilling = -1; },
         [](Globals& g, ScriptedDialogs& d) { return toolbarBarred(g, d, ToolbarButton::Billing); }},
        {"receipts button", Guard::Receipts, [](LandlordRecord& r) { r.ProtectReceipts = -1; },
         [](Globals& g, ScriptedDialogs& d) { return toolbarBarred(g, d, ToolbarButton::Receipts); }},
        {"receipts screen", Guard::Receipts, [](LandlordRecord& r) { r.ProtectReceipts = -1; },
         [](Globals& g, ScriptedDialogs& d) { return !ReceiptsScreen::mayOpen(g, d) && denied(d); }},
        {"ledger button", Guard::Ledger, [](LandlordRecord& r) { r.ProtectLedger = -1; },
         [](Globals& g, ScriptedDialogs& d) { return toolbarBarred(g, d, ToolbarButton::Ledger); }},
        {"expenses button", Guard::Expenses, [](LandlordRecord& r) { r.ProtectExpenses = -1; },
         [](Globals& g, ScriptedDialogs& d) { return toolbarBarred(g, d, ToolbarButton::Expenses); }},
        {"Edit Company Details", Guard::Manager, [](LandlordRecord& r) { r.ProtectManager = -1; },
         [](Globals& g, ScriptedDialogs& d) { return !ConfigurationScreen(g, d).openCompanyDetails(); }},
        {"Add Company", Guard::Editing, [](LandlordRecord& r) { r.ProtectEditing3 = -1; },
         [](Globals& g, ScriptedDialogs& d) {
             // mayAdd is given the current company's landlord record, read from g.company().
             return !Companies(g, d).mayAdd(readLandlord(g.company())) && denied(d);
         }},
        {"tenant window saves", Guard::TenantEditing, [](LandlordRecord& r) { r.ProtectEditing2 = -1; },
         [](Globals& g, ScriptedDialogs& d) {
             // The result of open() is ignored. The bar shows only through editingBarred once the
             // window is open.
             TenantEditor editor(g, d);
             (void)editor.open();
             return editor.editingBarred();
         }},
        {"File > Restore", Guard::Level1, nullptr,
         [](Globals& g, ScriptedDialogs& d) { return !Restore(g, d).mayRestore() && denied(d); }},
        {"restore", Guard::Level1, nullptr,
         [](Globals& g, ScriptedDialogs& d) {
             // A folder without a backup: refused by the bar before anything is looked at.
             return Restore(g, d).run(g.gProgramPath).kind == RestoreOutcome::Kind::Refused && denied(d);
         }},
        {"Help > Setup Wizard", Guard::Level1, nullptr,
         [](Globals& g, ScriptedDialogs& d) {
             // Barred means the wizard did not keep running after start(false) and the denial was
             // shown.
             SetupWizard wizard(g, d);
             wizard.start(false);
             return !wizard.running() && denied(d);
         }},
        {"Change/Write Message", Guard::Level1, nullptr,
         [](Globals& g, ScriptedDialogs& d) {
             // Called with a null argument. Barred means a false return together with the denial.
             return !PropertyNavigator(g, d).changeMessage(nullptr) && denied(d);
         }},
    };
    return table;
}

// Each operation runs three times: as a barred level-2 user, as the administrator with the bar set
// (always open), and as a level-2 user without the bar. The last run is open only when the row has
// its own flag.
TEST(GuardedOperations, BarredForLevelTwoOnlyWhereTheCompanySaysSo) {
    for (const GuardedOperation& op : operations()) {
        struct Run {
            const char* who;
            bool barSet;
            bool level1;
            bool barred;
        };
        // For rows without a setBar there is no flag to leave unset, so the level-2 run without
        // the bar still expects a refusal.
        const bool anyLevelTwo = !op.setBar;
        for (const Run& run : {Run{"level 2, barred", true, false, true}, Run{"level 1", true, true, false},
                               Run{"level 2, not barred", false, false, anyLevelTwo}}) {
            // A new company and new globals for every run, so flags and dialog texts cannot carry
            // over between runs.
            TestCompany tc;
            tc.setProperties({TestCompany::property("A1", "Harbour View", "", 450)});
            LandlordRecord r = tc.landlord();
            r.PasswordActive = -1;
            // barSet has no effect on rows without a setBar. Their guard depends only on the
            // user's level.
            if (run.barSet && op.setBar)
                op.setBar(r);
            tc.setLandlord(r);
            Globals& g = tc.globals();
            // One property, selected as current, so operations that act on the current property
            // have something to act on.
            g.gPropertyCount = 1;
            g.gCurrentProperty = 1;
            g.gPasswordActive = !run.level1; // the administrator's run is not protected
            // Exactly one of the two level grants is set, never both.
            g.gLevel1Granted = run.level1;
            g.gLevel2Granted = !run.level1;
            ScriptedDialogs dialogs;
            // Both the operation's own behaviour and IsBarred on the same record must agree with
            // the expectation.
            EXPECT_EQ(op.run(g, dialogs), run.barred) << op.name << ": " << run.who;
            EXPECT_EQ(IsBarred(g, r, op.guard), run.barred) << op.name << ": " << run.who << " (guard)";
        }
    }
}

} // namespace
} // namespace qv

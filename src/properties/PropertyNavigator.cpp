/*
 * Drives the property window: opening it, moving between properties, switching tabs, toolbar
 * access checks, sorting and the Getting Started choice. PropertyNavigator owns the window state
 * and three tab editors built over the same globals, state and dialogs, so each editor sees the
 * current property and the view counter the others change. Navigation first runs the Property
 * Details change check and then makes another record current. A tab switch saves the tab being
 * left before it fills the one chosen. File errors are logged and shown, then come back in the
 * outcomes.
 */
#include "properties/PropertyNavigator.h"

#include "properties/PropertyFiles.h"

#include "store/Access.h"
#include "store/ActivityLog.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("PropertyEditFrm_Form_Load");
const QString kSortLabel = QStringLiteral("PropertyEditFrm_cmdOk_Click");

} // namespace

// Captions come from the company's property and tenant words. Only "Property" or "Properties"
// keeps the address captions; any other word turns all three into "Other". Example: the word
// "Unit" gives "Unit Details", "Unit Code" and "Unit Description".
ConfiguredWords configuredWords(const LandlordRecord& company) {
    const QString p = company.propertyWord();
    const QString t = company.tenantWord();
    ConfiguredWords w;
    w.detailsTab = p + QStringLiteral(" Details");
    w.codeLabel = p + QStringLiteral(" Code");
    w.nameLabel = p + QStringLiteral(" Name");
    w.tenantCodeLabel = t + QStringLiteral(" Code");
    if (p == QLatin1String("Properties") || p == QLatin1String("Property")) {
        w.address1Label = QStringLiteral("Address1");
        w.address2Label = QStringLiteral("Address2");
        w.address3Label = QStringLiteral("Address3");
        w.descriptionLabel = QStringLiteral("Property Description");
    } else {
        w.address1Label = w.address2Label = w.address3Label = QStringLiteral("Other");
        w.descriptionLabel = p + QStringLiteral(" Description");
    }
    return w;
}

// DontBackupOnExit wins over AutoBackupOnExit. The user is asked only when both are 0, and any
// answer but Yes ends without a backup.
ExitAction exitDecision(const LandlordRecord& company, Dialogs& dialogs) {
    if (company.DontBackupOnExit != 0)
        return ExitAction::End;
    if (company.AutoBackupOnExit != 0)
        return ExitAction::BackupThenEnd;
    return dialogs.ask(Buttons::YesNoQuestion, propertytext::BackupQuestion, propertytext::BackupTitle) ==
                   Answer::Yes
               ? ExitAction::BackupThenEnd
               : ExitAction::End;
}

// state_ is declared before the three editors, so it is constructed before they are given a
// reference to it.
PropertyNavigator::PropertyNavigator(Globals& g, Dialogs& dialogs)
    : g_(g), dialogs_(dialogs), details_(g, state_, dialogs), charges_(g, state_, dialogs),
      rental_(g, state_, dialogs) {}

Result<OpenedWindow> PropertyNavigator::open() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    // Every failure below is logged under the load label and returned unchanged, stopping the
    // opening at that step.
    auto fail = [&](const Error& e) {
        log.error(kLoadLabel, e);
        return e;
    };
    // State from an earlier opening is dropped: adding, tabState, the view counter and the shown
    // identity all return to their defaults.
    state_ = PropertyWindowState{};
    if (Status s = charges_.openDescriptions(); !s)
        return fail(s.error());
    if (Status s = openTenants(g_); !s)
        return fail(s.error());
    const Company company = g_.company();
    if (Status s = createFileIfMissing(company.file(files::Property)); !s)
        return fail(s.error());
    auto codes = readPropertyCodes(company);
    if (!codes)
        return fail(codes.error());
    OpenedWindow opened;
    opened.list.codes = *codes;
    // The first entry is selected and record 1 is made current, so the list and the shown property
    // agree.
    opened.list.selected = codes->isEmpty() ? -1 : 0;
    g_.gPropertyCount = codes->size();
    g_.gCurrentProperty = 1;
    // No property, or only the blank one an older version left: start adding.
    state_.adding = codes->isEmpty() || (codes->size() == 1 && codes->first().isEmpty());
    auto view = details_.show();
    if (!view)
        return fail(view.error());
    opened.view = *view;
    return opened;
}

DetailsOutcome PropertyNavigator::next(const PropertyDetailsForm& form) {
    DetailsOutcome out = details_.checkChanges(form);
    // currentRecord reads a 0 left by the billing screens as 1. At the last record the target is
    // the current record itself, so ">>" makes the same property current again.
    const qint64 current = currentRecord(g_);
    out.merge(details_.makeCurrent(current < g_.gPropertyCount ? current + 1 : current));
    return out;
}

DetailsOutcome PropertyNavigator::previous(const PropertyDetailsForm& form) {
    DetailsOutcome out = details_.checkChanges(form);
    const qint64 current = currentRecord(g_);
    // At record 1, "<<" stays on record 1.
    out.merge(details_.makeCurrent(current > 1 ? current - 1 : current));
    return out;
}

DetailsOutcome PropertyNavigator::choose(const QString& code) {
    DetailsOutcome out;
    // Codes are read again from the file rather than taken from the combo, so the record number
    // matches the file as it is now, and gPropertyCount is updated to that count.
    auto codes = readPropertyCodes(g_.company());
    if (!codes) {
        reportError(dialogs_, out, g_, QStringLiteral("PropertyEditFrm_cboPropertyId_Click"), codes.error());
        return out;
    }
    // indexOf finds the first record with the code, so duplicate codes always lead to the
    // lowest-numbered one. A code not on file changes nothing and shows no message.
    const qsizetype at = codes->indexOf(code.trimmed());
    if (at < 0)
        return out;
    g_.gPropertyCount = codes->size();
    out.merge(details_.makeCurrent(at + 1));
    return out;
}

TabSwitchOutcome PropertyNavigator::switchTab(int k, const TabForms& forms) {
    TabSwitchOutcome out;
    out.tab = k;
    // Reminders are rebuilt for every tab except 2, the Charges tab.
    out.rebuildReminders = k != 2;
    // Messages from each save or fill are appended in order; a later error replaces an earlier
    // one.
    auto keep = [&](const PropertyOutcome& o) {
        out.messages << o.messages;
        if (o.error)
            out.error = o.error;
    };
    // The tab filled last is saved only when the tab actually changes and a form for it was
    // passed. tabState is set even when no form was given, so that tab is not saved on a later
    // switch.
    auto leave = [&](int newState) {
        if (state_.tabState == newState)
            return;
        if (state_.tabState == 0 && forms.details) {
            out.detailsSave = details_.save(*forms.details, SaveTrigger::Implicit);
            keep(*out.detailsSave);
        } else if (state_.tabState == 1 && forms.rental) {
            out.rentalSave = rental_.save(*forms.rental, SaveTrigger::Implicit);
            keep(*out.rentalSave);
        } else if (state_.tabState == 2 && forms.charges) {
            out.chargesSave = charges_.save(*forms.charges, SaveTrigger::Implicit);
            keep(*out.chargesSave);
        }
        state_.tabState = newState;
    };
    switch (k) {
    case 0:
        leave(0);
        out.sortMessageAddEnabled = true;
        break;
    case 1: {
        leave(1);
        auto filled = rental_.fill();
        // A fill error goes through a fresh outcome, so its message and error join this switch's
        // outcome the same way a save's do.
        if (!filled) {
            PropertyOutcome o;
            reportError(dialogs_, o, g_, QStringLiteral("PropertyEditFrm_SSTab1_Click"), filled.error());
            keep(o);
        } else {
            out.rental = *filled;
        }
        break;
    }
    case 2: {
        leave(2);
        ChargesOutcome filled = charges_.fill();
        keep(filled);
        out.charges = filled.form;
        break;
    }
    // Any tab number other than 0, 1 or 2 saves nothing and only turns the File and Edit menus
    // off.
    default:
        out.fileAndEditMenusEnabled = false;
        break;
    }
    return out;
}

bool PropertyNavigator::toolbar(ToolbarButton button) {
    // gSelectedRecord is set for every button, even when its screen is then refused.
    g_.gSelectedRecord = g_.gCurrentProperty;
    const LandlordRecord company = readLandlord(g_.company());
    qint16 bar = 0;
    switch (button) {
    case ToolbarButton::Receipts:
        bar = company.ProtectReceipts;
        break;
    case ToolbarButton::Expenses:
        bar = company.ProtectExpenses;
        break;
    case ToolbarButton::Billing:
        bar = company.ProtectBilling;
        break;
    case ToolbarButton::Ledger:
        bar = company.ProtectLedger;
        break;
    // Tenants, Reports and Reminders have no protection flag here and always return true.
    default:
        return true;
    }
    // Access is checked before the property count, so a barred user sees only the access message.
    if (IsBarred(g_, bar)) {
        dialogs_.inform(kAccessDenied);
        return false;
    }
    // Only Receipts needs a property on file; with gPropertyCount 0 it is refused.
    if (button == ToolbarButton::Receipts && g_.gPropertyCount == 0) {
        dialogs_.inform(propertytext::NoProperties);
        return false;
    }
    return true;
}

RentalOutcome PropertyNavigator::afterReceipts(const RentalDetailsForm* rental) {
    // With no rental form the tab was never filled, so nothing is saved and the outcome is empty.
    if (!rental)
        return {};
    return rental_.save(*rental, SaveTrigger::Implicit);
}

bool PropertyNavigator::changeMessage(const RentalDetailsForm* rental, RentalOutcome* saved) {
    // The access check comes before the save, so a barred user's Rental Details tab is not
    // written.
    if (IsBarred(g_, -1)) {
        dialogs_.inform(kAccessDenied);
        return false;
    }
    if (rental) {
        // This counts as the user's own save, so every refusal is shown. The message screen may
        // open whatever the save's result.
        RentalOutcome o = rental_.save(*rental, SaveTrigger::User);
        if (saved)
            *saved = o;
    }
    return true;
}

DetailsOutcome PropertyNavigator::sort(PropertySortKey key) {
    DetailsOutcome out;
    const Company company = g_.company();
    // On failure, the view counter and the current record stay as they were.
    if (Status s = sortPropertyFile(company, key); !s) {
        reportError(dialogs_, out, g_, kSortLabel, s.error());
        return out;
    }
    out.done = true;
    // Records are renumbered: the first property becomes current.
    ++state_.view;
    g_.gCurrentProperty = 1;
    // Record 1 is read after the sort to find the code the list should select; a failed read
    // passes an empty code to refillList.
    auto first = RecordStore<PropertyRecord>(company.file(files::Property)).read(1);
    out.merge(details_.refillList(first ? first->PropertyCode : QString()));
    return out;
}

Status PropertyNavigator::gettingStartedOk(bool dontShowAgain) {
    // With the box unticked, nothing is read or written.
    if (!dontShowAgain)
        return {};
    RecordStore<LandlordRecord> store(g_.company().file(files::Landlord));
    auto company = store.read(1);
    if (!company)
        return company.error();
    // Only this field changes; the rest of record 1 is written back as it was read.
    company->ShowGettingStarted = 0;
    return store.write(1, *company);
}

} // namespace qv

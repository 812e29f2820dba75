#pragma once

#include "properties/TenantSort.h"
#include "properties/TenantUserFields.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/TenantRecord.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// The tenant screen's questions before it adds or deletes a tenant.
namespace tenanttext {
inline const QString AddQuestion = QStringLiteral("Add a New Tenant?");
inline const QString DeleteQuestion = QStringLiteral("Delete this Tenant?");
} // namespace tenanttext

// The boxes of the tenant screen (TenantFrm), named after their controls.
struct TenantForm {
    QString cboTenantCode;     // TenantCode; 8 characters are kept
    QString cboTenantName;     // TenantName
    QString txtAddr1;          // MailAddress1, "Mail Address 1"
    QString txtAddr2;          // MailAddress2
    QString txtSub;            // MailAddress3, "Mail Address 3" (the suburb)
    QString txtPOSTCODE;       // ZipCode
    QString TxtPhone;          // TxtPhone(0): Phone
    QString txtMOBILE;         // Mobile
    QString txtCONTACT;        // Contact
    QString TxtContactPhone;   // ContactPhone
    QString TxtFax;            // TxtFax(1): Fax
    QString txtBOND;           // Bond
    QString txtTenantComments; // the comment from comments.dat, one fragment per line

    // Every field stripped of spaces, with the tenant's comment.
    static TenantForm fromRecord(const TenantRecord& rec, const QString& comment);
    bool operator==(const TenantForm&) const = default;
};

// Which box should take the focus after an operation.
enum class TenantFocus { None, Code, Name };

// What the tenant screen shows.
struct TenantView {
    TenantForm form;
    QString rentedProperty;       // Label1(13): name of the first property rented by this tenant
    QString positionText;         // txtTENANT_NO: "Record  2 of  5"
    bool previousEnabled = false; // cmdPreviousTenant "<<"
    bool nextEnabled = false;     // cmdNextTenant ">>"
    TenantFocus focus = TenantFocus::None;
};

// How an operation ended. Every message has already been shown through the
// Dialogs given to the editor; the window only refills its boxes from view().
struct [[nodiscard]] TenantOutcome {
    bool done = false; // the operation went through
    QString message;   // the refusal or error that was shown, empty when none
};

// The logic of the tenant screen TenantFrm over Tenant.dat, comments.dat and
// Property.dat of the current company. It keeps the screen's state: the
// displayed record, gCurrentTenant and gTenantCount (in Globals), the adding
// flag, and the boxes of the user-defined fields screen (TenantDefinedFrm).
//
// After every call, fill the screen's boxes, combos and buttons from view(),
// codes(), names(), adding(), exitEnabled() and editingBarred().
class TenantEditor {
public:
    TenantEditor(Globals& globals, Dialogs& dialogs);

    // Opening: reads the company's access bars, creates Tenant.dat when
    // missing, starts adding when no tenant is on file, fills the combos and
    // shows record 1. Errors are logged under "TenantFrm_Form_Load" and shown.
    TenantOutcome open();

    const TenantView& view() const { return view_; }
    const QStringList& codes() const { return codes_; } // cboTenantCode items, stripped, record order
    const QStringList& names() const { return names_; } // cboTenantName items
    bool adding() const { return adding_; }
    bool exitEnabled() const { return exitEnabled_; } // ExitCmd
    bool editingBarred() const { return barred_; }    // Edit menu and "&Save" disabled
    qint64 shownRecord() const { return shown_; }     // the displayed record number
    qint64 count() const { return g_.gTenantCount; }  // records in Tenant.dat
    const TenantUserFields& userFields() const { return userFields_; }

    // ">>" and "<<": the next or previous record; unsaved edits are dropped.
    void next();
    void previous();
    // A code or name chosen in the combos: the first record whose stripped
    // code (name) equals it. False when none does.
    bool chooseCode(const QString& code);
    bool chooseName(const QString& name);

    // The code box was edited (`typed` holds every box). While adding the edit
    // stands; otherwise the displayed record is shown again, or with no tenant
    // on file "Add a New Tenant?" is asked.
    void codeEdited(const TenantForm& typed);
    // The focus entered the name combo: a code longer than 8 characters gives
    // "Maximum length of Tenant Code is 8. You can re-enter if required" and is cut.
    void nameEntered(const TenantForm& typed);

    // "+" or Edit > Add: asks "Add a New Tenant?" and on Yes starts adding.
    // From the main window the typed code is proposed and the name gets the focus.
    bool add(const QString& proposedCode = {});
    // Starts adding without the question (the setup wizard's tenant step).
    void startAdding(const QString& proposedCode = {});

    // "&Save": the checks and messages in their order, then the record, its
    // user-defined fields and its comment as one change. A stored tenant gets
    // only the boxes the user changed, over the record and comment as they are
    // now; one changed elsewhere too, to another value, refuses the save and
    // the tenant is shown as it is now.
    TenantOutcome save(const TenantForm& typed);
    // "&Cancel": shows record gCurrentTenant again; adding continues.
    void cancel();
    // "-" or Edit > Delete: asks "Delete this Tenant?", removes record
    // gCurrentTenant through Tenant.tmp and goes on adding.
    TenantOutcome remove();
    // Edit > Sort with the option chosen on TenantSortOptions; `progress`
    // moves the progress bar. The shown tenant stays shown at its new place.
    TenantOutcome sort(TenantSortKey key, const TenantSortProgress& progress = {});

    // "More......": what TenantDefinedFrm shows for tenant gCurrentTenant.
    TenantUserFieldsView openUserFields();
    // TenantDefinedFrm "Save": "Access Denied - PassWord Protected" while the
    // program is locked and ProtectEditing3 is set; otherwise the pairs the
    // user changed are written over record gCurrentTenant as it is now (a pair
    // changed elsewhere too refuses the save, and the pairs are read again). A
    // tenant still being added has no record yet: its pairs are kept and
    // written by the tenant's own save.
    TenantOutcome saveUserFields(const TenantUserFields& fields);

private:
    Company company() const { return g_.company(); }
    QString tenantPath() const;
    TenantOutcome fail(const QString& label, const Error& e);
    // Shows tenant n; a failure is logged and shown. False when it failed.
    bool showOrTell(qint64 n);
    // Shows the tenant whose entry in `list` is `text` (stripped); false when
    // there is none or it cannot be shown.
    bool chooseIn(const QStringList& list, const QString& text);
    TenantOutcome refuse(const QString& message);
    Status recount();
    Status refill();
    Status show(qint64 n);
    void setPosition();
    // The shown record with the boxes and pairs the user changed.
    TenantRecord typedRecord(const TenantForm& form) const;
    // Writes the tenant (`adding` one after the last) and its comment as one
    // change; the record number it is at. `commented` gets how the comment went.
    Result<qint64> write(const TenantForm& form, qint64 target, bool adding, Status& commented);
    // After a change elsewhere: the lists, and the shown tenant as it is now.
    void reload();
    // After a change elsewhere of the pairs: the pairs as they are now.
    void reloadUserFields();

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    TenantView view_;
    QStringList codes_;
    QStringList names_;
    TenantUserFields userFields_;
    // The record and comment the boxes were filled from (a blank record while adding).
    TenantRecord shownRecord_ = TenantRecord::newRecord();
    QString shownComment_;
    qint64 shown_ = 1;
    bool adding_ = false;
    bool exitEnabled_ = true;
    bool barred_ = false;
    bool barredEditing3_ = false;
};

// Leaving the main window's tenant-code box with `typedCode`: when no tenant
// has that code and it is not blank, asks "Enter this Tenants Details now?  ".
// True on Yes: open the tenant screen and call add(typedCode).
bool askEnterTenantDetails(const Company& company, Dialogs& dialogs, const QString& typedCode);

} // namespace qv

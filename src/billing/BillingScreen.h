#pragma once

#include "billing/Bill.h"
#include "billing/BillCalculator.h"
#include "billing/BillPosting.h"
#include "ledger/LedgerRules.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/PropertyRecord.h"
#include "store/RecordBytes.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// Texts and labels of the billing screen.
namespace billingscreentext {
inline const QString NoTenants = QStringLiteral("No Tenants on file");
inline const QString BeginningOfFile = QStringLiteral("Beginning of File!");
inline const QString NextTip = QStringLiteral("Next Property");
inline const QString PreviousTip = QStringLiteral("Previous Property");
inline const QString PostTip = QStringLiteral("Post this Invoice to Ledger.");
inline const QString PrintTip = QStringLiteral("Print this Invoice");
inline const QString Check1 = QStringLiteral("Apply Charges on 'Update Ledger'");
inline const QString SentToPrinter = QStringLiteral("Bill Sent to Printer ");
// The bill was posted but the property record could not be written back.
inline const QString NotCleared = QStringLiteral(
    "The bill for %1 was posted to the Ledger, but its one-time charges could not be cleared: %2");
inline const QString LoadLabel = QStringLiteral("BillsPostfrm_Form_Load");
inline const QString PrintClickLabel = QStringLiteral("BBillsPostfrm_cmdPrint_Click");
inline const QString PreviousLabel = QStringLiteral("BillsPostfrm_cmdPrevious_Click");
inline const QString NextLabel = QStringLiteral("BillsPostfrm_cmdNext_Click");
inline const QString ListLabel = QStringLiteral("BillsPostfrm_cboTenants_Click");
} // namespace billingscreentext

// Prints one bill as its own document. A failure has been shown and logged
// by the printer when it comes back.
using BillPrintFn = std::function<Status(const Bill&)>;

// The logic of the billing screen BillsPostfrm: the bill of one property at a
// time, paging, the property list, Check1, "Print" and "Update Ledger". The
// billing runs drive it hidden; the view-each run shows it.
//
// Load reads Property.dat, Tenant.dat and History.dat once (the records are
// kept as their bytes and decoded as each bill is shown); the ledger part of
// every bill comes from one pass over the ledger (LedgerSummary), which takes
// in the entries this screen posts. After each call fill the controls from
// bill(), propertyList() and the enabled states.
class BillingScreen {
public:
    BillingScreen(Globals& globals, Dialogs& dialogs);

    // Load: gCurrentProperty := 1; reads the company record (a BillPages below 1
    // becomes 1 and is written back), the tax-name heading, the global message,
    // the properties, tenants and the ledger summary; fills the property list
    // and shows the first property's bill. With no property "No Tenants on
    // file" is shown. Errors are logged under "BillsPostfrm_Form_Load" and the
    // load goes on; the first one comes back (a run stops on it).
    // `whileLedgerIsRead` runs once the properties and tenants are read, while
    // the ledger is still being summed on another thread.
    Status load(const QString& billingPeriod, const QDate& billDate = {},
                const std::function<void()>& whileLedgerIsRead = {});

    qint64 count() const { return properties_.count(); }
    // cboTenants: the trimmed TenantCode of every property in record order.
    const QStringList& propertyList() const { return list_; }
    const Bill& bill() const { return bill_; }
    qint64 current() const { return g_.gCurrentProperty; }
    bool previousEnabled() const { return current() > 1; }   // cmdPrevious "<< "
    bool nextEnabled() const { return current() < count(); } // cmdNext ">> "
    bool postEnabled() const { return postEnabled_; }        // cmdPost "Update Ledger"
    const LedgerSummary& ledger() const { return ledger_; }
    const QString& billingPeriod() const { return settings_.billingPeriod; }

    // ">> " and "<< ": the next or previous property, read again from
    // Property.dat and Tenant.dat. "<< " on the first shows "Beginning of File!".
    void next();
    void previous();
    // cboTenants Click: the first property whose trimmed TenantCode is `tenantCode`.
    bool choose(const QString& tenantCode);
    // cboTenants Change: typing only enables "Update Ledger".
    void listEdited() { postEnabled_ = true; }
    // Check1 ticked or unticked: the totals and amount due again.
    void setApplyCharges(bool apply);
    // DTPicker1: the date of the bill's entries and of the printed bill.
    void setBillDate(const QDate& date);

    // "Update Ledger": the update-ledger flag is set and the shown bill posted
    // (its property read again from Property.dat first). One display posts at
    // most once. When the ledger already holds a bill of the property for the
    // bill date's period, the user is asked first (No the default; No posts
    // nothing). A failure is shown and logged.
    PostOutcome post();

    // "Print": the printer dialog once per opening of the screen
    // (`choosePrinter` returns false when cancelled: logged, printing goes on),
    // then the shown bill; "Bill Sent to Printer " when it printed.
    Status print(const BillPrintFn& printBill, const std::function<bool()>& choosePrinter = {});
    bool printerChosen() const { return printerChosen_; }
    void setPrinterChosen(bool chosen) { printerChosen_ = chosen; }

    // "&Exit": the printer counts as not chosen, gCurrentProperty := 0.
    void exit();

    // For the runs: the bill of record n (1..count()) from the records read at
    // load, without reading any file.
    const Bill& showRecord(qint64 n);
    // The date of the bill already posted for the property with this code in
    // the period of the bill date (periodAlreadyPosted), if any.
    std::optional<QDate> alreadyPosted(const QString& propertyCode) const;
    // For the runs: the records (1..count()) of properties with a tenant code
    // whose period the ledger already holds.
    std::vector<qint64> alreadyPostedRecords() const;
    // For the runs: posts the shown bill into the run's batch with the
    // property as read at load and keeps that copy up to date. The
    // update-ledger flag decides.
    PostOutcome postShownInBatch(PostingBatch& batch);

    // For the post-all run, which shows no bill: whether property n has a
    // tenant, its record and trimmed code, and its bill posted into the batch
    // as postShownInBatch would post it once shown. A bill's entries come
    // from the record's charge fields alone, the ledger plays no part in
    // them: they are worked out from those fields (the same entries to the
    // byte), ahead of the run by preparePostings where it calls that. The
    // outcome holds the entries as `written` only, and `property` stays unset.
    bool hasTenant(qint64 n) const { return tenantIndex_.value(tenantCodeOf(n), 0) > 0; }
    PropertyRecord property(qint64 n) const { return PropertyRecord::decode(properties_.record(n)); }
    QString propertyCodeOf(qint64 n) const;
    void preparePostings();
    PostOutcome postRecordInBatch(qint64 n, PostingBatch& batch);

private:
    void show(qint64 n);
    // Reads property n, the tenants and the message again; a failure to read
    // a data file is logged and shown, and the records held are kept.
    void reloadRecord(qint64 n, const QString& label);
    // Shows and logs what stopped posting the bill of the property with this code.
    void reportPostError(const PostOutcome& outcome, const QString& code);
    // Reads Tenant.dat and indexes its codes.
    Status readTenants();
    // The trimmed TenantCode of property n, read from its bytes.
    QString tenantCodeOf(qint64 n) const;
    // Keeps the screen's ledger summary and copy of property n as posting
    // left them: the entries' stored bytes and, when charges were cleared,
    // the record's.
    void keepPosted(qint64 n, const QByteArray& written, const QByteArray& clearedRecord);
    // What posting property n's bill writes, from its record alone.
    struct Posting {
        std::optional<Error> badNumber; // a charge amount or rate that is none to the cent
        QByteArray written;             // the entries' stored bytes
        int entries = 0;
        QByteArray clearedRecord; // the record with its one-time charges cleared; empty when none
        LedgerCode code;          // the property's code as the ledger compares it
    };
    // Nothing when the property has no tenant code.
    std::optional<Posting> postingOf(qint64 n) const;

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    BillSettings settings_;
    // Property.dat and Tenant.dat as read; each record is decoded when its bill is shown.
    RecordBytes properties_;
    RecordBytes tenants_;
    QHash<QString, qint64> tenantIndex_;           // trimmed code -> first record
    std::vector<std::optional<Posting>> postings_; // prepared for the post-all run, by record
    LedgerSummary ledger_;
    QStringList list_;
    Bill bill_;
    bool applyCharges_ = true;
    bool postEnabled_ = true;
    bool printerChosen_ = false;
};

} // namespace qv

#pragma once

// The ledger screen's state and events, for the window PropertyHistoryFrm:
// which list is shown (the ledger by property and period, the ledger in date
// order for a copy receipt, or the archive), the edit panel and what each
// control allows. The window fills its controls from form() and listing().

#include "accounts/LedgerReport.h"
#include "accounts/PropertyHistory.h"
#include "ledger/LedgerSnapshot.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace qv {

struct PropertyHistoryForm {
    QString propertyLabel;  // Label1
    QStringList properties; // cboProperty: codes and "All", sorted
    QString property;       // cboProperty's text
    bool propertyEnabled = true;
    bool periodEnabled = false;     // DateFromTxt, DateToTxt
    QString periodCaption;          // cmdClear
    QDate from;                     // DateFromTxt
    QDate to;                       // DateToTxt
    QString heading;                // Label4, as worded for a proportional font
    QString alignedHeading;         // Label4 over the list's fixed-pitch columns
    QString propertyIdLabel;        // lblPropId
    QString tenantIdLabel;          // lblTenantId
    QString taxLabel;               // lblTax
    bool covered = true;            // txtHideEditHistory
    QString panelCaption;           // PropHistoryEditfrm's caption
    EntryInput panel;               // the boxes of the edit panel
    bool descriptionLocked = false; // txtDescription
    bool addEnabled = true;         // mnuAdd
    bool editEnabled = false;       // mnuEdit
    bool deleteEnabled = false;     // mnuDelete, cmdDelete
    bool archiveEnabled = true;     // mnuSendToArchive
    bool copyReceiptEnabled = true; // CopyReceiptCmd, mnuPrintCopyRec
    bool printShown = false;        // PrintCmd
    bool report = true;             // Print2Cmd shown
    QString rePrintText;            // RePrintTxt; shown when not empty
    bool archiveSelecting = false;  // Command1 shown in place of cmdOk, the selection texts
    bool archiveViewing = false;
    qsizetype selectedRow = -1; // lstHistory's current row
};

class PropertyHistoryScreen {
public:
    PropertyHistoryScreen(Globals& globals, Dialogs& dialogs);

    // The Ledger button's bar: "Access Denied - PassWord Protected" when barred.
    static bool mayOpen(const Globals& globals, Dialogs& dialogs);

    // Told how far each list build has come ("Retrieving Record").
    void setProgress(ListProgress progress) { progress_ = std::move(progress); }

    // Opening: the company's words, the properties, the earliest date, the
    // list of "All" without a period. False when the screen closes at once
    // ("Ledger File Empty", or the ledger cannot be read: shown and logged).
    bool load();

    const PropertyHistoryForm& form() const { return form_; }
    const LedgerSnapshot& shownFile() const { return viewing_ ? archive_ : ledger_; }
    const LedgerListing& listing() const { return listing_; }
    LineStyle style() const { return form_.archiveViewing ? LineStyle::Archive : LineStyle::Ledger; }
    QString lineText(qsizetype row) const { return listingLine(shownFile(), listing_, row, style()); }
    qint64 selectedRecord() const { return g_.gSelectedRecord; }

    // cboProperty Click; cmdOk. False when the screen must close.
    bool chooseProperty(const QString& property);
    bool rebuild();
    // cmdClear.
    bool togglePeriod();
    // The pickers' Change.
    bool setPeriod(const QDate& from, const QDate& to);
    // lstHistory Click on row `row` (the totals line is the row after the last).
    void select(qsizetype row);
    // txtDescription gets the focus.
    void enterDescription();
    // cmdSave with the boxes as typed; a refusal is shown and nothing written.
    bool save(const EntryInput& input);
    // cmdCancel: the entry again.
    void cancelEdit();
    // Edit > Add: a blank entry to fill in; nothing is written until Save.
    void add();
    // cmdDelete / Edit > Delete. False when the screen must close.
    bool remove();
    // Edit > Edit.
    void edit();

    // File > Print Copy Receipt: the ledger in date order (a view; the file
    // is not rewritten); Ctrl+F2: the shown list, to reprint any line.
    void startCopyReceipt();
    void startReprint();
    // PrintCmd: the copy receipt of the selected line; ends the mode.
    [[nodiscard]] Result<CopyReceipt> copyReceipt();
    void copyReceiptPrinted();

    // Print2Cmd: the questions; true when the report is to be printed.
    bool confirmReport();
    Status drawReport(Page& page) const;
    const LandlordRecord& company() const { return company_; }

    // Archive > Send to Archive; cmdCancel2; Command1 with the selected line.
    void startArchive();
    void cancelArchive();
    [[nodiscard]] bool archiveSelected();
    // Archive > View Archive.
    bool viewArchive();

private:
    // The aligned heading over columns as wide as the listing's amounts need.
    void widenHeading();

    bool reopen();
    void forget();
    // The entry the panel shows, as the save and delete check it under the lock.
    ShownEntry shownEntry() const;
    // Tells why a save was refused, then lists the ledger as it is now.
    bool reloadAfter(const QString& message);
    bool build(const std::vector<qint64>* order = nullptr);
    void cover();
    void loadEntry();
    void enableForList();
    void report(const QString& label, const Error& e);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    LandlordRecord company_;
    PropertyHistoryForm form_;
    LedgerSnapshot ledger_;
    LedgerSnapshot archive_;
    LedgerListing listing_;
    ShownEntry shown_;
    std::vector<qint64> dateOrder_; // copy-receipt mode: the list in date order
    QDate earliest_;
    bool viewing_ = false;
    bool badNumberShown_ = false;
    bool copyReceiptMode_ = false;
    bool reprintMode_ = false;
    ListProgress progress_;
};

} // namespace qv

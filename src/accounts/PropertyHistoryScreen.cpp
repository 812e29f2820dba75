/*
 * Runs the ledger window's events over one opened ledger snapshot and, on request, the archive.
 * load and each later build turn the form's property and period into a LedgerListing, and the
 * window draws its lines from that listing. The selected entry number lives in the shared Globals:
 * select writes it, and loadEntry and the save, delete, receipt and archive calls read it. Saves,
 * deletes and archives write through the shown helpers and then call forget, so the next build
 * reads the file again. viewing_ decides whether shownFile is the ledger or the archive, and build
 * always switches back to the ledger.
 */
#include "accounts/PropertyHistoryScreen.h"

#include "accounts/LedgerArchive.h"
#include "accounts/LedgerSort.h"

#include "store/Access.h"
#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"

#include <algorithm>

namespace qv {

PropertyHistoryScreen::PropertyHistoryScreen(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// The bar is the landlord record's ProtectLedger, read from the company each time, so a changed
// setting counts at the next opening.
bool PropertyHistoryScreen::mayOpen(const Globals& globals, Dialogs& dialogs) {
    if (IsBarred(globals, readLandlord(globals.company()).ProtectLedger)) {
        dialogs.inform(kAccessDenied);
        return false;
    }
    return true;
}

void PropertyHistoryScreen::report(const QString& label, const Error& e) {
    log_.error(label, e);
    dialogs_.inform(e.text());
}

// Returns false only when the ledger cannot be opened or holds no entry. Unreadable property
// choices are reported, but the screen still opens with an empty box.
bool PropertyHistoryScreen::load() {
    log_.entry(historytext::LoadLabel);
    const Company company = g_.company();
    company_ = readLandlord(company);
    const QString propertyWord = company_.propertyWord();
    const QString tenantWord = company_.tenantWord();
    form_ = PropertyHistoryForm{};
    form_.propertyLabel = historytext::Choose + propertyWord;
    form_.propertyIdLabel = propertyWord + QStringLiteral(" ID");
    form_.tenantIdLabel = tenantWord + QStringLiteral(" ID");
    // A blank TaxName labels the column "Tax".
    form_.taxLabel =
        company_.TaxName.trimmed().isEmpty() ? QStringLiteral("Tax") : company_.TaxName.trimmed();
    form_.heading = historyHeading(propertyWord, tenantWord);
    form_.alignedHeading = alignedHistoryHeading(propertyWord, tenantWord);
    if (auto choices = propertyChoices(company))
        form_.properties = *choices;
    else
        report(historytext::LoadLabel, choices.error());
    // The ledger must be open before earliestDate can scan it for the default From date.
    if (!reopen())
        return false;
    earliest_ = earliestDate(ledger_, g_.today());
    form_.to = g_.today();
    form_.from = earliest_;
    form_.periodCaption = historytext::EnableDates;
    form_.property = historytext::All;
    return build();
}

// ledger_ takes the opened snapshot even when it is empty, so a later build sees it as current.
bool PropertyHistoryScreen::reopen() {
    auto opened = LedgerSnapshot::open(g_.company().file(files::History));
    if (!opened) {
        report(historytext::LoadLabel, opened.error());
        return false;
    }
    ledger_ = *opened;
    if (ledger_.count() == 0) {
        dialogs_.inform(historytext::LedgerEmpty);
        return false;
    }
    return true;
}

// Used after every write and after a changed-entry refusal.
void PropertyHistoryScreen::forget() {
    // Read again at the next build, whatever the file's time says.
    ledger_ = LedgerSnapshot();
}

void PropertyHistoryScreen::cover() {
    form_.covered = true;
    form_.panelCaption = historytext::EditCaption;
}

// Add stays on in every case. Edit, delete, archive and copy receipt need the unfiltered "All"
// list, whose rows are the file's own entries.
void PropertyHistoryScreen::enableForList() {
    const bool all = form_.property == historytext::All;
    form_.addEnabled = true;
    form_.archiveEnabled = all;
    form_.editEnabled = all;
    form_.deleteEnabled = all;
    form_.copyReceiptEnabled = all;
}

bool PropertyHistoryScreen::rebuild() {
    return build();
}

// Leaves any archive view, so shownFile and select point at the ledger again. The period is
// applied only while its dates are enabled.
bool PropertyHistoryScreen::build(const std::vector<qint64>* order) {
    viewing_ = false;
    form_.archiveViewing = false;
    // The list is worked out again from the same file unless it changed.
    if (!ledger_.isCurrent() && !reopen())
        return false;
    enableForList();
    cover();
    LedgerSelection selection{form_.property, std::nullopt, std::nullopt};
    if (form_.periodEnabled) {
        selection.from = form_.from;
        selection.to = form_.to;
    }
    // In copy-receipt mode the date order replaces any order the caller passed.
    if (copyReceiptMode_)
        order = &dateOrder_;
    listing_ = listLedger(ledger_, selection, order, progress_);
    widenHeading();
    // A bad amount is logged at every build but shown only once for the life of the screen.
    if (listing_.badNumber) {
        log_.error(historytext::LoadLabel, *listing_.badNumber);
        if (!badNumberShown_) {
            dialogs_.inform(listing_.badNumber->text());
            badNumberShown_ = true;
        }
    }
    // Selects the last entry, or -1 when the selection lists nothing.
    form_.selectedRow = qsizetype(listing_.lines.size()) - 1;
    return true;
}

bool PropertyHistoryScreen::chooseProperty(const QString& property) {
    // A blank or all-space choice lists every property.
    form_.property = property.trimmed().isEmpty() ? historytext::All : property.trimmed();
    return build();
}

// Enabling always resets the dates to earliest_ through today and drops any dates picked before.
bool PropertyHistoryScreen::togglePeriod() {
    if (form_.periodEnabled) {
        form_.periodEnabled = false;
        form_.periodCaption = historytext::EnableDates;
    } else {
        form_.from = earliest_;
        form_.to = g_.today();
        form_.periodEnabled = true;
        form_.periodCaption = historytext::DisableDates;
    }
    // While the user picks the last line to archive, the list is left as it is so the chosen row
    // keeps its entry.
    if (form_.archiveSelecting)
        return true;
    const bool built = build();
    cover();
    return built;
}

bool PropertyHistoryScreen::setPeriod(const QDate& from, const QDate& to) {
    form_.from = from;
    form_.to = to;
    // The dates are kept even while disabled. They only shape the list once the period is enabled.
    return form_.periodEnabled ? build() : true;
}

// Records the entry's stored bytes, so a save or delete can see whether the file changed since. A
// number past the count, for example 41 in a 40-entry file, marks the new entry Add began and
// leaves the panel blank, dated today.
void PropertyHistoryScreen::loadEntry() {
    const qint64 n = g_.gSelectedRecord;
    const LedgerSnapshot& file = shownFile();
    shown_ = ShownEntry{n, {}, n > file.count()};
    if (n >= 1 && n <= file.count()) {
        shown_.bytes = QByteArray(file.row(n), HistoryRecord::Length);
        const HistoryRecord entry = file.entry(n);
        form_.panel = inputOf(entry);
        // An unreadable stored date is logged, and the panel offers today in its place.
        if (!form_.panel.date.isValid()) {
            log_.error(historytext::ClickLabel,
                       Error::of(err::InvalidPropertyValue, file.path(),
                                 QStringLiteral("Entry %1: %2").arg(n).arg(entry.EntryDate.trimmed())));
            form_.panel.date = g_.today();
        }
    } else {
        form_.panel = EntryInput{};
        form_.panel.date = g_.today();
    }
}

void PropertyHistoryScreen::select(qsizetype row) {
    // Row equal to the line count is the totals line. It selects count + 1, the place of a new
    // entry.
    if (row < 0 || row > qsizetype(listing_.lines.size()))
        return;
    form_.selectedRow = row;
    const bool archiveMode = form_.archiveSelecting || form_.archiveViewing;
    // The line's own entry; the totals line stands for the entry after the last.
    g_.gSelectedRecord = row < qsizetype(listing_.lines.size()) ? listing_.lines[std::size_t(row)].record
                                                                : shownFile().count() + 1;
    // When archiving or viewing the archive, only the record number matters. The panel is not
    // refilled.
    if (archiveMode)
        return;
    loadEntry();
    // With a period on, only Add stays available.
    if (form_.periodEnabled) {
        form_.addEnabled = true;
        form_.editEnabled = false;
        form_.archiveEnabled = false;
        form_.deleteEnabled = false;
        return;
    }
    // The panel stays covered for a filtered list, either print mode, or a "Prev. Balance B/Fwd."
    // line.
    if (form_.property != historytext::All || copyReceiptMode_ || reprintMode_ ||
        form_.panel.description == historytext::BalanceForward) {
        cover();
        return;
    }
    form_.covered = false;
    form_.panelCaption.clear();
}

void PropertyHistoryScreen::enterDescription() {
    // A description equal to HistoryRecord::BillMarker cannot be changed.
    form_.descriptionLocked = form_.panel.description == HistoryRecord::BillMarker;
}

// A refusal keeps the boxes as typed and lists nothing again. A file error is reported, and the
// ledger is still read again and rebuilt.
bool PropertyHistoryScreen::save(const EntryInput& input) {
    const EditOutcome out = saveEntry(g_.company(), shownEntry(), input);
    if (out.changedElsewhere)
        return reloadAfter(out.refusal);
    if (!out.refusal.isEmpty()) {
        form_.panel = input;
        dialogs_.inform(out.refusal);
        return true;
    }
    if (out.error)
        report(historytext::SaveLabel, *out.error);
    forget();
    cover();
    form_.descriptionLocked = false;
    return build();
}

// When gSelectedRecord moved since loadEntry, the entry is sent with no bytes and not as an
// addition.
ShownEntry PropertyHistoryScreen::shownEntry() const {
    // The entry Add began has no bytes yet; any other is the one the panel was filled from.
    return shown_.n == g_.gSelectedRecord ? shown_ : ShownEntry{g_.gSelectedRecord, {}, false};
}

bool PropertyHistoryScreen::reloadAfter(const QString& message) {
    dialogs_.inform(message);
    forget();
    cover();
    form_.descriptionLocked = false;
    form_.property = historytext::All;
    return build();
}

void PropertyHistoryScreen::cancelEdit() {
    loadEntry();
}

// Add always works on the full ledger with no period. If that list cannot be built, nothing is
// selected.
void PropertyHistoryScreen::add() {
    if (form_.periodEnabled) {
        form_.periodEnabled = false;
        form_.periodCaption = historytext::EnableDates;
    }
    form_.property = historytext::All;
    if (!build())
        return;
    // Points at the totals line and count + 1, so the save appends.
    g_.gSelectedRecord = ledger_.count() + 1;
    form_.selectedRow = qsizetype(listing_.lines.size());
    loadEntry();
    form_.covered = false;
    form_.panelCaption.clear();
}

bool PropertyHistoryScreen::remove() {
    const EditOutcome out = deleteEntry(g_.company(), shownEntry(), dialogs_);
    if (out.changedElsewhere)
        return reloadAfter(out.refusal);
    if (!out.refusal.isEmpty())
        dialogs_.inform(out.refusal);
    if (out.error)
        report(historytext::DeleteLabel, *out.error);
    // False only when the last entry went and the screen must close.
    if (out.closes)
        return false;
    // After a No, a refusal or an error the list stays as shown.
    if (!out.done())
        return true;
    forget();
    form_.property = historytext::All;
    return build();
}

// Uncovers the panel unless the balance line is loaded, and leaves only Add enabled.
void PropertyHistoryScreen::edit() {
    form_.covered = form_.panel.description == historytext::BalanceForward;
    form_.addEnabled = true;
    form_.editEnabled = false;
    form_.archiveEnabled = false;
    form_.deleteEnabled = false;
}

// When sorting fails the mode is not entered. Both branches rebuild, and copyReceiptMode_ makes
// them use dateOrder_.
void PropertyHistoryScreen::startCopyReceipt() {
    auto order = sortedOrder(ledger_, SortKey::Date);
    if (!order) {
        report(historytext::CopyReceiptLabel, order.error());
        return;
    }
    dateOrder_ = std::move(*order);
    copyReceiptMode_ = true;
    if (!form_.periodEnabled)
        togglePeriod();
    else
        build();
    form_.rePrintText = historytext::SelectReceipt;
    form_.printShown = true;
    form_.report = false;
}

// When the period was already on, the list is not rebuilt.
void PropertyHistoryScreen::startReprint() {
    if (!form_.periodEnabled)
        togglePeriod();
    reprintMode_ = true;
    form_.rePrintText = historytext::SelectLine;
    form_.printShown = true;
    edit();
}

// Reads the entry from the ledger, not from shownFile.
Result<CopyReceipt> PropertyHistoryScreen::copyReceipt() {
    auto receipt = copyReceiptFor(g_.company(), ledger_, g_.gSelectedRecord);
    if (!receipt)
        report(historytext::CopyReceiptLabel, receipt.error());
    return receipt;
}

// Clears both print modes and lists the ledger again in file order.
void PropertyHistoryScreen::copyReceiptPrinted() {
    form_.rePrintText.clear();
    form_.printShown = false;
    form_.report = true;
    copyReceiptMode_ = false;
    reprintMode_ = false;
    build();
}

// A missing date only shows a message. The report is then not printed, whatever button was
// pressed.
bool PropertyHistoryScreen::confirmReport() {
    if (!form_.from.isValid() || !form_.to.isValid()) {
        dialogs_.ask(Buttons::OkCancelStop, historytext::DatesNotSet);
        return false;
    }
    return dialogs_.ask(Buttons::YesNoQuestion,
                        historytext::AboutToPrint.arg(shortDate(form_.from), shortDate(form_.to))) ==
           Answer::Yes;
}

Status PropertyHistoryScreen::drawReport(Page& page) const {
    return printLedgerReport(page, company_, shortDate(form_.from), shortDate(form_.to), ledger_, listing_);
}

void PropertyHistoryScreen::startArchive() {
    cover();
    form_.archiveSelecting = true;
}

void PropertyHistoryScreen::cancelArchive() {
    form_.archiveSelecting = false;
    build();
    cover();
}

// A row outside the entry lines, such as the totals line or -1, archives through the ledger's last
// entry. The list is reset to "All" and rebuilt whatever the outcome.
bool PropertyHistoryScreen::archiveSelected() {
    const qsizetype row = form_.selectedRow;
    const qint64 n = row >= 0 && row < qsizetype(listing_.lines.size())
                         ? listing_.lines[std::size_t(row)].record
                         : ledger_.count();
    const ArchiveOutcome out = archiveThrough(g_.company(), n);
    if (!out.refusal.isEmpty())
        dialogs_.inform(out.refusal);
    if (out.error)
        report(historytext::ArchiveLabel, *out.error);
    form_.archiveSelecting = false;
    form_.property = historytext::All;
    forget();
    return build();
}

// If the archive cannot be opened, the error is reported and the screen stays on the ledger.
bool PropertyHistoryScreen::viewArchive() {
    auto opened = openArchive(g_.company());
    if (!opened) {
        report(historytext::LoadLabel, opened.error());
        return true;
    }
    archive_ = *opened;
    cover();
    form_.property = historytext::All;
    form_.propertyEnabled = false;
    form_.archiveViewing = true;
    viewing_ = true;
    // An empty selection lists every archive entry in file order.
    listing_ = listLedger(archive_, {}, nullptr, progress_);
    widenHeading();
    form_.editEnabled = false;
    form_.deleteEnabled = false;
    form_.addEnabled = true;
    form_.selectedRow = qsizetype(listing_.lines.size()) - 1;
    return true;
}

// Keeps the heading's words over columns widened for the widest amount in the current listing.
void PropertyHistoryScreen::widenHeading() {
    form_.alignedHeading =
        alignedHistoryHeading(company_.propertyWord(), company_.tenantWord(), listing_.amountWidth);
}

} // namespace qv

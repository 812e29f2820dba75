#pragma once

// The ledger screen as logic: the list of History.dat as fixed-width lines
// with a running balance and totals, for one property or all of them and
// optionally a period, and the single-entry edits (save, add, delete).

#include "accounts/ReportRecords.h"
#include "ledger/LedgerSnapshot.h"

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/HistoryRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// Texts and log labels of the ledger screen, word for word.
namespace historytext {
inline const QString Caption = QStringLiteral("Property History");
inline const QString All = QStringLiteral("All");
inline const QString LedgerEmpty = QStringLiteral("Ledger File Empty");
inline const QString Choose = QStringLiteral("Choose ");
inline const QString SelectTooltip = QStringLiteral("Select Property to View");
inline const QString EditCaption = QStringLiteral(
    "To edit an entry, select \"ALL\" in the \"Choose Property\" box and Disable the \"Period\" dates.");
inline const QString DisableDates = QStringLiteral("Disable Dates");
inline const QString EnableDates = QStringLiteral("Enable Dates");
inline const QString Retrieving = QStringLiteral("Retrieving Record");
inline const QString DeleteQuestion = QStringLiteral("Delete the Highlighted line ?.");
inline const QString DatesNotSet = QStringLiteral("One or both dates are not set");
// %1, %2: the From and To dates.
inline const QString AboutToPrint = QStringLiteral("About to Print Report from %1 to %2");
inline const QString SelectReceipt = QStringLiteral("Select Receipt to re-Print then click Print.");
inline const QString SelectLine = QStringLiteral("Select line to re-Print then click Print.");
inline const QString ArchiveSelect1 = QStringLiteral("Select the LAST LINE of the group to be Archived,");
inline const QString ArchiveSelect2 = QStringLiteral("then Hit Ok.");
inline const QString ArchiveFrame =
    QStringLiteral("Select the last entry of the list to be Archived, then hit Ok.");
inline const QString CalculatingForward = QStringLiteral("Calculating Balance B/Fwd. for ");
inline const QString ProcessingArchive = QStringLiteral("Processing Archive File.");
inline const QString BalanceForward = QStringLiteral("Prev. Balance B/Fwd.");
inline const QString ReceiptWord = QStringLiteral("Receipt");
inline const QString ReportTitle = QStringLiteral("Ledger");
inline const QString ReceiptTitle = QStringLiteral("Receipt");

// Refusals of what cannot be stored as typed. %1: the box's name.
inline const QString NotNumber = QStringLiteral("Enter the %1 as a number, for example 125.50.");
inline const QString TooManyDecimals = QStringLiteral("The %1 can have at most two decimals.");
inline const QString TooLarge = QStringLiteral("The %1 is too large: at most 99999.99 can be entered.");
// %1: the box, %2: the width.
inline const QString TooLong = QStringLiteral("The %1 can hold at most %2 characters.");
inline const QString NoDate = QStringLiteral("Pick a date for the entry.");
// %1: the entry number.
inline const QString NoSuchEntry = QStringLiteral("There is no entry %1 in the Ledger.");
// Said after the record-changed message when the entry chosen was changed meanwhile.
inline const QString EntryNowHolds = QStringLiteral("Entry %1 now reads: %2.");
inline const QString EntryGone = QStringLiteral("Entry %1 is no longer in the Ledger.");
// A balance line sums entries already archived; it cannot be edited here.
inline const QString ForwardNotEditable =
    QStringLiteral("A \"Prev. Balance B/Fwd.\" entry cannot be edited or deleted here.");

inline const QString LoadLabel = QStringLiteral("PropertyHistoryFrm_Form_Load");
inline const QString ClickLabel = QStringLiteral("PropertyHistoryFrm_LstHistory_Click");
inline const QString SaveLabel = QStringLiteral("PropertyHistoryFrm_cmdSave_Click");
inline const QString DeleteLabel = QStringLiteral("PropertyHistoryFrm_cmdDelete_Click");
inline const QString PrintLabel = QStringLiteral("PropertyHistoryFrm_Print2Cmd_Click");
inline const QString CopyReceiptLabel = QStringLiteral("PropertyHistoryFrm_PrintCmd_Click");
inline const QString ArchiveLabel = QStringLiteral("PropertyHistoryFrm_Command1_Click");
} // namespace historytext

// The ledger list's column heading (Label4).
QString historyHeading(const QString& propertyWord, const QString& tenantWord);
// The same words set over the list's columns for a fixed-pitch font (the
// heading's own spacing was made for a proportional one): each word ends
// where its column's right-aligned values end, Description starts with its
// column.
QString alignedHistoryHeading(const QString& propertyWord, const QString& tenantWord, int amountWidth = 10);
// The ledger report's column heading.
inline const QString kReportHeading = QStringLiteral(
    "   Prop.     Ten.     Date             Desc.                 Debit       Tax       Rec.     Bal.");

// The ledger list, or the archive (whose tax column is a character narrower
// and whose totals line starts two columns earlier).
enum class LineStyle { Ledger, Archive };

// Which entries the list shows.
struct LedgerSelection {
    QString property = historytext::All; // a trimmed code or "All"
    std::optional<QDate> from;           // with `to`: only entries dated from..to
    std::optional<QDate> to;
    bool isAll() const { return property == historytext::All; }
    bool hasPeriod() const { return from.has_value() && to.has_value(); }
};

struct ListedEntry {
    qint64 record = 0;  // entry number in the file
    double balance = 0; // running balance after the entry
};

// The list as built: one line per entry shown, then the totals.
struct LedgerListing {
    std::vector<ListedEntry> lines;
    double charges = 0;
    double tax = 0;
    double receipts = 0;
    // The first entry shown whose amounts hold no number to the cent (NaN,
    // beyond 99999.99): it is listed, counted as 0, and this names it.
    std::optional<Error> badNumber;
    // The amount columns' width: 10, or what the widest amount listed needs
    // with a space before it (a streamed list keeps 10).
    int amountWidth = 10;
};

// Told how far a list has come: entries looked at, of `count`. Called every
// few ten thousand entries and once at the end.
using ListProgress = std::function<void(qint64 done, qint64 count)>;

// The entries of `ledger` that `selection` takes, in file order, or in
// `order` (record numbers) when given. Entries with a date that cannot be
// read are left out of a period.
LedgerListing listLedger(const LedgerSnapshot& ledger, const LedgerSelection& selection,
                         const std::vector<qint64>* order = nullptr, const ListProgress& progress = {});

// Called with each entry a list shows, as it is reached: its entry number and
// the running balance after it.
using ListedEntryVisitor = std::function<void(qint64 record, double balance)>;

// The same list streamed: `shown` is called for each entry in file order, and
// the totals come back with no lines. The entries' memory is let go as the
// pass moves on, so a list of any length holds no more than a few pages.
LedgerListing walkLedger(const LedgerSnapshot& ledger, const LedgerSelection& selection,
                         const ListedEntryVisitor& shown);

// One line of the list for an entry with its running balance.
QString historyLine(const HistoryRecord& entry, double balance, LineStyle style = LineStyle::Ledger,
                    int amountWidth = 10);
// The totals line under the list.
QString totalsLine(const LedgerListing& listing, LineStyle style = LineStyle::Ledger);
// The text of the list's line `row` (0-based; the row after the last entry is
// the totals line).
QString listingLine(const LedgerSnapshot& ledger, const LedgerListing& listing, qsizetype row,
                    LineStyle style = LineStyle::Ledger);

// The earliest readable EntryDate of the ledger, or `today` when none is earlier.
QDate earliestDate(const LedgerSnapshot& ledger, const QDate& today);

// The trimmed codes of Property.dat and "All", sorted without regard to case
// as a sorted box sorts itself; a missing file holds none.
[[nodiscard]] Result<QStringList> propertyChoices(const Company& company);
QStringList propertyChoices(const std::vector<PropertyKey>& keys);

// A stored Reference as the screen shows it: "0" reads blank.
QString shownReference(const QString& reference);

// The edit panel's boxes as typed.
struct EntryInput {
    QString property;
    QString tenant;
    QDate date;
    QString description;
    QString charge;
    QString tax;
    QString receipt;
    QString reference;
    QString paidTo;
};

// The panel filled from an entry (amounts "#######.00", "0" reference blank).
EntryInput inputOf(const HistoryRecord& entry);

// What a save or delete did.
struct [[nodiscard]] EditOutcome {
    QString refusal;               // the message that stopped it; nothing was written
    std::optional<Error> error;    // a file error; the ledger is as it was
    bool cancelled = false;        // the user said No
    bool closes = false;           // the last entry went: the screen closes
    bool changedElsewhere = false; // the entry is no longer the one shown: the screen reads the ledger again
    bool done() const { return refusal.isEmpty() && !error && !cancelled; }
};

// The refusal of a text that does not fit a field of `width` as typed, or empty.
QString checkTypedText(const QString& box, const QString& text, int width);
// The refusal of an amount that is no number of at most two decimals within
// 99999.99 either way, or empty; `value` gets it (0 for a blank box).
QString checkTypedAmount(const QString& box, const QString& text, float& value);

// The refusal of what the boxes cannot store, or empty; `entry` gets the
// values when there is none. Amounts are numbers of at most two decimals
// within 99999.99 either way; texts fit their fields.
QString checkInput(const EntryInput& input, HistoryRecord& entry);

// The entry a screen showed when the user chose it: its number and stored
// bytes, or no bytes for the new entry Add began (which goes at the end of
// the ledger as it is when saved).
struct ShownEntry {
    qint64 n = 0;
    QByteArray bytes;
    bool adding = false; // the entry Add began: appended whatever the count is by then
};

// Save: writes the boxes into entry n, keeping its reserved fields, through a
// work file and a rename; n = count + 1 appends the entry Add began. One
// change of the company: the entry is read under its lock.
EditOutcome saveEntry(const Company& company, qint64 n, const EntryInput& input);
// The same for the entry a screen showed: refused (changedElsewhere) when
// entry n no longer holds the bytes shown, saying what it holds now.
EditOutcome saveEntry(const Company& company, const ShownEntry& shown, const EntryInput& input);

// Delete: asks "Delete the Highlighted line ?."; on Yes removes entry n
// through a work file and a rename (the only entry leaves an empty ledger).
EditOutcome deleteEntry(const Company& company, qint64 n, Dialogs& dialogs);
EditOutcome deleteEntry(const Company& company, const ShownEntry& shown, Dialogs& dialogs);

} // namespace qv

#pragma once

#include "billing/BillHeadings.h"
#include "store/ActivityLog.h"
#include "store/Error.h"
#include "store/Page.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <deque>
#include <functional>

namespace qv {

// Texts and log labels of receipt printing.
namespace receiptprinttext {
// Title of the one-receipt sheet (the two-receipt sheet shows the receipt heading).
inline const QString Title = QStringLiteral("Receipt");
// Receipts still waiting when the screen closed and the printer dialog was cancelled.
inline const QString NotPrinted =
    QStringLiteral("%1 receipt(s) were posted but not printed. Copies can be printed from the Ledger.");
// "The receipt sheet could not be printed: <error>"
inline const QString PrintFailed = QStringLiteral("The receipt sheet could not be printed: %1");
// Where a cancelled printer dialog and a failed sheet are logged.
inline const QString Label = QStringLiteral("ReceiptsFrm_cmdProcess_Click");
inline const QString CancelDescription = QStringLiteral("Cancel was selected.");
} // namespace receiptprinttext

// The light grey background of the tenant and amount fields.
inline const QColor kReceiptGrey(0xE0, 0xE0, 0xE0);

// What one receipt box shows, captured when the receipt was entered.
struct ReceiptSlip {
    QString date;           // RecDate: the receipt date as short-date text
    QString tenantName;     // RecvdFromtxt
    QString address1;       // FromAddrLbl
    QString address2;       // FromAddr2Lbl
    QString amount;         // RecAmountTxt: as typed, not reformatted
    QString reference;      // txtReference, trimmed
    QString paidTo;         // PaidToTxt, trimmed
    QString balance;        // AccntBalTxt: the balance after posting, two decimals
    QString companyName;    // LandlordNametxt
    QString companyAddress; // LandlordAddrLbl
    QString moneySymbol;    // the money symbols of the box
    BillHeadings headings = BillHeadings::defaults();
};

// ReceiptsPrnFrm (one receipt, sheet 10425 x 5985 twips) and ReceiptsPrnFrm2
// (two receipts, sheet 10620 x 10950).
enum class ReceiptLayout { OnePerSheet, TwoPerSheet };

// Top-left corner of box 0 (and box 1 of the two-receipt sheet).
QPointF receiptBoxOrigin(ReceiptLayout layout, int box);
inline constexpr double kReceiptBoxWidth = 9435;
inline constexpr double kReceiptBoxHeight = 5115;

// Draws one sheet from the page's top-left corner without ending the document:
// `top` in the box of the one-receipt sheet or the top box of the two-receipt
// sheet, `bottom` (two-receipt sheet only; may be null) in its bottom box. A
// text wider than its field wraps between words while the field is tall
// enough, and is cut at the field's right edge.
void drawReceiptSheet(Page& page, ReceiptLayout layout, const ReceiptSlip& top,
                      const ReceiptSlip* bottom = nullptr);

// What one print step did.
struct [[nodiscard]] SheetPrintOutcome {
    int sheetsPrinted = 0;
    bool cancelled = false; // the printer dialog was cancelled; the receipts wait
    Status status;          // a page that failed; its receipts wait
};

// The receipts entered on the receipts screen and not yet printed, one or two
// to a sheet. The window keeps it while the screen is open; its count of
// waiting receipts is the pairing counter. A receipt leaves the queue only once
// the sheet holding it has printed, so a cancelled printer dialog or a failed
// page keeps it for the next sheet, and closing the screen prints a receipt
// still waiting for its pair in the top box of its sheet.
class ReceiptSheetQueue {
public:
    explicit ReceiptSheetQueue(int receiptsPerSheet = 1) { setReceiptsPerSheet(receiptsPerSheet); }

    // 2: two to a sheet; any other value: one.
    void setReceiptsPerSheet(int n) { perSheet_ = n == 2 ? 2 : 1; }
    int receiptsPerSheet() const { return perSheet_; }
    ReceiptLayout layout() const {
        return perSheet_ == 2 ? ReceiptLayout::TwoPerSheet : ReceiptLayout::OnePerSheet;
    }

    void add(ReceiptSlip slip) { waiting_.push_back(std::move(slip)); }
    qsizetype waiting() const { return static_cast<qsizetype>(waiting_.size()); }
    const std::deque<ReceiptSlip>& slips() const { return waiting_; }
    // A whole sheet is waiting.
    bool sheetFull() const { return waiting() >= perSheet_; }

    // Prints every full sheet, each as one document of one page. The first page
    // failure stops the printing; the receipts of that sheet and later ones wait.
    Status printFullSheets(Page& page);
    // Prints everything waiting: the full sheets, then a lone receipt of the
    // two-receipt layout in the top box of its sheet.
    Status flush(Page& page);

    // Shows the printer dialog and gives the page to print on; nullptr when the
    // user cancelled.
    using PageChooser = std::function<Page*()>;

    // The print step after a receipt (`closing` false: full sheets only) and at
    // close (everything waiting). With nothing to print the dialog is not shown.
    // A cancelled dialog is logged and the receipts wait; a failed page is
    // logged and comes back in the outcome.
    SheetPrintOutcome print(const PageChooser& choosePrinter, const ActivityLog& log, bool closing);

private:
    Status printSheets(Page& page, bool all);

    int perSheet_ = 1;
    std::deque<ReceiptSlip> waiting_;
};

} // namespace qv

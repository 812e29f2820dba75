#pragma once

#include "billing/Bill.h"
#include "billing/BillHeadings.h"
#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/LandlordRecord.h"
#include "store/Page.h"

#include <QString>
#include <QStringList>

namespace qv {

// Texts and log labels of bill printing.
struct BillPrintTexts {
    // A logo file that is not there: the bill is printed without it.
    static inline const QString LogoNotFound = QStringLiteral("Logo or Path not found");
    // A logo file that is there but cannot be drawn; followed by the error text.
    static inline const QString LogoUnreadable = QStringLiteral("The logo could not be printed: ");
    // QV.log label of printing one bill.
    static inline const QString PrintLabel = QStringLiteral("BillsPostPrintFrm_Form_Load");
};

// What is read again before each bill is printed.
struct BillPrintSettings {
    // Company record 1: heading lines and their fonts, bill title, money symbol,
    // logo and heading layout.
    LandlordRecord landlord;
    BillHeadings headings = BillHeadings::defaults();
    // Slips per bill: one for each settings line reading
    // "PrintRemittanceSlipsOnBills=yes".
    int remittanceSlips = 1;
    // The logo file (see logoFilePath); empty when the record names none.
    QString logoPath;
};

// The logo file the company record names. The record keeps the folder and the
// file apart (and a drive, from the days of drive letters): the file is looked
// for in LogoFolder ("\" read as "/") without regard to case. A folder that is
// not an absolute path lies below LogoDrive when that holds an absolute path,
// else below the program folder; otherwise the drive plays no part. Empty
// when LogoFile is blank.
QString logoFilePath(const LandlordRecord& landlord, const QString& programFolder);

// Slips per bill for the lines of Rprtdata.lst: every
// "PrintRemittanceSlipsOnBills=" line whose value is "yes" adds one.
int remittanceSlipCount(const QStringList& settingsLines);

// Reads landlord.dat of the company, DefaultBillHeadings.lst and Rprtdata.lst.
// A missing headings file gives the default headings and a missing settings
// file no slips; a company record that cannot be read is an error.
Result<BillPrintSettings> readBillPrintSettings(const Company& company);

// "The bill for <code> could not be printed: <error>".
QString billNotPrintedMessage(const Bill& bill, const Error& error);

// Prints one bill as one document on `page` and ends the document: company
// heading (with the logo, the return address window of double-window
// envelopes), the mailing block with fold marks, the balance box, the charges
// table and totals, the summary, the amount due, the messages and the
// remittance slips.
//
// A logo that cannot be drawn is reported once per bill and the bill is
// printed without it. A failure of the page itself (the device, the PDF file)
// is logged, reported with billNotPrintedMessage and returned: the caller then
// neither posts the bill nor reports success, and shows nothing more.
Status printBill(Page& page, const Bill& bill, const BillPrintSettings& settings, Dialogs& dialogs,
                 const ActivityLog& log);

// Reads the settings of `company` and prints; settings that cannot be read are
// reported and returned like a page failure, and nothing is printed.
Status printBill(Page& page, const Bill& bill, const Company& company, Dialogs& dialogs,
                 const ActivityLog& log);

} // namespace qv

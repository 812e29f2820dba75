#pragma once

#include "store/Error.h"

#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qv {

// One line of a bill: description, amount, tax and total as the billing
// screen shows them (two-decimal texts; "" for a blanked field).
struct BillLine {
    QString description;
    QString amount;
    QString tax;
    QString total;
    bool amountSymbol = false; // the money symbol shows beside the amount
    bool totalSymbol = false;  // ... and beside the total

    bool operator==(const BillLine&) const = default;
};

// The bill of one property for one period, field for field as the billing
// screen holds it. Printing and posting read the figures from here, so every
// later step works with the rounded texts the user saw.
struct Bill {
    // The caption every showing of a bill gives the billing screen.
    static inline const QString Caption = QStringLiteral("   Billing Screen  ");
    // The logo note when the company prints its logo.
    static inline const QString LogoNote = QStringLiteral("Company Logo will appear on the Printed Copy.");

    // Lines 1-3 permanent charges, 4-6 one-time charges, 7 the late fee.
    // lines[0] is line 1.
    std::array<BillLine, 7> lines;

    // The totals of the table and the summary.
    QString grossTotal;      // sum of the line amounts
    QString taxTotal;        // sum of the line taxes
    QString netTotal;        // sum of the line totals
    QString previousBalance; // balance shown on the last bill ("" while the ledger is empty)
    QString sincePaid;       // receipts since the last bill ("" while the ledger is empty)
    QString appliedCharges;  // net charges applied by this bill ("0" when charges are not applied)
    QString appliedTax;      // tax applied by this bill ("0" when charges are not applied)
    QString amountDue;       // applied charges and tax plus the previous balance less what was paid since
    QString globalMessage;   // the message printed on every bill
    QString propertyMessage; // the property's own message

    // Heading and address fields.
    QString tenantName;             // the tenant's name
    QString tenantAddress1;         // first line of the tenant's mailing address
    QString tenantAddress2;         // second line of the tenant's mailing address
    QString tenantSuburb;           // the tenant's suburb and post code, three blanks apart
    QString propertyCode;           // the property's code as stored
    QString propertyName;           // the property's name (its description)
    QString propertyAddress1;       // first line of the property's address
    QString periodHeading;          // the company's period heading
    QString billingPeriod;          // the run's billing-period text
    QString dueBy;                  // the property's payment-due text, 20 characters with blanks
    QString propertyCodeCaption;    // "Property Code " or the configured word + " Code"
    QString propertyAddressCaption; // "Property Address " or the configured word + " Name"
    QString moneySymbol;            // the company's money symbol, trimmed
    QDate billDate;                 // the date the bill is dated

    // The company heading as the screen shows it (fonts come from `landlord`).
    QString managerName;     // LandlordRecord.Name
    QString managerAddress1; // LandlordRecord.Address
    QString managerAddress2; // LandlordRecord.Other1
    QString managerAddress3; // LandlordRecord.Other2
    QString billTitle;       // LandlordRecord.BillTitle
    QString taxHeading;      // caption of the tax column: the tax-name heading
    QString logoNote;        // LogoNote when the logo is printed, else ""
    int copies = 1;          // copies to print: LandlordRecord.BillPages, at least 1

    // The tax of the seven lines, held as a single like the screen holds it.
    float lineTaxSum = 0;

    bool applyCharges = true;  // "Apply Charges on 'Update Ledger'" is ticked
    bool taxApplicable = true; // the company charges tax: the tax column shows

    // Where the bill came from.
    qint64 propertyRecord = 0; // record number in Property.dat
    qint64 tenantRecord = 0;   // record number in Tenant.dat, 0 when no tenant matched
    PropertyRecord property;
    TenantRecord tenant;
    LandlordRecord landlord;

    // The first stored amount or rate of the property or its ledger that is no
    // number to the cent: such a bill is shown but never posted.
    std::optional<Error> numberError;

    // Line n (1..7).
    BillLine& line(int n) { return lines[static_cast<std::size_t>(n - 1)]; }
    const BillLine& line(int n) const { return lines[static_cast<std::size_t>(n - 1)]; }
    // The money symbol beside the amount or the total of line n, "" where none shows.
    QString amountSymbol(int n) const { return line(n).amountSymbol ? moneySymbol : QString(); }
    QString totalSymbol(int n) const { return line(n).totalSymbol ? moneySymbol : QString(); }
    bool tenantFound() const { return tenantRecord > 0; }
};

// How a window or a command reads one text it shows from a bill.
using BillText = std::function<QString(const Bill&)>;

// The text field `field` of a bill.
inline BillText billText(QString Bill::*field) {
    return [field](const Bill& bill) { return bill.*field; };
}

// Part `part` of line n (1..7) of a bill.
inline BillText billLineText(int n, QString BillLine::*part) {
    return [n, part](const Bill& bill) { return bill.line(n).*part; };
}

} // namespace qv

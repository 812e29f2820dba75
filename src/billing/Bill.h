#pragma once

#include "store/Error.h"

#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QString>

#include <optional>

#include <array>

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
    // LogoMessageTxt when the company prints its logo.
    static inline const QString LogoNote = QStringLiteral("Company Logo will appear on the Printed Copy.");

    // Lines 1-3 permanent charges, 4-6 one-time charges, 7 the late fee.
    // lines[0] is line 1.
    std::array<BillLine, 7> lines;

    QString lblGROSS_TOTAL;  // sum of the line amounts
    QString lblTAX_TOTAL;    // the tax total
    QString lblNET_TOTAL;    // sum of the line totals
    QString lblPrevBal;      // balance shown on the last bill ("" while the ledger is empty)
    QString SincePaidLbl;    // receipts since the last bill ("" while the ledger is empty)
    QString lblGROSS_TOTAL2; // net charges applied by this bill
    QString lblTAX_TOTAL2;   // tax applied by this bill
    QString txtAmountDue;
    QString txtGlobalMessage;
    QString txtPropertyMessage;

    // Heading and address fields.
    QString txtTenantName;
    QString lblTenantAddress1;
    QString lblTenantAddress2;
    QString lblTenantSuburb;
    QString lblPropertyId;
    QString lblPropertyDescription;
    QString lblPropertyAddress1;
    QString lblPeriodCommence;   // the company's period heading
    QString lblPeriodCommencing; // the run's billing-period text
    QString DueByLbl;            // the property's payment-due text, 20 characters with blanks
    QString lblPropertyCode;     // "Property Code " or the configured word + " Code"
    QString lblPropertyAddress;  // "Property Address " or the configured word + " Name"
    QString moneySymbol;
    QDate billDate; // DTPicker1

    // The company heading as the screen shows it (fonts come from `landlord`).
    QString txtManagerName;         // LandlordRecord.Name
    QString lblManagerAddress1;     // LandlordRecord.Address
    QString lblManagerAddress2;     // LandlordRecord.Other1
    QString lblManagerAddress3;     // LandlordRecord.Other2
    QString lblInvoice;             // LandlordRecord.BillTitle
    QString lblTax;                 // caption of the tax column: the tax-name heading
    QString LogoMessageTxt;         // LogoNote when the logo is printed, else ""
    int HowManyPagesToPrintTxt = 1; // copies box: LandlordRecord.BillPages, at least 1

    // The tax total of the seven lines, held as a single like the screen holds it.
    float taxTotal = 0;

    bool applyCharges = true; // Check1 "Apply Charges on 'Update Ledger'"
    bool taxApplicable = true;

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
    bool tenantFound() const { return tenantRecord > 0; }
};

} // namespace qv

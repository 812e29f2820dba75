// The texts a screen's status line shows after a posting: what was written,
// and nothing when nothing was.

#include "billing/BillPosting.h"
#include "billing/Receipts.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Starts from newRecord so that the fields not set here keep their defaults.
HistoryRecord entry(const char* code, float charge, float tax, float receipt) {
    HistoryRecord h = HistoryRecord::newRecord();
    h.PropertyCode = QString::fromLatin1(code);
    h.Charge = charge;
    h.Tax = tax;
    h.Receipt = receipt;
    return h;
}

// A refused outcome confirms nothing. The code's trailing spaces are dropped, so "OH101   " is
// named as OH101. The late fee is named by its charge alone: 12.50, without the 1.25 tax.
TEST(StatusLineTextsTest, AReceiptNamesItsAmountPropertyAndLateFee) {
    ReceiptOutcome refused;
    refused.refusal = receipttext::NothingToPost;
    EXPECT_TRUE(refused.confirmation().isEmpty());

    ReceiptOutcome plain;
    plain.entries = {entry("OH101   ", 0, 0, 500)};
    EXPECT_EQ(plain.confirmation(), QStringLiteral("Receipt of 500.00 posted to OH101"));

    ReceiptOutcome withFee;
    withFee.entries = {entry("B2", 12.5f, 1.25f, 0), entry("B2", 0, 0, 300)};
    EXPECT_EQ(withFee.confirmation(),
              QStringLiteral("Receipt of 300.00 posted to B2 with a late fee of 12.50"));
}

// A bill with an error confirms nothing. A posted bill's total adds charges and tax: 550 + 11.23 +
// 1.12 = 562.35.
TEST(StatusLineTextsTest, ABillNamesItsTotalWithTaxAndProperty) {
    PostOutcome notPosted;
    notPosted.error = Error::of(err::PathFileAccess, QStringLiteral("History.dat"));
    EXPECT_TRUE(notPosted.confirmation().isEmpty());

    PostOutcome posted;
    posted.entries = {entry("P1", 550, 0, 0), entry("P1", 11.23f, 1.12f, 0), entry("P1", 0, 0, 0)};
    posted.entriesWritten = 3;
    EXPECT_EQ(posted.confirmation(), QStringLiteral("Bill of 562.35 posted to P1"));
}

} // namespace
} // namespace qv

/*
 * Checks the printed ledger report and copy receipt against a RecordingPage, which keeps each
 * printed text with its font and position, so every check finds a line by its exact text. The
 * ledger is written through TestCompany, read back as a LedgerSnapshot, filtered by listLedger and
 * passed to the print functions. The copy-receipt test also shows that copyReceiptFor works in
 * date order without rewriting the ledger file. The last test prints to a real PDF file.
 */
#include "accounts/LedgerReport.h"

#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/PdfPage.h"
#include "store/RecordingPage.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestCompany;

HistoryRecord entry(const QString& code, const QString& date, const QString& description, float charge,
                    float receipt, const QString& reference = {}) {
    // Every entry gets tenant T1 and PaidTo "March"; a reference is set only where a test passes
    // one, such as A1 or CHQ9.
    HistoryRecord h = TestCompany::entry(code, date, description, charge, 0, receipt);
    h.TenantCode = QStringLiteral("T1");
    h.Reference = reference;
    h.PaidTo = QStringLiteral("March");
    return h;
}

LedgerSnapshot snapshot(const TestCompany& tc) {
    // A snapshot that fails to open falls back to an empty one, so the test carries on and fails
    // on its own checks.
    auto s = LedgerSnapshot::open(tc.file(files::History));
    return s ? *s : LedgerSnapshot();
}

TEST(LedgerReport, DatesHeadingLinesDotsTotalsAndSummaries) {
    TestCompany tc;
    tc.setLedger(
        {entry("P1", "01/03/2026", "Rent", 100, 0), entry("P1", "05/03/2026", "Receipt", 0, 60, "A1")});
    // Only this local copy of the landlord gets the "$" symbol that the summaries print; the
    // company's stored record is not changed.
    LandlordRecord company = tc.landlord();
    company.MoneySymbol = QStringLiteral("$");
    const LedgerSnapshot ledger = snapshot(tc);
    const LedgerListing listing =
        listLedger(ledger, {historytext::All, QDate(2026, 3, 1), QDate(2026, 3, 31)});
    RecordingPage page;
    ASSERT_TRUE(printLedgerReport(page, company, "01/03/2026", "31/03/2026", ledger, listing).ok());

    const RecordedText* dates = page.find(QStringLiteral("      Report Dates:   01/03/2026 to 31/03/2026"));
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(dates->font.size, 12);
    // The heading prints at 8 point, smaller than the 12-point Courier New of the dates line.
    const RecordedText* heading = page.find(kReportHeading);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->font.size, 8);
    const RecordedText* first = page.find(listingLine(ledger, listing, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 0);
    EXPECT_GT(first->y, heading->y);
    const RecordedText* dots = page.find(QStringLiteral("......"));
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->column, 72);
    ASSERT_NE(page.find(totalsLine(listing)), nullptr);
    // The amount due is 100 charged less 60 received, which is 40, and it must print below the
    // received total.
    const RecordedText* due =
        page.find(QStringLiteral("               Total amount due from tenant/s: $40.00"));
    ASSERT_NE(due, nullptr);
    EXPECT_GT(due->y, page.find(QStringLiteral("          Total amount received from tenant/s: $60.00"))->y);
    EXPECT_NE(page.find(QStringLiteral("          Total Rent charged for report dates: $100.00")), nullptr);
    EXPECT_EQ(page.endDocCount(), 1);
}

TEST(CopyReceipt, AmountDueInDateOrderWithoutRewritingTheLedger) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("P1", "Flat 1", "T1")});
    tc.setTenants({TestCompany::tenant("T1", "Ann Smith")});
    // File order is not date order: the April rent comes first in the file.
    tc.setLedger({entry("P1", "01/04/2026", "Rent", 100, 0), entry("P1", "01/03/2026", "Rent", 100, 0),
                  entry("P2", "02/03/2026", "Rent", 70, 0),
                  entry("P1", "10/03/2026", "Receipt", 0, 80, "CHQ9")});
    // The raw bytes are kept so that, after the receipts are built, the file can be shown to be
    // unchanged byte for byte.
    QFile f(tc.file(files::History));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const LedgerSnapshot ledger = snapshot(tc);

    // Entry 4 is the receipt of 80. Among P1's other entries, only the March rent is dated before
    // it: the April rent is later, even though it comes first in the file, and the P2 rent belongs
    // to another property.
    const auto receipt = copyReceiptFor(tc.company(), ledger, 4);
    ASSERT_TRUE(receipt.ok());
    EXPECT_EQ(receipt->amountDue, 100.f); // only March's rent is earlier
    EXPECT_EQ(receipt->received, 80);
    // Owing is amountDue less received: 100 - 80 = 20.
    EXPECT_EQ(receipt->owing, 20);
    EXPECT_EQ(receipt->tenantName, QStringLiteral("Ann Smith"));
    EXPECT_EQ(receipt->propertyName, QStringLiteral("Flat 1"));
    // The first entry of a property in date order owes nothing before it.
    EXPECT_EQ(copyReceiptFor(tc.company(), ledger, 2)->amountDue, 0.f);
    // The file is reopened after both receipts are built and must still hold the same bytes.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    LandlordRecord company = tc.landlord();
    company.MoneySymbol = QStringLiteral("$");
    RecordingPage page;
    ASSERT_TRUE(printCopyReceipt(page, company, *receipt).ok());
    const RecordedText* date = page.find(QStringLiteral("10/03/2026"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->column, 15);
    EXPECT_NE(page.find(QStringLiteral("Reference.. CHQ9            ")), nullptr);
    const RecordedText* label = page.find(QStringLiteral("Received from"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font.bold);
    EXPECT_EQ(page.find(QStringLiteral("Ann Smith"))->column, 30);
    const RecordedText* owing = page.find(QStringLiteral("20.00"));
    ASSERT_NE(owing, nullptr);
    // Starting at 66 - 5 makes the five characters of "20.00" end at column 66.
    EXPECT_EQ(owing->column, 66 - 5);
    EXPECT_EQ(owing->font, (PageFont{QStringLiteral("Arial"), 14, true, false, false}));
    EXPECT_EQ(page.endDocCount(), 1);
}

TEST(LedgerReport, PdfSmoke) {
    TestCompany tc;
    tc.setLedger({entry("P1", "01/03/2026", "Rent", 100, 0)});
    const LedgerSnapshot ledger = snapshot(tc);
    const QString path = tc.programFolder() + QStringLiteral("/ledger.pdf");
    {
        // The inner scope ends the PdfPage's life before the file is opened, and the check reads
        // the first five bytes for the standard %PDF header.
        PdfPage page(path);
        ASSERT_TRUE(
            printLedgerReport(page, tc.landlord(), "01/03/2026", "31/03/2026", ledger, listLedger(ledger, {}))
                .ok());
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

} // namespace
} // namespace qv

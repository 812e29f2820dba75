/*
 * Prints a one-line header and a rule through printDocument into a PDF in a temporary folder, then
 * checks that the call succeeds and that the page width the drawing saw equals the printable width
 * in twips, millimetres / 25.4 × 1440, within 10 twips. The output must begin with the PDF
 * signature.
 */
#include "ui/PagePrinter.h"
#include "store/Page.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QPrinter>

namespace {

TEST(PagePrinter, PrintDocumentEndsTheDocumentOnThePrinter) {
    qv::test::TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("ledger.pdf")));

    double width = 0;
    const qv::Status status = qv::ui::printDocument(printer, [&](qv::Page& page) {
        width = page.scaleWidth();
        page.setFontName(QStringLiteral("Courier New"));
        page.print({qv::Tab(5), "Date", qv::Tab(30), "Amount"});
        page.line(0, page.currentY(), page.scaleWidth(), page.currentY());
    });
    ASSERT_TRUE(status.ok());
    // The printable area in twips, whatever the printer's resolution.
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(width, paint.width() / 25.4 * 1440, 10.0);
    EXPECT_TRUE(folder.read(QStringLiteral("ledger.pdf")).startsWith("%PDF"));
}

} // namespace

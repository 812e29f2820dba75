/*
 * Checks the page model through RecordingPage, which records every text run, line, box and picture
 * with its position instead of drawing it. It also checks PdfPage, which writes each document to
 * its own PDF file when endDoc is called. print takes Tab stops and strings and moves a current x
 * and y that newLine, line, lineTo, boxes, page breaks and endDoc also update. Units are 1440 to
 * the inch, as the A4 width check shows. The last test runs printLetterhead on a recording page
 * and checks each centred run against a scratch page set to the same font.
 */
#include "store/Letterhead.h"
#include "store/PdfPage.h"
#include "store/RecordingPage.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QImage>

#include <algorithm>

namespace {

using qv::RecordingPage;
using qv::Tab;

// A monospaced font gives every character the same width, so Tab columns can be checked as whole
// multiples of one width.
void useCourier(RecordingPage& page) {
    page.setFontName(QStringLiteral("Courier New"));
    page.setFontSize(10);
}

TEST(PageFonts, ResolveToMetricCompatibleFontsWithTheNamedFontsColumnWidths) {
    // The column widths the fonts the printouts name give at 10 pt; the Liberation fonts
    // report other averages of their own.
    struct Case {
        const char* name;
        const char* family;
        double column;
    };
    for (const Case& c :
         {Case{"Arial", "Liberation Sans", 88.28}, Case{"Times New Roman", "Liberation Serif", 80.18},
          Case{"Courier New", "Liberation Mono", 120.02}}) {
        SCOPED_TRACE(c.name);
        RecordingPage page;
        page.setFontName(QString::fromUtf8(c.name));
        page.setFontSize(10);
        // QFontInfo confirms which installed family is used once the name resolves.
        EXPECT_EQ(QFontInfo(QFont(page.font().name)).family(), QString::fromUtf8(c.family));
        EXPECT_NEAR(page.columnWidth(), c.column, 0.5);
    }
}

TEST(PageFonts, FractionalSizesScaleWidthAndHeight) {
    RecordingPage page;
    page.setFontSize(10);
    const double width = page.textWidth(QStringLiteral("Amount Due"));
    const double height = page.textHeight();
    // 9.75 pt is 0.975 of 10 pt, so width and height should both scale by that factor.
    page.setFontSize(9.75);
    EXPECT_NEAR(page.textWidth(QStringLiteral("Amount Due")), width * 0.975, 0.5);
    EXPECT_NEAR(page.textHeight(), height * 0.975, 0.5);
    page.setFontBold(true);
    // Bold at the same size is wider than the scaled regular text.
    EXPECT_GT(page.textWidth(QStringLiteral("Amount Due")), width * 0.975);
}

TEST(PagePrint, TabPutsColumnNAtItsCharacterCount) {
    RecordingPage page;
    useCourier(page);
    const double cw = page.textWidth(QStringLiteral("M"));
    ASSERT_NEAR(page.textWidth(QStringLiteral("MMMMMMMMMM")), 10 * cw, 0.01);
    for (int column : {0, 1, 5, 68}) {
        page.print({Tab(column), "x"});
        const qv::RecordedText& run = page.textRuns().back();
        // Tab(n) puts text n - 1 widths from the left, so Tab(68) is at 67 widths; Tab(0) acts
        // like Tab(1), at x 0 and column 1.
        EXPECT_NEAR(run.x, std::max(column - 1, 0) * cw, 0.01) << column;
        EXPECT_EQ(run.column, std::max(column, 1));
    }
}

TEST(PagePrint, TabLeftOfThePositionGoesToTheNextLine) {
    RecordingPage page;
    useCourier(page);
    const double cw = page.columnWidth();
    const double lh = page.textHeight();

    // "ABCD" ends exactly where column 5 starts: same line.
    page.print({Tab(1), "ABCD", Tab(5), "E", Tab(3), "F"});
    const auto& runs = page.textRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[1].x, 4 * cw, 0.01);
    EXPECT_DOUBLE_EQ(runs[1].y, 0);
    // After "E" the position is past column 3, so "F" goes to the next line at 2 widths.
    EXPECT_NEAR(runs[2].x, 2 * cw, 0.01);
    EXPECT_DOUBLE_EQ(runs[2].y, lh);
    // print ends the line by default, leaving x at 0 and y two lines down.
    EXPECT_DOUBLE_EQ(page.currentX(), 0);
    EXPECT_DOUBLE_EQ(page.currentY(), 2 * lh);

    // A line ending right of a column also pushes the Tab down.
    page.line(0, 1000, 20 * cw, 1000);
    // Passing false keeps the line open; the line above left x at 20 widths, right of Tab(10), so
    // "G" drops one line below the line's y.
    page.print({Tab(10), "G"}, false);
    EXPECT_NEAR(runs.back().x, 9 * cw, 0.01);
    EXPECT_DOUBLE_EQ(runs.back().y, 1000 + lh);
    EXPECT_EQ(runs.back().column, 10);
}

TEST(PagePrint, OpenLineContinuesAfterTheLastText) {
    RecordingPage page;
    page.print({"Total "}, false);
    page.print({"12.50"}, false);
    const auto& runs = page.textRuns();
    EXPECT_NEAR(runs[1].x, page.textWidth(QStringLiteral("Total ")), 0.01);
    // Text printed without a Tab records column 0.
    EXPECT_EQ(runs[1].column, 0);
    EXPECT_NEAR(page.currentX(), page.textWidth(QStringLiteral("Total 12.50")), 1.0);
    EXPECT_DOUBLE_EQ(page.currentY(), 0);
}

TEST(PagePrint, EndingALineAddsTheCurrentFontsHeight) {
    RecordingPage page;
    page.setCurrentY(300);
    page.setFontSize(10);
    const double small = page.textHeight();
    page.print({Tab(4), "a"});
    // The first line was printed at 10 pt, but newLine ends it at the font current when it is
    // called, so the blank line takes the 20-pt bold height.
    page.setFontSize(20);
    page.setFontBold(true);
    const double big = page.textHeight();
    EXPECT_NEAR(big, 2 * small, 0.5);
    page.newLine();
    page.print({"b"});

    const auto& runs = page.textRuns();
    EXPECT_DOUBLE_EQ(runs[0].y, 300);
    EXPECT_DOUBLE_EQ(runs[1].y, 300 + small + big);
    EXPECT_DOUBLE_EQ(runs[1].x, 0);
    EXPECT_EQ(runs[1].font.size, 20);
    EXPECT_TRUE(runs[1].font.bold);
    // Ending the "b" line adds the big height once more: 300 + small + 2 * big.
    EXPECT_DOUBLE_EQ(page.currentY(), 300 + small + 2 * big);
}

TEST(PagePrint, TextPastTheBottomContinuesOnANewPage) {
    RecordingPage page;
    useCourier(page);
    const double lh = page.textHeight();
    // The height holds four lines with one unit to spare: the fourth starts at 3 line heights, and
    // the fifth would end past the bottom.
    page.setPrintableSize({5000, 4 * lh + 1});
    for (const char* text : {"1", "2", "3", "4", "5"})
        page.print({Tab(3), text});
    const auto& runs = page.textRuns();
    EXPECT_EQ(runs[3].page, 1);
    EXPECT_DOUBLE_EQ(runs[3].y, 3 * lh);
    EXPECT_EQ(runs[4].page, 2);
    EXPECT_DOUBLE_EQ(runs[4].y, 0);
    EXPECT_NEAR(runs[4].x, 2 * page.columnWidth(), 0.01);
    EXPECT_DOUBLE_EQ(page.currentY(), lh);

    // Ending lines alone makes no page; the next text does.
    for (int i = 0; i < 10; ++i)
        page.newLine();
    EXPECT_EQ(page.currentPage(), 2);
    page.print({"6"});
    EXPECT_EQ(runs.back().page, 3);
    EXPECT_DOUBLE_EQ(runs.back().y, 0);
}

TEST(PagePrint, EndDocStartsTheNextDocumentAtTheTop) {
    RecordingPage page;
    page.setPrintableSize({5000, 500});
    page.print({"a"});
    page.print({"b"});
    page.print({"c"});
    page.line(10, 20, 30, 40);
    ASSERT_EQ(page.currentPage(), 2);
    // endDoc resets the position to the top left and counts documents; the next text belongs to
    // document 2, page 1.
    EXPECT_TRUE(page.endDoc().ok());
    EXPECT_EQ(page.endDocCount(), 1);
    EXPECT_DOUBLE_EQ(page.currentX(), 0);
    EXPECT_DOUBLE_EQ(page.currentY(), 0);

    page.print({"d"});
    // No line has been drawn since endDoc, so lineTo starts where "d" left the position: x 0, one
    // line height down.
    page.lineTo(50, 60); // no line in this document yet: from the current position
    const qv::RecordedText* d = page.find(QStringLiteral("d"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->document, 2);
    EXPECT_EQ(d->page, 1);
    EXPECT_DOUBLE_EQ(d->y, 0);
    EXPECT_DOUBLE_EQ(page.lines().back().x1, 0);
    EXPECT_DOUBLE_EQ(page.lines().back().y1, page.textHeight());
}

TEST(PageLines, LineToChainsFromTheEndOfThePreviousLine) {
    RecordingPage page;
    page.line(800, 1000, 11000, 1000);
    EXPECT_DOUBLE_EQ(page.currentX(), 11000);
    EXPECT_DOUBLE_EQ(page.currentY(), 1000);
    page.print({"text moves the position"});
    // lineTo chains from the end of the previous line, not from where the text moved the position.
    page.lineTo(11000, 2000);
    page.lineTo(800, 2000);

    const auto& lines = page.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[1].x1, 11000);
    EXPECT_DOUBLE_EQ(lines[1].y1, 1000);
    EXPECT_DOUBLE_EQ(lines[2].x1, 11000);
    EXPECT_DOUBLE_EQ(lines[2].y1, 2000);
    EXPECT_DOUBLE_EQ(lines[2].x2, 800);
    EXPECT_DOUBLE_EQ(page.currentX(), 800);
    EXPECT_DOUBLE_EQ(page.currentY(), 2000);
}

TEST(PageLines, BoxesFrameOrFillAndLeaveThePositionAtTheFarCorner) {
    RecordingPage page;
    // The four frame lines end back at the first corner, but the position is left at the far
    // corner.
    page.frameBox(100, 200, 3000, 900);
    ASSERT_EQ(page.lines().size(), 4u);
    EXPECT_DOUBLE_EQ(page.lines()[3].x2, 100);
    EXPECT_DOUBLE_EQ(page.lines()[3].y2, 200);
    EXPECT_DOUBLE_EQ(page.currentX(), 3000);
    EXPECT_DOUBLE_EQ(page.currentY(), 900);

    // Corners given in any order make the same rectangle: (3000,900)-(100,1200) is x 100, y 900,
    // 2900 wide, 300 high.
    page.fillBox(3000, 900, 100, 1200, QColor(Qt::lightGray));
    ASSERT_EQ(page.boxes().size(), 1u);
    EXPECT_EQ(page.boxes()[0].box, QRectF(100, 900, 2900, 300));
    EXPECT_EQ(page.boxes()[0].fill, QColor(Qt::lightGray));
    EXPECT_DOUBLE_EQ(page.currentX(), 100);
    EXPECT_DOUBLE_EQ(page.currentY(), 1200);
}

// A 1x1 GIF: Qt reads GIF but cannot write it.
const QByteArray kGif1x1 = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

TEST(PagePictures, DrawnAtTheirOwnSizeWithoutMovingThePosition) {
    qv::test::TempFolder folder;
    auto save = [&](const QString& name, int w, int h, int dpi) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        if (dpi > 0) {
            // Dots per inch converted to dots per metre, at 0.0254 metres to the inch.
            image.setDotsPerMeterX(qRound(dpi / 0.0254));
            image.setDotsPerMeterY(qRound(dpi / 0.0254));
        }
        EXPECT_TRUE(image.save(folder.file(name)));
        return folder.file(name);
    };
    folder.write(QStringLiteral("logo.gif"), kGif1x1);
    struct Case {
        QString path;
        double width;
        double height;
    };
    // Size comes from pixels and resolution at 1440 units per inch: 30 px at 96 dpi gives 450, 40
    // px at 300 dpi gives 192, 72 px at 72 dpi gives 1440. The 1-pixel GIF, which has no
    // resolution set, comes out at 15, as a 96-dpi pixel would.
    const Case cases[] = {
        {save(QStringLiteral("logo.bmp"), 30, 20, 96), 450, 300},
        {save(QStringLiteral("logo.jpg"), 40, 10, 300), 192, 48},
        {save(QStringLiteral("logo.png"), 72, 144, 72), 1440, 2880},
        {folder.file(QStringLiteral("logo.gif")), 15, 15},
    };

    RecordingPage page;
    page.setCurrentX(123);
    page.setCurrentY(456);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_TRUE(page.paintPicture(c.path, 1000, 500).ok());
        const qv::RecordedPicture& drawn = page.pictures().back();
        EXPECT_DOUBLE_EQ(drawn.x, 1000);
        EXPECT_DOUBLE_EQ(drawn.y, 500);
        EXPECT_NEAR(drawn.size.width(), c.width, 0.5);
        EXPECT_NEAR(drawn.size.height(), c.height, 0.5);
    }
    // Drawing pictures leaves the current position where it was set.
    EXPECT_DOUBLE_EQ(page.currentX(), 123);
    EXPECT_DOUBLE_EQ(page.currentY(), 456);
}

TEST(PagePictures, MissingOrUnreadableFilesGiveTheErrorNumbersQvLogHasAlwaysUsed) {
    qv::test::TempFolder folder;
    folder.write(QStringLiteral("broken.jpg"), "this is not a picture");
    struct Case {
        QString path;
        int error;
    };
    // A missing file, a folder and an empty path all report FileNotFound; only a file that exists
    // but is not a picture gives InvalidPicture.
    const Case cases[] = {
        {folder.file(QStringLiteral("missing.bmp")), qv::err::FileNotFound},
        {folder.path(), qv::err::FileNotFound}, // a folder with no file name
        {QString(), qv::err::FileNotFound},
        {folder.file(QStringLiteral("broken.jpg")), qv::err::InvalidPicture},
    };
    RecordingPage page;
    for (const Case& c : cases) {
        const qv::Status status = page.paintPicture(c.path, 0, 0);
        ASSERT_FALSE(status.ok()) << c.path.toStdString();
        EXPECT_EQ(status.error().number, c.error) << c.path.toStdString();
    }
    // Every failing call draws nothing.
    EXPECT_TRUE(page.pictures().empty());
}

int pdfPageCount(const QByteArray& pdf) {
    // The newline after "/Page" keeps the "/Type /Pages" tree node from being counted.
    return int(pdf.count("/Type /Page\n"));
}

TEST(PdfPage, WritesEachDocumentToItsOwnFile) {
    qv::test::TempFolder folder;
    const QString first = folder.file(QStringLiteral("bills/P001.pdf"));
    const QString second = folder.file(QStringLiteral("bills/P002.pdf"));
    qv::PdfPage page(first, QPageSize(QPageSize::A4));
    EXPECT_NEAR(page.scaleWidth(), qv::RecordingPage().scaleWidth(), 0.01);
    // A4 is 210 mm, about 8.27 inches; less half an inch that is about 7.77 inches, or about 11187
    // units.
    EXPECT_NEAR(page.scaleWidth(), (210 / 25.4 - 0.5) * 1440, 0.5);

    page.setFontName(QStringLiteral("Courier New"));
    page.print({Tab(10), "Rent", Tab(55), "$", Tab(60), "250.00"});
    page.line(800, 2000, 11000, 2000);
    // Moving y to the bottom pushes the next text onto a second page.
    page.setCurrentY(page.scaleHeight());
    page.print({"second page"});
    EXPECT_FALSE(QFile::exists(first)); // nothing is in place before the document ends
    ASSERT_TRUE(page.endDoc().ok());

    // Changing the path between documents sends the next one to a new file.
    page.setFilePath(second);
    page.print({"next bill"});
    ASSERT_TRUE(page.endDoc().ok());

    const QByteArray a = folder.read(QStringLiteral("bills/P001.pdf"));
    const QByteArray b = folder.read(QStringLiteral("bills/P002.pdf"));
    EXPECT_TRUE(a.startsWith("%PDF"));
    EXPECT_TRUE(b.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(a), 2);
    EXPECT_EQ(pdfPageCount(b), 1);
    EXPECT_TRUE(page.status().ok());
}

TEST(PdfPage, UnwritableFileIsReportedAtEndDoc) {
    qv::test::TempFolder folder;
    folder.write(QStringLiteral("plain"), "a file, not a folder");
    qv::PdfPage page(folder.file(QStringLiteral("plain/bill.pdf")));
    page.print({"lost"});
    const qv::Status status = page.endDoc();
    ASSERT_FALSE(status.ok());
    // The write only happens at endDoc, so that is where the failure appears, and status() keeps
    // reporting it afterwards.
    EXPECT_EQ(status.error().number, qv::err::PathFileAccess);
    EXPECT_FALSE(page.status().ok());

    // The next document may go somewhere that works.
    page.setFilePath(folder.file(QStringLiteral("bill.pdf")));
    page.print({"kept"});
    EXPECT_TRUE(page.endDoc().ok());
    EXPECT_TRUE(folder.exists(QStringLiteral("bill.pdf")));
}

TEST(PdfPage, PrintToFolderPrefersTheOptionThenTheEnvironment) {
    {
        // With neither the option nor the variable set, there is no print-to folder; the lines
        // below show an option wins over the variable.
        qv::test::ScopedEnv unset("QUORVIA_PRINT_TO", std::nullopt);
        EXPECT_EQ(qv::printToFolder(QString()), std::nullopt);
    }
    qv::test::ScopedEnv env("QUORVIA_PRINT_TO", QByteArray("/tmp/from-env"));
    EXPECT_EQ(qv::printToFolder(QString()), QStringLiteral("/tmp/from-env"));
    EXPECT_EQ(qv::printToFolder(QStringLiteral("/tmp/opt")), QStringLiteral("/tmp/opt"));
}

} // namespace

TEST(LetterheadTest, CentresEachHeadingLineInItsFontAndTheTitleInTheBillTitleFont) {
    qv::LandlordRecord company;
    company.Name = QStringLiteral("  Acme Lettings  ");
    company.NameFont = QStringLiteral("Times New Roman");
    company.NameFontSize = 14;
    company.NameItalic = QStringLiteral("True");
    company.Address = QStringLiteral("1 High St");
    company.AddressFontSize = 0; // damaged size still prints at 10
    company.BillTitleFont = QStringLiteral("Arial");
    company.BillTitleFontSize = 16;
    RecordingPage page;
    // "Ledger" is printed as the bill title, below the heading lines.
    qv::printLetterhead(page, company, QStringLiteral("Ledger"));

    const auto& runs = page.textRuns();
    ASSERT_EQ(runs.size(), 3u); // the three empty heading lines draw nothing
    // The name is printed without its surrounding spaces.
    EXPECT_EQ(runs[0].text, QStringLiteral("Acme Lettings"));
    EXPECT_EQ(runs[0].font.name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(runs[0].font.italic);
    EXPECT_EQ(runs[1].font.size, 10.0);
    EXPECT_EQ(runs[2].text, QStringLiteral("Ledger"));
    EXPECT_EQ(runs[2].font.size, 16.0);
    // A centred run starts at half of the printable width minus the text width, measured on a
    // scratch page set to the run's own font.
    for (const auto& run : {runs[0], runs[2]}) {
        qv::RecordingPage scratch;
        scratch.setFont(run.font);
        EXPECT_NEAR(run.x, (page.scaleWidth() - scratch.textWidth(run.text)) / 2, 1.0)
            << run.text.toStdString();
    }
    EXPECT_GT(runs[0].y, 0.0); // two empty lines come first
}

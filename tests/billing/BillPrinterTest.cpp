/*
 * Tests printBill, which lays a bill out on a page object. Each test prints the sample bill onto a
 * RecordingPage (or a PdfPage) and checks the recorded text runs, lines, boxes and pictures by
 * column, font and position. The fixture builds default landlord settings in a temporary folder
 * with one remittance slip, so a test changes only the settings it is about before printing. The
 * helpers find runs by exact text and lines by endpoints within 0.01, and measure fonts on a
 * scratch RecordingPage, so expected offsets use the same metrics the printer used. The last tests
 * cover reading the print settings, resolving the logo path, and a PDF that cannot be written.
 */
#include "billing/BillPrinter.h"

#include "billing/BillHeadings.h"
#include "store/PdfPage.h"
#include "store/RecordingPage.h"
#include "store/SettingsFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <algorithm>

namespace {

using qv::Bill;
using qv::BillPrintSettings;
using qv::LandlordRecord;
using qv::PageFont;
using qv::RecordedText;
using qv::RecordingPage;

const QString kCourier = QStringLiteral("Courier New");
const QString kArial = QStringLiteral("Arial");

// The fifth PageFont field is always passed as false, so every expected font built here has it
// off.
PageFont font(const QString& name, double size, bool bold = false, bool italic = false) {
    return PageFont{name, size, bold, italic, false};
}

// Measures on a throwaway page so the fixture's page records nothing extra. The tests use this
// height as the step between consecutive printed rows in that font.
double lineHeight(const PageFont& f) {
    RecordingPage scratch;
    scratch.setFont(f);
    return scratch.textHeight();
}

// Uses its own scratch page for the same reason as lineHeight. The result is the horizontal extent
// that an expected x position must allow for.
double widthIn(const PageFont& f, const QString& text) {
    RecordingPage scratch;
    scratch.setFont(f);
    return scratch.textWidth(text);
}

// Every run reading exactly `text`, in the order printed.
std::vector<RecordedText> runsOf(const RecordingPage& page, const QString& text) {
    std::vector<RecordedText> out;
    for (const RecordedText& run : page.textRuns())
        if (run.text == text)
            out.push_back(run);
    return out;
}

// nth counts from zero. With fewer matches it records a non-fatal failure and returns a default
// run, so the test goes on and fails again on the zeroed fields instead of crashing.
RecordedText runOf(const RecordingPage& page, const QString& text, std::size_t nth = 0) {
    const auto runs = runsOf(page, text);
    // size <= nth covers both cases: no match at all, and too few matches, e.g. nth 1 with a
    // single match.
    if (runs.size() <= nth) {
        ADD_FAILURE() << "no run " << nth << " reading \"" << text.toStdString() << "\"";
        return {};
    }
    return runs[nth];
}

// Matches a segment only in the direction given, with each endpoint within 0.01. A line recorded
// from (x2,y2) back to (x1,y1) does not count.
bool hasLine(const RecordingPage& page, double x1, double y1, double x2, double y2) {
    return std::any_of(page.lines().begin(), page.lines().end(), [&](const qv::RecordedLine& l) {
        return std::abs(l.x1 - x1) < 0.01 && std::abs(l.y1 - y1) < 0.01 && std::abs(l.x2 - x2) < 0.01 &&
               std::abs(l.y2 - y2) < 0.01;
    });
}

// The outline of a rectangle as frameBox draws it.
bool hasBox(const RecordingPage& page, double x1, double y1, double x2, double y2) {
    // The four sides are checked top, right, bottom, left, each in the direction that hasLine
    // requires.
    return hasLine(page, x1, y1, x2, y1) && hasLine(page, x2, y1, x2, y2) && hasLine(page, x2, y2, x1, y2) &&
           hasLine(page, x1, y2, x1, y1);
}

// Three charges, a late fee, a previous balance and a payment since.
Bill sampleBill() {
    // Slots 2, 4 and 5 keep their default values and form the empty lines that the table test
    // counts. Every filled line sets both trailing flags true.
    Bill b;
    b.lines[0] = {QStringLiteral("Rent"),
                  QStringLiteral("500.00"),
                  QStringLiteral("50.00"),
                  QStringLiteral("550.00"),
                  true,
                  true};
    b.lines[1] = {QStringLiteral("Water"),
                  QStringLiteral("12.35"),
                  QStringLiteral(".00"),
                  QStringLiteral("12.35"),
                  true,
                  true};
    b.lines[3] = {QStringLiteral("Repairs"),
                  QStringLiteral("40.00"),
                  QStringLiteral("4.00"),
                  QStringLiteral("44.00"),
                  true,
                  true};
    b.lines[6] = {QStringLiteral("Late Fee"),
                  QStringLiteral("15.00"),
                  QStringLiteral(".00"),
                  QStringLiteral("15.00"),
                  true,
                  true};
    // The figures agree: 500 + 12.35 + 40 + 15 = 567.35 gross and 50 + 4 = 54.00 tax, giving
    // 621.35 net. The amount due adds the outstanding 100.00 − 80.00 = 20.00, giving 641.35.
    b.grossTotal = QStringLiteral("567.35");
    b.taxTotal = QStringLiteral("54.00");
    b.netTotal = QStringLiteral("621.35");
    b.previousBalance = QStringLiteral("100.00");
    b.sincePaid = QStringLiteral("80.00");
    b.appliedCharges = QStringLiteral("567.35");
    b.appliedTax = QStringLiteral("54.00");
    b.amountDue = QStringLiteral("641.35");
    b.globalMessage = QStringLiteral("Season's greetings");
    b.propertyMessage = QStringLiteral("Meter read on the 3rd");
    b.tenantName = QStringLiteral("Jane Tenant");
    b.tenantAddress1 = QStringLiteral("1 Test Street");
    b.tenantAddress2 = QStringLiteral("Flat 2");
    // The inner spaces stay, because the tests look runs up by exact text.
    b.tenantSuburb = QStringLiteral("Testville   4000");
    b.propertyCode = QStringLiteral("P1");
    // Longer than the mailing block shows; the first test expects only its first 25 characters.
    b.propertyName = QStringLiteral("Harbour View Apartment Number 12");
    b.propertyAddress1 = QStringLiteral("12 Harbour Road");
    b.billingPeriod = QStringLiteral("January  2027");
    // Trailing spaces are kept; the summary test finds this run by its exact padded text.
    b.dueBy = QStringLiteral("the 15th            ");
    b.moneySymbol = QStringLiteral("$");
    b.billDate = QDate(2026, 12, 12);
    return b;
}

class BillPrinterTest : public ::testing::Test {
protected:
    // One slip is set explicitly so that every test except the slip test sees exactly one
    // remittance slip.
    BillPrinterTest() {
        settings.landlord = LandlordRecord::defaults(folder.path());
        settings.remittanceSlips = 1;
    }

    // Always prints onto the fixture's page, so a second call appends a second bill to the same
    // recording. The missing-logo test relies on this.
    void print() { EXPECT_TRUE(qv::printBill(page, bill, settings, dialogs, log).ok()); }

    // A 100 x 50 pixel picture at 96 dpi.
    QString writeLogo(const QString& name) {
        // Writes a real bitmap the printer can load. The logo test expects it drawn about 1500
        // units wide.
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QString path = folder.file(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // Members initialise in declaration order, so the folder exists before log and settings use
    // its path.
    qv::test::TempFolder folder;
    qv::ActivityLog log{folder.path()};
    qv::test::ScriptedDialogs dialogs;
    RecordingPage page;
    // Each test starts from a fresh copy of the sample bill and may change it freely.
    Bill bill = sampleBill();
    BillPrintSettings settings;
};

TEST_F(BillPrinterTest, MailingBlockPutsTenantLeftAndBillDetailsRight) {
    print();
    const PageFont courier = font(kCourier, 10);
    const PageFont tenantFont = font(kArial, 10, true);

    const RecordedText date = runOf(page, QStringLiteral("Date"));
    // Headings sit in fixed character columns, and the values print on the heading's row.
    EXPECT_EQ(date.column, 65);
    EXPECT_EQ(date.font, courier);
    EXPECT_EQ(runOf(page, QStringLiteral("12/12/2026")).y, date.y);

    struct Row {
        const char* tenant;
        const char* heading;
        int headingColumn;
        const char* value;
    };
    // The tenant lines on the left pair row by row with the bill details on the right, and each
    // row must lie below the one before.
    const Row rows[] = {
        {"Jane Tenant", "Rental Period", 56, "January  2027"},
        {"1 Test Street", "Code", 65, "P1"},
        {"Flat 2", "Property", 61, "Harbour View Apartment Nu"},
    };
    // Starts from the date row, so the first tenant line must be lower than the date.
    double y = date.y;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tenant);
        const RecordedText tenant = runOf(page, QString::fromUtf8(row.tenant));
        EXPECT_EQ(tenant.column, 20);
        EXPECT_EQ(tenant.font, tenantFont);
        EXPECT_GT(tenant.y, y);
        y = tenant.y;
        const RecordedText heading = runOf(page, QString::fromUtf8(row.heading));
        EXPECT_EQ(heading.column, row.headingColumn);
        EXPECT_EQ(heading.font, courier);
        EXPECT_EQ(heading.y, y);
        EXPECT_EQ(runOf(page, QString::fromUtf8(row.value)).y, y);
    }
    const RecordedText address = runOf(page, QStringLiteral("12 Harbour Road"));
    EXPECT_EQ(address.column, 72);
    EXPECT_EQ(runOf(page, QStringLiteral("Testville   4000")).y, address.y);

    // The address window and the fold mark below it; the block starts high
    // enough for no mark above it.
    const double v = date.y + 1400;
    // The fold-mark checks below hold only while v is at most 5000. Here only the lower mark is
    // expected; LowMailingBlockGetsBothFoldMarks covers v above 5000.
    ASSERT_LE(v, 5000);
    // The address window spans 1500 to 5800 across, and from 150 below the date row down to v.
    EXPECT_TRUE(hasBox(page, 1500, date.y + 150, 5800, v));
    // The right-hand fold marks end at 11300 or at the page width, whichever is smaller.
    const double right = std::min(11300.0, page.scaleWidth());
    EXPECT_TRUE(hasLine(page, 10, v + 1000, 300, v + 1000));
    EXPECT_TRUE(hasLine(page, 11000, v + 1000, right, v + 1000));
    // The upper mark, if it were drawn, would sit 4000 above v.
    EXPECT_FALSE(hasLine(page, 10, v - 4000, 300, v - 4000));
}

TEST_F(BillPrinterTest, ChargesTableRowsAndTotalsSitInTheirColumns) {
    print();
    const PageFont courier = font(kCourier, 10);
    const double lh = lineHeight(courier);

    struct Cell {
        const char* text;
        int column;
        bool bold;
    };
    // Centred headings round halves to the even column: 73.5 -> 74, 26.5 -> 26.
    const Cell cells[] = {
        {"Prev. Bal.", 34, false}, {"Since Paid", 55, false}, {"Outstanding", 74, false},
        {"100.00", 37, false},     {"80.00", 58, false},      {"20.00", 78, false},
        {"Description", 26, true}, {"Net", 58, true},         {"Tax", 78, true},
        {"Rent", 43, false},       {"500.00", 60, false},     {"50.00", 80, false},
        {"Water", 42, false},      {"12.35", 61, false},      {"Repairs", 40, false},
        {"40.00", 61, false},      {"4.00", 81, false},       {"Late Fee", 39, false},
        {"15.00", 61, false},      {".........", 55, false},  {"........", 75, false},
        {"Amount Due", 36, false}, {"567.35", 60, false},     {"54.00", 80, false},
    };
    // runOf takes the first match. The summary repeats several of these texts further down, and
    // the summary test reaches those copies with nth 1.
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.text);
        const RecordedText run = runOf(page, QString::fromUtf8(cell.text));
        EXPECT_EQ(run.column, cell.column);
        EXPECT_EQ(run.font, font(kCourier, 10, cell.bold));
    }

    // One row per charge. Empty lines leave one blank row wherever they come
    // (line 3, lines 5 and 6). A line without tax shows no tax column.
    const double rent = runOf(page, QStringLiteral("Rent")).y;
    // Rows trace as follows: Rent at 0, Water at 1, the empty slot 2 blank at 2, Repairs at 3. The
    // empty slots 4 and 5 together make one blank row at 4, so Late Fee lands at 5.
    EXPECT_NEAR(runOf(page, QStringLiteral("Water")).y, rent + lh, 0.01);
    EXPECT_NEAR(runOf(page, QStringLiteral("Repairs")).y, rent + 3 * lh, 0.01);
    EXPECT_NEAR(runOf(page, QStringLiteral("Late Fee")).y, rent + 5 * lh, 0.01);
    // Water and Late Fee carry no tax, so nothing on their rows may reach column 75, where the tax
    // figures begin.
    for (const RecordedText& run : page.textRuns())
        if (std::abs(run.y - rent - lh) < 0.01 || std::abs(run.y - rent - 5 * lh) < 0.01) {
            EXPECT_LT(run.column, 75) << run.text.toStdString();
        }
    // A zero tax shown as .00 must not be printed anywhere on the bill.
    EXPECT_TRUE(runsOf(page, QStringLiteral(".00")).empty());

    // The balance box and the table's frame.
    const double y0 = runOf(page, QStringLiteral("Prev. Bal.")).y - lh;
    // Offsets are measured from one row above Prev. Bal. The balance box's top rule is at +100
    // with a divider at 8300 down to +700. The table header rules are at +830 and +1230, and the
    // column divider runs from +830 to +3630.
    EXPECT_TRUE(hasLine(page, 3050, y0 + 100, 10400, y0 + 100));
    EXPECT_TRUE(hasLine(page, 8300, y0 + 100, 8300, y0 + 700));
    EXPECT_TRUE(hasLine(page, 950, y0 + 830, 10400, y0 + 830));
    EXPECT_TRUE(hasLine(page, 950, y0 + 1230, 10400, y0 + 1230));
    EXPECT_TRUE(hasLine(page, 5850, y0 + 830, 5850, y0 + 3630));
}

TEST_F(BillPrinterTest, SummaryAmountDueAndMessagesFollowTheTable) {
    // Makes the company name italic; the small print and the payment lines below follow it.
    settings.landlord.NameItalic = QStringLiteral("True");
    print();
    const PageFont summary = font(kCourier, 12);

    // nth 1 skips the balance heading above the table and reaches the summary's copy in the
    // 12-point font.
    const RecordedText outstanding = runOf(page, QStringLiteral("Outstanding"), 1);
    EXPECT_EQ(outstanding.column, 51);
    EXPECT_EQ(outstanding.font, summary);
    const RecordedText figure = runOf(page, QStringLiteral("20.00"), 1);
    EXPECT_EQ(figure.column, 72);
    EXPECT_EQ(figure.y, outstanding.y);
    const RecordedText net = runOf(page, QStringLiteral("Net"), 1);
    EXPECT_EQ(net.column, 59);
    // Each summary line sits one 12-point line below the one before.
    EXPECT_NEAR(net.y, outstanding.y + lineHeight(summary), 0.01);
    EXPECT_EQ(runOf(page, QStringLiteral("567.35"), 1).column, 71);
    const RecordedText tax = runOf(page, QStringLiteral("Tax"), 1);
    EXPECT_EQ(tax.column, 59);
    EXPECT_EQ(runOf(page, QStringLiteral("54.00"), 1).column, 72);
    EXPECT_EQ(runOf(page, QStringLiteral("54.00"), 1).y, tax.y);

    // The amount due line alone uses 14-point bold, for both its heading and its figure.
    const PageFont big = font(kCourier, 14, true);
    const RecordedText dueHeading = runOf(page, QStringLiteral("Amount Due"), 1);
    EXPECT_EQ(dueHeading.column, 41);
    EXPECT_EQ(dueHeading.font, big);
    const RecordedText due = runOf(page, QStringLiteral("641.35"));
    EXPECT_EQ(due.column, 60);
    EXPECT_EQ(due.font, big);
    EXPECT_EQ(due.y, dueHeading.y);

    // The small print takes the italic of the company name.
    const RecordedText eoe = runOf(page, QStringLiteral("E.&.O.E."));
    EXPECT_EQ(eoe.column, 165);
    EXPECT_EQ(eoe.font, font(kArial, 7, false, true));
    const PageFont body = font(kArial, 10, false, true);
    const RecordedText dueBy = runOf(page, QStringLiteral("Payment Due by"));
    EXPECT_EQ(dueBy.column, 81);
    EXPECT_EQ(dueBy.font, body);
    const RecordedText dueByText = runOf(page, QStringLiteral("the 15th            "));
    // The due-by text starts exactly where the heading's measured width ends.
    EXPECT_NEAR(dueByText.x, dueBy.x + widthIn(body, dueBy.text), 0.01);
    const double lh = lineHeight(body);
    const RecordedText property = runOf(page, QStringLiteral("Meter read on the 3rd"));
    const RecordedText global = runOf(page, QStringLiteral("Season's greetings"));
    EXPECT_EQ(property.column, 15);
    EXPECT_EQ(global.column, 15);
    // The property message comes before the global one, each two body lines below the previous
    // text.
    EXPECT_NEAR(property.y, dueBy.y + 2 * lh, 0.01);
    EXPECT_NEAR(global.y, property.y + 2 * lh, 0.01);
    // One bill makes one document and raises no dialog.
    EXPECT_EQ(page.endDocCount(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(BillPrinterTest, TaxBelowOneIsPrintedSoTheFiguresAddUp) {
    // Clears every slot, leaving a single fee whose tax is below one.
    bill.lines = {};
    bill.lines[0] = {QStringLiteral("Fee"),
                     QStringLiteral("5.00"),
                     QStringLiteral(".50"),
                     QStringLiteral("5.50"),
                     true,
                     true};
    bill.grossTotal = bill.appliedCharges = QStringLiteral("5.00");
    bill.taxTotal = bill.appliedTax = QStringLiteral(".50");
    print();
    const auto taxes = runsOf(page, QStringLiteral(".50"));
    ASSERT_EQ(taxes.size(), 3u); // the line, the table total, the summary
    // Each short figure sits two columns right of where 54.00 sat (82 against 80, 74 against 72).
    // Its two fewer characters therefore end in the same column.
    EXPECT_EQ(taxes[1].column, 82);
    EXPECT_EQ(taxes[2].column, 74);
    // The summary's tax figure shares its row with the second Tax heading.
    EXPECT_EQ(runOf(page, QStringLiteral("Tax"), 1).y, taxes[2].y);
}

TEST_F(BillPrinterTest, HeadingBlockIsLeftCentredOrRight) {
    enum class Where { Left, Centre, Right };
    struct Case {
        const char* name;
        qint16 showLogo;
        qint16 envelope;
        qint16 headingLeft;
        Where where;
    };
    // These flags use −1 for on and 0 for off. An envelope alone forces centring whatever
    // HeadingLeft says, and a logo together with an envelope forces the right.
    const Case cases[] = {
        {"left", 0, 0, -1, Where::Left},
        {"centred", 0, 0, 0, Where::Centre},
        {"left is ignored for envelopes", 0, -1, -1, Where::Centre},
        {"logo, left", -1, 0, -1, Where::Left},
        {"logo, centred", -1, 0, 0, Where::Centre},
        {"logo and envelope: right", -1, -1, -1, Where::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page and dialogs for each case keep earlier runs out of the lookups. The
        // settings carry over between cases, but every case sets all three flags.
        RecordingPage out;
        qv::test::ScriptedDialogs quiet;
        settings.landlord.ShowLogo = c.showLogo;
        settings.landlord.DoubleWindowEnvelope = c.envelope;
        settings.landlord.HeadingLeft = c.headingLeft;
        // Upper-case TRUE still makes the phone line italic, as its expected font shows.
        settings.landlord.Other2Italic = QStringLiteral("TRUE");
        EXPECT_TRUE(qv::printBill(out, bill, settings, quiet, log).ok());

        const double sw = out.scaleWidth();
        struct Line {
            const char* text;
            PageFont font;
        };
        for (const Line& line : {Line{"My Business Name (sample)", font(kArial, 20)},
                                 Line{"ph: 333.679.2509. (sample)", font(kArial, 10, false, true)},
                                 Line{"INVOICE", font(kArial, 18)}}) {
            const QString text = QString::fromUtf8(line.text);
            // The return address of envelopes repeats the name in small print.
            const auto runs = runsOf(out, text);
            // Picks the run in the heading's own font, skipping the 8-point copy of the name in an
            // envelope's return address.
            const auto found = std::find_if(runs.begin(), runs.end(),
                                            [&](const RecordedText& run) { return run.font == line.font; });
            ASSERT_NE(found, runs.end()) << line.text;
            const RecordedText& run = *found;
            const double width = widthIn(line.font, text);
            // Left starts at 1000, centre splits the leftover width evenly, and right leaves 1000
            // at the right edge. For example, a page width of 12000 and a text width of 3000
            // centre at 4500.
            const double x = c.where == Where::Left     ? 1000
                             : c.where == Where::Centre ? (sw - width) / 2
                                                        : sw - width - 1000;
            EXPECT_NEAR(run.x, x, 0.01) << line.text;
        }
        EXPECT_TRUE(quiet.shown().isEmpty());
    }
}

TEST_F(BillPrinterTest, DoubleWindowEnvelopeAddsReturnAddressInItsWindow) {
    settings.landlord.ShowLogo = -1;
    settings.landlord.DoubleWindowEnvelope = -1;
    settings.landlord.LogoLeft = -1;
    // Sets the resolved path directly instead of going through logoFilePath.
    settings.logoPath = writeLogo(QStringLiteral("logo.bmp"));
    print();

    // The logo line ends in the starting font; the window hangs 800 + 700 below it.
    const double top = lineHeight(font(kArial, 10)) + 1500;
    // The return-address window spans 800 to 4500 across and is 800 tall.
    EXPECT_TRUE(hasBox(page, 800, top, 4500, top + 800));
    const PageFont small = font(kArial, 8);
    std::vector<RecordedText> returnAddress;
    for (const RecordedText& run : page.textRuns())
        if (run.font == small)
            returnAddress.push_back(run);
    // Exactly two 8-point runs, the name and the first address line, and both must fit inside the
    // window.
    ASSERT_EQ(returnAddress.size(), 2u);
    EXPECT_EQ(returnAddress[0].text, QStringLiteral("My Business Name (sample)"));
    EXPECT_EQ(returnAddress[1].text, QStringLiteral("444 1st. Avenue. (sample)"));
    for (const RecordedText& run : returnAddress) {
        EXPECT_EQ(run.column, 15);
        EXPECT_GT(run.y, top);
        EXPECT_LT(run.y + lineHeight(small), top + 800);
    }
    // Only the left logo position is on, so one picture is drawn, at the left margin.
    ASSERT_EQ(page.pictures().size(), 1u);
    EXPECT_EQ(page.pictures()[0].x, 1000);
}

TEST_F(BillPrinterTest, LogoIsDrawnLeftCentreAndRight) {
    writeLogo(QStringLiteral("logo.bmp"));
    settings.landlord.ShowLogo = -1;
    settings.landlord.LogoLeft = settings.landlord.LogoCentre = settings.landlord.LogoRight = -1;
    settings.landlord.LogoFolder = folder.path();
    // An upper-case name for a lower-case file on disk. It must resolve without help from the
    // program folder, which points nowhere.
    settings.landlord.LogoFile = QStringLiteral("LOGO.BMP");
    settings.logoPath = qv::logoFilePath(settings.landlord, QStringLiteral("/nowhere"));
    print();

    const auto& pictures = page.pictures();
    ASSERT_EQ(pictures.size(), 3u);
    const double sw = page.scaleWidth();
    const double width = pictures[0].size.width();
    EXPECT_NEAR(width, 1500, 1);
    // Left at 1000, centred, and right with a 400 margin, which is narrower than the 1000 margin
    // used for right-aligned headings.
    const double xs[] = {1000, (sw - width) / 2, sw - width - 400};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(pictures[i].x, xs[i], 0.01);
        // All three copies share the same top.
        EXPECT_EQ(pictures[i].y, 500);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(BillPrinterTest, MissingOrBrokenLogoIsToldOncePerBillAndTheBillStillPrints) {
    settings.landlord.ShowLogo = -1;
    settings.landlord.LogoLeft = settings.landlord.LogoCentre = settings.landlord.LogoRight = -1;
    settings.logoPath = folder.file(QStringLiteral("missing.jpg"));
    // Three logo positions are on, yet each bill warns only once, so two bills give exactly two
    // warnings.
    print();
    print();
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Logo or Path not found")));
    EXPECT_EQ(dialogs.shown()[0].buttons, qv::Buttons::OkCancelStop);
    EXPECT_TRUE(page.pictures().empty());
    // Neither warning stops a bill: both documents end and both print their amount due.
    EXPECT_EQ(page.endDocCount(), 2);
    EXPECT_EQ(runsOf(page, QStringLiteral("641.35")).size(), 2u);

    // A file that is no picture is told apart from a missing one.
    folder.write(QStringLiteral("logo.jpg"), "not a picture");
    settings.logoPath = folder.file(QStringLiteral("logo.jpg"));
    print();
    ASSERT_EQ(dialogs.texts().size(), 3);
    // Unreadable file contents produce a different message from a missing file.
    EXPECT_TRUE(dialogs.texts()[2].startsWith(QStringLiteral("The logo could not be printed: Error 481")));
    EXPECT_EQ(page.endDocCount(), 3);
    EXPECT_EQ(runsOf(page, QStringLiteral("E.&.O.E.")).size(), 3u);
}

TEST_F(BillPrinterTest, LowMailingBlockGetsBothFoldMarks) {
    // A very large company name pushes the mailing block down past 5000.
    settings.landlord.NameFontSize = 90;
    print();
    const double v = runOf(page, QStringLiteral("Date")).y + 1400;
    ASSERT_GT(v, 5000);
    const double right = std::min(11300.0, page.scaleWidth());
    // Both marks are expected on both edges, 4000 above v and 1000 below it.
    for (double at : {v - 4000, v + 1000}) {
        EXPECT_TRUE(hasLine(page, 10, at, 300, at)) << at;
        EXPECT_TRUE(hasLine(page, 11000, at, right, at)) << at;
    }
}

TEST_F(BillPrinterTest, NamelessTenantGetsNoTenantBlockAndAHigherTable) {
    print();
    const double namedTable = runOf(page, QStringLiteral("Prev. Bal.")).y;
    // The line count with a tenant, which the nameless bill is compared against.
    const auto linesWithTenant = page.lines().size();

    RecordingPage nameless;
    // A name of only spaces counts as no name.
    bill.tenantName = QStringLiteral("   ");
    EXPECT_TRUE(qv::printBill(nameless, bill, settings, dialogs, log).ok());
    const double date = runOf(nameless, QStringLiteral("Date")).y;
    EXPECT_EQ(runOf(nameless, QStringLiteral("12/12/2026")).y, date);
    EXPECT_TRUE(runsOf(nameless, QStringLiteral("Rental Period")).empty());
    // The bold 10-point font is used only for tenant lines, so no run may use it.
    for (const RecordedText& run : nameless.textRuns())
        EXPECT_NE(run.font, font(kArial, 10, true)) << run.text.toStdString();
    // No address box (four lines) and no fold marks (two lines).
    EXPECT_EQ(nameless.lines().size(), linesWithTenant - 6);
    // The table rises by exactly the 1400 that the address window spans below the date row.
    EXPECT_NEAR(runOf(nameless, QStringLiteral("Prev. Bal.")).y, namedTable - 1400, 0.01);
}

TEST_F(BillPrinterTest, OneRemittanceSlipPerYesLine) {
    for (int slips : {0, 1, 2}) {
        SCOPED_TRACE(slips);
        RecordingPage out;
        settings.remittanceSlips = slips;
        EXPECT_TRUE(qv::printBill(out, bill, settings, dialogs, log).ok());
        const auto titles = runsOf(out, QStringLiteral("Remittance Advice"));
        ASSERT_EQ(titles.size(), static_cast<std::size_t>(slips));
        // Each slip has one long dotted line, so the count of those lines must equal the slip
        // count.
        EXPECT_EQ(out.findContaining(QStringLiteral("......................................")).size(),
                  static_cast<std::size_t>(slips));
        // All the slips stay inside the bill's single document.
        EXPECT_EQ(out.endDocCount(), 1);
        if (slips == 0)
            continue;
        EXPECT_EQ(titles[0].column, 40);
        EXPECT_EQ(titles[0].font, font(kArial, 14, true));
        const RecordedText from = runOf(out, QStringLiteral("From"));
        EXPECT_EQ(from.column, 75);
        // nth 1 skips the tenant name in the mailing block and reaches the one on the slip.
        EXPECT_EQ(runOf(out, QStringLiteral("Jane Tenant"), 1).y, from.y);
        const RecordedText enclosed = runOf(out, QStringLiteral("Enclosed"));
        EXPECT_EQ(enclosed.column, 20);
        EXPECT_EQ(enclosed.font, font(kArial, 12, true));
        EXPECT_EQ(runOf(out, QStringLiteral("Testville   4000"), 1).column, 85);
        if (slips == 2) {
            // The second slip is either on a later page or lower on the same page.
            EXPECT_TRUE(titles[1].page > titles[0].page || titles[1].y > titles[0].y);
        }
    }
}

TEST(BillPrintSettings, ReadFromTheCompanyAndTheProgramFolder) {
    qv::test::TestCompany tc;
    // Writes to the settings file in the program folder that readBillPrintSettings consults.
    qv::SettingsFile settingsFile(tc.programFolder());
    // The defaults of a test company give one slip and the default headings.
    auto read = qv::readBillPrintSettings(tc.company());
    ASSERT_TRUE(read.ok()) << read.error().text().toStdString();
    EXPECT_EQ(read->remittanceSlips, 1);
    EXPECT_EQ(read->headings[qv::Heading::Net], QStringLiteral("Net"));
    EXPECT_EQ(read->landlord.Name.trimmed(), QStringLiteral("My Business Name (sample)"));

    // A second "yes" line, as an upgraded file has under [Remittance], prints a second slip.
    ASSERT_TRUE(settingsFile
                    .appendSection({QStringLiteral("[Remittance]"),
                                    QStringLiteral("PrintRemittanceSlipsOnBills=yes"), QString()})
                    .ok());
    // Creates the headings file with its defaults, then saves a copy with Net renamed.
    ASSERT_TRUE(qv::BillHeadingsFile(tc.programFolder()).AddDefaultBillHeadings().ok());
    qv::BillHeadings edited = qv::BillHeadings::defaults();
    edited[qv::Heading::Net] = QStringLiteral("Nett");
    ASSERT_TRUE(qv::BillHeadingsFile(tc.programFolder()).save(edited).ok());
    read = qv::readBillPrintSettings(tc.company());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->remittanceSlips, 2);
    EXPECT_EQ(read->headings[qv::Heading::Net], QStringLiteral("Nett"));

    ASSERT_TRUE(
        settingsFile.replaceKeys({{QStringLiteral("PrintRemittanceSlipsOnBills="), QStringLiteral("no")}})
            .ok());
    // After the key is set to no, no slips are read, so neither yes line is left.
    read = qv::readBillPrintSettings(tc.company());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->remittanceSlips, 0);

    // The changed heading names the table column and the summary line.
    RecordingPage page;
    qv::test::ScriptedDialogs dialogs;
    qv::ActivityLog log(tc.programFolder());
    // This overload takes the company and reads its settings itself, so it picks up the renamed
    // heading and the zero slips.
    EXPECT_TRUE(qv::printBill(page, sampleBill(), tc.company(), dialogs, log).ok());
    EXPECT_EQ(runsOf(page, QStringLiteral("Nett")).size(), 2u);
    EXPECT_TRUE(runsOf(page, QStringLiteral("Remittance Advice")).empty());
}

TEST(BillLogoPath, FolderAndFileWithoutRegardToCase) {
    qv::test::TempFolder folder;
    // The file on disk is mixed case; each lookup below spells the folder or file differently.
    folder.write(QStringLiteral("Logos/Logo.jpg"), "x");
    LandlordRecord r;
    // The surrounding spaces must be ignored as well as the case.
    r.LogoFile = QStringLiteral(" logo.JPG ");
    struct Case {
        QString folder;
        QString drive;
    };
    const QString expected = folder.file(QStringLiteral("Logos/Logo.jpg"));
    // The cases are: an absolute folder with no drive; the same folder with backslashes and a
    // drive; and relative folders in lower or upper case, resolved against the program folder or
    // an absolute drive.
    for (const Case& c :
         {Case{folder.file(QStringLiteral("Logos")), {}},
          Case{folder.file(QStringLiteral("Logos")).replace(QLatin1Char('/'), QLatin1Char('\\')),
               QStringLiteral("c:")},
          Case{QStringLiteral("logos"), {}}, Case{QStringLiteral("LOGOS"), folder.path()}}) {
        r.LogoFolder = c.folder;
        r.LogoDrive = c.drive;
        // When the drive is an absolute path, the program folder is set to point nowhere, so the
        // match must come from the drive.
        const QString programFolder =
            c.drive.startsWith(QLatin1Char('/')) ? QStringLiteral("/nowhere") : folder.path();
        EXPECT_EQ(qv::logoFilePath(r, programFolder), expected) << c.folder.toStdString();
    }
    r.LogoFile = QStringLiteral("  ");
    // A blank file name gives an empty path and no lookup.
    EXPECT_EQ(qv::logoFilePath(r, folder.path()), QString());
}

TEST_F(BillPrinterTest, PrintsToAPdfFile) {
    const QString path = folder.file(QStringLiteral("P1.pdf"));
    qv::PdfPage pdf(path);
    EXPECT_TRUE(qv::printBill(pdf, bill, settings, dialogs, log).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A written PDF starts with the %PDF signature.
    EXPECT_TRUE(file.read(4).startsWith("%PDF"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(BillPrinterTest, AFailedDocumentIsReportedAndLogged) {
    // A plain file stands where the output folder should be, so creating the PDF fails.
    folder.write(QStringLiteral("blocker"), "a file, not a folder");
    qv::PdfPage pdf(folder.file(QStringLiteral("blocker/P1.pdf")));
    const qv::Status status = qv::printBill(pdf, bill, settings, dialogs, log);
    EXPECT_FALSE(status.ok());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("The bill for P1 could not be printed: Error ")))
        << dialogs.texts()[0].toStdString();
    const QString logText = QString::fromLatin1(folder.read(QStringLiteral("QV.log")));
    EXPECT_TRUE(logText.contains(QStringLiteral("Open BillsPostPrintFrm_Form_Load")));
    // The form name must appear exactly twice in the log, once in the Open entry and once more.
    EXPECT_EQ(logText.count(QStringLiteral("BillsPostPrintFrm_Form_Load")), 2) << logText.toStdString();
}

} // namespace

/*
 * Checks how receipts are drawn on a sheet and how queued receipts are batched onto sheets.
 * drawReceiptSheet draws onto a RecordingPage, which keeps each text run with its position and
 * font, each filled box and each line; tests compare these with fixed offsets from the receipt
 * box. A scratch page with the same font measures widths for the centred and right-aligned checks.
 * ReceiptSheetQueue holds slips until their sheet has printed, and FailingPage makes its first
 * documents fail so tests can show that slips survive a failed print. A last test writes a real
 * PDF and checks its header.
 */
#include "billing/ReceiptPrinter.h"

#include "store/PdfPage.h"
#include "store/RecordingPage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace {

using qv::Heading;
using qv::PageFont;
using qv::ReceiptLayout;
using qv::ReceiptSheetQueue;
using qv::ReceiptSlip;
using qv::RecordedText;
using qv::RecordingPage;

// Every field is filled so all headings and bands draw; the tenant argument tells slips apart on a
// shared sheet.
ReceiptSlip slip(const QString& tenant = QStringLiteral("Margaret Jones")) {
    ReceiptSlip r;
    r.date = "10/03/2026";
    r.tenantName = tenant;
    r.address1 = "1 Test Street";
    r.address2 = "Unit 4";
    r.amount = "100";
    r.reference = "CHQ 1234";
    r.paidTo = "31/03/2026";
    r.balance = "85.00";
    r.companyName = "Harbour Lettings";
    r.companyAddress = "12 Quay Road";
    r.moneySymbol = "$";
    return r;
}

// Returns the nth run, counting from 0, whose text matches exactly; seen is only incremented after
// the comparison, so nth 0 is the first match. With no match it records a failure and returns a
// static empty run, so the caller's reference stays valid.
const RecordedText& run(const RecordingPage& page, const QString& text, int nth = 0) {
    static const RecordedText none;
    int seen = 0;
    for (const RecordedText& r : page.textRuns())
        if (r.text == text && seen++ == nth)
            return r;
    ADD_FAILURE() << "no run " << nth << " reading \"" << text.toStdString() << "\"";
    return none;
}

// Measuring on a fresh page set to the run's font makes the width depend only on the font and the
// text.
double widthOf(const RecordedText& r) {
    RecordingPage scratch;
    scratch.setFont(r.font);
    return scratch.textWidth(r.text);
}

// A box matches only with the exact rectangle and the receipt grey fill.
bool hasGreyBox(const RecordingPage& page, QRectF box) {
    return std::any_of(page.boxes().begin(), page.boxes().end(),
                       [&](const auto& b) { return b.box == box && b.fill == qv::kReceiptGrey; });
}

// Endpoints are compared exactly and in order, so the same line drawn in the opposite direction
// would not match.
bool hasLine(const RecordingPage& page, double x1, double y1, double x2, double y2) {
    return std::any_of(page.lines().begin(), page.lines().end(),
                       [&](const auto& l) { return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2; });
}

TEST(ReceiptSheet, OneReceiptSheetPlacesEveryFieldAtItsPosition) {
    RecordingPage page;
    qv::drawReceiptSheet(page, ReceiptLayout::OnePerSheet, slip());
    // The box lies at (720, 600).
    const double x = 720;
    const double y = 600;

    const RecordedText& title = run(page, "Receipt");
    EXPECT_EQ(title.font, (PageFont{"Verdana", 18, false, false, true}));
    // For centring, left edge plus half the width must equal the field middle: 720 + 120 + 4597.5
    // = 5437.5.
    EXPECT_NEAR(title.x + widthOf(title) / 2, x + 120 + 9195 / 2.0, 0.01) << "centred";
    EXPECT_EQ(title.y, y + 1320);

    const RecordedText& name = run(page, "Harbour Lettings");
    EXPECT_EQ(name.font, (PageFont{"Verdana", 14.25, true, false, false}));
    EXPECT_NEAR(name.x + widthOf(name) / 2, x + 1620 + 6135 / 2.0, 0.01);
    EXPECT_EQ(name.y, y + 540);

    const RecordedText& dateHeading = run(page, "Date");
    // For right alignment, left edge plus width must reach the field's right edge: 720 + 6420 +
    // 615 = 7755.
    EXPECT_NEAR(dateHeading.x + widthOf(dateHeading), x + 6420 + 615, 0.01) << "right-aligned";
    const RecordedText& date = run(page, "10/03/2026");
    EXPECT_EQ(QPointF(date.x, date.y), QPointF(x + 7260, y + 1920));
    EXPECT_EQ(date.font, (PageFont{"MS Sans Serif", 9.75, false, false, false}));

    const RecordedText& tenant = run(page, "Margaret Jones");
    EXPECT_EQ(QPointF(tenant.x, tenant.y), QPointF(x + 2280, y + 2280));
    EXPECT_EQ(tenant.font, (PageFont{"Comic Sans MS", 12, true, false, false}));
    EXPECT_EQ(QPointF(run(page, "Unit 4").x, run(page, "Unit 4").y), QPointF(x + 2280, y + 3120));

    // The amount as typed, the balance with two decimals.
    const RecordedText& amount = run(page, "100");
    EXPECT_EQ(QPointF(amount.x, amount.y), QPointF(x + 7320, y + 2640));
    EXPECT_EQ(amount.font, (PageFont{"Arial", 12, true, false, false}));
    const RecordedText& balance = run(page, "85.00");
    EXPECT_EQ(QPointF(balance.x, balance.y), QPointF(x + 7980, y + 4260));
    // The second "$" run (index 1) is the one right-aligned to 7620 + 315.
    EXPECT_NEAR(run(page, "$", 1).x + widthOf(run(page, "$", 1)), x + 7620 + 315, 0.01);

    EXPECT_NEAR(run(page, "Reference").x + widthOf(run(page, "Reference")), x + 120 + 1875, 0.01);
    EXPECT_EQ(QPointF(run(page, "CHQ 1234").x, run(page, "CHQ 1234").y), QPointF(x + 2100, y + 4080));
    EXPECT_NEAR(run(page, "Paid Upto").x + widthOf(run(page, "Paid Upto")), x + 420 + 1515, 0.01);
    EXPECT_EQ(run(page, "31/03/2026").y, y + 4560);

    // Grey: the tenant name, the band under it, both address lines, the amount.
    EXPECT_EQ(page.boxes().size(), 5u);
    // The name band is 375 high at 2280, then a band at 2580, the address lines at 2880 and 3120,
    // and the amount at 7320.
    EXPECT_TRUE(hasGreyBox(page, QRectF(x + 2280, y + 2280, 4335, 375)));
    EXPECT_TRUE(hasGreyBox(page, QRectF(x + 2280, y + 2580, 4335, 315)));
    EXPECT_TRUE(hasGreyBox(page, QRectF(x + 2280, y + 2880, 4335, 255)));
    EXPECT_TRUE(hasGreyBox(page, QRectF(x + 2280, y + 3120, 4335, 255)));
    EXPECT_TRUE(hasGreyBox(page, QRectF(x + 7320, y + 2640, 1575, 330)));
    // The frame and the rule.
    EXPECT_TRUE(hasLine(page, x, y, x + 9435, y));
    // The left edge of the frame runs from the bottom (y + 5115) up to the top.
    EXPECT_TRUE(hasLine(page, x, y + 5115, x, y));
    EXPECT_TRUE(hasLine(page, x + 420, y + 3780, x + 9120, y + 3780));
}

TEST(ReceiptSheet, OneReceiptSheetAlwaysShowsItsHeadingsAndGreyBands) {
    ReceiptSlip r = slip();
    // With reference, paid-to and second address empty, their headings and the address band must
    // still be drawn.
    r.reference.clear();
    r.paidTo.clear();
    r.address2.clear();
    RecordingPage page;
    qv::drawReceiptSheet(page, ReceiptLayout::OnePerSheet, r);
    EXPECT_NE(page.find("Reference"), nullptr);
    EXPECT_NE(page.find("Paid Upto"), nullptr);
    // An empty second address line still prints its grey band.
    EXPECT_TRUE(hasGreyBox(page, QRectF(720 + 2280, 600 + 3120, 4335, 255)));
}

TEST(ReceiptSheet, TwoReceiptSheetShowsHeadingsOnlyBesideValues) {
    ReceiptSlip top = slip("Margaret Jones");
    // Overriding the Receipt heading changes the title text.
    top.headings[Heading::Receipt] = "Official Receipt";
    ReceiptSlip bottom = slip("Chidi Okafor");
    // The bottom slip has no reference or paid-to, so those headings must appear only once on the
    // sheet.
    bottom.reference.clear();
    bottom.paidTo.clear();
    RecordingPage page;
    qv::drawReceiptSheet(page, ReceiptLayout::TwoPerSheet, top, &bottom);

    // The top box lies at (600, 600), the bottom one at (600, 6240).
    EXPECT_NE(page.find("Official Receipt"), nullptr) << "the receipt heading is the title";
    EXPECT_EQ(run(page, "Official Receipt").y, 600 + 1320);
    const RecordedText& t1 = run(page, "Margaret Jones");
    // In the two-per-sheet layout the tenant name sits lower, at 2520 rather than 2280, in a
    // smaller plain font.
    EXPECT_EQ(QPointF(t1.x, t1.y), QPointF(600 + 2280, 600 + 2520));
    EXPECT_EQ(t1.font, (PageFont{"MS Sans Serif", 8.25, false, false, false}));
    const RecordedText& t2 = run(page, "Chidi Okafor");
    EXPECT_EQ(QPointF(t2.x, t2.y), QPointF(600 + 2280, 6240 + 2520));
    // The company name's second run, in the lower box, sits 480 below the box top, against 540 in
    // the one-per-sheet layout.
    EXPECT_EQ(run(page, "Harbour Lettings", 1).y, 6240 + 480);

    // Headings: left-aligned at 1020, only in the top box, which has the values.
    EXPECT_EQ(page.findContaining("Reference").size(), 1u);
    EXPECT_EQ(page.findContaining("Paid Upto").size(), 1u);
    // Headings are left-aligned at 1020 from the box edge.
    EXPECT_EQ(QPointF(run(page, "Reference").x, run(page, "Reference").y), QPointF(600 + 1020, 600 + 4080));
    EXPECT_EQ(QPointF(run(page, "Paid Upto").x, run(page, "Paid Upto").y), QPointF(600 + 1020, 600 + 4380));
    // The paid-to value in the upper box starts at 2160.
    EXPECT_EQ(run(page, "31/03/2026").x, 600 + 2160);
    // The second "Account Balance" run is right-aligned to 6060 + 1455 from the box edge.
    EXPECT_NEAR(run(page, "Account Balance", 1).x + widthOf(run(page, "Account Balance", 1)),
                600 + 6060 + 1455, 0.01);
    // The rule crosses the lower box 3780 below its top, as in the single layout.
    EXPECT_TRUE(hasLine(page, 600 + 420, 6240 + 3780, 600 + 9120, 6240 + 3780));

    // The bottom box's paid-to text lies at 2100.
    RecordingPage second;
    // Swapping the slips puts the one with a paid-to date in the lower box, where that value
    // starts at 2100 instead of 2160.
    qv::drawReceiptSheet(second, ReceiptLayout::TwoPerSheet, bottom, &top);
    EXPECT_EQ(QPointF(run(second, "31/03/2026").x, run(second, "31/03/2026").y),
              QPointF(600 + 2100, 6240 + 4380));
}

TEST(ReceiptSheet, TextWiderThanItsFieldIsCutAtTheFieldsEdge) {
    RecordingPage page;
    // A name of 40 W's is drawn as one shorter run no wider than the 4335 field.
    qv::drawReceiptSheet(page, ReceiptLayout::OnePerSheet, slip(QString(40, 'W')));
    const auto runs = page.findContaining("WWW");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LT(runs[0].text.size(), 40);
    EXPECT_LE(widthOf(runs[0]), 4335);
}

// A page whose first `failures` documents fail to print.
class FailingPage : public RecordingPage {
public:
    // failures_ counts the documents still to fail.
    explicit FailingPage(int failures) : failures_(failures) {}

protected:
    qv::Status finishDocument() override {
        // The base call comes first so the document is still recorded. The post-decrement means
        // that with 1 only the first call fails.
        const qv::Status s = RecordingPage::finishDocument();
        if (failures_-- > 0)
            return qv::Error::of(qv::err::DeviceUnavailable);
        return s;
    }

private:
    int failures_;
};

TEST(ReceiptSheetQueue, ReceiptsLeaveOnlyOnceTheirSheetHasPrinted) {
    // Two slips fit on a sheet; sheetFull reports once a sheet's worth is waiting.
    ReceiptSheetQueue queue(2);
    queue.add(slip("A"));
    EXPECT_FALSE(queue.sheetFull());
    queue.add(slip("B"));
    queue.add(slip("C"));
    EXPECT_TRUE(queue.sheetFull());

    FailingPage failing(1);
    // The failed print leaves all three slips waiting.
    EXPECT_FALSE(queue.printFullSheets(failing));
    EXPECT_EQ(queue.waiting(), 3);

    RecordingPage page;
    // One document holds A and B, and C stays queued.
    EXPECT_TRUE(queue.printFullSheets(page));
    EXPECT_EQ(page.endDocCount(), 1);
    ASSERT_EQ(queue.waiting(), 1);
    EXPECT_EQ(queue.slips().front().tenantName, "C");

    // flush prints the part-filled sheet as document 2, with C in the top box.
    EXPECT_TRUE(queue.flush(page));
    EXPECT_EQ(page.endDocCount(), 2);
    EXPECT_EQ(queue.waiting(), 0);
    EXPECT_EQ(run(page, "C").document, 2);
    EXPECT_EQ(run(page, "C").y, 600 + 2520) << "flushed into the top box";
}

TEST(ReceiptSheetQueue, PrintStepAsksOnlyWhenASheetIsDueAndLogsCancel) {
    qv::test::TempFolder home;
    // The log lives in a temporary home folder; the chooser counts its calls and returns answer,
    // where null means cancel.
    const qv::ActivityLog log(home.path());
    ReceiptSheetQueue queue(1);
    int asked = 0;
    RecordingPage page;
    qv::Page* answer = nullptr;
    const auto choose = [&]() -> qv::Page* {
        ++asked;
        return answer;
    };
    // With nothing waiting no sheet prints and the chooser is not asked.
    EXPECT_EQ(queue.print(choose, log, true).sheetsPrinted, 0);
    EXPECT_EQ(asked, 0) << "nothing waits";

    queue.add(slip("A"));
    // A null page cancels the step: the slip stays queued and an entry is written to QV.log.
    const auto cancelled = queue.print(choose, log, false);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(queue.waiting(), 1);
    EXPECT_TRUE(home.read("QV.log").contains("ReceiptsFrm_cmdProcess_Click"));

    // Changing to one per sheet after a cancel prints both waiting receipts.
    queue.add(slip("B"));
    answer = &page;
    // Given a page, both waiting slips print, one document each, and the queue empties.
    const auto printed = queue.print(choose, log, false);
    EXPECT_EQ(printed.sheetsPrinted, 2);
    EXPECT_EQ(page.endDocCount(), 2);
    EXPECT_EQ(queue.waiting(), 0);

    FailingPage failing(1);
    answer = &failing;
    queue.add(slip("C"));
    // When the document fails to finish the status is false and the slip stays queued.
    const auto failed = queue.print(choose, log, false);
    EXPECT_FALSE(failed.status);
    EXPECT_EQ(queue.waiting(), 1);
}

TEST(ReceiptSheet, PdfSmoke) {
    qv::test::TempFolder dir;
    const QString path = dir.file("receipt.pdf");
    qv::PdfPage page(path);
    ReceiptSlip top = slip();
    ReceiptSlip bottom = slip("Chidi Okafor");
    qv::drawReceiptSheet(page, ReceiptLayout::TwoPerSheet, top, &bottom);
    // endDoc must succeed before the file is read; the file must start with the "%PDF" header.
    ASSERT_TRUE(page.endDoc());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
}

} // namespace

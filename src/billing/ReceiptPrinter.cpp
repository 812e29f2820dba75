/*
 * Lays out and draws receipt boxes on a Page and feeds the queue of waiting receipts to the
 * printer one sheet at a time. boxLayout gives each control's rectangle and font in twips from a
 * box corner, and moves some controls for the two-receipt sheet. receiptBoxOrigin places each box
 * on the sheet. put paints a field's grey background, then fits or wraps its text and aligns each
 * line. ReceiptSheetQueue::printSheets draws a sheet and ends the document, and only then drops
 * that sheet's receipts, so a failed page leaves them waiting; print checks whether anything is
 * due before it asks for a printer.
 */
#include "billing/ReceiptPrinter.h"

#include <QStringList>

#include <algorithm>

namespace qv {
namespace {

// Where a field's text sits across its width; put works out each line's x from this and the
// measured width of that line.
enum class Align { Left, Centre, Right };

// One control of a receipt box: position and size in twips from the box's
// top-left corner.
struct Field {
    double x;
    double y;
    double width;
    double height;
    PageFont font;
    Align align = Align::Left;
    // A grey field has its whole rectangle filled with kReceiptGrey before any text is drawn, even
    // when it has no text.
    bool grey = false;
};

// Every font built here passes false as the fourth PageFont member; only the name, size, bold and
// underline vary.
PageFont font(const char* name, double size, bool bold = false, bool underline = false) {
    return PageFont{QString::fromLatin1(name), size, bold, false, underline};
}

// Fonts that several fields share; fonts used only once are built inline in boxLayout.
const PageFont kVerdana825 = font("Verdana", 8.25);
const PageFont kVerdana975 = font("Verdana", 9.75);
const PageFont kComic825 = font("Comic Sans MS", 8.25);
const PageFont kComic975 = font("Comic Sans MS", 9.75);
const PageFont kSansSerif825 = font("MS Sans Serif", 8.25);

// The controls of one box; `two` selects the two-receipt sheet's variants,
// `bottom` its bottom box.
struct BoxLayout {
    Field title;
    Field companyName;
    Field companyAddress;
    Field dateHeading;
    Field date;
    Field receivedFromHeading;
    Field tenantName;
    Field band;
    Field address1;
    Field address2;
    Field amountSymbol;
    Field amount;
    Field referenceHeading;
    Field reference;
    Field balanceHeading;
    Field balanceSymbol;
    Field balance;
    Field paidUptoHeading;
    Field paidTo;
};

// Starts from the one-receipt positions. For the two-receipt sheet it moves the company name, the
// received-from heading and the tenant name (which also gets a smaller font), narrows the
// reference and paid-up-to headings and aligns them left, and shifts the paid-to field and the
// balance heading. `bottom` changes only paidTo.x: 2100 in the bottom box, 2160 in the top box.
BoxLayout boxLayout(bool two, bool bottom) {
    BoxLayout b{
        .title = {120, 1320, 9195, 495, font("Verdana", 18, false, true), Align::Centre},
        .companyName = {1620, 540, 6135, 375, font("Verdana", 14.25, true), Align::Centre},
        .companyAddress = {1680, 900, 6135, 255, kVerdana825, Align::Centre},
        .dateHeading = {6420, 1920, 615, 315, kVerdana975, Align::Right},
        .date = {7260, 1920, 1395, 255, font("MS Sans Serif", 9.75)},
        .receivedFromHeading = {900, 2460, 1035, 555, kVerdana975, Align::Right},
        .tenantName = {2280, 2280, 4335, 375, font("Comic Sans MS", 12, true), Align::Left, true},
        .band = {2280, 2580, 4335, 315, kComic975, Align::Left, true},
        .address1 = {2280, 2880, 4335, 255, kComic975, Align::Left, true},
        .address2 = {2280, 3120, 4335, 255, kComic975, Align::Left, true},
        .amountSymbol = {6960, 2700, 315, 255, kVerdana825, Align::Right},
        .amount = {7320, 2640, 1575, 330, font("Arial", 12, true), Align::Left, true},
        .referenceHeading = {120, 4080, 1875, 255, kVerdana825, Align::Right},
        .reference = {2100, 4080, 2775, 255, kComic825},
        .balanceHeading = {5700, 4260, 1815, 375, kVerdana825, Align::Right},
        .balanceSymbol = {7620, 4260, 315, 255, kComic825, Align::Right},
        .balance = {7980, 4260, 1095, 315, kComic975},
        .paidUptoHeading = {420, 4560, 1515, 315, kVerdana825, Align::Right},
        .paidTo = {2100, 4560, 2475, 285, kComic825},
    };
    if (two) {
        b.companyName.x = 1560;
        b.companyName.y = 480;
        b.companyName.width = 6255;
        b.receivedFromHeading.y = 2580;
        b.tenantName.y = 2520;
        b.tenantName.font = kSansSerif825;
        b.referenceHeading = {1020, 4080, 915, 255, kVerdana825, Align::Left};
        b.paidUptoHeading = {1020, 4380, 915, 315, kVerdana825, Align::Left};
        b.paidTo.x = bottom ? 2100 : 2160;
        b.paidTo.y = 4380;
        b.balanceHeading.x = 6060;
        b.balanceHeading.width = 1455;
    }
    return b;
}

// The rule across each box, from the box's corner.
constexpr double kRuleX1 = 420;
constexpr double kRuleX2 = 9120;
// The rule runs between the second address line, which ends at 3120 + 255 = 3375, and the
// reference row at 4080.
constexpr double kRuleY = 3780;

// The longest start of `text` that fits `width` in the page's current font.
QString fitted(const Page& page, const QString& text, double width) {
    // Text that already fits is returned whole, without the search.
    if (page.textWidth(text) <= width)
        return text;
    // Binary search over prefix lengths: low is always a length that fits (0 does), and mid rounds
    // up so setting low = mid always moves forward. For a 10-character text where 6 characters fit
    // but 7 do not, mid runs 5, 8, 6, 7 and ends with low = 6.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (page.textWidth(text.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low);
}

// The lines of `text` in a field `width` wide and `maxLines` high: broken
// between words as a word-wrapping label breaks them, the last line cut at the
// field's edge.
QStringList wrapped(const Page& page, const QString& text, double width, int maxLines) {
    // When the text fits, or the field holds only one line, the result is a single line cut at the
    // edge.
    if (page.textWidth(text) <= width || maxLines <= 1)
        return {fitted(page, text, width)};
    QStringList lines;
    QString line;
    // SkipEmptyParts collapses runs of spaces, so a wrapped line never begins or ends with one.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString candidate = line.isEmpty() ? words[i] : line + QLatin1Char(' ') + words[i];
        // The first word of a line is taken even when it is too wide on its own; fitted cuts it at
        // the edge below.
        if (line.isEmpty() || page.textWidth(candidate) <= width) {
            line = candidate;
            continue;
        }
        lines << fitted(page, line, width);
        // When only one line is left, all remaining words from the current one are joined into it
        // and cut at the edge. With maxLines 2, the second line starts at the word that broke the
        // first line and includes everything after it.
        if (lines.size() == maxLines - 1) {
            line = words.mid(i).join(QLatin1Char(' '));
            break;
        }
        line = words[i];
    }
    lines << fitted(page, line, width);
    return lines;
}

void put(Page& page, QPointF origin, const Field& f, const QString& text) {
    const double left = origin.x() + f.x;
    const double top = origin.y() + f.y;
    if (f.grey)
        page.fillBox(left, top, left + f.width, top + f.height, kReceiptGrey);
    if (text.isEmpty())
        return;
    page.setFont(f.font);
    const double lineHeight = page.textHeight();
    // The number of whole lines the field's height holds, at least one. A 555-twip field with
    // 250-twip lines holds 2 lines.
    const int maxLines = std::max(1, static_cast<int>(f.height / lineHeight));
    double y = top;
    for (const QString& shown : wrapped(page, text, f.width, maxLines)) {
        // An empty line still moves y down by one line height, so the lines after it keep their
        // places.
        if (!shown.isEmpty()) {
            const double width = page.textWidth(shown);
            double x = left;
            if (f.align == Align::Right)
                x = left + f.width - width;
            else if (f.align == Align::Centre)
                x = left + (f.width - width) / 2;
            // The current position is set for every line because print draws at the page's current
            // position.
            page.setCurrentX(x);
            page.setCurrentY(y);
            page.print({shown}, false);
        }
        y += lineHeight;
    }
}

void drawBox(Page& page, ReceiptLayout layout, int box, const ReceiptSlip& r) {
    const bool two = layout == ReceiptLayout::TwoPerSheet;
    // Box 1 is the bottom box of the two-receipt sheet.
    const BoxLayout b = boxLayout(two, box == 1);
    const QPointF o = receiptBoxOrigin(layout, box);
    const BillHeadings& h = r.headings;

    page.frameBox(o.x(), o.y(), o.x() + kReceiptBoxWidth, o.y() + kReceiptBoxHeight);
    // The two-receipt sheet takes its title from the company's headings; the one-receipt sheet
    // always shows the fixed title.
    put(page, o, b.title, two ? h[Heading::Receipt] : receiptprinttext::Title);
    put(page, o, b.companyName, r.companyName);
    put(page, o, b.companyAddress, r.companyAddress);
    put(page, o, b.dateHeading, h[Heading::Date]);
    put(page, o, b.date, r.date);
    put(page, o, b.receivedFromHeading, h[Heading::ReceivedFrom]);
    // The band lies under the tenant name, which covers most of it.
    put(page, o, b.band, {});
    // Drawn after the band, so the tenant name's grey and text lie on top of it.
    put(page, o, b.tenantName, r.tenantName);
    put(page, o, b.address1, r.address1);
    put(page, o, b.address2, r.address2);
    put(page, o, b.amountSymbol, r.moneySymbol);
    put(page, o, b.amount, r.amount);
    page.line(o.x() + kRuleX1, o.y() + kRuleY, o.x() + kRuleX2, o.y() + kRuleY);
    // Two to a sheet, a heading shows only beside a value.
    if (!two || !r.reference.isEmpty())
        put(page, o, b.referenceHeading, h[Heading::Reference]);
    put(page, o, b.reference, r.reference);
    put(page, o, b.balanceHeading, h[Heading::AccountBalance]);
    put(page, o, b.balanceSymbol, r.moneySymbol);
    put(page, o, b.balance, r.balance);
    if (!two || !r.paidTo.isEmpty())
        put(page, o, b.paidUptoHeading, h[Heading::PaidUpto]);
    put(page, o, b.paidTo, r.paidTo);
}

} // namespace

// The one-receipt sheet has a single box and ignores `box`. On the two-receipt sheet the bottom
// box starts 5640 twips lower, which leaves 525 twips below the top box's 5115-twip height.
QPointF receiptBoxOrigin(ReceiptLayout layout, int box) {
    if (layout == ReceiptLayout::OnePerSheet)
        return {720, 600};
    return box == 1 ? QPointF(600, 6240) : QPointF(600, 600);
}

// `bottom` is drawn only on the two-receipt layout; on the one-receipt layout it is ignored.
void drawReceiptSheet(Page& page, ReceiptLayout layout, const ReceiptSlip& top, const ReceiptSlip* bottom) {
    drawBox(page, layout, 0, top);
    if (bottom && layout == ReceiptLayout::TwoPerSheet)
        drawBox(page, layout, 1, *bottom);
}

Status ReceiptSheetQueue::printSheets(Page& page, bool all) {
    // With `all` false the loop runs only while a whole sheet waits; with `all` true it also
    // prints a lone last receipt.
    while (!waiting_.empty() && (all || sheetFull())) {
        // A second slip goes in the bottom box only when two per sheet are wanted and two are
        // waiting; otherwise the front receipt prints alone in the top box.
        const ReceiptSlip* bottom = perSheet_ == 2 && waiting_.size() > 1 ? &waiting_[1] : nullptr;
        drawReceiptSheet(page, layout(), waiting_.front(), bottom);
        // The document is ended before the receipts are popped, so if a page fails its receipts
        // and all later ones stay queued.
        if (Status s = page.endDoc(); !s)
            return s;
        waiting_.pop_front();
        if (bottom)
            waiting_.pop_front();
    }
    return {};
}

Status ReceiptSheetQueue::printFullSheets(Page& page) {
    return printSheets(page, false);
}

Status ReceiptSheetQueue::flush(Page& page) {
    return printSheets(page, true);
}

SheetPrintOutcome ReceiptSheetQueue::print(const PageChooser& choosePrinter, const ActivityLog& log,
                                           bool closing) {
    SheetPrintOutcome out;
    // At close anything waiting is due; otherwise only a full sheet is due.
    const bool due = closing ? !waiting_.empty() : sheetFull();
    // When nothing is due, or there is no chooser, the outcome stays at zero sheets, not
    // cancelled, with a default status, and no dialog is shown.
    if (!due || !choosePrinter)
        return out;
    Page* page = choosePrinter();
    if (!page) {
        log.error(receiptprinttext::Label, err::CancelSelected, receiptprinttext::CancelDescription);
        out.cancelled = true;
        return out;
    }
    const qsizetype before = waiting();
    out.status = printSheets(*page, closing);
    const qsizetype printed = before - waiting();
    // Sheets are counted from the receipts removed, rounded up: 3 receipts removed at two per
    // sheet give (3 + 1) / 2 = 2 sheets.
    out.sheetsPrinted = static_cast<int>((printed + perSheet_ - 1) / perSheet_);
    // The failure is logged here and also returned, so the caller can show it.
    if (!out.status)
        log.error(receiptprinttext::Label, out.status.error());
    return out;
}

} // namespace qv

/*
 * Records every text run, line, filled box, picture and drawing box that the Page base sends it,
 * each tagged with the page and document it fell on. It also answers lookups over the recorded
 * texts. newPage raises the page counter and finishDocument starts the next document at page 1, so
 * the tags follow the order of calls.
 */
#include "store/RecordingPage.h"

#include <QImage>
#include <QPainter>

#include "store/PdfPage.h"

namespace qv {

RecordingPage::RecordingPage() : size_(printableTwips(QPageSize(QPageSize::A4))) {}

RecordingPage::RecordingPage(QSizeF printable) : size_(printable) {}

// Gives the texts in drawing order; a run drawn twice appears twice.
QStringList RecordingPage::texts() const {
    QStringList out;
    for (const RecordedText& run : texts_)
        out << run.text;
    return out;
}

const RecordedText* RecordingPage::find(const QString& text) const {
    for (const RecordedText& run : texts_)
        if (run.text == text)
            return &run;
    return nullptr;
}

// Matching runs are copied into the result, so it stays valid after later drawing.
std::vector<RecordedText> RecordingPage::findContaining(const QString& fragment) const {
    std::vector<RecordedText> out;
    for (const RecordedText& run : texts_)
        if (run.text.contains(fragment))
            out.push_back(run);
    return out;
}

void RecordingPage::drawText(double x, double y, const QString& text, int column) {
    // endDocs_ + 1 is the document in progress: after two finishDocument calls, new runs are
    // tagged document 3.
    texts_.push_back({text, column, x, y, page_, endDocs_ + 1, font()});
}

void RecordingPage::drawDrawing(const QRectF& box, const Drawing& draw) {
    drawings_.push_back({box, page_, endDocs_ + 1});
    // A small image: one pixel for every 20 twips.
    QImage scratch(qMax(1, int(box.width() / 20)), qMax(1, int(box.height() / 20)), QImage::Format_ARGB32);
    QPainter painter(&scratch);
    // With the 1/20 scale the drawing works in twips, from 0,0 over the box's own size: a 2000 by
    // 1000 twip box paints onto a 100 by 50 pixel image, and any box narrower than 20 twips still
    // gets one pixel.
    painter.scale(1.0 / 20, 1.0 / 20);
    draw(painter, QRectF(QPointF(0, 0), box.size()));
}

void RecordingPage::drawFilledBox(const QRectF& box, const QColor& fill) {
    boxes_.push_back({box, fill, page_, endDocs_ + 1});
}

void RecordingPage::drawLine(QPointF from, QPointF to) {
    lines_.push_back({from.x(), from.y(), to.x(), to.y(), page_, endDocs_ + 1});
}

void RecordingPage::drawPicture(const QString& path, const Picture& picture, QPointF topLeft) {
    pictures_.push_back({path, topLeft.x(), topLeft.y(), picture.size, page_, endDocs_ + 1});
}

Status RecordingPage::finishDocument() {
    // Pages drawn from here on are tagged with the next document, starting again at page 1.
    ++endDocs_;
    page_ = 1;
    return {};
}

} // namespace qv

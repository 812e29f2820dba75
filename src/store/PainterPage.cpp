/*
 * Paints Page output with a QPainter on a paged device, starting the painter on the first draw of
 * each document through openDocument. Every draw hook asks painter() and does nothing when it
 * returns null, so after a failure the rest of that document is dropped. finishDocument ends the
 * painter, lets closeDocument finish a document that was opened, and returns that document's
 * failure while resetting it.
 */
#include "store/PainterPage.h"

#include <QPagedPaintDevice>
#include <QPen>

namespace qv {

namespace {
constexpr double kLineWidth = 10.0; // half a point, twips
} // namespace

PainterPage::PainterPage(QPagedPaintDevice* device) : device_(device) {}

PainterPage::~PainterPage() {
    if (painter_.isActive())
        painter_.end();
}

double PainterPage::scaleWidth() const {
    return device_ ? device_->width() * kTwipsPerInch / device_->logicalDpiX() : 0.0;
}

double PainterPage::scaleHeight() const {
    return device_ ? device_->height() * kTwipsPerInch / device_->logicalDpiY() : 0.0;
}

// finishDocument clears documentFailure_ but nothing clears firstFailure_, so each keeps only its
// first error.
void PainterPage::fail(const Error& error) {
    if (documentFailure_.ok())
        documentFailure_ = error;
    if (firstFailure_.ok())
        firstFailure_ = error;
}

QPainter* PainterPage::painter() {
    if (painter_.isActive())
        return &painter_;
    if (!documentFailure_.ok())
        return nullptr; // the rest of a failed document is dropped
    Result<QPagedPaintDevice*> device = openDocument();
    if (!device) {
        fail(device.error());
        return nullptr;
    }
    active_ = *device;
    if (!painter_.begin(active_)) {
        fail(Error::of(err::DeviceUnavailable));
        return nullptr;
    }
    // Scaling by dpi/1440 lets all later coordinates be twips: at 300 dpi one twip is 300/1440 ≈
    // 0.21 device pixels.
    painter_.scale(active_->logicalDpiX() / kTwipsPerInch, active_->logicalDpiY() / kTwipsPerInch);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setPen(QPen(Qt::black, kLineWidth));
    return &painter_;
}

void PainterPage::drawText(double x, double y, const QString& text, int /*column*/) {
    if (QPainter* p = painter()) {
        p->setFont(qfont());
        // Page gives the top of the text, while QPainter draws at the baseline, so the ascent is
        // added.
        p->drawText(QPointF(x, y + ascent()), text);
    }
}

void PainterPage::drawLine(QPointF from, QPointF to) {
    if (QPainter* p = painter())
        p->drawLine(from, to);
}

void PainterPage::drawFilledBox(const QRectF& box, const QColor& fill) {
    if (QPainter* p = painter())
        p->fillRect(box, fill);
}

void PainterPage::drawPicture(const QString& /*path*/, const Picture& picture, QPointF topLeft) {
    if (QPainter* p = painter())
        p->drawImage(QRectF(topLeft, picture.size), picture.image);
}

void PainterPage::drawDrawing(const QRectF& box, const Drawing& draw) {
    if (QPainter* p = painter()) {
        p->save();
        draw(*p, box);
        p->restore();
    }
}

void PainterPage::newPage() {
    if (painter() && !active_->newPage())
        fail(Error::of(err::DeviceUnavailable));
}

Status PainterPage::finishDocument() {
    if (painter_.isActive() && !painter_.end())
        fail(Error::of(err::DeviceUnavailable));
    if (active_) {
        const Status closed = closeDocument(documentFailure_.ok());
        if (!closed)
            fail(closed.error());
    }
    active_ = nullptr;
    // The failure is handed back and then reset, so the next document's painter() is not refused.
    Status result = documentFailure_;
    documentFailure_ = Status();
    return result;
}

} // namespace qv

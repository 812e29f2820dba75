#pragma once

#include "store/Page.h"

#include <QPainter>

class QPagedPaintDevice;

namespace qv {

// A page painted with QPainter onto a printer or PDF writer, whose printable
// area is the device's paint rectangle. The painter starts with a document's
// first output, so a document with no output makes no page.
class PainterPage : public Page {
public:
    // `device` must outlive the page.
    explicit PainterPage(QPagedPaintDevice* device);
    ~PainterPage() override;

    double scaleWidth() const override;
    double scaleHeight() const override;

    // The first failure of any document so far.
    const Status& status() const { return firstFailure_; }

protected:
    // For pages whose device is made per document.
    PainterPage() = default;
    // The device for a new document.
    virtual Result<QPagedPaintDevice*> openDocument() { return device_; }
    // Called once the painter has ended a document that openDocument started;
    // `complete` is false when the document failed on the way.
    virtual Status closeDocument(bool complete) {
        (void)complete;
        return {};
    }
    bool documentOpen() const { return active_ != nullptr; }

    void drawText(double x, double y, const QString& text, int column) override;
    void drawLine(QPointF from, QPointF to) override;
    void drawFilledBox(const QRectF& box, const QColor& fill) override;
    void drawPicture(const QString& path, const Picture& picture, QPointF topLeft) override;
    void drawDrawing(const QRectF& box, const Drawing& draw) override;
    void newPage() override;
    Status finishDocument() override;

private:
    // The painter of the current document, started when needed; null when the
    // document could not be started.
    QPainter* painter();
    void fail(const Error& error);

    QPagedPaintDevice* device_ = nullptr;
    QPagedPaintDevice* active_ = nullptr;
    QPainter painter_;
    Status documentFailure_;
    Status firstFailure_;
};

} // namespace qv

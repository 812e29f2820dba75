#pragma once

#include "store/Page.h"

#include <QStringList>

#include <vector>

namespace qv {

// Pages and documents count from 1; a document's first page is 1.
struct RecordedText {
    QString text;
    int column = 0; // the Tab that placed the text, 0 for none
    double x = 0;
    double y = 0;
    int page = 1;
    int document = 1;
    PageFont font;
};

struct RecordedLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int page = 1;
    int document = 1;
};

struct RecordedBox {
    QRectF box;
    QColor fill;
    int page = 1;
    int document = 1;
};

struct RecordedPicture {
    QString path;
    double x = 0;
    double y = 0;
    QSizeF size; // twips
    int page = 1;
    int document = 1;
};

struct RecordedDrawing {
    QRectF box;
    int page = 1;
    int document = 1;
};

// A page for tests: keeps everything drawn, with positions and fonts, and lays
// text out with the same metrics as the real devices.
class RecordingPage : public Page {
public:
    // The printable area of A4 paper inside the PDF margins.
    RecordingPage();
    explicit RecordingPage(QSizeF printable);

    void setPrintableSize(QSizeF printable) { size_ = printable; }
    double scaleWidth() const override { return size_.width(); }
    double scaleHeight() const override { return size_.height(); }

    const std::vector<RecordedText>& textRuns() const { return texts_; }
    const std::vector<RecordedLine>& lines() const { return lines_; }
    const std::vector<RecordedPicture>& pictures() const { return pictures_; }
    const std::vector<RecordedBox>& boxes() const { return boxes_; }
    const std::vector<RecordedDrawing>& drawings() const { return drawings_; }
    int endDocCount() const { return endDocs_; }
    // Page of the document in progress.
    int currentPage() const { return page_; }

    QStringList texts() const;
    // The first run reading exactly `text`, or null; valid until the next output.
    const RecordedText* find(const QString& text) const;
    // Every run containing `fragment`.
    std::vector<RecordedText> findContaining(const QString& fragment) const;

protected:
    void drawText(double x, double y, const QString& text, int column) override;
    void drawLine(QPointF from, QPointF to) override;
    void drawFilledBox(const QRectF& box, const QColor& fill) override;
    void drawPicture(const QString& path, const Picture& picture, QPointF topLeft) override;
    // Records the box; the drawing is painted onto a scratch image, so that
    // what it does runs as it would on paper.
    void drawDrawing(const QRectF& box, const Drawing& draw) override;
    void newPage() override { ++page_; }
    Status finishDocument() override;

private:
    QSizeF size_;
    std::vector<RecordedText> texts_;
    std::vector<RecordedLine> lines_;
    std::vector<RecordedPicture> pictures_;
    std::vector<RecordedBox> boxes_;
    std::vector<RecordedDrawing> drawings_;
    int endDocs_ = 0;
    int page_ = 1;
};

} // namespace qv

#pragma once

#include "store/Error.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace qv {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

// Moves the next text of a print list to the start of column `column` (from 1).
struct Tab {
    explicit Tab(int column) : column(column) {}
    int column;
};

// One element of a print list: a move to a column or a text.
class PrintItem {
public:
    PrintItem(Tab tab) : column_(tab.column) {}
    PrintItem(const QString& text) : text_(text) {}
    PrintItem(const char* text) : text_(QString::fromUtf8(text)) {}

    bool isTab() const { return column_.has_value(); }
    int column() const { return column_.value_or(0); }
    const QString& text() const { return text_; }

private:
    std::optional<int> column_;
    QString text_;
};

struct PageFont {
    QString name = QStringLiteral("Arial");
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PageFont&) const = default;
};

// A picture file loaded for printing, with its size in twips.
struct Picture {
    QImage image;
    QSizeF size;
};

// Loads an image file; its size comes from the pixels and the file's resolution
// (96 dpi when the file has none). Error 53 when the file is missing, 481 when it
// is not a picture Qt can read.
Result<Picture> loadPicture(const QString& path);

// The device every printout draws through. Positions are twips from the top-left
// corner of the printable area, y downwards. The layout rules (columns, line
// ends, page breaks) live here, so every device places text the same way; a
// device only draws what it is given.
// Paints a drawing of its own (a chart) into `box`, in twips of the page.
using Drawing = std::function<void(QPainter& painter, const QRectF& box)>;

class Page {
public:
    Page();
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Printable area in twips.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    const PageFont& font() const { return font_; }
    void setFont(const PageFont& font);
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    void setFontUnderline(bool underline);

    double textWidth(const QString& text) const;
    // Line height of the current font: what ending a line adds to currentY.
    double textHeight() const;
    // Width of one print column: the current font's average character width,
    // measured as the fonts the printouts name state it (see Page.cpp).
    double columnWidth() const;
    // Where column `column` starts; columns count from 1, lower numbers mean 1.
    double columnX(int column) const;

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    // Prints the items from the current position, then ends the line unless
    // `endLine` is false. A Tab left of the current position goes to the next
    // line; text whose line would pass the bottom goes to the top of a new page.
    void print(std::initializer_list<PrintItem> items, bool endLine = true);
    void print(const std::vector<PrintItem>& items, bool endLine = true);
    void newLine() { print({}); }

    // A thin black line; the current position becomes the end point.
    void line(double x1, double y1, double x2, double y2);
    // A line from the end of the previous line (or the current position when
    // no line has been drawn in this document).
    void lineTo(double x2, double y2);

    // A rectangle outlined with thin black lines, or filled with `fill` (grey
    // bands of receipt sheets); the current position becomes (x2, y2).
    void frameBox(double x1, double y1, double x2, double y2);
    void fillBox(double x1, double y1, double x2, double y2, const QColor& fill);

    // A drawing `size` twips large at the left margin of the current line; a
    // new page first when it would pass the bottom. The next line starts
    // below it.
    void paintDrawing(QSizeF size, const Drawing& draw);

    // Draws a picture file at its own size with its top-left corner at (x, y);
    // the current position does not change.
    Status paintPicture(const QString& path, double x, double y);

    // Ends the document and hands it to the device; the next output starts a new
    // document at the top of a fresh page. Reports a device that failed.
    Status endDoc();

protected:
    // Hooks for the devices. Text is drawn with its top at y; `column` is the
    // Tab that placed it, 0 for none.
    virtual void drawText(double x, double y, const QString& text, int column) = 0;
    virtual void drawLine(QPointF from, QPointF to) = 0;
    virtual void drawPicture(const QString& path, const Picture& picture, QPointF topLeft) = 0;
    virtual void drawFilledBox(const QRectF& box, const QColor& fill) = 0;
    virtual void drawDrawing(const QRectF& box, const Drawing& draw) = 0;
    // Output passed the bottom of the printable area.
    virtual void newPage() = 0;
    virtual Status finishDocument() = 0;

    // The current font for QPainter: one pixel is one twip.
    const QFont& qfont() const { return metrics().font; }
    double ascent() const { return metrics().ascent; }

private:
    struct Metrics {
        QFont font;
        QFontMetricsF fm;
        double ascent;
        double lineHeight;
        double columnWidth;
    };
    static Metrics measure(const PageFont& font);
    const Metrics& metrics() const;
    void printItems(const PrintItem* begin, const PrintItem* end, bool endLine);
    void advanceLine();

    PageFont font_;
    double x_ = 0;
    double y_ = 0;
    std::optional<QPointF> lineEnd_;
    mutable std::unordered_map<QString, Metrics> metricsCache_;
    mutable std::optional<Metrics> current_;
};

} // namespace qv

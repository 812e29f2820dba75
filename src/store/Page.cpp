#include "store/Page.h"

#include "store/PageFonts.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <utility>

namespace qv {

namespace {

// A position within this distance of a column start counts as on it, so a text
// that ends exactly where the next column starts does not force a new line.
constexpr double kColumnTolerance = 0.001;

// The average character width of the page device: lowercase letters and space weighted by
// their frequency in English text (parts per thousand). Fonts report other
// averages (Liberation Sans says 0.59 em where Arial says 0.44 em), so measuring
// the glyphs keeps columns where the fonts the printouts name put them.
struct LetterWeight {
    char letter;
    int weight;
};
constexpr std::array<LetterWeight, 27> kLetterWeights{{
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
    {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
    {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166},
}};

double resolutionOf(int dotsPerMeter, int defaultDotsPerMeter) {
    // Qt gives a file without a resolution the screen's; such a file counts as 96 dpi.
    if (dotsPerMeter <= 0 || dotsPerMeter == defaultDotsPerMeter)
        return 96.0;
    return dotsPerMeter * 0.0254;
}

QString fontKey(const PageFont& f) {
    return QStringLiteral("%1|%2|%3%4%5").arg(f.name).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
}

} // namespace

Result<Picture> loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return Error::of(err::FileNotFound, path);
    if (!info.isReadable())
        return Error::of(err::PermissionDenied, path);
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return Error::of(err::InvalidPicture, path);
    const int defaultDpm = QImage(1, 1, QImage::Format_Mono).dotsPerMeterX();
    const double dpiX = resolutionOf(image.dotsPerMeterX(), defaultDpm);
    const double dpiY = resolutionOf(image.dotsPerMeterY(), defaultDpm);
    const QSizeF size(image.width() * kTwipsPerInch / dpiX, image.height() * kTwipsPerInch / dpiY);
    return Picture{std::move(image), size};
}

Page::Page() = default;
Page::~Page() = default;

Page::Metrics Page::measure(const PageFont& pf) {
    // One pixel per twip, unhinted: the advances are the font's design widths,
    // identical on every device and in tests. The face is the font table's.
    QFont font(printedFamily(pf.name));
    font.setPixelSize(std::max(1, qRound(pf.size * kTwipsPerPoint)));
    font.setBold(pf.bold);
    font.setItalic(pf.italic);
    font.setUnderline(pf.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    QFontMetricsF fm(font);
    double weighted = 0;
    for (const auto& [letter, weight] : kLetterWeights)
        weighted += weight * fm.horizontalAdvance(QChar::fromLatin1(letter));
    double column = weighted / 1000.0;
    if (!(column > 0))
        column = fm.averageCharWidth();
    return Metrics{font, fm, fm.ascent(), fm.lineSpacing(), column};
}

const Page::Metrics& Page::metrics() const {
    if (!current_) {
        const QString key = fontKey(font_);
        auto found = metricsCache_.find(key);
        if (found == metricsCache_.end())
            found = metricsCache_.emplace(key, measure(font_)).first;
        current_ = found->second;
    }
    return *current_;
}

void Page::setFont(const PageFont& font) {
    if (font == font_)
        return;
    font_ = font;
    current_.reset();
}

void Page::setFontName(const QString& name) {
    PageFont f = font_;
    f.name = name;
    setFont(f);
}

void Page::setFontSize(double points) {
    PageFont f = font_;
    f.size = points;
    setFont(f);
}

void Page::setFontBold(bool bold) {
    PageFont f = font_;
    f.bold = bold;
    setFont(f);
}

void Page::setFontItalic(bool italic) {
    PageFont f = font_;
    f.italic = italic;
    setFont(f);
}

void Page::setFontUnderline(bool underline) {
    PageFont f = font_;
    f.underline = underline;
    setFont(f);
}

double Page::textWidth(const QString& text) const {
    return metrics().fm.horizontalAdvance(text);
}

double Page::textHeight() const {
    return metrics().lineHeight;
}

double Page::columnWidth() const {
    return metrics().columnWidth;
}

double Page::columnX(int column) const {
    return (std::max(column, 1) - 1) * columnWidth();
}

void Page::print(std::initializer_list<PrintItem> items, bool endLine) {
    printItems(items.begin(), items.end(), endLine);
}

void Page::print(const std::vector<PrintItem>& items, bool endLine) {
    printItems(items.data(), items.data() + items.size(), endLine);
}

void Page::printItems(const PrintItem* item, const PrintItem* end, bool endLine) {
    int column = 0;
    for (; item != end; ++item) {
        if (item->isTab()) {
            column = std::max(item->column(), 1);
            const double start = columnX(column);
            if (x_ > start + kColumnTolerance)
                advanceLine();
            x_ = start;
            continue;
        }
        const QString& text = item->text();
        if (!text.isEmpty()) {
            // At the top of a page the text stays, however tall, so a page always takes something.
            if (y_ > 0 && y_ + textHeight() > scaleHeight()) {
                newPage();
                y_ = 0;
            }
            drawText(x_, y_, text, column);
            x_ += textWidth(text);
        }
        column = 0;
    }
    if (endLine)
        advanceLine();
}

void Page::advanceLine() {
    x_ = 0;
    y_ += textHeight();
}

void Page::line(double x1, double y1, double x2, double y2) {
    drawLine({x1, y1}, {x2, y2});
    lineEnd_ = QPointF(x2, y2);
    x_ = x2;
    y_ = y2;
}

void Page::lineTo(double x2, double y2) {
    const QPointF from = lineEnd_.value_or(QPointF(x_, y_));
    line(from.x(), from.y(), x2, y2);
}

void Page::frameBox(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y1);
    lineTo(x2, y2);
    lineTo(x1, y2);
    lineTo(x1, y1);
    x_ = x2;
    y_ = y2;
    lineEnd_ = QPointF(x2, y2);
}

void Page::fillBox(double x1, double y1, double x2, double y2, const QColor& fill) {
    drawFilledBox(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), fill);
    x_ = x2;
    y_ = y2;
    lineEnd_ = QPointF(x2, y2);
}

void Page::paintDrawing(QSizeF size, const Drawing& draw) {
    if (x_ > 0)
        advanceLine();
    if (y_ > 0 && y_ + size.height() > scaleHeight()) {
        newPage();
        y_ = 0;
    }
    drawDrawing(QRectF(QPointF(0, y_), size), draw);
    x_ = 0;
    y_ += size.height();
    lineEnd_.reset();
}

Status Page::paintPicture(const QString& path, double x, double y) {
    Result<Picture> picture = loadPicture(path);
    if (!picture)
        return picture.error();
    drawPicture(path, *picture, {x, y});
    return {};
}

Status Page::endDoc() {
    Status status = finishDocument();
    x_ = 0;
    y_ = 0;
    lineEnd_.reset();
    return status;
}

} // namespace qv

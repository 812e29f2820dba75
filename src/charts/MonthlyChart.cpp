/*
 * Draws monthly receipts and expenses as paired bars with the net as a line, both on screen and on
 * a printed page. monthAxis picks the finest labelling of the month axis whose every label, plus a
 * gap, fits its room: single months, then quarters, then spans of 1, 2, 5, 10, 20 and so on years.
 * labelMonthsToFit reruns that choice whenever the chart's plot area changes, and rebuilds the
 * axis only when the texts differ. printMonthlyChart prints a centred heading, lays the chart out
 * at 1000 by 620, scales it into a box as wide as the page, and prints the monthly figures beneath
 * it.
 */
#include "charts/MonthlyChart.h"

#include "accounts/IncomeReport.h"

#include "store/DateText.h"
#include "store/Letterhead.h"
#include "store/Page.h"
#include "store/PageFonts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace qv {
namespace {

// Fonts in pixels, so that a chart drawn into a box of any size keeps its
// proportions.
QFont pixelFont(int pixels, bool bold = false) {
    QFont font(printedFamily(QStringLiteral("Arial")));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setFonts(QChart& chart) {
    // Runs over chart.axes(), so it must come after addAxis, as monthlyChart calls it, or the axes
    // keep their default fonts.
    chart.setTitleFont(pixelFont(18, true));
    chart.legend()->setFont(pixelFont(13));
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(pixelFont(12));
        axis->setTitleFont(pixelFont(13));
    }
}

// Room between neighbouring labels, as wide as this text: the axis cuts a
// label short ("May 20...") well before it touches its neighbour.
const QString kLabelGap = QStringLiteral("    ");

QString quarterLabel(const QDate& month) {
    // Integer division groups the months three at a time: month 8 gives (8 - 1) / 3 + 1 = 3, so
    // August reads "Q3" followed by the year.
    return QStringLiteral("Q%1 %2").arg((month.month() - 1) / 3 + 1).arg(month.year());
}

QString yearsLabel(int firstYear, int lastYear) {
    if (firstYear == lastYear)
        return QString::number(firstYear);
    // The second year keeps only its last two digits, zero-padded, so a span ending in a year that
    // ends in 05 reads "-05".
    return QString::number(firstYear) + QLatin1Char('-') +
           QString::number(lastYear % 100).rightJustified(2, QLatin1Char('0'));
}

// The months in runs that share a key (their quarter, their years), each run
// labelled by `text` of its first and last month.
template <class Key, class Text>
std::vector<MonthAxisLabel> runs(const std::vector<QDate>& months, Key key, Text text) {
    std::vector<MonthAxisLabel> labels;
    for (int i = 0; i < int(months.size()); ++i) {
        // A month joins the open run only when its key equals the key of that run's first month,
        // so months with equal keys that are not neighbours in the list form separate runs.
        if (!labels.empty() && key(months[std::size_t(labels.back().first)]) == key(months[std::size_t(i)]))
            labels.back().last = i;
        else
            labels.push_back({i, i, {}});
    }
    for (MonthAxisLabel& l : labels)
        l.text = text(months[std::size_t(l.first)], months[std::size_t(l.last)]);
    return labels;
}

// Whether each label of a whole run of `monthsPerLabel` fits its room.
bool fits(const std::vector<MonthAxisLabel>& labels, int monthsPerLabel, double monthWidth,
          const TextWidth& textWidth) {
    const double gap = textWidth(kLabelGap);
    return std::all_of(labels.begin(), labels.end(), [&](const MonthAxisLabel& l) {
        // Every label is measured against the room of a whole unit, even an end run that holds
        // fewer months; such runs are blanked afterwards by blankingNarrowEnds.
        return textWidth(l.text) + gap <= monthsPerLabel * monthWidth;
    });
}

// A label at either end, of a part run too narrow for it, is left blank.
MonthAxis blankingNarrowEnds(MonthAxis axis, double monthWidth, const TextWidth& textWidth) {
    const double gap = textWidth(kLabelGap);
    for (MonthAxisLabel& l : axis.labels)
        if (textWidth(l.text) + gap > (l.last - l.first + 1) * monthWidth)
            l.text.clear();
    return axis;
}

// Puts the labels on the axis; an empty one gets blanks of its own length,
// as the axis takes each label once.
void setMonthLabels(QCategoryAxis& axis, const MonthAxis& labels) {
    // QCategoryAxis keys its categories by label, so the old ones are removed first, and empty
    // labels become one, two, three… blanks so that no two collide.
    for (const QString& old : axis.categoriesLabels())
        axis.remove(old);
    int blanks = 0;
    for (const MonthAxisLabel& l : labels.labels)
        axis.append(l.text.isEmpty() ? QString(++blanks, QLatin1Char(' ')) : l.text, l.last + 0.5);
}

// Labels the axis for the plot's width, again whenever that changes.
void labelMonthsToFit(QChart& chart, QCategoryAxis& axis, const std::vector<MonthFigures>& figures) {
    std::vector<QDate> months;
    for (const MonthFigures& m : figures)
        months.push_back(m.month);
    // The months are captured by copy because the lambda outlives this call; connecting with &axis
    // as the context ends the connection when the axis is destroyed.
    auto relabel = [&axis, months](const QRectF& plot) {
        const QFontMetricsF metrics(axis.labelsFont());
        const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
        const MonthAxis labels = monthAxis(months, plot.width(), width);
        QStringList texts;
        for (const MonthAxisLabel& l : labels.labels)
            texts << l.text;
        // The texts last applied are cached in the "monthLabels" property, so a resize that leaves
        // the labels unchanged does not rebuild the axis.
        if (texts != axis.property("monthLabels").toStringList()) {
            axis.setProperty("monthLabels", texts);
            setMonthLabels(axis, labels);
        }
    };
    // The first labelling uses the same 1000 by 620 layout that printMonthlyChart renders at.
    relabel(QRectF(0, 0, 1000, 620));
    QObject::connect(&chart, &QChart::plotAreaChanged, &axis, relabel);
}

PageFont courier(double size, bool bold = false, bool italic = false) {
    return PageFont{QStringLiteral("Courier New"), size, bold, italic, false};
}

} // namespace

MonthAxis monthAxis(const std::vector<QDate>& months, double width, const TextWidth& textWidth) {
    // With no months the whole width is used, which avoids dividing by zero; runs then yields no
    // labels, and all_of over nothing passes, so the Month axis comes back empty.
    const double monthWidth = months.empty() ? width : width / double(months.size());
    MonthAxis axis{MonthAxisUnit::Month, 1,
                   runs(
                       months, [](const QDate& d) { return d; },
                       [](const QDate& first, const QDate&) { return monthLabel(first); })};
    if (fits(axis.labels, 1, monthWidth, textWidth))
        return axis;
    axis = {MonthAxisUnit::Quarter, 1,
            runs(
                months, [](const QDate& d) { return d.year() * 4 + (d.month() - 1) / 3; },
                [](const QDate& first, const QDate&) { return quarterLabel(first); })};
    if (fits(axis.labels, 3, monthWidth, textWidth))
        return blankingNarrowEnds(std::move(axis), monthWidth, textWidth);
    // Year spans go 1, 2, 5, then double: 10, 20, 40, and so on up to 1280.
    for (int years = 1;; years = years == 1 ? 2 : years == 2 ? 5 : years * 2) {
        const auto key = [years](const QDate& d) { return d.year() / years; };
        axis = {MonthAxisUnit::Year, years, runs(months, key, [years, key](const QDate& first, const QDate&) {
                    const int from = key(first) * years;
                    return yearsLabel(from, from + years - 1);
                })};
        // The years >= 1000 test stops the loop at 1280 at the latest, even when no span fits.
        if (fits(axis.labels, 12 * years, monthWidth, textWidth) || years >= 1000)
            return blankingNarrowEnds(std::move(axis), monthWidth, textWidth);
    }
}

std::unique_ptr<QChart> monthlyChart(const std::vector<MonthFigures>& months, const QString& symbol) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(months.empty() ? reporttext::ChartEmpty : reporttext::ChartTitle);
    chart->setAnimationOptions(QChart::NoAnimation);

    auto* income = new QBarSet(reporttext::ChartIncome);
    auto* expenses = new QBarSet(reporttext::ChartExpenses);
    income->setColor(QColor(0x2e, 0x7d, 0x32));
    expenses->setColor(QColor(0xc6, 0x28, 0x28));
    auto* net = new QLineSeries;
    net->setName(reporttext::ChartNet);
    net->setColor(QColor(0x15, 0x65, 0xc0));
    QPen pen = net->pen();
    pen.setWidthF(2.5);
    net->setPen(pen);
    net->setPointsVisible(true);
    double low = 0;
    double high = 0;
    // low and high start at 0, so the value axis always includes zero, even when every figure is
    // positive.
    for (std::size_t i = 0; i < months.size(); ++i) {
        const MonthFigures& m = months[i];
        const double received = m.receipts.toDouble();
        const double spent = m.expenses.toDouble();
        const double left = m.net().toDouble();
        *income << received;
        *expenses << spent;
        // Net points sit at x = i, the centre of bar group i, so the line runs through the middle
        // of each month.
        net->append(double(i), left);
        low = std::min({low, received, spent, left});
        high = std::max({high, received, spent, left});
    }
    // Once appended and added, the bar sets and series are owned by the chart, as the axes are
    // after addAxis.
    auto* bars = new QBarSeries;
    bars->append(income);
    bars->append(expenses);
    chart->addSeries(bars);
    chart->addSeries(net);

    auto* axisX = new QCategoryAxis;
    axisX->setStartValue(-0.5);
    // The range of -0.5 to n - 0.5 gives each of the n months one unit of width, centred on its
    // index.
    axisX->setRange(-0.5, double(months.size()) - 0.5);
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axisX->setGridLineVisible(false);
    auto* axisY = new QValueAxis;
    axisY->setTitleText(symbol.isEmpty() ? reporttext::Receipts : symbol);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    // When every figure is equal, high is not above low, and low + 1 keeps the range from being
    // empty before applyNiceNumbers rounds it outward.
    axisY->setRange(low, high > low ? high : low + 1);
    axisY->applyNiceNumbers();
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(net)}) {
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    setFonts(*chart);
    labelMonthsToFit(*chart, *axisX, months);
    return chart;
}

Status printMonthlyChart(Page& page, const LandlordRecord& landlord, const ReportOptions& options,
                         const std::vector<MonthFigures>& months) {
    page.setFont(courier(12, true));
    printCentred(page, landlord.Name.trimmed());
    page.setFont(courier(10));
    printCentred(page, reporttext::ChartTitle);
    page.setFont(courier(10, false, true));
    printCentred(page, shortDate(options.start) + QStringLiteral(" to ") + shortDate(options.end));
    page.setFont(courier(10));
    page.newLine();

    const double width = page.scaleWidth();
    // The box height is 0.62 of its width, the same proportion as the 1000 by 620 layout, so the
    // chart scales without distortion.
    page.paintDrawing(QSizeF(width, width * 0.62), [&](QPainter& painter, const QRectF& box) {
        // The chart is laid out at a fixed size and scaled into the box.
        const QSizeF layout(1000, 620);
        QGraphicsScene scene;
        std::unique_ptr<QChart> chart = monthlyChart(months, landlord.MoneySymbol.trimmed());
        chart->setGeometry(QRectF(QPointF(0, 0), layout));
        scene.addItem(chart.get());
        scene.setSceneRect(QRectF(QPointF(0, 0), layout));
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, box, scene.sceneRect());
        // The chart is taken back out of the scene before the scene is destroyed; otherwise the
        // scene would delete an item that the unique_ptr also deletes.
        scene.removeItem(chart.get());
    });
    page.newLine();
    page.setFont(courier(9));
    for (const QString& line : monthLines(months))
        page.print({Tab(6), line});
    // The status of finishing the document is what the caller receives.
    return page.endDoc();
}

} // namespace qv

#include "charts/MonthlyChart.h"

#include "accounts/IncomeReport.h"

#include "store/DateText.h"
#include "store/Letterhead.h"
#include "store/Page.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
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
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setFonts(QChart& chart) {
    chart.setTitleFont(pixelFont(18, true));
    chart.legend()->setFont(pixelFont(13));
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(pixelFont(12));
        axis->setTitleFont(pixelFont(13));
    }
}

PageFont courier(double size, bool bold = false, bool italic = false) {
    return PageFont{QStringLiteral("Courier New"), size, bold, italic, false};
}

} // namespace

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
    QStringList labels;
    double low = 0;
    double high = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const MonthFigures& m = months[i];
        const double received = m.receipts.toDouble();
        const double spent = m.expenses.toDouble();
        const double left = m.net().toDouble();
        labels << monthLabel(m.month);
        *income << received;
        *expenses << spent;
        net->append(double(i), left);
        low = std::min({low, received, spent, left});
        high = std::max({high, received, spent, left});
    }
    auto* bars = new QBarSeries;
    bars->append(income);
    bars->append(expenses);
    chart->addSeries(bars);
    chart->addSeries(net);

    auto* axisX = new QBarCategoryAxis;
    axisX->append(labels);
    if (labels.size() > 12)
        axisX->setLabelsAngle(-90);
    auto* axisY = new QValueAxis;
    axisY->setTitleText(symbol.isEmpty() ? reporttext::Receipts : symbol);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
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
        scene.removeItem(chart.get());
    });
    page.newLine();
    page.setFont(courier(9));
    for (const QString& line : monthLines(months))
        page.print({Tab(6), line});
    return page.endDoc();
}

} // namespace qv

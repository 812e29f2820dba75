/*
 * Checks how monthAxis chooses a label unit (month, quarter, or runs of one or more years) for a
 * span of months and a width, using a fixed seven pixels a character so every width is exact. The
 * first test checks the chosen unit, the label count, in-order coverage of every month and that
 * each label with a four-space gap fits its share of the width. The second checks the label texts
 * and the blank narrow ends. The third renders the real chart at three widths and measures its
 * labels with the axis font.
 */
#include "charts/MonthlyChart.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Consecutive first-of-month dates from first; a count of zero gives an empty list.
std::vector<QDate> monthsFrom(QDate first, int count) {
    std::vector<QDate> months;
    for (int i = 0; i < count; ++i)
        months.push_back(first.addMonths(i));
    return months;
}

// Seven pixels a character: "Mar 2026" and its gap of four take 84.
double sevenPerCharacter(const QString& text) {
    return 7.0 * text.size();
}

QStringList texts(const MonthAxis& axis) {
    QStringList all;
    for (const MonthAxisLabel& l : axis.labels)
        all << l.text;
    return all;
}

TEST(MonthlyChartTest, TheMonthAxisLabelsMonthsQuartersOrYearsAsTheWidthAllows) {
    struct Case {
        int months;
        double width;
        MonthAxisUnit unit;
        int yearsPerLabel;
        int labels;
    };
    const QDate jan2026(2026, 1, 1);
    for (const Case& c : {
             // A month label needs 12 characters with the gap, 84 px: 12 months at 1008 px give
             // exactly 84 each and fit, while at 1007 they fall short and quarters ("Q1 2026" plus
             // gap, 77 px, in 251.75 px) are used. Over 34 months at 500 px a quarter gets about
             // 44 px, so years ("2026", 56 px) take over. 120 months at 400 px give a year 40 px,
             // so two-year runs like "2020-21" (77 px in 80) are used.
             Case{3, 700, MonthAxisUnit::Month, 1, 3},
             Case{12, 1008, MonthAxisUnit::Month, 1, 12},
             Case{12, 1007, MonthAxisUnit::Quarter, 1, 4},
             Case{34, 2856, MonthAxisUnit::Month, 1, 34},
             Case{34, 900, MonthAxisUnit::Quarter, 1, 12},
             Case{34, 500, MonthAxisUnit::Year, 1, 3},
             Case{120, 900, MonthAxisUnit::Year, 1, 10},
             Case{120, 400, MonthAxisUnit::Year, 2, 5},
             Case{120, 150, MonthAxisUnit::Year, 10, 2},
             Case{1200, 1000, MonthAxisUnit::Year, 10, 11},
         }) {
        SCOPED_TRACE(testing::Message() << c.months << " months, " << c.width << " px");
        const MonthAxis axis = monthAxis(monthsFrom(jan2026, c.months), c.width, sevenPerCharacter);
        EXPECT_EQ(axis.unit, c.unit);
        EXPECT_EQ(axis.yearsPerLabel, c.yearsPerLabel);
        ASSERT_EQ(int(axis.labels.size()), c.labels);
        // The labels cover every month once, in order, each shown one fitting its months.
        EXPECT_EQ(axis.labels.front().first, 0);
        EXPECT_EQ(axis.labels.back().last, c.months - 1);
        for (std::size_t i = 1; i < axis.labels.size(); ++i)
            EXPECT_EQ(axis.labels[i].first, axis.labels[i - 1].last + 1);
        for (const MonthAxisLabel& l : axis.labels) {
            // Room is the label's month count times the width per month; a quarter of 34 months at
            // 900 px has 3 × 900 / 34 ≈ 79.4 px, enough for 77.
            const double room = (l.last - l.first + 1) * c.width / c.months;
            EXPECT_TRUE(l.text.isEmpty() || sevenPerCharacter(l.text + "    ") <= room)
                << l.text.toStdString();
        }
    }
}

TEST(MonthlyChartTest, TheLabelsNameTheirMonthsAndLeaveNarrowEndsBlank) {
    // November 2025 to October 2028 (36 months) in quarters: the first quarter
    // holds two months, too narrow for "Q4 2025", the last one.
    const MonthAxis quarters = monthAxis(monthsFrom(QDate(2025, 11, 1), 36), 960, sevenPerCharacter);
    ASSERT_EQ(quarters.unit, MonthAxisUnit::Quarter);
    EXPECT_EQ(texts(quarters).mid(0, 3), QStringList({"", "Q1 2026", "Q2 2026"}));
    EXPECT_EQ(texts(quarters).mid(11), QStringList({"Q3 2028", ""}));

    const MonthAxis years = monthAxis(monthsFrom(QDate(2026, 1, 1), 34), 500, sevenPerCharacter);
    EXPECT_EQ(texts(years), QStringList({"2026", "2027", "2028"}));
    const MonthAxis runs = monthAxis(monthsFrom(QDate(2020, 1, 1), 120), 400, sevenPerCharacter);
    EXPECT_EQ(texts(runs), QStringList({"2020-21", "2022-23", "2024-25", "2026-27", "2028-29"}));
    EXPECT_EQ(texts(monthAxis(monthsFrom(QDate(2026, 3, 1), 3), 700, sevenPerCharacter)),
              QStringList({"Mar 2026", "Apr 2026", "May 2026"}));
}

// The chart on screen relabels its axis for its width.
TEST(MonthlyChartTest, TheChartOnScreenShowsLabelsThatFit) {
    std::vector<MonthFigures> figures;
    for (const QDate& m : monthsFrom(QDate(2024, 1, 1), 34))
        figures.push_back({m, Cents(100000), Cents(40000)});
    for (const int width : {600, 1200, 3000}) {
        SCOPED_TRACE(width);
        QChartView view(monthlyChart(figures, QStringLiteral("$")).release());
        view.resize(width, 500);
        view.show();
        QApplication::processEvents();
        auto* axis = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        const QStringList labels = axis->categoriesLabels();
        const QFontMetricsF metrics(axis->labelsFont());
        const double monthWidth = view.chart()->plotArea().width() / 34;
        for (const QString& label : labels) {
            // Category bounds are in months; adding 0.5 before truncating rounds to the nearest
            // whole count.
            const int months = int(axis->endValue(label) - axis->startValue(label) + 0.5);
            // Surrounding spaces are not measured.
            EXPECT_LE(metrics.horizontalAdvance(label.trimmed()), months * monthWidth) << label.toStdString();
        }
        EXPECT_GE(labels.size(), 3);
    }
}

} // namespace
} // namespace qv

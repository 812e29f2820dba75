#include "ui/DateBox.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// Tests pin the day-first order.
const QDate kBlank(100, 1, 1);

// Digits typed from the first section on, as a user clicks at the start of
// the box (nothing selected) and types.
void typeDigits(QDateEdit* box, const char* digits) {
    box->setFocus();
    auto* edit = box->findChild<QLineEdit*>();
    edit->deselect();
    edit->setCursorPosition(0);
    QTest::keyClicks(box, QString::fromLatin1(digits));
}

TEST(DateBoxTest, TypedDigitsFillDayMonthAndYear) {
    QWidget parent;
    QDateEdit* box = dateBox(&parent, QStringLiteral("DTPicker1"));
    EXPECT_EQ(box->objectName(), QStringLiteral("DTPicker1"));
    EXPECT_EQ(box->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(box->calendarPopup());
    box->setDate(QDate(2026, 12, 12));

    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"15032027", QDate(2027, 3, 15)},
        // A separator after a complete day or month does not skip the next one.
        {"01/02/2028", QDate(2028, 2, 1)},
        {"1/2/2027", QDate(2027, 2, 1)},
        {"25122026", QDate(2026, 12, 25)},
        // Days the shown month cannot hold are typed over February.
        {"15022026", QDate(2026, 2, 15)},
        {"31032026", QDate(2026, 3, 31)},
        {"15022026", QDate(2026, 2, 15)},
        {"30042026", QDate(2026, 4, 30)},
    };
    for (const auto& c : cases) {
        typeDigits(box, c.typed);
        EXPECT_EQ(box->date(), c.date) << c.typed;
    }
}

// Only the day retyped: the month shown stays when it holds the day.
TEST(DateBoxTest, RetypedDayKeepsTheMonthThatHoldsIt) {
    QWidget parent;
    QDateEdit* box = dateBox(&parent, QStringLiteral("DTPicker1"));
    const struct {
        QDate shown;
        const char* day;
        QDate date;
    } cases[] = {
        {QDate(2026, 2, 15), "28", QDate(2026, 2, 28)},
        {QDate(2026, 4, 15), "30", QDate(2026, 4, 30)},
        {QDate(2026, 4, 15), "31", QDate(2026, 5, 31)}, // April has none: the next month shows it
        {QDate(2026, 3, 15), "31", QDate(2026, 3, 31)},
    };
    for (const auto& c : cases) {
        box->setDate(c.shown);
        box->setFocus();
        box->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(box, QString::fromLatin1(c.day));
        EXPECT_EQ(box->date(), c.date) << c.day << ' ' << c.shown.toString().toStdString();
    }
}

TEST(DateBoxTest, ABlankBoxStartsADateFromTheFirstDigit) {
    QWidget parent;
    QDateEdit* box = blankableDateBox(&parent, QStringLiteral("ReminderDateTxt"), kBlank);
    box->setDate(kBlank);
    EXPECT_EQ(box->text(), QStringLiteral(" "));

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("05062027"));
    EXPECT_EQ(box->date(), QDate(2027, 6, 5));

    // A letter on a blank box invents no date.
    box->setDate(kBlank);
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->date(), kBlank);
}

} // namespace
} // namespace qv::ui

/*
 * Exercises the expense functions without the screen. It covers listing by selection, fixed-width
 * lines and headings, reading a typed period, saving and deleting through the company's files, the
 * expense code list, and the printed report. The fixture holds four expenses from January to March
 * 2026, three suppliers already sorted, and three codes. Helpers read the files afresh on each
 * call, so checks see what the last action wrote. Several tests compare whole file bytes before
 * and after, to show that a refused or failed action writes nothing.
 */
#include "accounts/Expenses.h"
#include "accounts/ExpenseFiles.h"
#include "accounts/ExpenseReport.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/RecordingPage.h"
#include "store/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Stored names are padded to fixed width, so each one is trimmed before comparing.
QStringList names(const std::vector<SupplierRecord>& suppliers) {
    QStringList out;
    for (const SupplierRecord& s : suppliers)
        out << s.SupplierName.trimmed();
    return out;
}

// Pairs each expense's date with its code, so a test can check the order the file was sorted into.
QStringList dates(const std::vector<ExpenseRecord>& expenses) {
    QStringList out;
    for (const ExpenseRecord& e : expenses)
        out << e.ExpenseDate.trimmed() + QLatin1Char(' ') + e.ExpenseCode.trimmed();
    return out;
}

// Gives "<missing>" for a file that cannot be opened, so a missing file differs from an empty one
// (an empty QByteArray).
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ExpensesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setProperties({TestCompany::property("P1", "Harbour View"), TestCompany::property("P2", "Shop")});
        tc.setExpenses({
            TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes"),
            TestCompany::expense("P2", "31/01/2026", "Gardening", 40, "Green Ltd"),
            TestCompany::expense("P1", "01/02/2026", "Plumbing", 80.25f, "Acme Pipes"),
            TestCompany::expense("P2", "10/03/2026", "Rates", 300, "Council"),
        });
        tc.setSuppliers({TestCompany::supplier("Acme Pipes"), TestCompany::supplier("Council"),
                         TestCompany::supplier("Green Ltd")});
        ASSERT_TRUE(writeLines(tc.file(files::ExpenseCodes), tc.file(QStringLiteral("codes.tmp")),
                               {"Gardening", "Plumbing", "Rates"}));
    }

    // Reads the expense file anew on each call, so the book reflects every write made since.
    ExpenseBook book() const { return *ExpenseBook::read(tc.file(files::Expenses)); }
    // Turns the listed record numbers into strings, for comparing with a QStringList.
    QStringList listed(const ExpenseSelection& s) const {
        const ExpenseBook b = book();
        QStringList out;
        for (const qint64 n : listExpenses(b, s).records)
            out << QString::number(n);
        return out;
    }
    // `n` is a record number: one past the last (5 with four records) adds an expense, an existing
    // number edits it, and any other number is refused.
    ExpenseOutcome save(qint64 n, ExpenseInput in) { return saveExpense(tc.company(), n, in, dialogs); }
    static ExpenseInput input(const QString& property, QDate date, const QString& code, const QString& cost,
                              const QString& payTo) {
        return {property, date, code, cost, payTo};
    }

    TestCompany tc{QDate(2026, 3, 20)};
    ScriptedDialogs dialogs;
};

// Each case lists the record numbers it expects. The period ignores the property view but filters
// the date and code views, and both of its ends are included.
TEST_F(ExpensesTest, EachViewShowsItsExpensesAndThePeriodIncludesBothEnds) {
    const auto period = [](ExpenseView view, std::optional<QDate> from, std::optional<QDate> to,
                           const QString& property = expensetext::All,
                           const QString& code = expensetext::All) {
        ExpenseSelection s;
        s.view = view;
        s.from = from;
        s.to = to;
        s.property = property;
        s.code = code;
        return s;
    };
    const struct {
        const char* what;
        ExpenseSelection selection;
        QStringList expected;
    } cases[] = {
        {"all by property", {}, {"1", "2", "3", "4"}},
        {"one property", period(ExpenseView::Property, {}, {}, "P1"), {"1", "3"}},
        {"a period means nothing by property",
         period(ExpenseView::Property, QDate(2026, 3, 1), {}),
         {"1", "2", "3", "4"}},
        {"one code", period(ExpenseView::Code, {}, {}, expensetext::All, "Plumbing"), {"1", "3"}},
        {"January by date", period(ExpenseView::Date, QDate(2026, 1, 1), QDate(2026, 1, 31)), {"1", "2"}},
        {"from February", period(ExpenseView::Date, QDate(2026, 2, 1), {}), {"3", "4"}},
        {"up to February", period(ExpenseView::Date, {}, QDate(2026, 2, 1)), {"1", "2", "3"}},
        {"one property's period",
         period(ExpenseView::Date, QDate(2026, 1, 1), QDate(2026, 12, 31), "P2"),
         {"2", "4"}},
        {"one code's period",
         period(ExpenseView::Code, QDate(2026, 1, 20), {}, expensetext::All, "Plumbing"),
         {"3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.selection), c.expected) << c.what;
}

// The total adds the rounded costs: 120.50 + 40.00 + 80.25 + 300.00 = 540.75. The aligned
// heading's "Cost" ends at the same column as the cost in a line.
TEST_F(ExpensesTest, LinesHoldTheColumnsAndTheTotalAddsRoundedCosts) {
    const ExpenseBook b = book();
    EXPECT_EQ(expenseLine(b.record(1)),
              "        P1    15/01/2026   Acme Pipes  ......   Plumbing  .................     120.50");
    EXPECT_EQ(expenseReportLine(b.record(2)),
              "        P2   31/01/2026  Green Ltd  .........  Gardening  ................     40.00");
    EXPECT_DOUBLE_EQ(listExpenses(b, {}).total, 540.75);
    EXPECT_EQ(alignedExpensesHeading(QStringLiteral("Property")).indexOf("Cost") + 4,
              expenseLine(b.record(1)).size());
    EXPECT_TRUE(expensesHeading(QStringLiteral("Unit")).startsWith("       Unit ID                Date"));
    EXPECT_TRUE(expensesHeading(QStringLiteral("Unit")).contains("Pay to"));
}

// A blank end leaves `to` empty. "31/02/2026" is not a real date, so it is refused, and the `from`
// set by the first call stays.
TEST_F(ExpensesTest, ThePeriodTextsAreReadOrRefused) {
    ExpenseSelection s;
    EXPECT_EQ(readPeriod("01/02/2026", "  ", s), QString());
    EXPECT_EQ(s.from, QDate(2026, 2, 1));
    EXPECT_FALSE(s.to.has_value());
    EXPECT_EQ(readPeriod("31/02/2026", "", s), expensetext::PeriodNotDate.arg("31/02/2026", "DD/MM/YYYY"));
    EXPECT_EQ(s.from, QDate(2026, 2, 1)) << "a refusal leaves the period as it was";
}

// Saving as record 5 adds an expense. Its date, 01/12/2025, is earlier than all others, so it
// becomes record 1. "Best Roofs" goes into its sorted place among the suppliers and "Roofing" into
// its sorted place among the codes. The second save reuses both, so nothing more is added.
TEST_F(ExpensesTest, SavingANewSupplierAddsItOnceAndAnEarlierDateBecomesExpenseOne) {
    const ExpenseOutcome first = save(5, input("P2", QDate(2025, 12, 1), "Roofing", "99.5", "Best Roofs"));
    ASSERT_TRUE(first.done()) << first.refusal.toStdString();
    EXPECT_TRUE(first.supplierAdded);
    EXPECT_TRUE(first.codeAdded);
    EXPECT_EQ(first.record, 1);
    const auto expenses = tc.expenses();
    ASSERT_EQ(expenses.size(), 5u);
    EXPECT_EQ(expenses[0].ExpenseDate.trimmed(), "01/12/2025");
    EXPECT_FLOAT_EQ(expenses[0].Cost, 99.5f);
    EXPECT_EQ(names(tc.suppliers()), QStringList({"Acme Pipes", "Best Roofs", "Council", "Green Ltd"}));
    EXPECT_EQ(tc.lines(files::ExpenseCodes), QStringList({"Gardening", "Plumbing", "Rates", "Roofing"}));

    const ExpenseOutcome second = save(6, input("P1", QDate(2026, 3, 12), "Roofing", "10", "Best Roofs"));
    ASSERT_TRUE(second.done());
    EXPECT_FALSE(second.supplierAdded);
    EXPECT_FALSE(second.codeAdded);
    EXPECT_EQ(tc.suppliers().size(), 4u);
    EXPECT_EQ(tc.lines(files::ExpenseCodes).size(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Sorting keeps expenses with equal dates in their stored order.
TEST_F(ExpensesTest, EqualDatesKeepTheirOrderWhenTheFileIsSorted) {
    tc.setExpenses({TestCompany::expense("P1", "05/03/2026", "A", 1, "Acme Pipes"),
                    TestCompany::expense("P1", "01/03/2026", "B", 1, "Acme Pipes"),
                    TestCompany::expense("P1", "05/03/2026", "C", 1, "Acme Pipes"),
                    TestCompany::expense("P1", "01/03/2026", "D", 1, "Acme Pipes")});
    // Editing expense 3 (same date) and adding one of an equal date.
    ASSERT_TRUE(save(3, input("P1", QDate(2026, 3, 5), "C2", "2", "Acme Pipes")).done());
    // E (01/03) comes after the existing 01/03 expenses B and D, so it becomes record 3: B, D, E,
    // A, C2.
    const ExpenseOutcome added = save(5, input("P1", QDate(2026, 3, 1), "E", "3", "Acme Pipes"));
    ASSERT_TRUE(added.done());
    EXPECT_EQ(added.record, 3);
    EXPECT_EQ(dates(tc.expenses()),
              QStringList({"01/03/2026 B", "01/03/2026 D", "01/03/2026 E", "05/03/2026 A", "05/03/2026 C2"}));
}

// An edit rewrites the date but keeps SpareText as it was stored.
TEST_F(ExpensesTest, EditingKeepsTheReservedBytes) {
    ExpenseRecord stored = TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes");
    stored.SpareText = QStringLiteral("kept by another program");
    tc.setExpenses({stored});
    ASSERT_TRUE(save(1, input("P1", QDate(2026, 1, 16), "Plumbing", "121", "Acme Pipes")).done());
    EXPECT_EQ(tc.expenses()[0].SpareText.trimmed(), "kept by another program");
    EXPECT_EQ(tc.expenses()[0].ExpenseDate.trimmed(), "16/01/2026");
}

// Every case is refused with its own message and, with no planned answer, nothing in any of the
// three files changes. That includes a cost above 99999.99, more than 20 characters in a code or
// supplier, a comma or quote in a code, and a character the file cannot store, which the message
// names.
TEST_F(ExpensesTest, WhatCannotBeStoredIsRefusedAndNothingIsWritten) {
    const QByteArray before = bytesOf(tc.file(files::Expenses));
    const QByteArray suppliersBefore = bytesOf(tc.file(files::Supplier));
    const QByteArray codesBefore = bytesOf(tc.file(files::ExpenseCodes));
    const QDate day(2026, 3, 1);
    const struct {
        ExpenseInput in;
        QString refusal;
    } cases[] = {
        {input("P1", day, "Repairs", "ten", "Acme Pipes"), "Enter the Cost as a number, for example 125.50."},
        {input("P1", day, "Repairs", "-5", "Acme Pipes"), expensetext::NegativeCost},
        {input("P1", day, "Repairs", "12.345", "Acme Pipes"), "The Cost can have at most two decimals."},
        {input("P1", day, "Repairs", "100000", "Acme Pipes"),
         "The Cost is too large: at most 99999.99 can be entered."},
        {input("P1", day, "Repairs", " ", "Acme Pipes"), expensetext::NoCost},
        {input("P1", QDate(), "Repairs", "5", "Acme Pipes"), expensetext::NoDate},
        {input("P1", day, "Repairs, Roof", "5", "Acme Pipes"), expensetext::CodeDelimiter},
        {input("P1", day, "Say \"hi\"", "5", "Acme Pipes"), expensetext::CodeDelimiter},
        {input("P1", day, "A code of twenty-one c", "5", "Acme Pipes"),
         "The Expense Code can hold at most 20 characters."},
        {input("P1", day, "Repairs", "5", "A supplier of 21 chars"),
         "The Pay to can hold at most 20 characters."},
        {input("", day, "Repairs", "5", "Acme Pipes"), expensetext::NoPropertyCode},
        {input("P1", day, "", "5", "Acme Pipes"), expensetext::NoExpenseCode},
        {input("P1", day, "Repairs", "5", ""), expensetext::NoPayTo},
        {input("P1", day, QString::fromUtf8("Rep\u0101irs"), "5", "Acme Pipes"),
         QString::fromUtf8("The Expense Code holds characters that cannot be stored: \u0101")},
    };
    for (const auto& c : cases) {
        const ExpenseOutcome out = save(5, c.in);
        EXPECT_EQ(out.refusal, c.refusal) << c.in.cost.toStdString() << c.in.code.toStdString();
    }
    // Record 9 neither exists nor is one past the last (5), so it is refused with the number
    // named.
    EXPECT_EQ(save(9, input("P1", day, "Repairs", "5", "Acme Pipes")).refusal,
              expensetext::NoSuchExpense.arg(9));
    EXPECT_EQ(bytesOf(tc.file(files::Expenses)), before);
    EXPECT_EQ(bytesOf(tc.file(files::Supplier)), suppliersBefore);
    EXPECT_EQ(bytesOf(tc.file(files::ExpenseCodes)), codesBefore);
}

// An unknown property code is asked about. Without a planned answer the save is cancelled, and
// even the new supplier "New Firm" is not written. After a Yes the same save goes through.
TEST_F(ExpensesTest, APropertyNotOnFileIsAskedAbout) {
    const QByteArray before = bytesOf(tc.file(files::Expenses));
    const ExpenseOutcome no = save(5, input("P9", QDate(2026, 3, 1), "Repairs", "5", "New Firm"));
    EXPECT_TRUE(no.cancelled);
    EXPECT_EQ(dialogs.texts(), QStringList{expensetext::UnknownProperty.arg("P9")});
    EXPECT_EQ(bytesOf(tc.file(files::Expenses)), before);
    EXPECT_EQ(tc.suppliers().size(), 3u) << "nothing of a refused save is written";

    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(save(5, input("P9", QDate(2026, 3, 1), "Repairs", "5", "New Firm")).done());
    EXPECT_EQ(tc.expenses().size(), 5u);
}

TEST_F(ExpensesTest, SupplierNamesWithCommasAndQuotesAreStoredAsTyped) {
    // The new date, 01/03/2026, falls between 01/02 and 10/03, so the expense is stored at index
    // 3, with its comma and quotes as typed.
    ASSERT_TRUE(save(5, input("P1", QDate(2026, 3, 1), "Repairs", "5", "Smith, \"Jones\"")).done());
    EXPECT_EQ(names(tc.suppliers()), QStringList({"Acme Pipes", "Council", "Green Ltd", "Smith, \"Jones\""}));
    EXPECT_EQ(tc.expenses().at(3).PayTo.trimmed(), "Smith, \"Jones\"");
}

// Delete asks with Yes, No and Stop buttons, and an unplanned answer cancels it. Deleting record 2
// removes the Gardening expense.
TEST_F(ExpensesTest, DeleteAsksAndTheOnlyExpenseLeavesAnEmptyFile) {
    const QByteArray before = bytesOf(tc.file(files::Expenses));
    EXPECT_TRUE(deleteExpense(tc.company(), 2, dialogs).cancelled);
    EXPECT_EQ(dialogs.shown().at(0).buttons, Buttons::YesNoStop);
    EXPECT_EQ(bytesOf(tc.file(files::Expenses)), before);

    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(deleteExpense(tc.company(), 2, dialogs).done());
    EXPECT_EQ(dates(tc.expenses()),
              QStringList({"15/01/2026 Plumbing", "01/02/2026 Plumbing", "10/03/2026 Rates"}));

    tc.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 1, "Acme Pipes")});
    dialogs.plan(Answer::Yes);
    // Deleting the only expense leaves the file in place with zero bytes; `bytesOf` would give
    // "<missing>" had it been removed.
    ASSERT_TRUE(deleteExpense(tc.company(), 1, dialogs).done());
    EXPECT_EQ(bytesOf(tc.file(files::Expenses)), QByteArray());
    EXPECT_EQ(book().count(), 0);
}

TEST_F(ExpensesTest, APartialLastRecordIsReportedAndNothingIsWritten) {
    // Each round re-runs SetUp to restore the fixture, then appends ten bytes ("P3" plus eight
    // spaces) to one file, leaving part of a record at its end.
    for (const QString& name : {files::Expenses, files::Supplier}) {
        SetUp();
        QFile f(tc.file(name));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("P3        ");
        f.close();
        const QByteArray expenses = bytesOf(tc.file(files::Expenses));
        const QByteArray suppliers = bytesOf(tc.file(files::Supplier));
        const QByteArray codes = bytesOf(tc.file(files::ExpenseCodes));
        // The save fails with an error that gives the 10 trailing bytes, whichever of the two
        // files holds them.
        const ExpenseOutcome out = save(5, input("P1", QDate(2026, 3, 1), "New Code", "5", "New Firm"));
        ASSERT_TRUE(out.error.has_value()) << name.toStdString();
        EXPECT_TRUE(out.error->text().contains("ends in part of a record (10 bytes"))
            << out.error->text().toStdString();
        if (name == files::Expenses) {
            dialogs.plan(Answer::Yes);
            // Delete also fails on the expense file, though the whole records are still read and
            // the partial bytes are counted.
            EXPECT_TRUE(deleteExpense(tc.company(), 1, dialogs).error.has_value());
            const ExpenseBook b = book();
            EXPECT_EQ(b.count(), 4) << "the whole records are still read";
            EXPECT_EQ(b.partialBytes(), 10);
        }
        EXPECT_EQ(bytesOf(tc.file(files::Expenses)), expenses);
        EXPECT_EQ(bytesOf(tc.file(files::Supplier)), suppliers);
        EXPECT_EQ(bytesOf(tc.file(files::ExpenseCodes)), codes);
        // Whole again, so the next round's set-up can write it.
        ASSERT_TRUE(QFile::resize(tc.file(name), QFileInfo(tc.file(name)).size() - 10));
    }
}

// One line of the code file can hold several items split by commas, and quotes around an item are
// dropped. Writing puts the codes back sorted, one per line. A missing file reads as an empty list
// and is not created.
TEST_F(ExpensesTest, TheCodeListIsReadItemByItemAndWrittenSorted) {
    ASSERT_TRUE(writeLines(tc.file(files::ExpenseCodes), tc.file(QStringLiteral("codes.tmp")),
                           {"Water", "Cleaning,Rates", "\"Insurance\""}));
    EXPECT_EQ(*readExpenseCodes(tc.company()), QStringList({"Water", "Cleaning", "Rates", "Insurance"}));
    ASSERT_TRUE(writeExpenseCodes(tc.company(), *readExpenseCodes(tc.company())));
    EXPECT_EQ(tc.lines(files::ExpenseCodes), QStringList({"Cleaning", "Insurance", "Rates", "Water"}));
    QFile::remove(tc.file(files::ExpenseCodes));
    EXPECT_EQ(*readExpenseCodes(tc.company()), QStringList());
    EXPECT_FALSE(QFile::exists(tc.file(files::ExpenseCodes))) << "reading writes nothing";
}

TEST_F(ExpensesTest, TheReportPrintsTheListedLinesAndTheTotalUnderTheCosts) {
    // The landlord's name is changed only in this local copy, which is passed to the print call.
    LandlordRecord landlord = tc.landlord();
    landlord.Name = QStringLiteral("Harbour Lettings");
    const ExpenseBook b = book();
    ExpenseSelection s;
    s.property = QStringLiteral("P1");
    // P1 has records 1 and 3, so the total is 120.50 + 80.25 = 200.75.
    const ExpenseListing listing = listExpenses(b, s);
    RecordingPage page;
    ASSERT_TRUE(printExpenseReport(page, landlord, ExpenseView::Property, QDate(2026, 3, 20), b, listing));
    const auto& texts = page.textRuns();
    // There are six runs: the landlord name, the title with the date, the dotted rule, two expense
    // lines, and the total.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, "Harbour Lettings");
    EXPECT_EQ(texts[0].font, (PageFont{"Courier New", 18, false, false, false}));
    EXPECT_EQ(texts[1].text, "Expenses by Property" + QString(13, ' ') + "20/03/2026");
    EXPECT_EQ(texts[2].text, QString(84, '.'));
    EXPECT_EQ(texts[3].column, 10);
    EXPECT_EQ(texts[3].text, expenseReportLine(b.record(1)));
    EXPECT_EQ(texts[4].text, expenseReportLine(b.record(3)));
    EXPECT_EQ(texts[5].text, "200.75");
    // The total ends in the column where the costs end.
    EXPECT_EQ(texts[5].column + texts[5].text.size(), 10 + expenseReportLine(b.record(1)).size());
    EXPECT_GT(texts[1].y, texts[0].y);
    EXPECT_EQ(page.endDocCount(), 1);
}

} // namespace
} // namespace qv

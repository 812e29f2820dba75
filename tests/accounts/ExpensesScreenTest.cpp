/*
 * Drives the expenses screen and the supplier list against a temporary company's files, with
 * dialogs answered from a script, and checks the form state each action leaves. Every
 * ExpensesScreenTest case starts from the same fixture: two properties, three expenses, two
 * suppliers and a code list, with `screen.load()` called last. Later tests rewrite the files
 * behind the screen's back. This checks that a save or delete finds its record by content, and
 * refuses when that record itself was changed. A save is only done once nothing refused it, and a
 * delete only after a Yes.
 */
#include "accounts/ExpensesScreen.h"
#include "accounts/SupplierList.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/ShownRecord.h"
#include "store/TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class ExpensesScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The properties are stored out of code order (P2 before P1), so the sorted property combo
        // can be told apart from the edit panel's list, which keeps record order.
        tc.setProperties({TestCompany::property("P2", "Shop"), TestCompany::property("P1", "Harbour View")});
        // Expenses are numbered from 1 in file order: 1 and 3 are P1 Plumbing, 2 is P2 Gardening
        // at 40. The tests select and check these numbers.
        tc.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes"),
                        TestCompany::expense("P2", "31/01/2026", "Gardening", 40, "Green Ltd"),
                        TestCompany::expense("P1", "01/02/2026", "Plumbing", 80.25f, "Acme Pipes")});
        // The suppliers are in reverse alphabetical order, so a check that they stay "in file
        // order" can fail if they get sorted.
        tc.setSuppliers({TestCompany::supplier("Green Ltd"), TestCompany::supplier("Acme Pipes")});
        // `writeLines` is given the target and a temporary path. The ASSERT stops this set-up if
        // the code list cannot be written, rather than letting the test run on without it.
        ASSERT_TRUE(writeLines(tc.file(files::ExpenseCodes), tc.file(QStringLiteral("codes.tmp")),
                               {"Gardening", "Plumbing"}));
        // `load` reads every file the fixture wrote, so it has to come after all the `set...`
        // calls.
        screen.load();
    }

    // Today is fixed at 20/03/2026, which the date view uses as the default end of its period.
    TestCompany tc{QDate(2026, 3, 20)};
    ScriptedDialogs dialogs;
    // Members are built in declaration order, so `screen` has to stay declared after `tc` and
    // `dialogs`, which it is given.
    ExpensesScreen screen{tc.globals(), dialogs};
};

// The combos put "All" first and sort the rest. The edit panel's lists keep record and file order,
// so its Pay to shows the first supplier in the file, "Green Ltd". The panel starts covered and
// lists all three expenses.
TEST_F(ExpensesScreenTest, OpensByPropertyWithTheBoxesFilledAndTheFiltersDisabled) {
    const ExpensesForm& f = screen.form();
    EXPECT_EQ(f.propertyLabel, "Choose Property");
    EXPECT_EQ(f.properties, QStringList({"All", "P1", "P2"}));
    EXPECT_EQ(f.codes, QStringList({"All", "Gardening", "Plumbing"}));
    EXPECT_EQ(f.propertyIds, QStringList({"P2", "P1"})) << "the edit panel's codes in record order";
    EXPECT_EQ(f.suppliers, QStringList({"Green Ltd", "Acme Pipes"})) << "in file order";
    EXPECT_EQ(f.panel.payTo, "Green Ltd");
    EXPECT_FALSE(f.propertyEnabled);
    EXPECT_FALSE(f.codeEnabled);
    EXPECT_TRUE(f.covered);
    EXPECT_EQ(screen.listing().records.size(), 3u);
    EXPECT_EQ(f.arrow, 1);
}

// When a filter is set, clicking a line leaves the panel covered and shows the select-all caption.
// Only the unfiltered list opens the clicked expense for editing.
TEST_F(ExpensesScreenTest, AFilteredListCoversThePanelAndAllOpensAClickedLine) {
    screen.viewByProperty();
    screen.chooseProperty("P1");
    // Only records 1 and 3 belong to P1, and adding is switched off while a property filter is
    // set.
    EXPECT_EQ(screen.listing().records, (std::vector<qint64>{1, 3}));
    EXPECT_FALSE(screen.form().addEnabled);
    screen.select(1);
    EXPECT_TRUE(screen.form().covered);
    EXPECT_TRUE(screen.form().limitedView);
    EXPECT_EQ(screen.form().panelCaption, expensetext::SelectAllCaption);

    // With "All" chosen, line index 1 is record 2: P2, 31/01/2026, with its cost 40 shown with two
    // decimals as "40.00".
    screen.chooseProperty("All");
    screen.select(1);
    EXPECT_FALSE(screen.form().covered);
    EXPECT_EQ(screen.form().panelCaption, expensetext::EditCaption);
    EXPECT_EQ(screen.selectedRecord(), 2);
    EXPECT_EQ(screen.form().panel.property, "P2");
    EXPECT_EQ(screen.form().panel.cost, "40.00");
    EXPECT_EQ(screen.form().panel.date, QDate(2026, 1, 31));
}

// The date view's period starts at the earliest expense (15/01/2026) and ends today (20/03/2026).
// The list and the panel stay as they were until a period is built.
TEST_F(ExpensesScreenTest, TheDateViewStartsAtTheEarliestExpenseAndATypedPeriodIsRead) {
    screen.viewByDate();
    EXPECT_EQ(screen.form().periodFrom, "15/01/2026");
    EXPECT_EQ(screen.form().periodTo, "20/03/2026");
    EXPECT_FALSE(screen.form().periodCovered);
    EXPECT_TRUE(screen.form().datesRequiredShown);
    EXPECT_EQ(screen.form().arrow, 3);
    EXPECT_TRUE(screen.form().covered);
    EXPECT_FALSE(screen.form().addEnabled);
    EXPECT_EQ(screen.listing().records.size(), 3u);

    // Both ends count: record 2, dated 31/01/2026, is included, while record 3 (01/02) is not.
    screen.build("01/01/2026", "31/01/2026");
    EXPECT_EQ(screen.listing().records, (std::vector<qint64>{1, 2}));
    // The from date "1/2/2026" without leading zeros is not what is refused; the message names
    // only "nonsense" and the expected form.
    screen.build("1/2/2026", "nonsense");
    EXPECT_EQ(dialogs.texts().value(0), expensetext::PeriodNotDate.arg("nonsense", "DD/MM/YYYY"));
    EXPECT_EQ(screen.listing().records, (std::vector<qint64>{1, 2})) << "a refused period keeps the list";

    // Leaving the date view clears the typed period and switches Add back on.
    screen.viewByProperty();
    EXPECT_TRUE(screen.form().periodFrom.isEmpty());
    EXPECT_TRUE(screen.form().addEnabled);
}

// The code view enables only the code combo. Choosing Gardening leaves record 2 alone, and the
// limited view switches the edit menu off.
TEST_F(ExpensesScreenTest, TheCodeViewFiltersByCode) {
    screen.viewByCode();
    EXPECT_TRUE(screen.form().codeEnabled);
    EXPECT_FALSE(screen.form().propertyEnabled);
    screen.chooseCode("Gardening");
    EXPECT_EQ(screen.listing().records, (std::vector<qint64>{2}));
    EXPECT_TRUE(screen.form().limitedView);
    EXPECT_FALSE(screen.form().editMenuEnabled);
}

// Add only prepares the panel, with record number 4 (count + 1) and Exit disabled. The file size
// is checked again after each step to prove that nothing reached the disk.
TEST_F(ExpensesScreenTest, AddWritesNothingUntilSaveAndCancelForgetsIt) {
    QFile file(tc.file(files::Expenses));
    const qint64 size = file.size();
    screen.add();
    EXPECT_TRUE(screen.form().adding);
    EXPECT_FALSE(screen.form().covered);
    EXPECT_FALSE(screen.form().exitEnabled);
    EXPECT_EQ(screen.form().panelCaption, expensetext::AddCaption);
    EXPECT_EQ(screen.selectedRecord(), 4);
    EXPECT_EQ(file.size(), size);
    screen.cancel();
    EXPECT_FALSE(screen.form().adding);
    EXPECT_TRUE(screen.form().covered);
    EXPECT_EQ(file.size(), size);

    screen.add();
    // The new expense's date, 01/01/2026, is earlier than all the others, so it becomes record 1.
    // Its new code and new supplier join the combos.
    screen.save({"P2", QDate(2026, 1, 1), "Insurance", "55", "Safe Cover"});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(screen.book().count(), 4);
    EXPECT_EQ(screen.book().expenseCode(1), "Insurance");
    EXPECT_TRUE(screen.form().codes.contains("Insurance"));
    EXPECT_TRUE(screen.form().suppliers.contains("Safe Cover"));
    EXPECT_TRUE(screen.form().covered);
    EXPECT_TRUE(screen.form().exitEnabled);
}

TEST_F(ExpensesScreenTest, ARefusedSaveKeepsThePanelAndDeleteAsksFirst) {
    screen.select(0);
    // Three decimals in the cost are refused. The panel stays open and keeps the typed "1.999", so
    // the user can correct it.
    screen.save({"P1", QDate(2026, 1, 15), "Plumbing", "1.999", "Acme Pipes"});
    EXPECT_EQ(dialogs.texts(), QStringList{"The Cost can have at most two decimals."});
    EXPECT_EQ(screen.form().panel.cost, "1.999");
    EXPECT_FALSE(screen.form().covered);

    screen.remove(); // answered No
    EXPECT_EQ(screen.book().count(), 3);
    // Plans Yes as the answer to the next question, so this remove goes ahead.
    dialogs.plan(Answer::Yes);
    screen.remove();
    EXPECT_EQ(screen.book().count(), 2);
    // Record 1 (Plumbing, 15/01) is gone, so the Gardening expense is now first in the file.
    EXPECT_EQ(tc.expenses().front().ExpenseCode.trimmed(), "Gardening");
}

// Another Quorvia writes expenses.dat while an expense is selected here.
TEST_F(ExpensesScreenTest, TheSelectedExpenseIsFoundWhereAnAddElsewhereMovedIt) {
    // Line index 1 is record 2, Gardening on 31/01.
    screen.select(1);
    ASSERT_EQ(screen.form().panel.code, "Gardening");
    std::vector<ExpenseRecord> now = tc.expenses();
    // An earlier expense inserted at the front moves Gardening from record 2 to record 3 on disk,
    // while the screen still holds number 2.
    now.insert(now.begin(), TestCompany::expense("P2", "05/01/2026", "Cleaning", 10, "Green Ltd"));
    tc.setExpenses(now);

    // The save has to find Gardening at its new place. The expense now at number 2 (Plumbing,
    // 120.5) must stay untouched, and only saved[2] gets the cost 45.
    screen.save({"P2", QDate(2026, 1, 31), "Gardening", "45", "Green Ltd"});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    const std::vector<ExpenseRecord> saved = tc.expenses();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].ExpenseCode.trimmed(), "Cleaning");
    EXPECT_EQ(saved[1].Cost, 120.5f) << "the expense now at the shown number is not written over";
    EXPECT_EQ(saved[2].ExpenseCode.trimmed(), "Gardening");
    EXPECT_EQ(saved[2].Cost, 45.0f);
}

TEST_F(ExpensesScreenTest, AnExpenseChangedElsewhereIsNeitherSavedOverNorDeleted) {
    // Save and delete are tried in turn. Each round selects record 2, then changes its cost on
    // disk, to 41 and then 42, before acting.
    const std::function<void()> actions[] = {
        [&] {
            screen.save({"P2", QDate(2026, 1, 31), "Gardening", "45", "Green Ltd"});
        },
        [&] {
            dialogs.plan(Answer::Yes);
            screen.remove();
        },
    };
    float cost = 40;
    for (const auto& act : actions) {
        // The panel is selected again on each round because the round before left it covered after
        // reloading.
        screen.select(1);
        std::vector<ExpenseRecord> now = tc.expenses();
        now[1].Cost = ++cost;
        tc.setExpenses(now);

        act();
        // The refusal must leave the file's new cost in place. The list line then shows it, e.g.
        // 41 as "...41.00".
        EXPECT_EQ(dialogs.texts().last(), changetext::ChangedElsewhere);
        const std::vector<ExpenseRecord> kept = tc.expenses();
        ASSERT_EQ(kept.size(), 3u);
        EXPECT_EQ(kept[1].Cost, cost);
        // Read again: the list shows the expense as it is now, the panel covered.
        EXPECT_TRUE(screen.lineText(1).endsWith(QString::number(cost) + ".00"));
        EXPECT_TRUE(screen.form().covered);
    }
}

// A supplier save finds its record by name. "Bolt" is inserted before Zed, and Zed's phone is set
// elsewhere, yet the new contact still lands on Zed at index 2 with phone 555-9 kept. A second,
// conflicting contact change is refused and the form shows the file's value.
TEST(SupplierListTest, ASaveFindsTheSupplierByNameAndKeepsChangesMadeElsewhere) {
    TestCompany tc;
    ScriptedDialogs dialogs;
    tc.setSuppliers({TestCompany::supplier("Acme"), TestCompany::supplier("Zed")});
    SupplierList list(tc.globals(), dialogs);
    list.load();
    list.choose("Zed");
    list.edit();
    // Meanwhile a supplier is added before it and its phone is set.
    SupplierRecord zed = TestCompany::supplier("Zed");
    zed.Phone = "555-9";
    tc.setSuppliers({TestCompany::supplier("Acme"), TestCompany::supplier("Bolt"), zed});

    EXPECT_TRUE(list.save({"Zed", "Kim", "", "", ""}));
    std::vector<SupplierRecord> now = tc.suppliers();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[1].SupplierName.trimmed(), "Bolt");
    EXPECT_TRUE(now[1].Contact.trimmed().isEmpty());
    EXPECT_EQ(now[2].Contact.trimmed(), "Kim");
    EXPECT_EQ(now[2].Phone.trimmed(), "555-9");

    // The contact changed elsewhere too: refused, and shown as it is now.
    now[2].Contact = "Lee";
    tc.setSuppliers(now);
    list.choose("Zed");
    EXPECT_FALSE(list.save({"Zed", "Max", "555-9", "", ""}));
    EXPECT_EQ(dialogs.texts(), QStringList{changetext::ChangedElsewhere});
    EXPECT_EQ(tc.suppliers()[2].Contact.trimmed(), "Lee");
    EXPECT_EQ(list.form().shown.contact, "Lee");
}

// Sixty suppliers, stored in reverse order, are sorted in the file when the list opens. Adding,
// renaming, refusing and removing then keep both the form and the file in name order.
TEST(SupplierListTest, KeepsTheSuppliersSortedAndEditsEveryField) {
    TestCompany tc;
    ScriptedDialogs dialogs;
    // Sixty suppliers, more than the old fixed tables held, in reverse order.
    std::vector<SupplierRecord> many;
    for (int i = 60; i >= 1; --i)
        many.push_back(TestCompany::supplier(QStringLiteral("Firm %1").arg(i, 2, 10, QLatin1Char('0'))));
    tc.setSuppliers(many);
    SupplierList list(tc.globals(), dialogs);
    list.load();
    EXPECT_EQ(list.form().names.size(), 60);
    EXPECT_EQ(list.form().names.first(), "Firm 01");
    EXPECT_EQ(tc.suppliers().front().SupplierName.trimmed(), "Firm 01") << "the file is sorted on opening";
    EXPECT_TRUE(list.form().locked);

    list.add();
    // "Firm 005" sorts before "Firm 01": both have '0' at index 5, and at index 6 '0' comes before
    // '1'. The description's comma and quotes must come back exactly as typed.
    EXPECT_TRUE(list.save({"Firm 005", "Ann", "555-1", "555-2", "Roofs, \"gutters\""}));
    EXPECT_EQ(list.form().names.size(), 61);
    EXPECT_EQ(list.form().names.at(0), "Firm 005");
    const SupplierRecord added = tc.suppliers().at(0);
    EXPECT_EQ(added.Contact.trimmed(), "Ann");
    EXPECT_EQ(added.Phone.trimmed(), "555-1");
    EXPECT_EQ(added.Fax.trimmed(), "555-2");
    EXPECT_EQ(added.Description.trimmed(), "Roofs, \"gutters\"");
    EXPECT_EQ(list.form().shown.contact, "Ann");

    list.choose("Firm 60");
    list.edit();
    EXPECT_FALSE(list.form().locked);
    // Renaming "Firm 60" to "Aardvark Ltd" moves it to the front, and the count stays 61 because
    // it is the same record.
    EXPECT_TRUE(list.save({"Aardvark Ltd", "Bob", "", "", ""}));
    EXPECT_EQ(list.form().names.first(), "Aardvark Ltd") << "a renamed supplier moves to its place";
    EXPECT_EQ(list.form().names.size(), 61);

    list.add();
    // A taken name and an all-blank name are both refused, and the messages appear in that order.
    EXPECT_FALSE(list.save({"Firm 02", "", "", "", ""}));
    EXPECT_FALSE(list.save({"  ", "", "", "", ""}));
    EXPECT_EQ(dialogs.texts(), QStringList({suppliertext::NameTaken.arg("Firm 02"), suppliertext::NoName}));

    list.choose("Firm 02");
    // Without a planned answer, the removal does not happen and the file still holds 61.
    list.remove(); // No
    EXPECT_EQ(tc.suppliers().size(), 61u);
    dialogs.plan(Answer::Yes);
    list.remove();
    EXPECT_EQ(tc.suppliers().size(), 60u);
    EXPECT_FALSE(list.form().names.contains("Firm 02"));
}

} // namespace
} // namespace qv

/*
 * Tests the window that shows and saves the eight label and data pairs of the current property.
 * SetUp seeds two properties, fills slots 0 and 7 of the second one, and makes it current. Each
 * test builds the window over the shared globals, a ScriptedDialogs that records message texts,
 * and a PropertyWindowState. It finds boxes by object name, types into them, clicks SaveCmd, and
 * then reads the records back from the test company. One test covers showing and saving; the other
 * covers the two refusals, which leave both records unchanged.
 */
#include "ui/PropertyDefinedFrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "properties/PropertyWindowState.h"
#include "store/Access.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class PropertyDefinedFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        PropertyRecord second = TestCompany::property("B2", "Harbour View");
        second.UserFieldLabel[0] = QStringLiteral("Water meter");
        second.UserFieldData[0] = QStringLiteral("WM-778");
        second.UserFieldLabel[7] = QStringLiteral("Keys");
        second.UserFieldData[7] = QStringLiteral("Office safe");
        tc.setProperties({TestCompany::property("A1", "Hill Cottage"), second});
        // gCurrentProperty is one-based here: the value 2 picks the second record, which the tests
        // read back as records[1] and which shows as "Harbour View".
        tc.globals().gPropertyCount = 2;
        tc.globals().gCurrentProperty = 2;
    }
    QLineEdit* box(const QWidget& w, const QString& name) const {
        auto* found = w.findChild<QLineEdit*>(name);
        // EXPECT rather than ASSERT is used because gtest allows ASSERT only in functions
        // returning void; the failure message carries the box name.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void save(const QWidget& w) const { w.findChild<QPushButton*>(QStringLiteral("SaveCmd"))->click(); }

    TestCompany tc;
    ScriptedDialogs dialogs;
    PropertyWindowState state;
};

TEST_F(PropertyDefinedFrmTest, ShowsThePairsOfTheCurrentPropertyAndSavesThemThere) {
    PropertyDefinedFrm w(tc.globals(), dialogs, state);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Property Info."));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("PropertyLbl"))->text(), QStringLiteral("Harbour View"));
    EXPECT_EQ(box(w, "DescriptionTxt_0")->text(), QStringLiteral("Water meter"));
    EXPECT_EQ(box(w, "DataTxt_0")->text(), QStringLiteral("WM-778"));
    EXPECT_EQ(box(w, "DescriptionTxt_7")->text(), QStringLiteral("Keys"));
    EXPECT_EQ(box(w, "DataTxt_7")->text(), QStringLiteral("Office safe"));
    EXPECT_EQ(box(w, "DataTxt_3")->text(), QString());
    // Both columns cap input at 30 characters, including a slot that starts empty.
    EXPECT_EQ(box(w, "DataTxt_3")->maxLength(), 30);
    EXPECT_EQ(box(w, "DescriptionTxt_3")->maxLength(), 30);

    box(w, "DataTxt_0")->setText(QStringLiteral("WM-779"));
    box(w, "DescriptionTxt_3")->setText(QStringLiteral("Gas meter"));
    box(w, "DataTxt_3")->setText(QStringLiteral("G-12"));
    save(w);
    // An empty list means the save went through without any message box.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    const auto records = tc.properties();
    // Values are trimmed before comparing, so padding in the stored fields does not affect the
    // check.
    EXPECT_EQ(records[1].UserFieldData[0].trimmed(), QStringLiteral("WM-779"));
    EXPECT_EQ(records[1].UserFieldLabel[3].trimmed(), QStringLiteral("Gas meter"));
    EXPECT_EQ(records[1].UserFieldData[3].trimmed(), QStringLiteral("G-12"));
    // Slot 7 was not edited and must keep its seeded value.
    EXPECT_EQ(records[1].UserFieldData[7].trimmed(), QStringLiteral("Office safe"));
    EXPECT_EQ(records[1].PropertyName.trimmed(), QStringLiteral("Harbour View"));
    // The first property gets nothing, which shows the save wrote only to the current property.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(records[0].UserFieldData[i].trimmed(), QString()) << i;
}

TEST_F(PropertyDefinedFrmTest, SaveIsRefusedWhileLockedOrForAnotherProperty) {
    struct Case {
        const char* what;
        bool locked;           // a level-2 user of a protected company
        bool otherPropertyNow; // the main window moved on since the screen was filled
        QString message;
    };
    const Case cases[] = {
        {"locked", true, false, kAccessDenied},
        {"stale", false, true, propertytext::OtherProperty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs shown;
        // Reset on each pass, because the stale case leaves property 1 current.
        tc.globals().gCurrentProperty = 2;
        PropertyWindowState current;
        // The window is filled while unlocked and on property 2, and the conditions change only
        // afterwards, so the refusal has to come from a check made at save time.
        PropertyDefinedFrm w(tc.globals(), shown, current);
        tc.globals().gPasswordActive = c.locked;
        tc.globals().gLevel2Granted = c.locked;
        if (c.otherPropertyNow) {
            tc.globals().gCurrentProperty = 1;
            // The current property and the view counter change together, as they would when the
            // main window moves to another record.
            ++current.view;
        }
        // The button stays enabled, so the refusal appears only as a message on the click.
        EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("SaveCmd"))->isEnabled());
        box(w, "DataTxt_0")->setText(QStringLiteral("changed"));
        save(w);
        EXPECT_EQ(shown.texts(), QStringList{c.message});
        const auto records = tc.properties();
        // Neither record changes: the edit reaches neither the second record nor the first.
        EXPECT_EQ(records[1].UserFieldData[0].trimmed(), QStringLiteral("WM-778"));
        EXPECT_EQ(records[0].UserFieldData[0].trimmed(), QString());
        // The lock is cleared so the next case and the shared globals start unlocked.
        tc.globals().gPasswordActive = false;
        tc.globals().gLevel2Granted = false;
    }
}

} // namespace
} // namespace qv::ui

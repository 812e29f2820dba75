#include "ui/MainWindowScreens.h"
#include "ui/PropertyEditFrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/ShownRecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

constexpr int kChargesTab = 2;

// The main window with property A1's Charges tab in view while another
// Quorvia (a late fee from the status report, a billing run) changes A1.
class ChargesChangedElsewhereTest : public ::testing::Test {
protected:
    void open(const PropertyRecord& a1) {
        tc.setTenants({TestCompany::tenant("T1", "Ann Able")});
        tc.setProperties({a1, TestCompany::property("B2", "Hill Top")});
        window = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs);
        ASSERT_TRUE(window->started());
        tabs()->setCurrentIndex(kChargesTab);
    }
    // Writes A1 straight through the store, as the other program does.
    void elsewhere(const std::function<void(PropertyRecord&)>& change) {
        RecordStore<PropertyRecord> store(tc.file(files::Property));
        PropertyRecord a1 = *store.read(1);
        change(a1);
        ASSERT_TRUE(store.write(1, a1).ok());
    }
    PropertyRecord a1() const { return tc.properties().at(0); }
    QTabWidget* tabs() const { return window->findChild<QTabWidget*>(QStringLiteral("SSTab1")); }
    QLineEdit* box(const char* name) const {
        auto* found = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox* oneTime(int line) const {
        return window->findChild<QComboBox*>(QStringLiteral("OneTimeChargeCbox%1").arg(line));
    }
    void save() const { window->findChild<QPushButton*>(QStringLiteral("cmdSave3"))->click(); }
    bool toldChangedElsewhere() const { return dialogs.texts().contains(changetext::ChangedElsewhere); }

    TestCompany tc;
    ScriptedDialogs dialogs;
    std::unique_ptr<PropertyEditFrm> window;
};

void setLateFee(PropertyRecord& p) {
    p.ChargeDescription[4] = QStringLiteral("Late Fee");
    p.ChargeAmount[4] = 25;
}

void clearOneTimeCharges(PropertyRecord& p) {
    for (std::size_t n = 4; n <= 6; ++n)
        p.ChargeAmount[n] = p.TaxPercent[n] = 0;
}

TEST_F(ChargesChangedElsewhereTest, AChangeElsewhereSurvivesTheSaveOfAnotherLine) {
    PropertyRecord cleaning = TestCompany::property("A1", "Harbour View", "T1", 450);
    cleaning.ChargeDescription[4] = QStringLiteral("Cleaning");
    cleaning.ChargeAmount[4] = 80;
    const struct {
        const char* what;
        PropertyRecord a1;
        std::function<void(PropertyRecord&)> change;
        float line4;
    } cases[] = {
        {"a late fee put in the first free one-time line",
         TestCompany::property("A1", "Harbour View", "T1", 450), setLateFee, 25},
        {"a billed one-time charge cleared", cleaning, clearOneTimeCharges, 0},
    };
    // The tab's Save and the save made when the tab is left.
    const std::function<void()> saves[] = {
        [this] { save(); },
        [this] { tabs()->setCurrentIndex(0); },
    };
    for (const auto& c : cases)
        for (const auto& saveTab : saves) {
            SCOPED_TRACE(c.what);
            open(c.a1);
            const QString line4Shown = box("txtCHARGES4")->text();
            elsewhere(c.change);
            box("txtCHARGES1")->setText(QStringLiteral("500"));
            saveTab();

            const PropertyRecord saved = a1();
            EXPECT_EQ(saved.ChargeAmount[1], 500.0f);
            EXPECT_EQ(saved.ChargeAmount[4], c.line4);
            EXPECT_FALSE(toldChangedElsewhere());
            if (tabs()->currentIndex() == kChargesTab) {
                // The tab shows the record as saved, the change made elsewhere with it.
                EXPECT_NE(box("txtCHARGES4")->text(), line4Shown);
            }
            window.reset();
        }
}

TEST_F(ChargesChangedElsewhereTest, TheSameLineChangedElsewhereRefusesTheSaveAndShowsTheRecordAsItIs) {
    open(TestCompany::property("A1", "Harbour View", "T1", 450));
    elsewhere(setLateFee);
    box("txtCHARGES1")->setText(QStringLiteral("500"));
    oneTime(1)->setEditText(QStringLiteral("Cleaning"));
    box("txtCHARGES4")->setText(QStringLiteral("80"));
    save();

    EXPECT_TRUE(toldChangedElsewhere()) << dialogs.texts().join(u'\n').toStdString();
    // Nothing of the refused save is written, the rent box included.
    const PropertyRecord kept = a1();
    EXPECT_EQ(kept.ChargeAmount[1], 450.0f);
    EXPECT_EQ(kept.ChargeDescription[4], QStringLiteral("Late Fee"));
    EXPECT_EQ(kept.ChargeAmount[4], 25.0f);
    // Logged under the tab's save, with the error number the refusal carries.
    EXPECT_TRUE(tc.folder().read(QStringLiteral("QV.log")).contains("PropertyEditFrm_cmdSave3_Click"));
    // No confirmation of an earlier save is left standing under the refusal.
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty())
        << window->statusBar()->currentMessage().toStdString();
    // The tab was filled again from the file.
    EXPECT_EQ(box("txtCHARGES1")->text(), QStringLiteral("450"));
    EXPECT_EQ(oneTime(1)->currentText(), QStringLiteral("Late Fee"));
    EXPECT_EQ(box("txtCHARGES4")->text(), QStringLiteral("25"));

    // Saved again, the user's change now goes over the record as it is.
    box("txtCHARGES4")->setText(QStringLiteral("30"));
    save();
    EXPECT_EQ(a1().ChargeAmount[4], 30.0f);
}

TEST_F(ChargesChangedElsewhereTest, AScreenThatWroteHasTheTabInViewShowTheFileUnlessItIsBeingEdited) {
    open(TestCompany::property("A1", "Harbour View", "T1", 450));
    auto* screens = window->findChild<MainWindowScreens*>();
    ASSERT_NE(screens, nullptr);
    elsewhere(setLateFee);
    Q_EMIT screens->filesChanged();
    EXPECT_EQ(oneTime(1)->currentText(), QStringLiteral("Late Fee"));
    EXPECT_EQ(box("txtCHARGES4")->text(), QStringLiteral("25"));

    // What the user is typing is not taken away; the save puts it over the file.
    box("txtCHARGES1")->setText(QStringLiteral("500"));
    elsewhere([](PropertyRecord& p) { p.ChargeAmount[4] = 30; });
    Q_EMIT screens->filesChanged();
    EXPECT_EQ(box("txtCHARGES1")->text(), QStringLiteral("500"));
    EXPECT_EQ(box("txtCHARGES4")->text(), QStringLiteral("25"));
    save();
    EXPECT_EQ(a1().ChargeAmount[1], 500.0f);
    EXPECT_EQ(a1().ChargeAmount[4], 30.0f);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace qv::ui

// What the main window shows besides the records: the status-bar
// confirmations of its saves, and the layout rules of its tabs.

#include "ui/PropertyEditFrm.h"

#include "ui/ConfigMessagefrm.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "billing/BillHeadings.h"
#include "properties/PropertyDetails.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class PropertyEditFrmLookTest : public ::testing::Test {
protected:
    // Two properties let cmdNext move to B2, which the charges test needs because B2 has no
    // charges.
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Ann Able"), TestCompany::tenant("T2", "Bob Baker")});
        tc.setProperties({TestCompany::property("A1", "Harbour View", "T1", 450, 10),
                          TestCompany::property("B2", "Hill Top", "T2")});
    }

    // Shown, so the layouts have placed every control.
    std::unique_ptr<PropertyEditFrm> open() {
        auto w = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs);
        EXPECT_TRUE(w->started());
        w->show();
        // Pending show and layout events run here, so geometry read straight after open() is
        // final.
        QApplication::processEvents();
        return w;
    }
    template <class W> static W* find(const QWidget& w, const QString& name) {
        W* found = w.findChild<W*>(name);
        // EXPECT instead of ASSERT, since gtest allows ASSERT only in functions returning void;
        // the message names the missing widget.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QLineEdit* box(const QWidget& w, const QString& name) { return find<QLineEdit>(w, name); }
    static void click(const QWidget& w, const QString& name) { find<QPushButton>(w, name)->click(); }
    static void showTab(const QWidget& w, int tab) {
        // Changing the index of SSTab1 is what triggers the window's leave-tab save; processing
        // events afterwards lets the new tab lay out before anything is measured.
        find<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    static QString status(const PropertyEditFrm& w) { return w.statusBar()->currentMessage(); }
    // Where a box sits in the window.
    static QRect placed(const QWidget& w, const QString& name) {
        QWidget* b = find<QWidget>(w, name);
        // The widget's origin is mapped into window coordinates, so rectangles from different
        // nested layouts can be compared directly.
        return QRect(b->mapTo(&w, QPoint(0, 0)), b->size());
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(PropertyEditFrmLookTest, EachTabsSaveIsConfirmedInTheStatusBar) {
    auto w = open();
    EXPECT_TRUE(status(*w).isEmpty());
    box(*w, QStringLiteral("txtDESCRIPTION"))->setText(QStringLiteral("Harbour Lights"));
    click(*w, QStringLiteral("cmdSAVE1"));
    // Each tab's save button writes its own confirmation, naming the property code.
    EXPECT_EQ(status(*w), QStringLiteral("Property A1 saved"));

    showTab(*w, 1);
    click(*w, QStringLiteral("CmdSave2"));
    EXPECT_EQ(status(*w), QStringLiteral("Rental details of A1 saved"));

    showTab(*w, 2);
    click(*w, QStringLiteral("cmdSave3"));
    EXPECT_EQ(status(*w), QStringLiteral("Charges of A1 saved"));
    // Leaving a tab saves it, and says so.
    showTab(*w, 0);
    // Going from tab 2 back to tab 0 saves the charges again, so the status message stays the
    // same.
    EXPECT_EQ(status(*w), QStringLiteral("Charges of A1 saved"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    // A refused save stays in its message box, and claims nothing.
    w->statusBar()->clearMessage();
    box(*w, QStringLiteral("txtDESCRIPTION"))->clear();
    click(*w, QStringLiteral("cmdSAVE1"));
    // Clearing the name makes the save fail on the NoName check, which is shown as a dialog rather
    // than in the status bar.
    EXPECT_EQ(dialogs.texts(), QStringList{propertytext::NoName});
    EXPECT_TRUE(status(*w).isEmpty());
}

TEST_F(PropertyEditFrmLookTest, TheFieldColumnStaysPutWhateverTheTenantNameLength) {
    const QStringList fields{QStringLiteral("cboPropertyId"), QStringLiteral("txtTenCode_Tab1"),
                             QStringLiteral("txtDESCRIPTION"), QStringLiteral("txtSUBURB"),
                             QStringLiteral("Image1")};
    // Each call writes tenant T1 with a new name and opens a fresh window; A1 is let to T1, so
    // LblTenantName shows that name.
    auto placesWith = [&](const char* tenantName) {
        tc.setTenants({TestCompany::tenant("T1", tenantName)});
        auto w = open();
        EXPECT_EQ(find<QLabel>(*w, QStringLiteral("LblTenantName"))->text(), QString::fromLatin1(tenantName));
        QList<QRect> places;
        for (const QString& name : fields)
            places << placed(*w, name);
        return places;
    };
    const QList<QRect> shortName = placesWith("Al");
    const QList<QRect> longName = placesWith("Bartholomew Fitzwilliam-Montgomery Smyth");
    // Equal rectangles for the short and long names show that a wide tenant label does not push
    // the field column.
    for (qsizetype i = 0; i < fields.size(); ++i)
        EXPECT_EQ(shortName[i], longName[i]) << fields[i].toStdString();
}

TEST_F(PropertyEditFrmLookTest, TheReminderFrameSaysWhenNoneAreDue) {
    auto w = open();
    auto* frame = find<QGroupBox>(*w, QStringLiteral("ReminderFrame"));
    // The seeded company has no reminders, so the frame shows the placeholder label and hides the
    // list.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(find<QLabel>(*w, QStringLiteral("NoRemindersLbl"))->isVisible());
    EXPECT_FALSE(find<QListWidget>(*w, QStringLiteral("ReminderLst"))->isVisible());
    // It fills the room below the buttons: no bare area under it.
    const QWidget* tab = find<QWidget>(*w, QStringLiteral("DetailsTab"));
    // More than 100 pixels tall, with a gap of under 30 pixels to the bottom of DetailsTab, means
    // the frame stretches into the space below.
    EXPECT_GT(frame->height(), 100);
    EXPECT_LT(tab->height() - (frame->y() + frame->height()), 30);
}

TEST_F(PropertyEditFrmLookTest, RentalDateBoxesKeepTheirSizeAndRuleAShowsTheSymbolOnce) {
    auto w = open();
    showTab(*w, 1);
    const QStringList boxes{QStringLiteral("txtSTART"), QStringLiteral("txtEND"), QStringLiteral("txtREVIEW"),
                            QStringLiteral("txtDueDate"), QStringLiteral("txtCommenceRental")};
    QList<QRect> before;
    for (const QString& name : boxes)
        before << placed(*w, name);
    find<QCheckBox>(*w, QStringLiteral("ChkLateFee"))->setChecked(true);
    QApplication::processEvents();
    // ASSERT, because the placement check proves nothing if the late-fee controls did not appear.
    ASSERT_TRUE(find<QWidget>(*w, QStringLiteral("LateFeeControls"))->isVisible());
    for (qsizetype i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(placed(*w, boxes[i]), before[i]) << boxes[i].toStdString();

    // Joining the radio text and the symbol label must give "Charge $" exactly, so the symbol
    // appears once, in the label, and not also in the radio text.
    const QString ruleA = find<QRadioButton>(*w, QStringLiteral("OptionGroupCharge1"))->text() +
                          QLatin1Char(' ') + find<QLabel>(*w, QStringLiteral("AmountSymbolLbl"))->text();
    EXPECT_EQ(ruleA, QStringLiteral("Charge $"));
}

TEST_F(PropertyEditFrmLookTest, ChargesTotalsReadAsAmountsUnderTheirHeadings) {
    auto w = open();
    click(*w, QStringLiteral("cmdNext")); // B2 has no charges
    showTab(*w, 2);
    for (const char* total : {"txtGROSS_TOTAL", "txtTAX_TOTAL", "txtNET_TOTAL"})
        EXPECT_EQ(box(*w, QString::fromLatin1(total))->text(), QStringLiteral("0.00")) << total;
    box(*w, QStringLiteral("txtCHARGES1"))->setText(QStringLiteral("0.5"));
    // Totals are always shown with two decimals: 0.5 becomes 0.50.
    EXPECT_EQ(box(*w, QStringLiteral("txtGROSS_TOTAL"))->text(), QStringLiteral("0.50"));

    // The tax total stands under "Tax", the rates under "Tax %".
    const QRect heading = placed(*w, QStringLiteral("LblTaxTotal"));
    const QRect taxTotal = placed(*w, QStringLiteral("txtTAX_TOTAL"));
    const QRect rate = placed(*w, QStringLiteral("txtPERCENT6"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("LblTaxTotal"))->text(), QStringLiteral("Tax"));
    // The heading sits below the row of rate boxes and at or above the tax total, and it overlaps
    // the tax total horizontally, so it reads as that column's heading.
    EXPECT_GT(heading.top(), rate.bottom());
    EXPECT_LT(heading.bottom(), taxTotal.top() + 1);
    EXPECT_GE(heading.right(), taxTotal.left());
    EXPECT_LE(heading.left(), taxTotal.right());
}

TEST_F(PropertyEditFrmLookTest, TheWelcomeWindowOpensOverTheMainWindow) {
    // A new headings file is what brings the welcome.
    QFile::remove(QDir(tc.programFolder()).filePath(BillHeadingsFile::FileName));
    const QWidget* over = nullptr;
    bool mainShown = false;
    PropertyEditFrm* w = nullptr;
    // withModal runs the launch and hands the open ConfigMessagefrm to the second lambda; its
    // parent and that parent's visibility are read while it is still showing.
    EXPECT_TRUE(test::withModal<ConfigMessagefrm>(
        [&] { w = PropertyEditFrm::launch(tc.programFolder(), tc.globals(), dialogs); },
        [&](ConfigMessagefrm& welcome) {
            over = welcome.parentWidget();
            mainShown = over && over->isVisible();
        }));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(over, w);
    EXPECT_TRUE(mainShown);
    // launch hands back a window the test must delete itself.
    delete w;
}

} // namespace
} // namespace qv::ui

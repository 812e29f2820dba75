/*
 * Exercises the receipts dialog, and the main window's button that opens it, against a company
 * dated 9 March 2026. The company has tenants T1 and T2, properties B2 and A1 stored in that
 * order, and one rent line for each. Helpers find children by object name and imitate user input:
 * they set text or an index, then emit the signal Qt emits only for user actions. The tests check
 * the proposed balance, the records appended to the history file, the late-fee frame, refusals
 * that leave the history and landlord files unchanged byte for byte, and two-per-sheet printing
 * into a folder named by an environment variable.
 */
#include "ui/ReceiptsFrm.h"

#include "ui/PropertyEditFrm.h"

#include "support/ModalWindow.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "store/SettingsFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class ReceiptsFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Ann Able"), TestCompany::tenant("T2", "Bob Baker")});
        // Out of order on file: the list shows them sorted.
        PropertyRecord late = TestCompany::property("B2", "Hill Top", "T2");
        late.LateFeeEnabled = -1;
        late.LateFeeFlag = QStringLiteral("no");
        late.LateFeeAmount = QStringLiteral("10");
        late.LateFeeDay = QStringLiteral("10th.");
        tc.setProperties({late, TestCompany::property("A1", "Harbour View", "T1")});
        // A1 owes 100 + 10 = 110 and B2 owes 300; these are the balances the dialog proposes.
        tc.setLedger({TestCompany::entry("A1", "01/03/2026", "Rent", 100, 10),
                      TestCompany::entry("B2", "01/03/2026", "Rent", 300)});
    }

    // The dialog is never shown, so shown() checks visibility with isVisibleTo().
    std::unique_ptr<ReceiptsFrm> open() { return std::make_unique<ReceiptsFrm>(tc.globals(), dialogs); }

    template <class W> static W* find(const QObject& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString text(const QObject& w, const char* name) { return find<QLineEdit>(w, name)->text(); }
    static QString label(const QObject& w, const char* name) { return find<QLabel>(w, name)->text(); }
    static void click(const QObject& w, const char* name) { find<QPushButton>(w, name)->click(); }
    // As the user types it: the box's text replaced, textEdited emitted.
    static void type(const QObject& w, const char* name, const QString& text) {
        QLineEdit* box = find<QLineEdit>(w, name);
        box->setText(text);
        Q_EMIT box->textEdited(text);
    }
    // setCurrentIndex does not emit activated, which the dialog treats as a user's choice, so the
    // signal is emitted by hand.
    static void choose(const QObject& w, int index) {
        auto* list = find<QComboBox>(w, "cboProperty");
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    // In an unshown dialog isVisible() is false for every child. Visibility relative to the
    // late-fee frame's parent tells whether the dialog itself has hidden the widget.
    static bool shown(const QWidget& w, const char* name) {
        return find<QWidget>(w, name)->isVisibleTo(find<QGroupBox>(w, "LateFeeFrm")->parentWidget());
    }

    TestCompany tc{QDate(2026, 3, 9)};
    ScriptedDialogs dialogs;
};

TEST_F(ReceiptsFrmTest, OpensOnTheFirstPropertyWithItsBalanceProposed) {
    auto w = open();
    EXPECT_EQ(w->objectName(), QStringLiteral("ReceiptsFrm"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Receipts"));
    auto* list = find<QComboBox>(*w, "cboProperty");
    // There are two codes, listed sorted even though B2 comes first on file.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("A1"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("B2"));
    EXPECT_EQ(list->currentText(), QStringLiteral("A1"));
    EXPECT_EQ(label(*w, "Label1"), QStringLiteral("Select Property"));
    EXPECT_EQ(label(*w, "lblDate"), QStringLiteral("Date"));
    EXPECT_EQ(find<QDateEdit>(*w, "DTPicker1")->date(), QDate(2026, 3, 9));
    EXPECT_EQ(text(*w, "RecvdFromtxt"), QStringLiteral("Ann Able"));
    EXPECT_EQ(label(*w, "FromAddress1Lbl"), QStringLiteral("1 Test Street"));
    // The balance is right-aligned in nine characters; the amount to receive is the same value
    // without padding.
    EXPECT_EQ(text(*w, "AccntBalTxt"), QStringLiteral("   110.00"));
    EXPECT_EQ(text(*w, "RecAmountTxt"), QStringLiteral("110.00"));
    EXPECT_FALSE(shown(*w, "LateFeeFrm"));
    EXPECT_FALSE(find<QCheckBox>(*w, "PrintChk")->isChecked());
    EXPECT_FALSE(find<QRadioButton>(*w, "PrintOption1")->isEnabled()) << "only while printing";
    EXPECT_TRUE(find<QCheckBox>(*w, "PostChk")->isChecked());

    // Choosing B2 reloads the tenant, the proposed amount and the property code, with no dialog
    // raised.
    choose(*w, 1);
    EXPECT_EQ(text(*w, "RecvdFromtxt"), QStringLiteral("Bob Baker"));
    EXPECT_EQ(text(*w, "RecAmountTxt"), QStringLiteral("300.00"));
    EXPECT_EQ(text(*w, "txtPropertyCode"), QStringLiteral("B2"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(ReceiptsFrmTest, EnteringAReceiptPostsItAndProposesTheBalanceLeft) {
    auto w = open();
    type(*w, "RecAmountTxt", "50");
    type(*w, "txtReference", "CHQ 12");
    // Receiving 50 of the 110 owed leaves 60, which becomes both the balance and the next proposed
    // amount.
    click(*w, "cmdProcess");
    const auto ledger = tc.ledger();
    ASSERT_EQ(ledger.size(), 3u);
    EXPECT_EQ(ledger[2].PropertyCode, QStringLiteral("A1"));
    EXPECT_EQ(ledger[2].Description, QStringLiteral("Receipt"));
    EXPECT_EQ(ledger[2].Receipt, 50.0f);
    EXPECT_EQ(ledger[2].Reference, QStringLiteral("CHQ 12"));
    EXPECT_EQ(text(*w, "AccntBalTxt"), QStringLiteral("    60.00"));
    EXPECT_EQ(text(*w, "RecAmountTxt"), QStringLiteral("60.00"));
    // The landlord record holds yes for immediate posting, matching the ticked PostChk.
    EXPECT_EQ(tc.landlord().PostReceiptsImmediately, QStringLiteral("yes"));

    // "&Cancel" empties the entry; the balance stays.
    click(*w, "CancelCmd");
    EXPECT_EQ(text(*w, "RecAmountTxt"), QString());
    EXPECT_EQ(text(*w, "txtReference"), QString());
    EXPECT_EQ(text(*w, "AccntBalTxt"), QStringLiteral("    60.00"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(ReceiptsFrmTest, ChoosingAnotherPropertyEmptiesTheReferenceAndPaidTo) {
    auto w = open();
    type(*w, "RecAmountTxt", "50");
    type(*w, "txtReference", "CHQ 12");
    // PaidToTxt is filled so that its clearing on the property change can be seen.
    type(*w, "PaidToTxt", "31/03/2026");
    click(*w, "cmdProcess");
    ASSERT_EQ(tc.ledger().size(), 3u);

    choose(*w, 1);
    EXPECT_EQ(text(*w, "txtReference"), QString());
    EXPECT_EQ(text(*w, "PaidToTxt"), QString());
    // B2's own 300 is proposed; the receipt posted to A1 does not touch it.
    EXPECT_EQ(text(*w, "RecAmountTxt"), QStringLiteral("300.00"));
    EXPECT_EQ(text(*w, "AccntBalTxt"), QStringLiteral("   300.00"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(ReceiptsFrmTest, ALateFeeFromTheDueDayIsShownAndPostedWithTheReceipt) {
    auto w = open();
    // B2 is the property with the late-fee rule.
    choose(*w, 1);
    // The 9th: the frame is up, but nothing is due yet.
    EXPECT_TRUE(shown(*w, "LateFeeFrm"));
    EXPECT_EQ(label(*w, "LateFeeChargeLbl"), QStringLiteral("0"));
    EXPECT_FALSE(shown(*w, "Label4"));
    EXPECT_FALSE(shown(*w, "DaysLateTxt")) << "the day rule asks no days";

    // One day later, the fee rises to 10.00 and the Label4 and TaxTxt pair is shown.
    find<QDateEdit>(*w, "DTPicker1")->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(label(*w, "DaysLateLbl"), QStringLiteral("Payment Past Due Date"));
    EXPECT_EQ(label(*w, "LateFeeChargeLbl"), QStringLiteral("10.00"));
    EXPECT_TRUE(shown(*w, "Label4"));
    EXPECT_TRUE(shown(*w, "TaxTxt"));

    type(*w, "RecAmountTxt", "300");
    // A receipt on the 10th first appends the late-fee charge dated that day, then the receipt:
    // 300 + 10 - 300 leaves 10.00.
    click(*w, "cmdProcess");
    const auto ledger = tc.ledger();
    ASSERT_EQ(ledger.size(), 4u);
    EXPECT_EQ(ledger[2].Description, QStringLiteral("Late Fee"));
    EXPECT_EQ(ledger[2].Charge, 10.0f);
    EXPECT_EQ(ledger[2].EntryDate, QStringLiteral("10/03/2026"));
    EXPECT_EQ(ledger[3].Description, QStringLiteral("Receipt"));
    EXPECT_EQ(ledger[3].Receipt, 300.0f);
    EXPECT_EQ(text(*w, "AccntBalTxt"), QStringLiteral("    10.00"));
    EXPECT_FALSE(shown(*w, "LateFeeFrm")) << "put away once the receipt is entered";
}

TEST_F(ReceiptsFrmTest, RefusalsWriteNothing) {
    // Each case sets only the fields it needs. An invalid date or empty text leaves that field as
    // the dialog opened it.
    const struct {
        const char* name;
        QDate date;
        QString code, amount, message;
    } cases[] = {
        {"1999", QDate(1999, 12, 31), "", "", "Error #  0. Possibly illegal Date format."},
        {"unknown code", {}, "ZZ", "", "This Tenant not Listed. Re-Enter correct Tenant Code."},
        {"amount of text", {}, "", "ten", receipttext::AmountNotNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh dialog recorder, so its texts hold that case's message alone.
        ScriptedDialogs said;
        ReceiptsFrm w(tc.globals(), said);
        // The snapshots are taken after the dialog opens, so only the click on cmdProcess is
        // checked for writes.
        const QByteArray ledger = tc.folder().read(QStringLiteral("MyBus/History.dat"));
        const QByteArray company = tc.folder().read(QStringLiteral("MyBus/landlord.dat"));
        if (c.date.isValid())
            find<QDateEdit>(w, "DTPicker1")->setDate(c.date);
        if (!c.code.isEmpty()) {
            // The code is typed into the combo's own line edit, which Qt provides only for an
            // editable combo. An unknown code empties the tenant name.
            QLineEdit* typed = find<QComboBox>(w, "cboProperty")->lineEdit();
            typed->setText(c.code);
            Q_EMIT typed->textEdited(c.code);
            EXPECT_EQ(text(w, "RecvdFromtxt"), QString());
        }
        if (!c.amount.isEmpty())
            type(w, "RecAmountTxt", c.amount);
        click(w, "cmdProcess");
        EXPECT_EQ(said.texts(), QStringList({c.message}));
        EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/History.dat")), ledger);
        EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/landlord.dat")), company);
    }
}

TEST_F(ReceiptsFrmTest, TwoPerSheetPrintsTheWaitingReceiptOnExit) {
    test::TempFolder out;
    // Printed receipts are expected in this temporary folder, named by QUORVIA_PRINT_TO for as
    // long as printTo lives.
    test::ScopedEnv printTo("QUORVIA_PRINT_TO", out.path().toLocal8Bit());
    auto w = open();
    // Ticking PrintChk stores yes in the landlord record and enables the per-page options.
    find<QCheckBox>(*w, "PrintChk")->click();
    EXPECT_EQ(tc.landlord().AlwaysPrintReceipts, QStringLiteral("yes"));
    auto* twoPerPage = find<QRadioButton>(*w, "PrintOption2");
    ASSERT_TRUE(twoPerPage->isEnabled());
    twoPerPage->click();
    // ReceiptsPerPage is read from the program folder's settings file. The result is an optional
    // inside an optional, and both levels are checked before use.
    const auto perPage = SettingsFile(tc.programFolder()).readKey(QStringLiteral("ReceiptsPerPage="));
    ASSERT_TRUE(perPage && *perPage);
    EXPECT_EQ(**perPage, QStringLiteral("2"));

    type(*w, "RecAmountTxt", "25");
    click(*w, "cmdProcess");
    EXPECT_EQ(tc.ledger().size(), 3u);
    // With two per sheet, a single posted receipt produces no file yet.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty()) << "the first waits for its pair";

    // Closing accepts the dialog and prints the single waiting receipt as Receipt 1.pdf, which
    // printTarget() also lists.
    click(*w, "cmdCancel");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const QStringList pdfs = QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs, QStringList({QStringLiteral("Receipt 1.pdf")}));
    EXPECT_EQ(w->printTarget().files(), QStringList({QDir(out.path()).filePath(pdfs[0])}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The main window's toolbar button.
class ReceiptsButtonTest : public ReceiptsFrmTest {
protected:
    // The main window is built on the same company and must report that it started.
    std::unique_ptr<PropertyEditFrm> mainWindow() {
        auto w = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs);
        EXPECT_TRUE(w->started());
        return w;
    }
    static void receipts(PropertyEditFrm& w) { find<QAction>(w, "BtnReceipts")->trigger(); }
};

TEST_F(ReceiptsButtonTest, OpensTheScreenThenSavesTheRentalTabOfTheCurrentProperty) {
    auto w = mainWindow();
    // Tab 1 holds txtSTART, the lease start that the button is expected to save.
    find<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    find<QLineEdit>(*w, "txtSTART")->setText(QStringLiteral("01/01/2026"));
    // The second lambda acts on the modal ReceiptsFrm opened by the first. The result is expected
    // true here, and false when no property exists.
    const bool opened =
        test::withModal<ReceiptsFrm>([&] { receipts(*w); },
                                     [](ReceiptsFrm& screen) {
                                         EXPECT_EQ(text(screen, "RecvdFromtxt"), QStringLiteral("Ann Able"));
                                         click(screen, "cmdCancel");
                                     });
    EXPECT_TRUE(opened);
    // Record 1 is selected, and the typed lease start is written to the first stored property
    // only.
    EXPECT_EQ(tc.globals().gSelectedRecord, 1);
    // The first record on file (B2) is the one shown.
    EXPECT_EQ(tc.properties()[0].LeaseStart.trimmed(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(tc.properties()[1].LeaseStart.trimmed(), QString());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(ReceiptsButtonTest, WithoutPropertiesTheScreenStaysShut) {
    // With no properties, the button shows No Properties on file instead of the screen.
    tc.setProperties({});
    auto w = mainWindow();
    EXPECT_FALSE(test::withModal<ReceiptsFrm>([&] { receipts(*w); }, [](ReceiptsFrm&) {}));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("No Properties on file"));
}

} // namespace
} // namespace qv::ui

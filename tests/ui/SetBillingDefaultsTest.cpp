/*
 * Tests the billing defaults screen against the bill headings file in the company's program
 * folder. The fixture opens the file object on that folder, and `stored` reads the headings back
 * for comparison, recording a failure and falling back to empty headings if the read fails. One
 * test loads an edited file and checks that every box matches it in order. Another edits two
 * boxes, saves, checks the file and its work copy, and then exits. The last opens with no file,
 * expects one dialog with default texts, and checks that Save writes the file in full.
 */
#include "ui/SetBillingDefaults.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "billing/BillHeadings.h"
#include "store/TextFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class SetBillingDefaultsTest : public ::testing::Test {
protected:
    // `tc` is declared before `file`, so it is already built when this initialiser reads its
    // program folder; reordering the members would break that.
    SetBillingDefaultsTest() : file(tc.programFolder()) {}

    QLineEdit* box(const SetBillingDefaults& w, const char* name) const {
        auto* found = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    BillHeadings stored() const {
        auto read = file.FillDefaultBillHeadings();
        EXPECT_TRUE(read.ok());
        return read.valueOr(BillHeadings{});
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
    BillHeadingsFile file;
};

TEST_F(SetBillingDefaultsTest, ShowsTheTwentyTwoHeadingsOfTheFile) {
    QStringList lines = BillHeadingsFile::defaultLines();
    lines[9] = QStringLiteral("Name of Tax if applicable=VAT");
    ASSERT_TRUE(writeLines(file.path(), file.workPath(), lines).ok());

    SetBillingDefaults w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Billing Defaults"));
    const QList<QLineEdit*> boxes = w.findChildren<QLineEdit*>();
    ASSERT_EQ(boxes.size(), kHeadingCount);
    QStringList shown;
    for (const QLineEdit* b : boxes)
        shown << b->text();
    const BillHeadings onFile = stored();
    // findChildren is expected to return the boxes in heading order, so the list of box texts is
    // compared with the file position by position.
    const QStringList expected(onFile.text.begin(), onFile.text.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(box(w, "DateTxt")->text(), QStringLiteral("Date"));
    EXPECT_EQ(box(w, "TaxTxt")->text(), QStringLiteral("VAT"));
    EXPECT_EQ(box(w, "ReferenceTxt")->text(), QStringLiteral("Reference"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The log must record the screen opening.
    EXPECT_TRUE(tc.folder().read(QStringLiteral("QV.log")).contains("Open SetBillingDefaults_Form_Load"));
}

TEST_F(SetBillingDefaultsTest, SaveWritesTheEditedHeadingsAndExitCloses) {
    ASSERT_TRUE(file.AddDefaultBillHeadings().ok());
    SetBillingDefaults w(tc.globals(), dialogs);
    w.show();
    box(w, "NetTxt")->setText(QStringLiteral("Nett"));
    box(w, "PaymentDueByTxt")->setText(QStringLiteral("Zahlbar bis"));
    w.findChild<QPushButton*>(QStringLiteral("SaveCmd"))->click();

    BillHeadings expected = BillHeadings::defaults();
    expected[Heading::Net] = QStringLiteral("Nett");
    expected[Heading::PaymentDueBy] = QStringLiteral("Zahlbar bis");
    EXPECT_EQ(stored().text, expected.text);
    // After Save the file holds exactly MinimumItems entries and no work file is left behind.
    EXPECT_EQ(file.itemCount().valueOr(0), BillHeadingsFile::MinimumItems);
    EXPECT_FALSE(tc.folder().exists(BillHeadingsFile::WorkFileName));
    EXPECT_TRUE(w.isVisible()) << "Save keeps the screen open";
    EXPECT_TRUE(dialogs.texts().isEmpty());

    w.findChild<QPushButton*>(QStringLiteral("ExitCmd"))->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SetBillingDefaultsTest, AMissingFileIsReportedAndSaveWritesItWhole) {
    ASSERT_FALSE(file.exists());
    SetBillingDefaults w(tc.globals(), dialogs);
    // With no file, the single dialog reports it and the boxes fall back to the default headings,
    // such as "Net".
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(box(w, "NetTxt")->text(), QStringLiteral("Net"));
    EXPECT_TRUE(tc.folder().read(QStringLiteral("QV.log")).contains("SetBillingDefaults_Form_Load"));

    box(w, "ReceiptTxt")->setText(QStringLiteral("Quittung"));
    w.findChild<QPushButton*>(QStringLiteral("SaveCmd"))->click();
    BillHeadings expected = BillHeadings::defaults();
    expected[Heading::Receipt] = QStringLiteral("Quittung");
    EXPECT_EQ(stored().text, expected.text);
    EXPECT_EQ(file.itemCount().valueOr(0), BillHeadingsFile::MinimumItems);
}

} // namespace
} // namespace qv::ui

/*
 * Tests the company details dialog for editing the landlord record, for creating a new company and
 * when opened from the welcome window. Each test reads the five heading lines and their fonts from
 * named line edits and checks the record written back through the company's record file. Focus is
 * sent as a synthetic event, so a box can become the current line without showing the window. A
 * font chooser can be injected so picking a font opens no real dialog. ScriptedDialogs collects
 * any message the dialog shows.
 */
#include "ui/LandlordEditFrm.h"
#include "ui/ConfigMessagefrm.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// The order matches the HeadingLines indexes: name, address, then Other1 to Other3. So Other2 is
// index 3.
const char* const kLines[] = {"LandlordName", "LandlordAddr", "LandlordOther1", "LandlordOther2",
                              "LandlordOther3"};

template <class W> W* find(const QWidget& w, const char* name) {
    return w.findChild<W*>(QString::fromLatin1(name));
}

// The FocusIn event is sent directly rather than by moving real focus, which the dialog's own
// focus handling picks up on a hidden window.
void focus(QWidget* box) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);
}

class LandlordEditFrmTest : public ::testing::Test {
protected:
    TestCompany tc;
    ScriptedDialogs dialogs;
};

// Only Other2 is set italic, so the loop expects italic just at i == 3. Each box's text, family
// and size come from headingLinesOf.
TEST_F(LandlordEditFrmTest, ShowsTheFiveHeadingLinesInTheirFonts) {
    LandlordRecord r = tc.landlord();
    r.Other2 = QStringLiteral("Phone 555 0100");
    r.Other2Font = QStringLiteral("Times New Roman");
    r.Other2FontSize = 14;
    r.Other2Italic = QStringLiteral("True");
    tc.setLandlord(r);
    LandlordEditFrm w(tc.globals(), dialogs, CompanyDetails::Mode::Edit);

    EXPECT_EQ(w.windowTitle(), "Manager Info.");
    EXPECT_EQ(find<QComboBox>(w, "CompanyCbo")->currentText(), "MyBus");
    const HeadingLines expected = headingLinesOf(r);
    for (std::size_t i = 0; i < 5; ++i) {
        auto* box = find<QLineEdit>(w, kLines[i]);
        EXPECT_EQ(box->text(), expected[i].text) << i;
        EXPECT_EQ(box->font().family(), expected[i].fontName) << i;
        EXPECT_EQ(box->font().pointSizeF(), expected[i].fontSize) << i;
        // In edit mode the code box and the new-company frame stay hidden, and Save and Exit is
        // enabled.
        EXPECT_EQ(box->font().italic(), i == 3) << i;
    }
    EXPECT_FALSE(find<QLineEdit>(w, "txtLL_CODE")->isVisibleTo(&w));
    EXPECT_FALSE(find<QGroupBox>(w, "NewCmpnyFrm")->isVisibleTo(&w));
    EXPECT_TRUE(find<QPushButton>(w, "SaveCmd2")->isEnabled());
}

TEST_F(LandlordEditFrmTest, SaveAndExitWritesTheLinesFontsAndCode) {
    LandlordRecord before = tc.landlord();
    before.BackupFolder = QStringLiteral("/elsewhere");
    tc.setLandlord(before);
    LandlordEditFrm w(tc.globals(), dialogs, CompanyDetails::Mode::Edit);
    // The injected chooser checks that it is preset with the focused box's Arial font, then
    // returns Courier New 16 italic for that line.
    w.setFontChooser([](const QFont& current, QWidget*) -> std::optional<QFont> {
        EXPECT_EQ(current.family(), "Arial") << "preset with the box's font";
        QFont f(QStringLiteral("Courier New"), 16);
        f.setItalic(true);
        return f;
    });
    auto* name = find<QLineEdit>(w, "LandlordName");
    auto* address = find<QLineEdit>(w, "LandlordAddr");
    auto* font = find<QAction>(w, "MnuFont");
    EXPECT_FALSE(font->isEnabled()) << "no line chosen yet";

    // Focusing a heading line unlocks only that line and enables the font menu. Focusing the code
    // box locks all five lines again and disables the menu.
    focus(name);
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_TRUE(address->isReadOnly());
    name->setText(QStringLiteral("Harbour Lets"));
    font->trigger();
    focus(find<QLineEdit>(w, "txtLL_CODE"));
    EXPECT_TRUE(name->isReadOnly()) << "the code box locks all five";
    EXPECT_FALSE(font->isEnabled());

    find<QPushButton>(w, "SaveCmd2")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.reopenMainWindow());
    const LandlordRecord after = tc.landlord();
    EXPECT_EQ(after.Code, "MyBus");
    EXPECT_EQ(after.Name, "Harbour Lets");
    EXPECT_EQ(after.NameFont, "Courier New");
    EXPECT_EQ(after.NameFontSize, 16);
    EXPECT_EQ(after.NameItalic, "True");
    EXPECT_EQ(after.Address, before.Address);
    // BackupFolder is set beforehand to show that saving rewrites the heading fields and leaves
    // the other settings as they were.
    EXPECT_EQ(after.BackupFolder, "/elsewhere") << "settings other than the headings stay";
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A code holding "/" is refused with a message, no companyCreated signal fires, the entry frame
// stays open and gPath keeps "MyBus\\". Save and Exit starts disabled, since there is no company
// to save to yet.
TEST_F(LandlordEditFrmTest, NewCompanyRefusesACodeThatIsNoPlainFolderName) {
    LandlordEditFrm w(tc.globals(), dialogs, CompanyDetails::Mode::NewCompany);
    QSignalSpy created(&w, &LandlordEditFrm::companyCreated);
    EXPECT_TRUE(find<QGroupBox>(w, "NewCmpnyFrm")->isVisibleTo(&w));
    EXPECT_FALSE(find<QPushButton>(w, "SaveCmd2")->isEnabled()) << "nothing to save to yet";
    // The code comes first: the cursor waits in its box, and a line says why.
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "NewCmpnyTxt"));
    EXPECT_TRUE(find<QLabel>(w, "NewCmpnyHintLbl")->isVisible());
    EXPECT_EQ(find<QLabel>(w, "LblCompany")->text(), QStringLiteral("Company"));

    find<QLineEdit>(w, "NewCmpnyTxt")->setText(QStringLiteral("../Up"));
    find<QPushButton>(w, "SaveCmd")->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList{"A company code cannot hold \"/\": it names one folder of the program folder."});
    EXPECT_EQ(created.count(), 0);
    EXPECT_TRUE(find<QGroupBox>(w, "NewCmpnyFrm")->isVisibleTo(&w));
    EXPECT_EQ(tc.globals().gPath, "MyBus\\");
}

TEST_F(LandlordEditFrmTest, WelcomeWindowOpensMyBusWithTheCodeLocked) {
    // gPath points elsewhere, yet the welcome window's dialog must load and save the MyBus company
    // with its code box shown, disabled and read-only.
    tc.globals().gPath = QStringLiteral("Other\\");
    ConfigMessagefrm welcome(tc.globals(), dialogs);
    QSignalSpy reopen(&welcome, &ConfigMessagefrm::reopenRequested);
    EXPECT_EQ(find<QLabel>(welcome, "Label1_1")->text(), "It has more advanced features such as:-");
    EXPECT_EQ(find<QLabel>(welcome, "Label1_4")->text(), "* Outputs configured for Multi Language.");
    auto* setup = find<QPushButton>(welcome, "Command1");
    EXPECT_EQ(setup->text(), "Click here to Setup your Company Information");

    const bool opened = test::withModal<LandlordEditFrm>(
        [&] { setup->click(); },
        [&](LandlordEditFrm& w) {
            auto* code = find<QLineEdit>(w, "txtLL_CODE");
            EXPECT_TRUE(code->isVisibleTo(&w));
            EXPECT_FALSE(code->isEnabled());
            EXPECT_TRUE(code->isReadOnly());
            EXPECT_EQ(code->text(), "MyBus");
            EXPECT_EQ(find<QComboBox>(w, "CompanyCbo")->currentText(), "MyBus");
            EXPECT_FALSE(find<QGroupBox>(w, "NewCmpnyFrm")->isVisibleTo(&w));
            find<QLineEdit>(w, "LandlordName")->setText(QStringLiteral("Welcome Lets"));
            find<QPushButton>(w, "SaveCmd2")->click();
        });
    ASSERT_TRUE(opened);
    // Record 1 of MyBus/landlord.dat is read directly to prove that the save went to that company.
    auto myBus = RecordStore<LandlordRecord>(tc.folder().file("MyBus/landlord.dat")).read(1);
    ASSERT_TRUE(myBus.ok());
    EXPECT_EQ(myBus->Name, "Welcome Lets") << "MyBus\\ whatever gPath says";
    EXPECT_EQ(myBus->Code, "MyBus");
    // Save and Exit in the inner dialog must also accept the welcome window and emit
    // reopenRequested exactly once.
    EXPECT_EQ(welcome.result(), QDialog::Accepted) << "Save and  Exit closes the welcome window";
    EXPECT_EQ(reopen.count(), 1);
}

} // namespace
} // namespace qv::ui

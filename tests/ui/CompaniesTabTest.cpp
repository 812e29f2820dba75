/*
 * Tests the company list tab. Nine radio buttons show the companies named in the program folder's
 * settings file, and the Add, Delete and Ok buttons change that list. Extra companies are made
 * beforehand through the Companies logic, after the first company MyBus, and the last one made
 * becomes the current company. Settings are checked by reading keys back through SettingsFile, and
 * the tab's companySelectionChanged and companyChosen signals are counted with QSignalSpy.
 */
#include "ui/CompaniesTab.h"
#include "ui/LandlordEditFrm.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class CompaniesTabTest : public ::testing::Test {
protected:
    // Keys are passed with their trailing "=", as they are stored. An absent key reads back as
    // "<missing>", which is distinct from a key kept with an empty value.
    QString setting(const QString& key) const {
        return SettingsFile(tc.programFolder()).readKey(key)->value_or(QStringLiteral("<missing>"));
    }
    // Companies listed after MyBus\, made through the logic; the last one is current.
    void addCompanies(const QStringList& codes) {
        // A separate ScriptedDialogs keeps messages raised during set-up out of the fixture's
        // dialogs, so the empty-message checks see only the tab's own messages.
        ScriptedDialogs quiet;
        for (const QString& code : codes)
            ASSERT_TRUE(Companies(tc.globals(), quiet).create(code).ok()) << code.toStdString();
    }
    // Buttons are named Option3_0 to Option3_8, indexed from 0.
    QRadioButton* option(const CompaniesTab& tab, int i) const {
        return tab.findChild<QRadioButton*>(QStringLiteral("Option3_%1").arg(i));
    }
    QPushButton* button(const QWidget& w, const char* name) const {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(CompaniesTabTest, NineButtonsShowTheListAndTheCurrentCompany) {
    addCompanies({"Second"});
    CompaniesTab tab(tc.globals(), dialogs, tc.landlord());

    EXPECT_EQ(tab.objectName(), "CompaniesTab");
    const QStringList captions{"MyBus", "Second", "Empty", "Empty", "Empty",
                               "Empty", "Empty",  "Empty", "Empty"};
    // Filled places are enabled and the Empty ones disabled; Second is checked because it was made
    // last.
    for (int i = 0; i < kMaxCompanies; ++i) {
        QRadioButton* b = option(tab, i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->text(), captions[i]) << i;
        EXPECT_EQ(b->isEnabled(), i < 2) << i;
        EXPECT_EQ(b->isChecked(), i == 1) << i;
    }
    EXPECT_EQ(button(tab, "OkCmd3")->text(), "Ok");
    EXPECT_EQ(button(tab, "AddCompanyCmd")->text(), "Add Company");
    EXPECT_EQ(button(tab, "DeleteCmd")->text(), "Delete Company");
    EXPECT_EQ(button(tab, "Command3")->text(), "Edit Company Address ");
    EXPECT_EQ(tab.findChild<QLabel*>("Explain1Lbl")->text(),
              "Upto 9 separate Companies/Managers may be entered.");
    EXPECT_EQ(tab.findChild<QLabel*>("Explain3Lbl")->text(),
              "To Add a New Company, Click \"Add Company\" and fill in the details.");
}

TEST_F(CompaniesTabTest, SelectingWritesDefaultCompanyAtOnceAndTellsTheMainWindow) {
    addCompanies({"Second"});
    CompaniesTab tab(tc.globals(), dialogs, tc.landlord());
    QSignalSpy changed(&tab, &CompaniesTab::companySelectionChanged);
    QSignalSpy chosen(&tab, &CompaniesTab::companyChosen);

    option(tab, 0)->click();
    // Clicking alone writes DefaultCompany and gPath, both with a trailing backslash, before any
    // Ok.
    EXPECT_EQ(setting("DefaultCompany="), "MyBus\\") << "without Ok";
    EXPECT_EQ(tc.globals().gPath, "MyBus\\");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(option(tab, 0)->isChecked());

    option(tab, 0)->click();
    EXPECT_EQ(changed.count(), 1) << "the same company again changes nothing";

    // Ok emits companyChosen, a separate signal from the selection change.
    button(tab, "OkCmd3")->click();
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(CompaniesTabTest, AddFillsTheNinthPlaceAndRefusesATenth) {
    // With MyBus these make 8 companies, so the next Add takes the ninth and last place.
    addCompanies({"C2", "C3", "C4", "C5", "C6", "C7", "C8"});
    CompaniesTab tab(tc.globals(), dialogs, tc.landlord());
    QSignalSpy chosen(&tab, &CompaniesTab::companyChosen);

    const bool opened =
        test::withModal<LandlordEditFrm>([&] { button(tab, "AddCompanyCmd")->click(); },
                                         [&](LandlordEditFrm& w) {
                                             w.findChild<QLineEdit*>("NewCmpnyTxt")->setText("Ninth");
                                             // SaveCmd saves while the window stays open; SaveCmd2
                                             // then saves and closes it.
                                             button(w, "SaveCmd")->click();
                                             // The list refreshed while the window is open.
                                             EXPECT_EQ(option(tab, 8)->text(), "Ninth");
                                             button(w, "SaveCmd2")->click();
                                         });
    ASSERT_TRUE(opened);
    EXPECT_EQ(setting("Company9="), "Ninth\\");
    EXPECT_EQ(setting("DefaultCompany="), "Ninth\\");
    EXPECT_TRUE(option(tab, 8)->isChecked());
    EXPECT_EQ(chosen.count(), 1) << "Save and  Exit reopens the main window";
    // The new company gets its own folder, with a landlord record coded after it.
    auto record = RecordStore<LandlordRecord>(tc.folder().file("Ninth/landlord.dat")).read(1);
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->Code, "Ninth");
    EXPECT_EQ(record->NameFontSize, 20) << "a new company starts with the default headings";
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A tenth Add opens no window and shows one refusal message.
    const bool openedAgain = test::withModal<LandlordEditFrm>([&] { button(tab, "AddCompanyCmd")->click(); },
                                                              [](LandlordEditFrm&) {});
    EXPECT_FALSE(openedAgain);
    EXPECT_EQ(dialogs.texts(), QStringList{"Maximum number of Companies exceeded "});
}

TEST_F(CompaniesTabTest, DeleteAsksThenTakesTheCompanyOffTheList) {
    addCompanies({"Second"});
    CompaniesTab tab(tc.globals(), dialogs, tc.landlord());
    QSignalSpy changed(&tab, &CompaniesTab::companySelectionChanged);

    // The answer is queued before the click that asks the question.
    dialogs.plan(Answer::No);
    button(tab, "DeleteCmd")->click();
    // After the refusal, the company stays listed and no signal is sent.
    EXPECT_EQ(setting("Company2="), "Second\\");
    EXPECT_EQ(changed.count(), 0);

    dialogs.plan(Answer::Yes);
    button(tab, "DeleteCmd")->click();
    // The Yes run asks the same question again, then says the folder is kept.
    EXPECT_EQ(dialogs.texts(),
              QStringList(
                  {"Deleting Second, Are you sure? ", "Deleting Second, Are you sure? ",
                   "This will Remove Second from the list. The Folder and it's Data will not be deleted."}));
    // The key remains with an empty value rather than being removed, so setting() reads "" and not
    // "<missing>".
    EXPECT_EQ(setting("Company2="), "");
    // The deleted company was current, so the default falls back to MyBus.
    EXPECT_EQ(setting("DefaultCompany="), "MyBus\\");
    EXPECT_EQ(changed.count(), 1) << "the main window showed the deleted company";
    EXPECT_EQ(option(tab, 1)->text(), "Empty");
    EXPECT_FALSE(option(tab, 1)->isEnabled());
    EXPECT_TRUE(option(tab, 0)->isChecked());
    // Only the list entry goes; the company's files remain on disk.
    EXPECT_TRUE(tc.folder().exists("Second/landlord.dat"));
}

} // namespace
} // namespace qv::ui

/*
 * Tests PropertyNavigator behaviour beyond a single tab: tab switching and the save it triggers,
 * toolbar access, password protection of saves, the exit backup decision, the getting-started
 * flag, configured captions and user-defined fields. Each test builds its own TestCompany, sets
 * LandlordRecord protections or words and Globals flags, and checks records, Globals and the
 * collected dialog texts.
 */
#include "properties/PropertyNavigator.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/Access.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

TEST(PropertyNavigator, LeavingPropertyDetailsSavesItWithItsMessagesFirst) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("A1", "Harbour View", "", 450, 10)});
    ScriptedDialogs dialogs;
    PropertyNavigator nav(tc.globals(), dialogs);
    auto opened = nav.open();
    ASSERT_TRUE(opened.ok());
    PropertyDetailsForm form = opened->view.form;
    form.address2 = QStringLiteral("Unit 4");

    // Only the details form is passed. Leaving the tab saves it, returns NoTenantCode for the
    // empty tenant code, and fills the charges: 450 at 10% gives 495.00.
    const TabSwitchOutcome out = nav.switchTab(2, {&form, nullptr, nullptr});
    ASSERT_TRUE(out.detailsSave);
    EXPECT_TRUE(out.detailsSave->done);
    EXPECT_EQ(out.messages, QStringList{propertytext::NoTenantCode});
    EXPECT_EQ(tc.properties()[0].Address2.trimmed(), QStringLiteral("Unit 4"));
    ASSERT_TRUE(out.charges);
    EXPECT_EQ(out.charges->rows[1].total, QStringLiteral("495.00"));
    EXPECT_FALSE(out.rebuildReminders);
    EXPECT_EQ(nav.state().tabState, 2);

    // The Companies tab saves nothing and turns the menus off.
    const TabSwitchOutcome companies =
        nav.switchTab(3, {&form, nullptr, out.charges ? &*out.charges : nullptr});
    EXPECT_FALSE(companies.fileAndEditMenusEnabled);
    EXPECT_FALSE(companies.chargesSave);
}

// Receipts is protected and Ledger is not. No properties are on file, though gCurrentProperty is
// set to 1.
TEST(PropertyNavigator, ToolbarChecksAccessAndSetsTheSelectedRecord) {
    TestCompany tc;
    LandlordRecord company = tc.landlord();
    company.ProtectReceipts = -1;
    company.ProtectLedger = 0;
    tc.setLandlord(company);
    ScriptedDialogs dialogs;
    PropertyNavigator nav(tc.globals(), dialogs);
    ASSERT_TRUE(nav.open().ok());
    tc.globals().gCurrentProperty = 1;

    // The refused button still sets gSelectedRecord from the current property.
    EXPECT_FALSE(nav.toolbar(ToolbarButton::Receipts)); // no property on file
    EXPECT_EQ(tc.globals().gSelectedRecord, 1);
    tc.globals().gPasswordActive = true;
    EXPECT_FALSE(nav.toolbar(ToolbarButton::Receipts));
    EXPECT_TRUE(nav.toolbar(ToolbarButton::Ledger));
    EXPECT_TRUE(nav.toolbar(ToolbarButton::Tenants));
    // With the password active, Receipts shows kAccessDenied instead of NoProperties, so access is
    // checked first. Unprotected buttons pass with no text.
    EXPECT_EQ(dialogs.texts(), (QStringList{propertytext::NoProperties, kAccessDenied}));

    tc.globals().gLevel1Granted = true;
    // Once level 1 is granted, the access check passes and the missing properties are reported
    // again.
    EXPECT_FALSE(nav.toolbar(ToolbarButton::Receipts));
    EXPECT_EQ(dialogs.texts().last(), propertytext::NoProperties);
}

// ProtectEditing3 on with the password active refuses editing. The explicit save and changeMessage
// each show kAccessDenied, while the implicit save refuses silently.
TEST(PropertyNavigator, LockedSavesAreRefusedAndWindowSavesSkipQuietly) {
    TestCompany tc;
    LandlordRecord company = tc.landlord();
    company.ProtectEditing3 = -1;
    tc.setLandlord(company);
    tc.setProperties({TestCompany::property("A1", "One", "T1")});
    tc.globals().gPasswordActive = true;
    ScriptedDialogs dialogs;
    PropertyNavigator nav(tc.globals(), dialogs);
    auto opened = nav.open();
    ASSERT_TRUE(opened.ok());
    PropertyDetailsForm form = opened->view.form;
    form.name = QStringLiteral("Changed");
    EXPECT_FALSE(nav.details().save(form).done);
    EXPECT_FALSE(nav.details().save(form, SaveTrigger::Implicit).done);
    EXPECT_FALSE(nav.changeMessage(nullptr));
    EXPECT_EQ(dialogs.texts(), (QStringList{kAccessDenied, kAccessDenied}));
    EXPECT_EQ(tc.properties()[0].PropertyName, QStringLiteral("One"));
}

// -1 marks a setting as on. DontBackupOnExit ends without asking, ignoring the answer.
// AutoBackupOnExit backs up without asking, even with No planned. With both off, BackupQuestion
// decides.
TEST(PropertyNavigator, ExitOffersTheBackupUnlessTheCompanySaysOtherwise) {
    const struct {
        qint16 dont;
        qint16 automatic;
        Answer answer;
        ExitAction action;
        bool asked;
    } cases[] = {
        {-1, -1, Answer::Yes, ExitAction::End, false},
        {0, -1, Answer::No, ExitAction::BackupThenEnd, false},
        {0, 0, Answer::Yes, ExitAction::BackupThenEnd, true},
        {0, 0, Answer::No, ExitAction::End, true},
    };
    for (const auto& c : cases) {
        LandlordRecord company = LandlordRecord::defaults(QStringLiteral("/p"));
        company.DontBackupOnExit = c.dont;
        company.AutoBackupOnExit = c.automatic;
        ScriptedDialogs dialogs;
        dialogs.plan(c.answer);
        EXPECT_EQ(exitDecision(company, dialogs), c.action);
        EXPECT_EQ(dialogs.texts(), c.asked ? QStringList{propertytext::BackupQuestion} : QStringList{});
    }
}

// gettingStartedOk(false) keeps ShowGettingStarted at -1 and gettingStartedOk(true) clears it to
// 0. Other landlord fields such as Name are kept.
TEST(PropertyNavigator, GettingStartedIsHiddenForGoodOnlyWhenAsked) {
    TestCompany tc;
    LandlordRecord company = tc.landlord();
    company.ShowGettingStarted = -1;
    tc.setLandlord(company);
    ScriptedDialogs dialogs;
    PropertyNavigator nav(tc.globals(), dialogs);
    ASSERT_TRUE(nav.gettingStartedOk(false));
    EXPECT_EQ(tc.landlord().ShowGettingStarted, -1);
    ASSERT_TRUE(nav.gettingStartedOk(true));
    EXPECT_EQ(tc.landlord().ShowGettingStarted, 0);
    EXPECT_EQ(tc.landlord().Name, company.Name);
}

TEST(PropertyNavigator, CaptionsFollowTheCompanyWords) {
    LandlordRecord company = LandlordRecord::defaults(QStringLiteral("/p"));
    ConfiguredWords w = configuredWords(company);
    EXPECT_EQ(w.detailsTab, QStringLiteral("Property Details"));
    EXPECT_EQ(w.address1Label, QStringLiteral("Address1"));
    EXPECT_EQ(w.descriptionLabel, QStringLiteral("Property Description"));
    // The property word is trimmed before use, so " Unit " gives "Unit Details" and "Unit Code".
    company.PropertyWord = QStringLiteral(" Unit ");
    company.TenantWord = QStringLiteral("Lessee");
    w = configuredWords(company);
    EXPECT_EQ(w, (ConfiguredWords{"Unit Details", "Unit Code", "Unit Name", "Other", "Other", "Other",
                                  "Lessee Code", "Unit Description"}));
}

// Loading reads the current property, here the first one, and saving writes labels and values into
// UserFieldLabel and UserFieldData at the same indexes.
TEST(PropertyNavigator, UserFieldsAreSavedForTheirOwnProperty) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("A1", "One"), TestCompany::property("B2", "Two")});
    ScriptedDialogs dialogs;
    PropertyNavigator nav(tc.globals(), dialogs);
    ASSERT_TRUE(nav.open().ok());
    auto fields = nav.userFields().load();
    ASSERT_TRUE(fields.ok());
    EXPECT_EQ(fields->propertyName, QStringLiteral("One"));
    fields->labels[0] = QStringLiteral("Water meter");
    fields->values[7] = QStringLiteral("A-1234");
    ASSERT_TRUE(nav.userFields().save(*fields).done);
    EXPECT_EQ(tc.properties()[0].UserFieldLabel[0], QStringLiteral("Water meter"));
    EXPECT_EQ(tc.properties()[0].UserFieldData[7], QStringLiteral("A-1234"));
    EXPECT_TRUE(tc.folder().read(QStringLiteral("QV.log")).contains("Open PropertyDefinedFrm_Form_Load"));

    (void)nav.choose(QStringLiteral("B2"));
    // Fields loaded for A1 are refused with OtherProperty once B2 is current, and B2's labels stay
    // empty.
    EXPECT_EQ(nav.userFields().save(*fields).messages, QStringList{propertytext::OtherProperty});
    EXPECT_TRUE(tc.properties()[1].UserFieldLabel[0].isEmpty());

    tc.globals().gPasswordActive = true;
    // With the password active, saving is refused with kAccessDenied.
    EXPECT_EQ(nav.userFields().save(*nav.userFields().load()).messages, QStringList{kAccessDenied});
}

} // namespace
} // namespace qv

/*
 * Tests the details tab and record movement of PropertyNavigator: adding, saving, cancelling,
 * deleting, moving between records, the per-field change check, picture paths and rental comments
 * tied to property names. Each test seeds Property.dat through TestCompany and opens a navigator
 * with ScriptedDialogs, whose planned answers drive the questions. Outcomes are checked against
 * file bytes, stored records, Globals counters and the dialog texts. Tests that need a clean
 * company for each case build their own TestCompany, dialogs and navigator inside the loop instead
 * of using the fixture.
 */
#include "properties/PropertyNavigator.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/TextFile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Fills only the code, name, tenant code and first address line. The defaults let a case state
// just what it varies.
PropertyDetailsForm details(const QString& code, const QString& name,
                            const QString& tenant = QStringLiteral("T1"),
                            const QString& address1 = QStringLiteral("1 Main Rd")) {
    PropertyDetailsForm f;
    f.code = code;
    f.name = name;
    f.tenantCode = tenant;
    f.address1 = address1;
    return f;
}

// Trims each code so comparisons ignore any padding the stored fields carry.
QStringList codesOf(const std::vector<PropertyRecord>& records) {
    QStringList codes;
    for (const PropertyRecord& p : records)
        codes << p.PropertyCode.trimmed();
    return codes;
}

class PropertyDetailsTest : public ::testing::Test {
protected:
    // Replaces the properties on file, then opens a new navigator. The opening view is kept only
    // when open succeeded; otherwise view stays default-constructed.
    PropertyNavigator& open(const std::vector<PropertyRecord>& properties) {
        tc.setProperties(properties);
        nav = std::make_unique<PropertyNavigator>(tc.globals(), dialogs);
        auto opened = nav->open();
        EXPECT_TRUE(opened.ok());
        if (opened)
            view = opened->view;
        return *nav;
    }
    QByteArray propertyBytes() { return tc.folder().read(QStringLiteral("MyBus/Property.dat")); }
    Globals& g() { return tc.globals(); }

    TestCompany tc;
    ScriptedDialogs dialogs;
    std::unique_ptr<PropertyNavigator> nav;
    PropertyView view;
};

// The cases show the check order. A missing code is reported even when the tenant T9 is unknown. A
// name of spaces counts as no name. " A1 " is trimmed and clashes with A1. A missing tenant code
// only warns, and the property is still saved. "a1" is accepted because the code comparison keeps
// case.
TEST_F(PropertyDetailsTest, SaveOfANewPropertyChecksInOrder) {
    const struct {
        PropertyDetailsForm typed;
        QStringList messages;
        bool saved;
    } cases[] = {
        {details("", "", "T9"), {propertytext::NoCode}, false},
        {details("", ""), {propertytext::NoCode}, false},
        {details("B2", "  "), {propertytext::NoName}, false},
        {details(" A1 ", "Other"), {propertytext::CodeInUse}, false},
        {details("B2", "Flat", ""), {propertytext::NoTenantCode}, true},
        {details("a1", "Case counts"), {}, true},
    };
    for (const auto& c : cases) {
        TestCompany fresh;
        fresh.setProperties({TestCompany::property("A1", "Harbour View")});
        ScriptedDialogs d;
        PropertyNavigator n(fresh.globals(), d);
        ASSERT_TRUE(n.open().ok());
        // Yes answers the question that add() asks, which is why the dialog texts are compared
        // from the second one on.
        d.plan(Answer::Yes);
        ASSERT_TRUE(n.details().add().done);
        const DetailsOutcome out = n.details().save(c.typed);
        EXPECT_EQ(out.messages, c.messages) << c.typed.code.toStdString();
        EXPECT_EQ(d.texts().mid(1), c.messages);
        EXPECT_EQ(fresh.properties().size(), c.saved ? 2u : 1u) << c.typed.code.toStdString();
        EXPECT_EQ(fresh.globals().gPropertyCount, qint64(fresh.properties().size()));
        // A refused save leaves the navigator adding; a completed one ends adding.
        EXPECT_EQ(n.state().adding, !c.saved);
    }
}

// A1 carries charges and a late fee flag, so the new record's values can be seen not to be copied
// from it.
TEST_F(PropertyDetailsTest, AddedPropertyIsWrittenOnlyBySaveWithNewRecordValues) {
    PropertyRecord a = TestCompany::property("A1", "Harbour View", "T1", 450, 10);
    a.LateFeeFlag = QStringLiteral("no");
    open({a});
    const QByteArray before = propertyBytes();
    dialogs.plan(Answer::Yes);
    const DetailsOutcome added = nav->details().add();
    ASSERT_TRUE(added.view);
    // While adding, the position shows the new record number, count + 1, against the unchanged
    // count: 2 of 1.
    EXPECT_EQ(added.view->positionText, QStringLiteral("   Record  2 of  1"));
    EXPECT_TRUE(added.blankRentalBoxes);
    EXPECT_EQ(propertyBytes(), before); // nothing on file yet

    PropertyDetailsForm f = details("B2", "Sea Breeze");
    f.description = QStringLiteral("Two bedrooms");
    const DetailsOutcome saved = nav->details().save(f);
    ASSERT_TRUE(saved.done);
    const auto all = tc.properties();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].PropertyCode.trimmed(), QStringLiteral("B2"));
    EXPECT_EQ(all[1].PropertyDescription.trimmed(), QStringLiteral("Two bedrooms"));
    // The new record gets message mode 1 and zero charges. gCurrentProperty counts from 1 (2),
    // while the list selection counts from 0 (1).
    EXPECT_EQ(all[1].PropertyMessageMode, 1);
    EXPECT_EQ(all[1].ChargeAmount[1], 0.0f);
    EXPECT_EQ(g().gPropertyCount, 2);
    EXPECT_EQ(g().gCurrentProperty, 2);
    ASSERT_TRUE(saved.list);
    EXPECT_EQ(saved.list->codes, (QStringList{"A1", "B2"}));
    EXPECT_EQ(saved.list->selected, 1);
    EXPECT_FALSE(nav->state().adding);
}

// Another Quorvia adds a property with the same code between Add and Save:
// checked again under the lock, the second is refused and nothing is written.
TEST_F(PropertyDetailsTest, ACodeAddedElsewhereMeanwhileIsRefusedUnderTheLock) {
    open({TestCompany::property("A1", "Harbour View")});
    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(nav->details().add().done);
    ASSERT_TRUE(RecordStore<PropertyRecord>(tc.file(files::Property))
                    .append(TestCompany::property("B2", "From Elsewhere")));
    EXPECT_FALSE(nav->details().save(details("B2", "Typed Here")).done);
    const auto all = tc.properties();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].PropertyName.trimmed(), QStringLiteral("From Elsewhere"));
    EXPECT_TRUE(dialogs.texts().last().contains(propertytext::CodeInUse))
        << dialogs.texts().last().toStdString();
}

// After cancelling an add, the last record on file is shown, here C3 as 3 of 3.
TEST_F(PropertyDetailsTest, AddThenCancelLeavesTheFileAsItWasAndShowsTheLastProperty) {
    open({TestCompany::property("A1", "One"), TestCompany::property("B2", "Two"),
          TestCompany::property("C3", "Three")});
    const QByteArray before = propertyBytes();
    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(nav->details().add().done);
    const DetailsOutcome cancelled = nav->details().cancel();
    EXPECT_EQ(propertyBytes(), before);
    EXPECT_FALSE(nav->state().adding);
    ASSERT_TRUE(cancelled.view);
    EXPECT_EQ(cancelled.view->form.code, QStringLiteral("C3"));
    EXPECT_EQ(cancelled.view->positionText, QStringLiteral("   Record  3 of  3"));

    // Moving away from a new property drops it the same way.
    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(nav->details().add().done);
    // Moving back from the new record, position 4, lands on C3, the last stored record, and drops
    // the new record without a question for the empty form.
    const DetailsOutcome moved = nav->previous(PropertyDetailsForm{});
    EXPECT_EQ(propertyBytes(), before);
    ASSERT_TRUE(moved.view);
    EXPECT_EQ(moved.view->form.code, QStringLiteral("C3"));
    EXPECT_FALSE(nav->state().adding);
}

// With no records, open goes straight into adding ("1 of 0", both arrows off). Cancel cannot leave
// adding, since there is nothing to show.
TEST_F(PropertyDetailsTest, OpeningAnEmptyFileStartsAddingAndCancelKeepsIt) {
    open({});
    EXPECT_TRUE(nav->state().adding);
    EXPECT_EQ(view.positionText, QStringLiteral("   Record  1 of  0"));
    EXPECT_FALSE(view.previousEnabled);
    EXPECT_FALSE(view.nextEnabled);
    EXPECT_EQ(view.caption, QStringLiteral("View Properties"));
    (void)nav->details().cancel();
    EXPECT_TRUE(nav->state().adding);
    ASSERT_TRUE(nav->details().save(details("A1", "First")).done);
    EXPECT_EQ(tc.properties().size(), 1u);
    EXPECT_EQ(g().gPropertyCount, 1);
}

// The arrows follow the position: previous is off on the first record and next is off on the last.
TEST_F(PropertyDetailsTest, PositionTextAndArrowsFollowTheRecord) {
    open({TestCompany::property("A1", "One"), TestCompany::property("B2", "Two"),
          TestCompany::property("C3", "Three")});
    EXPECT_EQ(view.positionText, QStringLiteral("   Record  1 of  3"));
    EXPECT_FALSE(view.previousEnabled);
    EXPECT_TRUE(view.nextEnabled);
    DetailsOutcome out = nav->next(view.form);
    out = nav->next(out.view->form);
    ASSERT_TRUE(out.view);
    EXPECT_EQ(out.view->positionText, QStringLiteral("   Record  3 of  3"));
    EXPECT_TRUE(out.view->previousEnabled);
    EXPECT_FALSE(out.view->nextEnabled);
    // Choosing in the middle enables both arrows.
    out = nav->choose(QStringLiteral(" B2"));
    ASSERT_TRUE(out.view);
    EXPECT_EQ(out.view->record, 2);
    EXPECT_TRUE(out.view->previousEnabled && out.view->nextEnabled);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(PropertyDetailsTest, ChangeCheckAsksPerFieldAndNoLosesTheEdit) {
    tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    PropertyRecord a = TestCompany::property("A1", "One", "T1");
    a.Address1 = QStringLiteral("1 Main Rd");
    open({a, TestCompany::property("B2", "Two", "T1")});
    EXPECT_EQ(view.tenantName, QStringLiteral("Jo Tenant"));

    PropertyDetailsForm edited = view.form;
    // changedFields compares the form with the stored record and lists the differing fields in
    // form order.
    EXPECT_TRUE(PropertyDetails::changedFields(edited, tc.properties()[0]).isEmpty());
    edited.address2 = QStringLiteral("Unit 4");
    edited.address3 = QStringLiteral("Northside");
    EXPECT_EQ(PropertyDetails::changedFields(edited, tc.properties()[0]),
              (QList<DetailsField>{DetailsField::Address2, DetailsField::Address3}));

    const DetailsOutcome moved = nav->next(edited); // No to both questions
    EXPECT_EQ(dialogs.texts(), (QStringList{propertytext::SaveChanges, propertytext::SaveChanges}));
    EXPECT_EQ(moved.view->record, 2);
    EXPECT_TRUE(tc.properties()[0].Address2.trimmed().isEmpty());

    // Yes saves at the first difference; the second field then matches.
    ScriptedDialogs again;
    // A second navigator shares the fixture's Globals. A Yes at the first question saves the whole
    // form, so Address3 matches afterwards and is not asked about.
    PropertyNavigator n(g(), again);
    ASSERT_TRUE(n.open().ok());
    again.plan(Answer::Yes);
    (void)n.next(edited);
    EXPECT_EQ(again.texts(), (QStringList{propertytext::SaveChanges}));
    EXPECT_EQ(tc.properties()[0].Address2.trimmed(), QStringLiteral("Unit 4"));
    EXPECT_EQ(tc.properties()[0].Address3.trimmed(), QStringLiteral("Northside"));
}

// A plain save of an existing property accepts a code another record already has, here giving two
// A1 records; saveWithFullChecks below refuses it.
TEST_F(PropertyDetailsTest, PlainSaveOfAnExistingPropertyDoesNotCheckOtherCodes) {
    open({TestCompany::property("A1", "One"), TestCompany::property("B2", "Two")});
    (void)nav->choose(QStringLiteral("B2"));
    PropertyRecord before = tc.properties()[1];
    const DetailsOutcome out = nav->details().save(details("A1", "Two"));
    EXPECT_TRUE(out.done);
    EXPECT_EQ(codesOf(tc.properties()), (QStringList{"A1", "A1"}));
    // The saved property stays current although an earlier one has its code.
    EXPECT_EQ(g().gCurrentProperty, 2);
    // Fields of other tabs are carried through.
    EXPECT_EQ(tc.properties()[1].PropertyMessageMode, before.PropertyMessageMode);
}

// Every record starts with LateFeeEnabled -1, and the flags cover "yes", "no" and empty.
TEST_F(PropertyDetailsTest, RefillingTheListResetsEveryLateFeeFlag) {
    std::vector<PropertyRecord> all;
    for (const char* flag : {"yes", "no", "", "yes"}) {
        PropertyRecord p =
            TestCompany::property(QStringLiteral("P%1").arg(all.size() + 1), QStringLiteral("Name"));
        p.LateFeeFlag = QString::fromLatin1(flag);
        p.LateFeeEnabled = -1;
        all.push_back(p);
    }
    open(all);
    // Opening fills the list without writing.
    EXPECT_EQ(tc.properties()[0].LateFeeFlag, QStringLiteral("yes"));
    ASSERT_TRUE(nav->details().save(view.form).done);
    QStringList flags;
    for (const PropertyRecord& p : tc.properties())
        flags << p.LateFeeFlag;
    // After the save each "yes" reads "no", an empty flag stays empty, and LateFeeEnabled is left
    // as it was.
    EXPECT_EQ(flags, (QStringList{"no", "no", "", "no"}));
    EXPECT_EQ(tc.properties()[3].LateFeeEnabled, -1);
}

// Deleting C3 keeps the order of the rest, moves to the first record and changes the navigator's
// view value. No Property.tmp work file is left behind.
TEST_F(PropertyDetailsTest, DeletingTheThirdOfFiveKeepsTheOrderAndShowsTheFirst) {
    std::vector<PropertyRecord> all;
    for (const char* code : {"A1", "B2", "C3", "D4", "E5"})
        all.push_back(TestCompany::property(QString::fromLatin1(code), QStringLiteral("Name ") + code));
    open(all);
    (void)nav->choose(QStringLiteral("C3"));
    const quint64 viewBefore = nav->state().view;
    dialogs.plan(Answer::Yes);
    const DetailsOutcome out = nav->details().deleteCurrent();
    ASSERT_TRUE(out.done);
    EXPECT_EQ(codesOf(tc.properties()), (QStringList{"A1", "B2", "D4", "E5"}));
    EXPECT_EQ(g().gPropertyCount, 4);
    EXPECT_EQ(g().gCurrentProperty, 1);
    ASSERT_TRUE(out.view);
    EXPECT_EQ(out.view->form.code, QStringLiteral("A1"));
    EXPECT_EQ(out.list->codes, (QStringList{"A1", "B2", "D4", "E5"}));
    EXPECT_NE(nav->state().view, viewBefore);
    EXPECT_FALSE(QDir(tc.company().folder()).exists(QStringLiteral("Property.tmp")));

    // No keeps everything.
    ScriptedDialogs no;
    PropertyNavigator n(g(), no);
    ASSERT_TRUE(n.open().ok());
    // With no Yes planned, the delete question is declined and all four records stay.
    EXPECT_FALSE(n.details().deleteCurrent().done);
    EXPECT_EQ(tc.properties().size(), 4u);
}

// Removing the last record leaves a zero-byte file and puts the navigator into adding, as opening
// an empty file does.
TEST_F(PropertyDetailsTest, DeletingTheOnlyPropertyLeavesAnEmptyFileInAddingMode) {
    open({TestCompany::property("A1", "Only")});
    dialogs.plan(Answer::Yes);
    const DetailsOutcome out = nav->details().deleteCurrent();
    ASSERT_TRUE(out.done);
    EXPECT_TRUE(propertyBytes().isEmpty());
    EXPECT_EQ(g().gPropertyCount, 0);
    EXPECT_TRUE(nav->state().adding);
    ASSERT_TRUE(out.view);
    EXPECT_EQ(out.view->positionText, QStringLiteral("   Record  1 of  0"));
    EXPECT_TRUE(out.view->form.name.isEmpty());
    ASSERT_TRUE(nav->details().save(details("B2", "Next")).done);
    EXPECT_EQ(codesOf(tc.properties()), QStringList{"B2"});
}

// The dialogs show two texts, the delete question and the failure. The log names the delete step
// that failed.
TEST_F(PropertyDetailsTest, AFailedDeleteLeavesPropertyDatWholeAndSaysSo) {
    open({TestCompany::property("A1", "One"), TestCompany::property("B2", "Two")});
    const QByteArray before = propertyBytes();
    ASSERT_TRUE(
        QDir(tc.company().folder()).mkdir(QStringLiteral("Property.tmp"))); // the work file cannot be made
    dialogs.plan(Answer::Yes);
    const DetailsOutcome out = nav->details().deleteCurrent();
    EXPECT_FALSE(out.done);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(propertyBytes(), before);
    EXPECT_EQ(g().gPropertyCount, 2);
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(tc.folder().read(QStringLiteral("QV.log")).contains("PropertyEditFrm_DeleteProperty"));
}

// The view is refilled with A1, the first record, when gCurrentProperty is 0.
TEST_F(PropertyDetailsTest, TheTabNeverSavesOrDeletesAPropertyItDoesNotShow) {
    open({TestCompany::property("A1", "One"), TestCompany::property("B2", "Two")});
    const DetailsOutcome shown = nav->choose(QStringLiteral("B2"));
    PropertyDetailsForm f = shown.view->form;
    f.name = QStringLiteral("Two, renamed");
    g().gCurrentProperty = 0; // as the billing screens leave it
    const QByteArray before = propertyBytes();

    DetailsOutcome out = nav->details().save(f, SaveTrigger::Implicit);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(out.messages.isEmpty());
    ASSERT_TRUE(out.view);
    EXPECT_EQ(out.view->form.code, QStringLiteral("A1"));

    (void)nav->choose(QStringLiteral("B2"));
    g().gCurrentProperty = 0;
    dialogs.plan(Answer::Yes);
    out = nav->details().deleteCurrent();
    // The delete question is still asked, then OtherProperty refuses it, so Property.dat keeps its
    // bytes.
    EXPECT_EQ(out.messages, (QStringList{propertytext::DeleteQuestion, propertytext::OtherProperty}));
    EXPECT_EQ(propertyBytes(), before);

    // Once shown again, the tab saves its own property.
    f = out.view->form;
    f.address2 = QStringLiteral("Unit 4");
    EXPECT_TRUE(nav->details().save(f).done);
    EXPECT_EQ(tc.properties()[0].Address2, QStringLiteral("Unit 4"));
}

// Rental comments are looked up by property name. Renaming moves A1's comment to the new name and
// empties the old one, while B2's comment is untouched.
TEST_F(PropertyDetailsTest, RenamingAPropertyTakesItsRentalCommentAlong) {
    open({TestCompany::property("A1", "Harbour View"), TestCompany::property("B2", "Sea Breeze")});
    ASSERT_TRUE(
        saveRentalComment(tc.company(), QStringLiteral("Harbour View"), QStringLiteral("Quiet, sunny")));
    ASSERT_TRUE(saveRentalComment(tc.company(), QStringLiteral("Sea Breeze"), QStringLiteral("Pool")));
    PropertyDetailsForm f = view.form;
    f.name = QStringLiteral("Harbour Heights");
    ASSERT_TRUE(nav->details().save(f).done);
    // The comma stored in the comment reads back as a line break.
    EXPECT_EQ(*readRentalComment(tc.company(), QStringLiteral("Harbour Heights")),
              QStringLiteral("Quiet\nsunny"));
    EXPECT_TRUE(readRentalComment(tc.company(), QStringLiteral("Harbour View"))->isEmpty());
    EXPECT_EQ(*readRentalComment(tc.company(), QStringLiteral("Sea Breeze")), QStringLiteral("Pool"));
}

// When another property still uses the old name, its comment is copied to the new name rather than
// moved.
TEST_F(PropertyDetailsTest, ANameTwoPropertiesShareKeepsItsCommentForTheOther) {
    open({TestCompany::property("A1", "Twin Name"), TestCompany::property("B2", "Twin Name")});
    ASSERT_TRUE(saveRentalComment(tc.company(), QStringLiteral("Twin Name"), QStringLiteral("Shared")));
    (void)nav->choose(QStringLiteral("B2"));
    ASSERT_TRUE(nav->details().save(details("B2", "Cliff Top")).done);
    EXPECT_EQ(*readRentalComment(tc.company(), QStringLiteral("Twin Name")), QStringLiteral("Shared"));
    EXPECT_EQ(*readRentalComment(tc.company(), QStringLiteral("Cliff Top")), QStringLiteral("Shared"));
}

// NEWBIE has no tenant record. The code survives both display and save, and only the tenant name
// is blank.
TEST_F(PropertyDetailsTest, ChoosingAPropertyWhoseTenantIsNotEnteredKeepsItsTenantCode) {
    open({TestCompany::property("A1", "One", "T1"), TestCompany::property("B2", "Two", "NEWBIE")});
    const DetailsOutcome out = nav->choose(QStringLiteral("B2"));
    ASSERT_TRUE(out.view);
    EXPECT_EQ(out.view->form.tenantCode, QStringLiteral("NEWBIE"));
    EXPECT_TRUE(out.view->tenantName.isEmpty());
    (void)nav->details().save(out.view->form);
    EXPECT_EQ(tc.properties()[1].TenantCode.trimmed(), QStringLiteral("NEWBIE"));
}

// Each case gives one message and leaves the file unchanged. A code used by another property is
// refused. A tenant code equal to a property code (B2) is refused. A name already used ("Two") is
// refused. A property code that is a tenant code (TEN1) is refused. A missing code is refused.
TEST_F(PropertyDetailsTest, FullCheckSaveRefusesWhatOthersUse) {
    const struct {
        PropertyDetailsForm typed;
        QString message;
    } cases[] = {
        {details("B2", "New name", "T1"), propertytext::CodeInUse},
        {details("X1", "New name", "B2"), propertytext::CodeIsTenantCode},
        {details("X1", "Two", "T1"), propertytext::NameInUse},
        {details("TEN1", "New name", "T1"), propertytext::CodeInTenantFile},
        {details("", "New name", "T1"), propertytext::NoCode},
    };
    for (const auto& c : cases) {
        TestCompany fresh;
        fresh.setTenants({TestCompany::tenant("TEN1", "Tenant One")});
        fresh.setProperties({TestCompany::property("A1", "One"), TestCompany::property("B2", "Two")});
        const QByteArray before = fresh.folder().read(QStringLiteral("MyBus/Property.dat"));
        ScriptedDialogs d;
        PropertyNavigator n(fresh.globals(), d);
        ASSERT_TRUE(n.open().ok());
        const DetailsOutcome out = n.details().saveWithFullChecks(c.typed);
        EXPECT_EQ(out.messages, QStringList{c.message}) << c.message.toStdString();
        EXPECT_EQ(fresh.folder().read(QStringLiteral("MyBus/Property.dat")), before);
    }
}

// The record keeps only the first 50 characters of a longer path, while the view shows the whole
// path.
TEST_F(PropertyDetailsTest, APictureWithALongPathIsCutAndWarnedAbout) {
    open({TestCompany::property("A1", "One", "T1")});
    const QString folder = QStringLiteral("/pictures/of/all/the/rental/properties/we/own");
    const PictureChoice choice{folder, QStringLiteral("house1.jpg"), QStringLiteral("house1.jpg")};
    ASSERT_GT((folder + QStringLiteral("/house1.jpg")).size(), 50);

    dialogs.plan(Answer::Ok); // OK stops the save; the path chosen is already stored
    DetailsOutcome out = nav->details().insertPicture(choice, view.form);
    EXPECT_EQ(out.messages, QStringList{propertytext::PathTooLong});
    EXPECT_EQ(tc.properties()[0].PicturePath, (folder + QStringLiteral("/house1.jpg")).left(50));
    ASSERT_TRUE(out.view);
    EXPECT_EQ(out.view->picturePath, folder + QStringLiteral("/house1.jpg"));

    // When the third value of the choice is empty, SelectFileFirst is returned.
    out = nav->details().insertPicture({folder, QStringLiteral("a.jpg"), QString()}, view.form);
    EXPECT_EQ(out.messages, QStringList{propertytext::SelectFileFirst});

    // Removing the picture blanks the stored path.
    ASSERT_TRUE(nav->details().removePicture().done);
    EXPECT_TRUE(tc.properties()[0].PicturePath.trimmed().isEmpty());
}

} // namespace
} // namespace qv

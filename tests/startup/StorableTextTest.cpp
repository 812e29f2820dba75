// Every screen that writes typed text refuses characters Windows-1252 cannot
// hold, with one message naming the box, and writes nothing; characters the
// code page does hold are stored as typed.

#include "company/Companies.h"
#include "company/CompanyDetails.h"
#include "company/Configuration.h"
#include "startup/SetupWizard.h"

#include "accounts/ExpensesScreen.h"
#include "accounts/SupplierList.h"
#include "billing/BillHeadings.h"
#include "billing/BillingMessages.h"
#include "properties/PropertyNavigator.h"
#include "properties/ReminderEditor.h"
#include "properties/TenantEditor.h"

#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/Cp1252.h"
#include "store/StorableText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::snapshot;
using test::TestCompany;

// Opens a screen as the user would and gives back its save of `text` typed
// into one box: true when it was saved.
using Save = std::function<bool(const QString& text)>;
using Open = std::function<Save(TestCompany&, ScriptedDialogs&)>;

// One row of the table: the screen to open, the box name the refusal must use, and a width for
// boxes that cut typed text short.
struct Entry {
    const char* name;
    QString box; // the box the refusal names
    Open open;
    int width = 0; // the most the box takes, when it takes fewer than the texts typed
};

// The callback given to the screen answers true to whatever it is asked. The text goes in through
// set() on the Name key, and the save counts only when apply() reports applied.
Save typeIntoConfiguration(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto screen =
        std::make_shared<ConfigurationScreen>(tc.globals(), dialogs, [](const QString&) { return true; });
    screen->load();
    // Capturing the shared_ptr keeps the loaded screen alive for as long as the returned Save
    // exists.
    return [screen](const QString& text) {
        ConfigurationForm form = screen->form();
        EXPECT_FALSE(ConfigurationScreen::set(form, QStringLiteral("Name"), text));
        return screen->apply(form).applied;
    };
}

Save typeIntoCompanyDetails(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto details = std::make_shared<CompanyDetails>(CompanyDetails::forCurrent(tc.globals(), dialogs));
    return [details](const QString& text) {
        HeadingLines lines = details->lines();
        // The text replaces the heading line at index 1, which the refusal calls Address.
        lines[1].text = text;
        return details->save(lines).ok();
    };
}

std::shared_ptr<PropertyNavigator> openNavigator(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto nav = std::make_shared<PropertyNavigator>(tc.globals(), dialogs);
    // Opening must succeed, or every navigator-based entry would be typing into a screen that
    // failed to open.
    EXPECT_TRUE(nav->open().ok());
    return nav;
}

Save typeIntoPropertyDetails(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto nav = openNavigator(tc, dialogs);
    return [nav](const QString& text) {
        auto view = nav->details().show();
        EXPECT_TRUE(view.ok());
        // If the view fails, the form is default-built, so the save still runs and the failure
        // shows as an expectation rather than a crash.
        PropertyDetailsForm form = view ? view->form : PropertyDetailsForm{};
        form.name = text;
        return nav->details().save(form).done;
    };
}

Save typeIntoCharges(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto nav = openNavigator(tc, dialogs);
    return [nav](const QString& text) {
        const TabSwitchOutcome shown = nav->switchTab(2, {});
        EXPECT_TRUE(shown.charges);
        ChargesForm form = shown.charges.value_or(ChargesForm{});
        // Row index 1 is the box the refusal calls Permanent Charge 1.
        form.rows[1].description = text;
        return nav->charges().save(form).done;
    };
}

Save typeIntoRentalDetails(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto nav = openNavigator(tc, dialogs);
    return [nav](const QString& text) {
        const TabSwitchOutcome shown = nav->switchTab(1, {});
        EXPECT_TRUE(shown.rental);
        RentalDetailsForm form = shown.rental.value_or(RentalDetailsForm{});
        form.comments = text;
        return nav->rental().save(form).done;
    };
}

Save typeIntoPropertyUserFields(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto nav = openNavigator(tc, dialogs);
    return [nav](const QString& text) {
        auto form = nav->userFields().load();
        EXPECT_TRUE(form.ok());
        // A failed load counts as not saved.
        if (!form)
            return false;
        form->values[0] = text;
        return nav->userFields().save(*form).done;
    };
}

Save typeIntoTenant(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto editor = std::make_shared<TenantEditor>(tc.globals(), dialogs);
    EXPECT_TRUE(editor->open().done);
    return [editor](const QString& text) {
        TenantForm form = editor->view().form;
        form.cboTenantName = text;
        return editor->save(form).done;
    };
}

Save typeIntoTenantUserFields(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto editor = std::make_shared<TenantEditor>(tc.globals(), dialogs);
    EXPECT_TRUE(editor->open().done);
    return [editor](const QString& text) {
        TenantUserFields fields = editor->openUserFields().fields;
        fields.DescriptionTxt[0] = text;
        return editor->saveUserFields(fields).done;
    };
}

Save typeIntoReminder(TestCompany& tc, ScriptedDialogs& dialogs) {
    // The session is captured with the editor because it is handed to the editor by reference and
    // must stay alive. adding is set so the editor opens a new reminder.
    auto session = std::make_shared<ReminderSession>();
    session->adding = true;
    auto editor = std::make_shared<ReminderEditor>(tc.globals(), *session, dialogs);
    EXPECT_TRUE(editor->open().ok());
    return [session, editor](const QString& text) {
        ReminderForm form = editor->form();
        form.ReminderMessageTxt = text;
        return editor->save(form).done;
    };
}

Save typeIntoBillingMessage(TestCompany& tc, ScriptedDialogs& dialogs) {
    auto editor = std::make_shared<PropertyMessageEditor>(tc.globals(), dialogs);
    editor->open();
    return [editor](const QString& text) { return editor->save(QStringLiteral("P1"), text, true).stored; };
}

// The wizard clears the company and has the window save the property boxes
// it asked for: the save it asks for refuses as the tab's own does.
Save typeIntoWizard(TestCompany& tc, ScriptedDialogs& dialogs) {
    // The wizard's Yes makes a backup, so it needs a folder inside the test folder.
    tc.globals().gBackupFolder = tc.folder().file("Backups");
    auto wizard = std::make_shared<SetupWizard>(tc.globals(), dialogs);
    wizard->start(false);
    (void)wizard->next();
    dialogs.plan(Answer::Yes);
    EXPECT_TRUE(wizard->next().reopenEmpty);
    auto nav = openNavigator(tc, dialogs);
    return [wizard, nav](const QString& text) {
        WizardStep step;
        // Steps forward until a step asks for the details save; the window's part is then the
        // navigator's own details save, with the typed text as the first address line.
        while (wizard->running() && !step.saveDetails)
            step = wizard->next();
        EXPECT_TRUE(step.fillDefaults);
        PropertyDetailsForm form;
        form.code = QStringLiteral("unit1");
        form.name = QStringLiteral("Unit One");
        form.address1 = text;
        form.tenantCode = wizardtext::DefaultTenantCode;
        return nav->details().save(form).done;
    };
}

// The expense panel of the expenses screen, adding an expense with `text`
// typed into one box (the property box's text is asked about, and kept).
Open typeIntoExpense(QString ExpenseInput::*box) {
    // Takes a pointer to an ExpenseInput member, so one function covers every expense box.
    return [box](TestCompany& tc, ScriptedDialogs& dialogs) -> Save {
        auto screen = std::make_shared<ExpensesScreen>(tc.globals(), dialogs);
        screen->load();
        // dialogs is captured by reference and outlives the Save. A Yes is planned before each
        // save because the text in the property box is asked about.
        return [screen, box, &dialogs](const QString& text) {
            screen->add();
            ExpenseInput input{QStringLiteral("P1"), QDate(2026, 3, 1), QStringLiteral("Repairs"),
                               QStringLiteral("12.50"), QStringLiteral("Acme Pipes")};
            input.*box = text;
            dialogs.plan(Answer::Yes);
            screen->save(input);
            // The panel leaves adding mode only after a successful save, so that is taken as
            // saved.
            return !screen->form().adding;
        };
    };
}

// The supplier list adding a supplier with `text` typed into one box.
Open typeIntoSupplier(QString SupplierInput::*box) {
    return [box](TestCompany& tc, ScriptedDialogs& dialogs) -> Save {
        auto list = std::make_shared<SupplierList>(tc.globals(), dialogs);
        list->load();
        return [list, box](const QString& text) {
            list->add();
            // The supplier name is filled so a save is possible; the other boxes start empty, and
            // only the box under test gets the typed text.
            SupplierInput input{QStringLiteral("Acme Pipes"), {}, {}, {}, {}};
            input.*box = text;
            return list->save(input);
        };
    };
}

Save typeIntoBillHeadings(TestCompany& tc, ScriptedDialogs& dialogs) {
    return [&tc, &dialogs](const QString& text) {
        BillHeadings edited = BillHeadings::defaults();
        edited[Heading::Net] = text;
        return saveBillingDefaults(tc.globals(), dialogs, edited);
    };
}

Save typeIntoNewCompany(TestCompany& tc, ScriptedDialogs& dialogs) {
    return
        [&tc, &dialogs](const QString& text) { return Companies(tc.globals(), dialogs).create(text).ok(); };
}

// A width of 10 cuts the typed text to ten characters for the property and new-company-code boxes
// before it is saved.
const Entry kEntries[] = {
    {"configuration key Name", QStringLiteral("Name"), typeIntoConfiguration},
    {"company detail", QStringLiteral("Address"), typeIntoCompanyDetails},
    {"property field", QStringLiteral("Property Name"), typeIntoPropertyDetails},
    {"rental comment", QStringLiteral("Comments"), typeIntoRentalDetails},
    {"charge description", QStringLiteral("Permanent Charge 1"), typeIntoCharges},
    {"property user field", QStringLiteral("Data 1"), typeIntoPropertyUserFields},
    {"tenant field", QStringLiteral("Tenant Name"), typeIntoTenant},
    {"tenant user field", QStringLiteral("Description 1"), typeIntoTenantUserFields},
    {"reminder text", QStringLiteral("Reminder Message"), typeIntoReminder},
    {"billing message", QStringLiteral("Billing Message"), typeIntoBillingMessage},
    {"setup wizard", QStringLiteral("Address1"), typeIntoWizard},
    {"expense property", QStringLiteral("Property ID"), typeIntoExpense(&ExpenseInput::property), 10},
    {"expense code", QStringLiteral("Expense Code"), typeIntoExpense(&ExpenseInput::code)},
    {"expense supplier", QStringLiteral("Pay to"), typeIntoExpense(&ExpenseInput::payTo)},
    {"supplier name", QStringLiteral("Supplier Name"), typeIntoSupplier(&SupplierInput::name)},
    {"supplier contact", QStringLiteral("Contact"), typeIntoSupplier(&SupplierInput::contact)},
    {"supplier phone", QStringLiteral("Phone"), typeIntoSupplier(&SupplierInput::phone)},
    {"supplier fax", QStringLiteral("Fax"), typeIntoSupplier(&SupplierInput::fax)},
    {"supplier description", QStringLiteral("Description"), typeIntoSupplier(&SupplierInput::description)},
    {"bill heading", QStringLiteral("Net heading"), typeIntoBillHeadings},
    {"new company code", QStringLiteral("New Company Code"), typeIntoNewCompany, 10},
};

// Holds two characters Windows-1252 cannot encode; the expected refusal lists exactly those two.
const QString kUnstorable = QString::fromUtf8("\u0141ukasz \u4e2d Ltd");
// Holds e-acute, the euro sign and the pound sign, all of which Windows-1252 encodes.
const QString kStorable = QString::fromUtf8("Caf\u00e9 \u20ac \u00a3 Ltd");

// `text` as a box of `width` characters takes it (whole for 0).
QString typedInto(const Entry& e, const QString& text) {
    // With width 10 the unstorable text keeps both of its bad characters, which sit at positions 0
    // and 7, and the storable text becomes "Café € £ L".
    return e.width > 0 ? text.left(e.width) : text;
}

// The billing message and expense entries name property P1, so each fresh company gets it and
// tenant T1.
void seed(TestCompany& tc) {
    tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    tc.setProperties({TestCompany::property("P1", "Harbour View", "T1", 450)});
}

// The files as they are, without the log the screens write as they open.
QMap<QString, QByteArray> dataFiles(const TestCompany& tc) {
    // Snapshot keys are full paths, so the log is removed by its full path.
    auto files = snapshot(tc.programFolder());
    files.remove(QDir(tc.programFolder()).filePath("QV.log"));
    return files;
}

// A match in any one data file counts, since each screen stores its text in its own file.
bool anyFileHolds(const TestCompany& tc, const QByteArray& bytes) {
    for (const QByteArray& content : dataFiles(tc))
        if (content.contains(bytes))
            return true;
    return false;
}

TEST(StorableText, EveryScreenRefusesWhatCannotBeStoredAndWritesNothing) {
    // %1 is kept as a placeholder so each entry's box name can be filled in later; %2 becomes the
    // two refused characters.
    const QString expected = storabletext::NotStorable.arg("%1", QString::fromUtf8("\u0141\u4e2d"));
    for (const Entry& e : kEntries) {
        TestCompany tc;
        seed(tc);
        ScriptedDialogs dialogs;
        const Save save = e.open(tc, dialogs);
        const auto before = dataFiles(tc);
        // Only dialogs shown after opening count, since opening can show dialogs of its own.
        const qsizetype shownBefore = dialogs.shown().size();

        EXPECT_FALSE(save(typedInto(e, kUnstorable))) << e.name;
        EXPECT_TRUE(dialogs.texts().mid(shownBefore).contains(expected.arg(e.box)))
            << e.name << ": " << dialogs.texts().join(" | ").toStdString();
        // Comparing every data file before and after shows the refusal wrote nothing, not even
        // part of a record.
        EXPECT_TRUE(dataFiles(tc) == before) << e.name;
    }
}

TEST(StorableText, EveryScreenStoresWindows1252CharactersAsTyped) {
    for (const Entry& e : kEntries) {
        TestCompany tc;
        seed(tc);
        ScriptedDialogs dialogs;
        const Save save = e.open(tc, dialogs);
        const QString typed = typedInto(e, kStorable);
        EXPECT_TRUE(save(typed)) << e.name << ": " << dialogs.texts().join(" | ").toStdString();
        // The stored bytes must be the Windows-1252 encoding of the text, and no file may hold the
        // text with question marks in place of its special characters.
        EXPECT_TRUE(anyFileHolds(tc, toCp1252(typed))) << e.name;
        EXPECT_FALSE(anyFileHolds(tc, QByteArray("Caf? ? ?"))) << e.name;
    }
}

TEST(StorableText, TheMessageNamesTheBoxAndEachCharacterOnce) {
    // Repeated characters are listed once, in order of first appearance. Characters the code page
    // holds, including a literal question mark, are left out, so text with nothing to refuse gives
    // an empty message.
    EXPECT_EQ(notStorableMessage("Tax Description", QString::fromUtf8("\u4e2d\u4e2d GST \u0141")),
              QString::fromUtf8("The Tax Description holds characters that cannot be stored: \u4e2d\u0141"));
    EXPECT_EQ(notStorableMessage("Tax Description", QString::fromUtf8("\u00e9\u20ac\u00a3 ?")), QString());
    // firstNotStorable checks the boxes in order and reports only the first that fails, B here
    // rather than C.
    EXPECT_EQ(firstNotStorable(
                  {{"A", "fine"}, {"B", QString::fromUtf8("\u4e2d")}, {"C", QString::fromUtf8("\u0141")}}),
              QString::fromUtf8("The B holds characters that cannot be stored: \u4e2d"));
}

} // namespace
} // namespace qv

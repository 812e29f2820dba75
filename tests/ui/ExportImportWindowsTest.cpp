#include "ui/ExportFrm.h"
#include "ui/ImportFrm.h"
#include "ui/PropertyEditFrm.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/Access.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::snapshot;
using test::TestCompany;

template <class W> W* find(const QWidget& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Option1_0 (tenants) shows Frame2 and names Tenant.txt. Option1_1 (properties) swaps to Frame3
// and Property.txt.
TEST(ExportFrmTest, OptionsShowTheirFrameAndFileNameAndExportWrites) {
    TestCompany tc;
    tc.setTenants({TestCompany::tenant("smith", "Smith, John")});
    tc.setProperties({TestCompany::property("unit1", "Unit One")});
    ScriptedDialogs dialogs;
    ExportFrm w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), "Export Info");
    EXPECT_TRUE(find<QRadioButton>(w, "Option1_0")->isChecked());
    EXPECT_FALSE(find<QGroupBox>(w, "Frame2")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(w, "Frame3")->isHidden());
    EXPECT_EQ(find<QLineEdit>(w, "FileNameTxt")->text(), "Tenant.txt");
    // The property code is exported unless unticked, so the file imports back.
    for (const char* name : {"Check2", "Check3", "Check4", "Check5", "Check6", "Check12"})
        EXPECT_TRUE(find<QCheckBox>(w, name)->isChecked()) << name;
    for (const char* name : {"Check1", "Check7", "Check11"})
        EXPECT_FALSE(find<QCheckBox>(w, name)->isChecked()) << name;

    find<QRadioButton>(w, "Option1_1")->click();
    EXPECT_TRUE(find<QGroupBox>(w, "Frame2")->isHidden());
    EXPECT_FALSE(find<QGroupBox>(w, "Frame3")->isHidden());
    EXPECT_EQ(find<QLineEdit>(w, "FileNameTxt")->text(), "Property.txt");

    // With Check14–16 unticked and Check12 ticked, each property line holds only the quoted code
    // and name, ended by CRLF.
    find<QCheckBox>(w, "Check12")->setChecked(true);
    find<QCheckBox>(w, "Check14")->setChecked(false);
    find<QCheckBox>(w, "Check15")->setChecked(false);
    find<QCheckBox>(w, "Check16")->setChecked(false);
    w.showFolder(tc.programFolder());
    find<QPushButton>(w, "SaveCmd")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"1 property exported to " + tc.folder().file("Property.txt")});
    EXPECT_EQ(tc.folder().read("Property.txt"), "\"unit1\",\"Unit One\"\r\n");
    // The export is also expected to leave an opening entry in the program's log file.
    EXPECT_TRUE(tc.folder().read("QV.log").contains("Open ExportFrm_Form_Load"));
}

// The first save has no field ticked but a file name, and gives NoFields. The second has neither
// and gives only NoFileName, so the missing name is reported in place of the missing fields. No
// file is written either time.
TEST(ExportFrmTest, NoItemOrNoFileNameIsRefused) {
    TestCompany tc;
    ScriptedDialogs dialogs;
    ExportFrm w(tc.globals(), dialogs);
    w.showFolder(tc.programFolder());
    for (const char* name : {"Check2", "Check3", "Check4", "Check5", "Check6"})
        find<QCheckBox>(w, name)->setChecked(false);
    find<QPushButton>(w, "SaveCmd")->click();
    find<QLineEdit>(w, "FileNameTxt")->clear();
    find<QPushButton>(w, "SaveCmd")->click();
    EXPECT_EQ(dialogs.texts(), QStringList({exporttext::NoFields, exporttext::NoFileName}));
    EXPECT_FALSE(tc.folder().exists("Tenant.txt"));
}

TEST(ImportFrmTest, ShowsWhatWouldChangeAndImportsOnYes) {
    TestCompany tc;
    tc.setTenants({TestCompany::tenant("smith", "Old Name")});
    // smith already exists and jones is new, hence "1 added and 1 updated". The quoted "Smith,
    // John" must stay one field despite its comma.
    tc.folder().write("in/tenants.csv",
                      "smith,\"Smith, John\",1 Main St,,Town,,,,,,\r\njones,Jones,2 Main St,,Town,,,,,,\r\n");
    ScriptedDialogs dialogs;
    ImportFrm w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), "Import Data");
    EXPECT_EQ(find<QPushButton>(w, "Import2Vendor")->toolTip(), "List of Expenses Vendors");
    w.showFolder(tc.folder().file("in"));
    auto* files = find<QListWidget>(w, "FilFiles");
    ASSERT_EQ(files->count(), 1);
    files->setCurrentRow(0);
    EXPECT_EQ(w.sourcePath(), tc.folder().file("in/tenants.csv"));

    // Answering No shows the preview but writes nothing. Answering Yes shows the same preview
    // again, then the result, so three texts in all.
    dialogs.plan(Answer::No);
    find<QPushButton>(w, "Import2Tenant")->click();
    EXPECT_EQ(tc.tenants().size(), 1u) << "No imports nothing";
    EXPECT_FALSE(w.imported());

    dialogs.plan(Answer::Yes);
    find<QPushButton>(w, "Import2Tenant")->click();
    EXPECT_TRUE(w.imported());
    ASSERT_EQ(tc.tenants().size(), 2u);
    EXPECT_EQ(tc.tenants()[0].TenantName, "Smith, John");
    const QString from = tc.folder().file("in/tenants.csv");
    EXPECT_EQ(dialogs.texts(),
              QStringList({"1 tenant would be added and 1 updated from " + from +
                               " (read as Windows-1252). Nothing was written.\n\nImport now?",
                           "1 tenant would be added and 1 updated from " + from +
                               " (read as Windows-1252). Nothing was written.\n\nImport now?",
                           "1 tenant added and 1 updated from " + from + " (read as Windows-1252)."}));
}

// The first click, made before any folder is shown, gets NoFile. Then "p1,Name" has 2 items where
// a property line needs 5, which raises an OK/Cancel/Stop error, and the MyBus folder is
// unchanged.
TEST(ImportFrmTest, AFaultyFileIsRefusedWithoutAQuestion) {
    TestCompany tc;
    tc.folder().write("in/p.csv", "p1,Name\r\n");
    ScriptedDialogs dialogs;
    ImportFrm w(tc.globals(), dialogs);
    find<QPushButton>(w, "Import2Property")->click();
    w.showFolder(tc.folder().file("in"));
    w.chooseFile("p.csv");
    const auto before = snapshot(tc.programFolder() + "/MyBus");
    find<QPushButton>(w, "Import2Property")->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.texts()[0], importtext::NoFile);
    EXPECT_EQ(dialogs.shown()[1].buttons, Buttons::OkCancelStop);
    EXPECT_TRUE(dialogs.texts()[1].contains("Line 1: 2 items, where a line holds 5"));
    EXPECT_EQ(snapshot(tc.programFolder() + "/MyBus"), before);
    EXPECT_FALSE(w.imported());
}

// Each list is imported only by whom the screen that saves its records lets
// save: a level-2 user meets that screen's bar and nothing is written.
TEST(ImportFrmTest, ALevelTwoUserImportsNothingTheCompanyBars) {
    // Each case pairs an Import button with the LandlordRecord flag that bars level-2 users from
    // the screen that saves that list. The member pointer lets one loop set whichever flag
    // applies.
    const struct {
        const char* button;
        qint16 LandlordRecord::*bar;
    } cases[] = {
        {"Import2Tenant", &LandlordRecord::ProtectEditing},
        {"Import2Property", &LandlordRecord::ProtectEditing3},
        {"Import2Vendor", &LandlordRecord::ProtectExpenses},
    };
    for (const auto& c : cases) {
        // Each case builds a new company, so a flag set in an earlier case does not carry into the
        // next one.
        TestCompany tc;
        LandlordRecord r = tc.landlord();
        r.PasswordActive = -1;
        r.*c.bar = -1;
        tc.setLandlord(r);
        tc.globals().gPasswordActive = true;
        tc.globals().gLevel2Granted = true;
        tc.folder().write("in/list.csv", "smith,Smith,1 Main St,,Town,,,,,,\r\n");
        ScriptedDialogs dialogs;
        ImportFrm w(tc.globals(), dialogs);
        w.showFolder(tc.folder().file("in"));
        w.chooseFile("list.csv");
        const auto before = snapshot(tc.programFolder() + "/MyBus");
        find<QPushButton>(w, c.button)->click();
        // Access denied must be the only text shown, with no preview question first.
        EXPECT_EQ(dialogs.texts(), QStringList{kAccessDenied}) << c.button;
        EXPECT_EQ(snapshot(tc.programFolder() + "/MyBus"), before) << c.button;
        EXPECT_FALSE(w.imported()) << c.button;
    }
}

TEST(MainWindowMenus, ExportAndImportOpenTheirWindows) {
    TestCompany tc;
    ScriptedDialogs dialogs;
    PropertyEditFrm w(tc.programFolder(), tc.globals(), dialogs);
    ASSERT_TRUE(w.started());
    // withModal is expected to report true for each menu action, since the handler given to it
    // does nothing with the window.
    EXPECT_TRUE(test::withModal<ExportFrm>([&] { w.findChild<QAction*>("mnuExport")->trigger(); },
                                           [](ExportFrm&) {}));
    EXPECT_TRUE(test::withModal<ImportFrm>([&] { w.findChild<QAction*>("mnuImport")->trigger(); },
                                           [](ImportFrm&) {}));
}

} // namespace
} // namespace qv::ui

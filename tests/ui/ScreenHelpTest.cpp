/*
 * Checks that pressing F1 in each window opens its own section of the help. The table `kScreens`
 * pairs a window name with a factory and the expected section. The parameterised test builds each
 * window, waits until it is active, and presses F1 on the focused widget. The fixture first copies
 * the help pages beside the test program and swaps the help viewer for a recorder, so the test can
 * read the URL that would have opened: file `screens.html`, with the section as its fragment, and
 * that section must exist in the page. TearDown restores the default viewer. A separate test
 * checks that every section constant appears in the source `screens.html` and that no help page
 * contains the text "Manager/Landlord".
 */
#include "ui/ScreenHelp.h"
#include "ui/BackUpfrm2.h"
#include "ui/BadDebtFrm.h"
#include "ui/BillsPostfrm.h"
#include "ui/BillsSelectHowToFrm.h"
#include "ui/ConfigMessagefrm.h"
#include "ui/ConfigureFrm.h"
#include "ui/ExpensesFrm.h"
#include "ui/ExportFrm.h"
#include "ui/GlobalEditFrm.h"
#include "ui/ImportFrm.h"
#include "ui/LandlordEditFrm.h"
#include "ui/PassWordEnterFrm.h"
#include "ui/PassWordFrm.h"
#include "ui/PropertyEditFrm.h"
#include "ui/PropertyHistoryFrm.h"
#include "ui/ReceiptsFrm.h"
#include "ui/ReminderEditFrmNew.h"
#include "ui/ReminderViewFrm.h"
#include "ui/ReportIncomefrm.h"
#include "ui/Restorefrm.h"
#include "ui/SetBillingDefaults.h"
#include "ui/SortLedgerFrm.h"
#include "ui/TenantFrm.h"
#include "ui/VendorList.h"
#include "ui/ViewStatusfrm.h"
#include "ui/WizardFrame.h"
#include "ui/frmChangeMessage.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// The path is resolved from the test data folder, two levels up, then into resources/help.
QString sourceHelpFolder() {
    return QDir(test::testDataFolder()).filePath(QStringLiteral("../../resources/help"));
}

// The help pages go beside the program, where the build puts them for the
// desktop program; the test program gets its own copy.
void shipHelpPages() {
    // Only `.html` files are copied; any other file in the source folder is ignored.
    const QDir source(sourceHelpFolder());
    const QDir beside(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(beside.mkpath(QStringLiteral("help")));
    for (const QString& name : source.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile from(source.filePath(name));
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // copy leaves no half-written page.
        QSaveFile to(beside.filePath(QStringLiteral("help/") + name));
        ASSERT_TRUE(to.open(QIODevice::WriteOnly));
        to.write(from.readAll());
        // An ASSERT failure inside this void helper ends only the helper; the failure is still
        // recorded, but SetUp carries on.
        ASSERT_TRUE(to.commit());
    }
}

// The `window` string also names each test instance, so it must stay a valid test-name fragment
// (letters, digits, underscores).
struct Screen {
    const char* window;
    std::function<std::unique_ptr<QWidget>(TestCompany&, Dialogs&)> open;
    QString section;
};

// Builds a factory for windows whose constructor takes only the globals and the dialogs.
template <class W> std::function<std::unique_ptr<QWidget>(TestCompany&, Dialogs&)> plain() {
    return [](TestCompany& tc, Dialogs& d) { return std::make_unique<W>(tc.globals(), d); };
}

// A function-local static: built on first use and shared by both reminder windows across every
// test instance until the program exits.
ReminderSession& reminderSession() {
    static ReminderSession session;
    return session;
}

const Screen kScreens[] = {
    {"PropertyEditFrm",
     [](TestCompany& tc, Dialogs& d) {
         return std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), d);
     },
     helpsection::Properties},
    {"PropertyEditFrmDuringTheSetupWizard",
     [](TestCompany& tc, Dialogs& d) {
         // The same window class is expected to point to the SetupWizard section once its wizard
         // frame is showing, and to Properties otherwise.
         auto w = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), d);
         w->findChild<WizardFrame*>(QStringLiteral("SWFrame"))->show();
         return w;
     },
     helpsection::SetupWizard},
    {"TenantFrm", plain<TenantFrm>(), helpsection::Tenants},
    {"BadDebtFrm",
     [](TestCompany& tc, Dialogs& d) {
         // Opens on tenant T1, which the fixture creates.
         return std::make_unique<BadDebtFrm>(tc.globals(), d, QStringLiteral("T1"));
     },
     helpsection::Tenants},
    {"ExpensesFrm", plain<ExpensesFrm>(), helpsection::Expenses},
    {"VendorList", plain<VendorList>(), helpsection::Expenses},
    {"BillsSelectHowToFrm", plain<BillsSelectHowToFrm>(), helpsection::Billing},
    {"BillsPostfrm",
     [](TestCompany& tc, Dialogs& d) { return std::make_unique<BillsPostfrm>(tc.globals(), d, QString()); },
     helpsection::Billing},
    {"SetBillingDefaults", plain<SetBillingDefaults>(), helpsection::Billing},
    {"GlobalEditFrm", plain<GlobalEditFrm>(), helpsection::Billing},
    {"frmChangeMessage", plain<frmChangeMessage>(), helpsection::Billing},
    {"SortLedgerFrm", plain<SortLedgerFrm>(), helpsection::Ledger},
    {"PropertyHistoryFrm", plain<PropertyHistoryFrm>(), helpsection::Ledger},
    {"ReceiptsFrm", plain<ReceiptsFrm>(), helpsection::Receipts},
    {"ReportIncomefrm", plain<ReportIncomefrm>(), helpsection::Reports},
    {"ViewStatusfrm", plain<ViewStatusfrm>(), helpsection::Status},
    {"ReminderViewFrm",
     [](TestCompany& tc, Dialogs& d) {
         return std::make_unique<ReminderViewFrm>(tc.globals(), d, reminderSession());
     },
     helpsection::Reminders},
    {"ReminderEditFrmNew",
     [](TestCompany& tc, Dialogs& d) {
         return std::make_unique<ReminderEditFrmNew>(tc.globals(), d, reminderSession());
     },
     helpsection::Reminders},
    {"ConfigureFrm", plain<ConfigureFrm>(), helpsection::Configuration},
    {"ConfigMessagefrm", plain<ConfigMessagefrm>(), helpsection::Configuration},
    {"LandlordEditFrm",
     [](TestCompany& tc, Dialogs& d) {
         return std::make_unique<LandlordEditFrm>(tc.globals(), d, CompanyDetails::Mode::Edit);
     },
     helpsection::Configuration},
    {"PassWordFrm", plain<PassWordFrm>(), helpsection::Passwords},
    {"PassWordEnterFrm", plain<PassWordEnterFrm>(), helpsection::Passwords},
    {"ImportFrm", plain<ImportFrm>(), helpsection::ImportExport},
    {"ExportFrm", plain<ExportFrm>(), helpsection::ImportExport},
    {"BackUpfrm2", plain<BackUpfrm2>(), helpsection::BackupRestore},
    {"Restorefrm", plain<Restorefrm>(), helpsection::BackupRestore},
};

class ScreenHelpTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        shipHelpPages();
        // The recorder stores each requested page and returns true instead of opening a viewer, so
        // `shown` holds the URL that F1 asked for.
        setHelpViewer([this](const QUrl& page) {
            shown << page;
            return true;
        });
        tc.setProperties({TestCompany::property("P1", "Harbour View", "T1", 100)});
        tc.setTenants({TestCompany::tenant("T1", "Ann Smith")});
    }
    // An empty function restores the default viewer, so the lambda that captures this fixture does
    // not outlive it.
    void TearDown() override { setHelpViewer({}); }

    TestCompany tc;
    ScriptedDialogs dialogs;
    QList<QUrl> shown;
};

// F1 anywhere in the window opens its section of the screens' help page.
TEST_P(ScreenHelpTest, F1OpensTheScreensSectionOfTheHelp) {
    const std::unique_ptr<QWidget> w = GetParam().open(tc, dialogs);
    w->show();
    w->activateWindow();
    // Waiting for activation makes sure the key press goes to this window and not to whichever
    // window was active before.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // F1 goes to the focused child when there is one, so the shortcut must work from inside the
    // window; the window itself is used only when nothing has focus.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
    QTest::keyClick(focus, Qt::Key_F1);
    // On failure, prints every dialog text joined by '|', which shows what appeared instead of the
    // help.
    ASSERT_EQ(shown.size(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(QFileInfo(shown[0].toLocalFile()).fileName(), QStringLiteral("screens.html"));
    EXPECT_EQ(shown[0].fragment(), GetParam().section);
    EXPECT_TRUE(helpSections(shown[0].toLocalFile()).contains(GetParam().section));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ScreenHelpTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.window);
                         });

// The windows that add their help elsewhere (ledger, reports, receipts) find
// their sections too, and no help page sends the user to a menu item that
// is not there.
TEST(ScreenHelpPagesTest, EverySectionIsOnThePageAndNoPageNamesAMissingMenuItem) {
    // Reads the source copy rather than the shipped one, so this test needs no fixture.
    const QStringList sections =
        helpSections(QDir(sourceHelpFolder()).filePath(QStringLiteral("screens.html")));
    for (const QString& section :
         {helpsection::Properties, helpsection::Tenants, helpsection::Receipts, helpsection::Expenses,
          helpsection::Billing, helpsection::Ledger, helpsection::Status, helpsection::Reports,
          helpsection::Reminders, helpsection::Configuration, helpsection::Passwords,
          helpsection::SetupWizard, helpsection::ImportExport, helpsection::BackupRestore})
        EXPECT_TRUE(sections.contains(section)) << section.toStdString();
    // Scans every page, not only screens.html, for the menu text.
    for (const QString& name : QDir(sourceHelpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile page(QDir(sourceHelpFolder()).filePath(name));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_FALSE(page.readAll().contains("Manager/Landlord")) << name.toStdString();
    }
}

} // namespace
} // namespace qv::ui

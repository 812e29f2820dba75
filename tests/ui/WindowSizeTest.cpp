/*
 * Checks that the configuration and status windows keep the size they opened with while controls
 * inside them are shown and hidden. Each table entry names a window, builds it from the fixture's
 * globals and dialogs and lists steps to run on it. The parameterised test shows the window, lets
 * pending events run, records its size, compares it after every step and finally expects no dialog
 * text.
 */
#include "ui/ConfigureFrm.h"
#include "ui/ViewStatusfrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

template <class W> W* find(const QObject& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A window and the steps of its use that show or hide controls.
struct WindowInUse {
    // Becomes the generated test's name, so it may hold only letters, digits and underscores.
    const char* window;
    std::function<std::unique_ptr<QWidget>(Globals&, Dialogs&)> open;
    std::vector<std::function<void(QWidget&)>> steps;
};

void clickStatusLine(QWidget& w, int row) {
    auto* list = find<QListView>(w, "lboPropReport");
    Q_EMIT list->clicked(list->model()->index(row, 0));
}

// The logo box is clicked three times on the third tab so it ends opposite its start; the status
// steps open P1's late-fee panel, apply a fee of 5 and cancel.
const WindowInUse kWindows[] = {
    {"Configuration",
     [](Globals& g, Dialogs& d) { return std::make_unique<ConfigureFrm>(g, d); },
     {[](QWidget& w) { find<QTabWidget>(w, "SSTab1")->setCurrentIndex(2); },
      [](QWidget& w) { find<QCheckBox>(w, "LogoShowChk")->click(); },
      [](QWidget& w) { find<QCheckBox>(w, "LogoShowChk")->click(); },
      [](QWidget& w) { find<QCheckBox>(w, "LogoShowChk")->click(); }}},
    {"Status",
     [](Globals& g, Dialogs& d) { return std::make_unique<ViewStatusfrm>(g, d); },
     {[](QWidget& w) { clickStatusLine(w, 0); },
      [](QWidget& w) {
          find<QLineEdit>(w, "LateFee")->setText(QStringLiteral("5"));
          find<QPushButton>(w, "ApplyCmd")->click();
      },
      [](QWidget& w) { find<QPushButton>(w, "CancelCmd")->click(); }}},
};

class WindowSizeTest : public ::testing::TestWithParam<WindowInUse> {
protected:
    void SetUp() override {
        tc.setProperties({TestCompany::property("P1", "One", "T1", 100)});
        tc.setTenants({TestCompany::tenant("T1", "Ann Smith")});
        tc.setLedger({test::tenantEntry("P1", "T1", 100)});
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_P(WindowSizeTest, KeepsItsSizeWhileInUse) {
    const std::unique_ptr<QWidget> w = GetParam().open(tc.globals(), dialogs);
    w->show();
    // Lets the show and pending layout requests run before the size is taken, so the baseline is
    // the settled size.
    QApplication::processEvents();
    const QSize opened = w->size();
    int step = 0;
    for (const auto& use : GetParam().steps) {
        use(*w);
        QApplication::processEvents();
        // The step count in the message names the step that changed the size.
        EXPECT_EQ(w->size(), opened) << "after step " << ++step;
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizeTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowInUse>& info) {
                             return std::string(info.param.window);
                         });

} // namespace
} // namespace qv::ui

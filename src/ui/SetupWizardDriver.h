#pragma once

#include "startup/SetupWizard.h"

#include <QObject>

#include <functional>

class QWidget;

namespace qv::ui {

class WizardFrame;

// Runs the setup wizard on the main window: fills its two wizard frames from
// the wizard's steps, moves the focus to the box to fill and has the window
// save its tabs when a step says so.
class SetupWizardDriver : public QObject {
    Q_OBJECT
public:
    // What the main window does for the wizard.
    struct Window {
        std::function<void()> saveDetails;
        std::function<void()> fillRental;
        std::function<void()> saveRental;
        std::function<void()> saveCharges;
        std::function<void()> hideGettingStarted;
        // The company was cleared: a fresh, empty window carries on with `wizard`.
        std::function<void(const SetupWizard& wizard)> reopenEmpty;
    };

    // `window` holds the frames SWFrame and SWFrameb and the boxes named as its tabs name them.
    SetupWizardDriver(Globals& g, Dialogs& dialogs, QWidget* window, Window actions);

    void start(bool fromGettingStarted);
    // A window opened while the wizard was to go on.
    void resume();
    void carryOn(const SetupWizard& before);
    // The tenant screen's steps are done.
    void tenantDone();
    bool running() const { return wizard_.running(); }
    const SetupWizard& wizard() const { return wizard_; }

private:
    void next();
    void cancel();
    void apply(const WizardStep& step);
    void showFrames();
    void focus(WizardBox box, int line);

    Globals& g_;
    SetupWizard wizard_;
    QWidget* window_;
    Window actions_;
    WizardFrame* details_ = nullptr;
    WizardFrame* charges_ = nullptr;
};

} // namespace qv::ui

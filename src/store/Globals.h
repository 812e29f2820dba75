#pragma once

#include "store/Clock.h"
#include "store/Folders.h"

#include <QString>

namespace qv {

// The run-wide values of one program run, owned by the program and passed by
// reference to whatever needs them.
struct Globals {
    // Record lengths are those of the record types (PropertyRecord::Length, ...).

    QString gProgramPath;                      // full path of the program folder
    QString gPath = QStringLiteral("MyBus\\"); // current company folder with its backslash
    QString gBackupFolder;

    qint64 gPropertyCount = 0;
    qint64 gTenantCount = 0;

    qint64 gCurrentProperty = 0; // record shown in the main window
    qint64 gSelectedRecord = 0;  // working record number handed to a screen
    qint64 gCurrentTenant = 0;   // tenant last shown on the tenant screen
    qint64 gRprtLineCount = 0;   // lines of Rprtdata.lst minus one

    bool gPasswordActive = false;
    bool gLevel1Granted = false;
    bool gLevel2Granted = false;
    bool gUpdateLedger = false; // post bills and receipts to the ledger

    // The setup wizard across main windows: the charges steps are done (a new
    // main window goes on with the wizard), the tenant screen shows its own
    // steps, and the wizard was started from the Getting Started frame.
    bool gSetupContinue = false;
    bool gSetupTenantStep = false;
    bool gSetupFromGettingStarted = false;

    const Clock* clock = &systemClock();

    Company company() const { return Company{gProgramPath, gPath}; }
    QDate today() const { return clock->today(); }
};

} // namespace qv

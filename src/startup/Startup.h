#pragma once

#include "billing/BillHeadings.h"
#include "startup/DataUpgrade.h"
#include "startup/FirstRun.h"
#include "startup/OpenCompany.h"

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/SettingsFile.h"

#include <QList>
#include <QString>

#include <functional>

namespace qv {

inline const QString kStartupLabel = QStringLiteral("PropertyEditFrm_Form_Load");
inline const QString kStartupFailedMessage = QStringLiteral("Error in 'PropertyEditFrm/Form'");

// What the windows do during the start-up.
struct StartupHooks {
    // The password window of a protected company (also used by the first run).
    // Without it the run simply starts locked.
    PasswordHook askPassword;
};

// What the main window needs once the start-up has run.
struct [[nodiscard]] StartupResult {
    // False when a step failed: the window shows `failureMessage` and ends the
    // program; `failure` is what went wrong (already logged).
    bool ok = true;
    QString failureMessage;
    Error failure;
    // The password was refused: the program ends.
    bool passwordRefused = false;

    bool showWelcome = false;      // the headings file was created: show ConfigMessagefrm
    bool headingsReplaced = false; // the headings file was too short and was replaced
    bool firstRun = false;         // the first-run routine ran
    FirstRunReport firstRunReport; // its failures, when it ran
    QList<Error> initialMessageErrors;
    UpgradeReport upgrade; // conversions of older data

    BillHeadings headings;          // the 22 heading texts
    QString companyName;            // CompanyNameTxt: gPath without its backslash
    LandlordRecord landlord;        // the current company's record
    QList<CompanySlot> companies;   // Company1= to Company9=
    bool showGettingStarted = true; // false hides the "Getting Started" frame
    qint64 descriptionCount = 0;    // lines of descriptions.dat
};

// The main window's start-up without its windows, in `programFolder`:
// headings file, BackupDrv.lst and InstalledDrv.lst, first run when the
// settings file is missing (with the sample files in a fresh folder), current
// company and the settings-file additions, company record (caption words
// filled in when blank), conversions of older data, company list, ledger,
// headings check, descriptions, password, and the property and tenant counts.
// Sets gProgramPath, gPath, gBackupFolder, gRprtLineCount, gPropertyCount,
// gTenantCount, gCurrentProperty and the password state. Writes the window's
// entry line "Open PropertyEditFrm_Form_Load" itself.
StartupResult RunStartup(const QString& programFolder, Globals& g, Dialogs& dialogs,
                         const StartupHooks& hooks = {});

} // namespace qv

#pragma once

// ConfigureFrm ("Configuration"): the current company's bill, receipt, backup,
// heading, logo and password settings, the remittance-slip option of
// Rprtdata.lst and the backup folder of BackupDrv.lst.
//
// The window fills its controls from form(), keeps what the user changes in
// its own copy of the form and hands it to apply(). Apply checks everything
// first and writes nothing when a value is refused; otherwise it changes in
// the record on disk exactly the settings that differ from what was shown at
// opening (or at the last Apply), so nothing the user did not touch is
// rewritten.

#include "company/CompanyDetails.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace qv {

namespace configtext {
inline const QString Caption = QStringLiteral("Configuration");
inline const std::array<QString, 4> Tabs{QStringLiteral("General"), QStringLiteral("Backup"),
                                         QStringLiteral("Company Details"),
                                         QStringLiteral("Password Access")};
inline const QString IllegalChargedBy = QStringLiteral("Illegal \"Charged by \" entry");
inline const QString NoLogo = QStringLiteral("No Logo file Selected");
inline const QString NoBackupFolder =
    QStringLiteral("Error 68. The Backup Folder does not exist or No Disk present!!  ");
inline const QString BackupInsideCompany =
    QStringLiteral("The Backup Folder cannot be inside the company's own folder.");
inline const QString NotAPicture = QStringLiteral("The Logo file is not a picture: %1");
inline const QString NoFont = QStringLiteral("The font \"%1\" is not installed.");
inline const QString TooLong = QStringLiteral("The %1 holds at most %2 characters.");
inline const QString Periods[] = {QStringLiteral("Month"), QStringLiteral("Week"), QStringLiteral("Day")};
inline const QString DayFirst = QStringLiteral("dd/mm/yy");
inline const QString MonthFirst = QStringLiteral("mm/dd/yy");
inline const QString LogoPattern = QStringLiteral("*.jpg;*.jpeg;*.gif;*.bmp");
} // namespace configtext

// The six "Prohibit Access" boxes, in their order on the screen.
enum class Protect { Billing, Receipts, Ledger, Expenses, Manager, Editing };
inline constexpr int kProtectCount = 6;

// The font sizes the screen's font dialog takes: whole points in its size box's range.
inline constexpr int kSmallestFontSize = 1;
inline constexpr int kLargestFontSize = 512;

// A font size as the font dialog's size box takes it: whole points, digits
// only, from kSmallestFontSize to kLargestFontSize; nothing for anything else.
std::optional<int> fontPoints(const QString& text);

// Positions of the heading and of the logo: left, middle, right; -1 for none.
enum Position { NoPosition = -1, Left = 0, Middle = 1, Right = 2 };

// What the configuration screen shows, control by control.
struct ConfigurationForm {
    // General
    HeadingLine billTitle; // txtBillDesc with its font
    QString periodHeading; // TxtBillingPeriod
    QString chargedBy;     // cboPeriods
    QString moneySymbol;   // TxtMoneySymbol
    QString dateFormat;    // "aus" (DateFormatCbo "dd/mm/yy") or "usa"
    QString taxName;       // TaxDescTxt
    bool postImmediately = true;
    bool alwaysPrintReceipts = false;
    bool printRemittance = true; // Rprtdata.lst
    // Backup
    QString backupFolder; // BackupDrv.lst
    bool dontBackup = false;
    bool autoBackup = false; // AutoBackupOpt(0); false selects "Ask to Backup on Exit"
    // Company details
    HeadingLines headings;
    bool doubleWindow = false;
    int heading = NoPosition;
    bool showLogo = false;
    int logo = NoPosition;
    QString logoFolder;
    QString logoFile; // LogoNameLbl
    // Password access
    bool passwordActive = false;
    std::array<bool, kProtectCount> protect{};

    bool operator==(const ConfigurationForm&) const = default;
};

// The display rules of the double-window and logo boxes.
struct ConfigurationLayout {
    bool leftAndMiddleHeadingsVisible = true;
    bool logoControlsVisible = false;
    bool backupOptionsEnabled = true;
};
ConfigurationLayout layoutOf(const ConfigurationForm& form);

// DateFormatCbo's text for a stored format, and back.
QString dateFormatText(const QString& format);
QString dateFormatOf(const QString& text);

struct [[nodiscard]] ConfigurationOutcome {
    bool applied = false;
    QString refusal;          // the message shown when a value was refused
    bool uncheckLogo = false; // "No Logo file Selected": LogoShowChk is cleared
    Status status;            // a write that failed (shown and logged)
    bool reloaded = false;    // changed elsewhere meanwhile: read again, show form() anew
};

class ConfigurationScreen {
public:
    using FontCheck = std::function<bool(const QString& family)>;

    // `fontExists` tells whether a font family is installed (the font
    // database by default; changed fonts only are checked).
    ConfigurationScreen(Globals& g, Dialogs& dialogs, FontCheck fontExists = {});

    // Reads the record, Rprtdata.lst and BackupDrv.lst. A failed read is
    // logged and shown; the screen shows what could be read.
    void load();
    const ConfigurationForm& form() const { return shown_; }
    QString companyName() const;
    // The password tab and "Activate Password Protection" are for the
    // administrator only.
    bool passwordTabEnabled() const;

    // CmdApply. Enables CmdExit (exitEnabled) whatever happens. Writes, as one
    // change of the company (and one of the program folder for the settings
    // files), only the settings the user changed since the screen was filled,
    // over what the files hold now; one changed elsewhere too, to another
    // value, refuses the apply and the screen is read again. The password
    // fields are written only when the user switches protection.
    ConfigurationOutcome apply(const ConfigurationForm& form);
    bool exitEnabled() const { return exitEnabled_; }
    // CmdExit: true when the program must end now ("Quorvia will Exit for
    // Password to take effect." has been shown): protection was switched on
    // or passwords were set while the screen was open.
    bool exit();

    // cbPWord clicked: protection for this run follows it.
    void passwordBoxClicked(bool checked);
    // PassWordEnterFrm saved passwords (ChangeCb): protection is on in the
    // record, and leaving the screen ends the program.
    void passwordsSaved();

    // ManagerCmd: false (after "Access Denied - PassWord Protected") when a
    // level-2 user is barred from the company details.
    bool openCompanyDetails();
    // SaveCmd2: the five heading lines with their fonts, and the code; the
    // parts the user changed only, refused (and read again) as apply() is.
    Status saveCompanyDetails(const HeadingLines& lines);

    // The settings `config` shows and `config set` changes, by the record
    // field's name (BackupFolder is BackupDrv.lst's, PrintRemittanceSlipsOnBills
    // Rprtdata.lst's). Flags read "yes"/"no".
    static QStringList keys();
    static QString valueOf(const ConfigurationForm& form, const QString& key);
    static bool isFlag(const QString& key);
    // Sets one key in `form`; an error message for an unknown key or a value
    // the key cannot take (a font size is whole points from kSmallestFontSize
    // to kLargestFontSize).
    static std::optional<QString> set(ConfigurationForm& form, const QString& key, const QString& value);

private:
    std::optional<QString> refusal(const ConfigurationForm& form) const;
    void changeRecord(LandlordRecord& r, const ConfigurationForm& form) const;
    // The settings-file values the user changed: checked against the files
    // as they are now, and written with `write`.
    Status writeSettings(const ConfigurationForm& form, bool write);
    // Writes `mine` (record_ with the user's changes) over the record as it is now.
    Result<LandlordRecord> changeShownRecord(const LandlordRecord& mine);
    void fail(const QString& label, const Error& e);
    // Shows and logs a failed change; after a change elsewhere the screen is read again.
    void failed(ConfigurationOutcome& out, const QString& label, const Error& e);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    FontCheck fontExists_;
    LandlordRecord record_;   // the record as the screen shows it
    ConfigurationForm shown_; // the controls as filled (or last applied)
    bool exitEnabled_ = false;
    bool passwordSet_ = false;
};

} // namespace qv

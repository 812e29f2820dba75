#pragma once

// LandlordEditFrm ("Manager Info."): the five heading lines of a company's
// record with their fonts, and the frame that creates a new company.
//
// Three ways in:
//   forCurrent()    "Edit Company Address " of the Companies tab;
//   forNewCompany() "Add Company" (after Companies::mayAdd), NewCmpnyFrm shown;
//   forWelcome()    the welcome window's button: company "MyBus", code locked.
//
// The window fills its boxes from lines(), tells focus changes with
// focusLine()/focusCode(), hands the font dialog's choice to applyFont() and
// calls createCompany() for NewCmpnyFrm's "Save" and save() for "&Save",
// "Save and  Exit" and "&Exit". Messages go through the injected Dialogs.

#include "company/Companies.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QFont>
#include <QString>

#include <array>
#include <optional>

namespace qv {

namespace detailstext {
inline const QString Caption = QStringLiteral("Manager Info.");
inline const QString HeadingsFrame = QStringLiteral("Enter Headings which will appear on Bills.");
inline const QString NewCompanyCode = QStringLiteral("New Company Code");
inline const QString NewCompanyHint =
    QStringLiteral("Type the new company's code and click Save: \"Save and  Exit\" needs it first.");
// Labels of the two boxes above the heading lines.
inline const QString CompanyLabel = QStringLiteral("Company");
inline const QString CodeLabel = QStringLiteral("Code");
inline const QString Save = QStringLiteral("Save");
inline const QString Cancel = QStringLiteral("Cancel");
inline const QString SaveAndExit = QStringLiteral("Save and  Exit");
inline const QString FileMenu = QStringLiteral("&File");
inline const QString SaveMenu = QStringLiteral("&Save");
inline const QString ExitMenu = QStringLiteral("&Exit");
inline const QString AddMenu = QStringLiteral("&Add");
inline const QString DeleteMenu = QStringLiteral("&Delete");
inline const QString FontMenu = QStringLiteral("F&ont");
// Labels of the five boxes LandlordName, LandlordAddr, LandlordOther1..3.
inline const std::array<QString, 5> LineLabels{QStringLiteral("Name"), QStringLiteral("Address"),
                                               QStringLiteral("Other"), QStringLiteral("Other"),
                                               QStringLiteral("Other")};
} // namespace detailstext

// One heading line as its box shows it. The record keeps name, size and
// italic; bold, underline and colour from the font dialog stay on screen.
struct HeadingLine {
    QString text;
    QString fontName;
    float fontSize = 0;
    bool italic = false;

    QFont font() const;
    bool operator==(const HeadingLine&) const = default;
};
using HeadingLines = std::array<HeadingLine, 5>;

// The heading lines of a record: Name, Address, Other1, Other2, Other3.
HeadingLines headingLinesOf(const LandlordRecord& r);
// Writes the lines into the record; italic flags become "True" / "False".
void setHeadingLines(LandlordRecord& r, const HeadingLines& lines);
// Writes into the record only the parts of each line (text, font, size,
// italic) that differ from `was`, so the rest keeps its stored bytes.
void changeHeadingLines(LandlordRecord& r, const HeadingLines& lines, const HeadingLines& was);
// The refusal of a line's text or font name that cannot be stored, named
// after the line's box; empty when every line can be stored.
[[nodiscard]] QString headingLinesNotStorable(const HeadingLines& lines);

class CompanyDetails {
public:
    enum class Mode { Edit, NewCompany, Welcome };

    static CompanyDetails forCurrent(Globals& g, Dialogs& dialogs);
    static CompanyDetails forNewCompany(Globals& g, Dialogs& dialogs);
    static CompanyDetails forWelcome(Globals& g, Dialogs& dialogs);

    // txtLL_CODE key release: false when the box must be cleared with a beep
    // (its last character's code is below 48 or above 122).
    static bool codeKeyAccepted(const QString& boxText);

    Mode mode() const { return mode_; }
    // False when the record could not be read; the window stays open empty.
    bool loaded() const { return loaded_; }
    // CompanyCbo: the company's name (empty for a new company until created).
    QString companyName() const;
    // txtLL_CODE: the company code stored in LandlordRecord.Code on save.
    QString code() const { return code_; }
    // Shown greyed and locked only when opened from the welcome window.
    bool codeShown() const { return mode_ == Mode::Welcome; }
    bool codeLocked() const { return true; }
    // NewCmpnyFrm, and whether "Save and  Exit" (SaveCmd2) is enabled.
    bool newCompanyFrameVisible() const { return mode_ == Mode::NewCompany && !created_; }
    bool saveAndExitEnabled() const { return mode_ != Mode::NewCompany || created_; }

    // The record copy's heading lines (empty texts when not loaded).
    HeadingLines lines() const { return headingLinesOf(record_); }

    // Focus rules: a line box that gets the focus is the one unlocked, the
    // other four are locked; the code box locks all five.
    void focusLine(int index);
    void focusCode() { unlocked_.reset(); }
    std::optional<int> unlockedLine() const { return unlocked_; }
    bool lineLocked(int index) const { return !unlocked_ || *unlocked_ != index; }

    // MnuFont: the font dialog's choice for the unlocked box; its text, font
    // name and size go into the record copy. False when no box is unlocked.
    bool applyFont(const QString& text, const QFont& font);
    // The font dialog was cancelled: logged, nothing changes.
    void fontCancelled();

    // NewCmpnyFrm's "Save" (see Companies::create). On success the frame
    // hides, the code shows in CompanyCbo and "Save and  Exit" is enabled.
    // Its "Cancel" (CancelCmd) only hides the frame: nothing is created.
    CompanyOutcome createCompany(const QString& typedCode);

    // Writes record 1 of this company's landlord.dat: the record copy with
    // Code = code() and the five boxes' texts and fonts. Before a new company
    // is created there is nothing to save to, and nothing is written (the
    // current company's record stays as it is). A new company's first save
    // writes the whole record; every other save writes, as one change, only
    // what the user changed over the record as it is now, and one part
    // changed elsewhere too refuses it (the record is then read again). A
    // failure is shown and returned.
    Status save(const HeadingLines& boxes);

private:
    CompanyDetails(Globals& g, Dialogs& dialogs, Mode mode, Company company);
    void load();

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    Mode mode_;
    Company company_;
    LandlordRecord record_; // the record copy, with the fonts chosen
    LandlordRecord shown_;  // the record as read (or last saved): what a save changes
    QString code_;
    bool loaded_ = false;
    bool fileUnreadable_ = false;
    bool created_ = false;
    bool newSaved_ = false; // a new company's record has been written once
    std::optional<int> unlocked_;
};

} // namespace qv

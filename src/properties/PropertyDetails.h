#pragma once

#include "properties/PropertyList.h"
#include "properties/PropertyWindowState.h"

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/PropertyRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv {

namespace propertytext {
inline const QString ViewCaption = QStringLiteral("View Properties");
inline const QString AddQuestion = QStringLiteral("Are you sure you want to ADD a new Property ");
inline const QString NoTenantCode =
    QStringLiteral("No Tenant Code Entered. This can be done later, after Tenant info is entered....");
inline const QString NoCode = QStringLiteral("Can't Save without a Property ID Code");
inline const QString NoName = QStringLiteral("Can't Save without a Property Name");
inline const QString CodeInUse = QStringLiteral("This Property Code ALREADY IN USE. Select another code.");
inline const QString CodeIsTenantCode =
    QStringLiteral("Duplicate Property Code and Tenant Code. Select another code.");
inline const QString NameInUse = QStringLiteral("This Property Name ALREADY IN USE. Select another Name.");
inline const QString CodeInTenantFile =
    QStringLiteral("Illegal Code, already in use in Tenant File, or Blank. ");
inline const QString TenantCodeNotEntered =
    QStringLiteral("Tenant Code Not Entered. This may be done later, after Tenant info. is entered....");
inline const QString PathTooLong =
    QStringLiteral("Path\\filename is too long. Picture should be placed in same folder as program.");
inline const QString PathTooLongTitle = QStringLiteral("Error Message");
inline const QString DeleteQuestion = QStringLiteral("Delete this Property?");
inline const QString MaximumLength = QStringLiteral("Maximum length is 10");
inline const QString EnterTenantNow = QStringLiteral("Enter this Tenants Details now?  ");
inline const QString SelectFileFirst = QStringLiteral("You must first select a file!");
inline const QString SaveChanges = QStringLiteral("Save Changes ?");
inline const QString PictureFilter = QStringLiteral("Graphic files (*.jpg;*.jpeg;*.gif;*.bmp)");
inline const QString PicturePattern = QStringLiteral("*.jpg;*.jpeg;*.gif;*.bmp");
} // namespace propertytext

// Box limits of the Property Details tab.
namespace propertylimit {
inline constexpr int Code = 10;
inline constexpr int TenantCode = 8;
inline constexpr int Name = 40;
inline constexpr int Address1 = 40;
inline constexpr int Address2 = 40;
inline constexpr int Address3 = 20;
inline constexpr int Description = 80;
inline constexpr int PicturePath = 50;
} // namespace propertylimit

// The texts of the Property Details boxes.
struct PropertyDetailsForm {
    QString code;        // cboPropertyId
    QString tenantCode;  // txtTenCode_Tab1
    QString name;        // txtDESCRIPTION
    QString address1;    // txtADDRESS1
    QString address2;    // txtADDRESS2
    QString address3;    // txtSUBURB
    QString description; // TxtPropDescription

    bool operator==(const PropertyDetailsForm&) const = default;
};

// What the Property Details tab shows for the current property.
struct PropertyView {
    qint64 record = 1;
    PropertyDetailsForm form; // the code as stored, the other boxes stripped
    QString tenantName;       // LblTenantName
    QString positionText;     // txtPAGE_NO
    bool previousEnabled = false;
    bool nextEnabled = false;
    QString caption;     // window caption
    QString picturePath; // blank: no picture
    bool lateFeeTicked = false;
    bool adding = false;
    PropertyIdentity identity;
};

// Fields compared by the change check before a move, in the order asked.
enum class DetailsField { Code, TenantCode, Name, Address1, Address2, Address3 };

// The picture chosen in the "Insert Picture" frame.
struct PictureChoice {
    QString folder;       // DirDirectory's path
    QString selectedFile; // the file clicked in FilFiles
    QString typedName;    // TxtFileName as it reads now
};

// Outcome of a Property Details operation. `list` is set when the property
// list was refilled (both combos), `view` when the tab shows something new.
struct [[nodiscard]] DetailsOutcome : PropertyOutcome {
    std::optional<PropertyList> list;
    std::optional<PropertyView> view;
    // Blank the tenant name label, the rental comments box, and after a
    // delete the rental boxes (payment due, lease dates, review, commencing rent).
    bool blankRentalBoxes = false;

    void merge(DetailsOutcome other);
};

// The Property Details tab: showing, adding, saving and deleting properties.
// Every write is one change of the company: the record is read again under
// the lock, and only the boxes the user changed are written over it; a box
// changed elsewhere too, to another value, refuses the save and the tab shows
// the property as it is now.
class PropertyDetails {
public:
    PropertyDetails(Globals& g, PropertyWindowState& state, Dialogs& dialogs);

    // The current property as the tab shows it (after every move).
    Result<PropertyView> show();

    // The record of the current property: the stored one, or while adding the
    // new record that is not on file yet.
    Result<PropertyRecord> stored() const;

    // Fields whose boxes differ from the stored record, both sides stripped.
    static QList<DetailsField> changedFields(const PropertyDetailsForm& form, const PropertyRecord& stored);

    // The check before a move: "Save Changes ?" for each field that differs;
    // Yes saves the tab, No leaves the record as stored.
    DetailsOutcome checkChanges(const PropertyDetailsForm& form);

    // "+": asks, then starts a new property after the last one. Nothing is
    // written until it is saved.
    DetailsOutcome add();

    // "Save" (and the saves of leaving the tab and "Save Changes ?"), then the
    // property list is refilled. A new name takes the rental comment along.
    // While the tab no longer shows the current property nothing is written and
    // the current property is shown (the user's own save is told why).
    DetailsOutcome save(const PropertyDetailsForm& form, SaveTrigger trigger = SaveTrigger::User);

    // The save run after a picture was chosen: also refuses a code or name used
    // by another property and a code used by a tenant.
    DetailsOutcome saveWithFullChecks(const PropertyDetailsForm& form);

    // "&Cancel": drops an unsaved new property (the last property is shown) or
    // the edits of the shown one.
    DetailsOutcome cancel();

    // "-": asks, then removes the current property from Property.dat through
    // Property.tmp (replaced in one step); the first property is shown.
    DetailsOutcome deleteCurrent();

    // "Ok" of the "Insert Picture" frame: stores the picture path and runs the
    // save with full checks. `outcome.view` carries the picture to show.
    DetailsOutcome insertPicture(const PictureChoice& choice, const PropertyDetailsForm& form);
    // "Insert/Remove Picture" while a picture is shown.
    DetailsOutcome removePicture();

    // Makes record n current (clamped to the file) and shows it.
    DetailsOutcome makeCurrent(qint64 n);

    // Refills the property list (LateFeeFlag reset) and shows the entry chosen.
    DetailsOutcome refillList(const QString& comboText);

    // A code typed into cboPropertyId: longer than 10 characters once spaces are
    // stripped shows "Maximum length is 10" and gives the cut text.
    static std::optional<QString> limitCode(const QString& typed, Dialogs& dialogs);

    // The tenant code box lost the focus: true when the user wants to enter the
    // details of a tenant that does not exist yet (open the tenant screen adding).
    bool offerTenantDetails(const QString& tenantCode, bool wizardShowing);

    // True when the picture file can be shown; otherwise the error is logged.
    bool checkCorrectPicture(const QString& path) const;

    // True while the tab shows the current property (the billing screens and
    // other windows may change gCurrentProperty behind it).
    bool showsCurrent() const;

    // True when `form` (or the picture chosen) holds an edit of the property
    // shown, or a new property is being added: showing it again would lose it.
    bool edited(const PropertyDetailsForm& form) const;

private:
    // Shows the current property again; the user's own commands are told why.
    DetailsOutcome reshow(SaveTrigger trigger);
    bool barred(DetailsOutcome& out, SaveTrigger trigger);
    DetailsOutcome write(const PropertyDetailsForm& form, const QString& label);
    // Shows the current property into `out`, or reports why it cannot be read.
    void showInto(DetailsOutcome& out);
    // Writes state_.picturePath into the stored record of the current property
    // (nothing while adding); false when that failed and was reported.
    bool storePicturePath(DetailsOutcome& out, const QString& label);
    // The shown record with the boxes the user changed in `form`.
    PropertyRecord typed(const PropertyDetailsForm& form) const;
    // A change of the shown property that failed: reported, and after a change
    // elsewhere the property list and the property are shown as they are now.
    void failed(DetailsOutcome& out, const QString& label, const Error& e);

    Globals& g_;
    PropertyWindowState& state_;
    Dialogs& dialogs_;
    // The record the tab shows (set by every showing), which a save changes
    // only where the user changed its boxes.
    PropertyRecord shownRecord_ = PropertyRecord::newRecord();
};

} // namespace qv

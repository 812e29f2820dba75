#pragma once

#include "properties/PropertyWindowState.h"

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/PropertyRecord.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

namespace propertytext {
inline const QString LateFeeDaysMissing =
    QStringLiteral("Enter the number of days late (1 or more) for the late fee.");
inline const QString LateFeeDayMissing = QStringLiteral("Choose the day of the month for the late fee.");
} // namespace propertytext

// The texts and states of the Rental Details tab.
struct RentalDetailsForm {
    PropertyIdentity identity;
    QString leaseStart;      // txtSTART
    QString leaseEnd;        // txtEND
    QString reviewDate;      // txtREVIEW
    QString paymentDue;      // txtDueDate
    QString commencingRent;  // txtCommenceRental
    QString comments;        // txtRentalComments, one fragment per line
    QString propertyMessage; // txtPropertyMessage, shown only: the message screen edits it
    QString tenantName;      // LblTenantName2
    QString moneySymbol;     // Label1(10), AmountSymbolLbl

    bool lateFee = false;                 // ChkLateFee
    LateFeeRule rule = LateFeeRule::None; // OptionGroupCharge1 / OptionGroupCharge2
    QString everyAmount;                  // LateFeeAmountTxt
    QString everyDays;                    // LateFeePeriodTxt
    QString dayAmount;                    // LateFeeAmount2Txt
    QString day;                          // LateFeeDateCb
    bool lateFeeControlsShown = false;    // everything in LateFeeFrm but the box
    bool everyBoxesEnabled = false;       // rule A's boxes
    bool dayBoxesEnabled = false;         // rule B's boxes

    bool operator==(const RentalDetailsForm&) const = default;
};

// The days of the every-N-days late fee as the tab takes them: a whole number, 1 or more.
bool isLateFeeDaysText(const QString& text);

// Outcome of a Rental Details save; `form` is what the tab shows afterwards.
struct [[nodiscard]] RentalOutcome : PropertyOutcome {
    std::optional<RentalDetailsForm> form;
};

// The Rental Details tab of the current property.
class RentalDetailsEditor {
public:
    RentalDetailsEditor(Globals& g, PropertyWindowState& state, Dialogs& dialogs);

    // The 31 texts of LateFeeDateCb, "1st." to "31st.", and the one selected at first.
    static QStringList dayTexts();
    static QString defaultDay() { return QStringLiteral("10th."); }

    // The tab for the current property (when shown and after "&Cancel"); nothing
    // while no property is on file.
    Result<std::optional<RentalDetailsForm>> fill();

    // "Save" and the window's own saves. Refused, with the tab filled again, when
    // the form belongs to another property than the current one. Only the boxes
    // the user changed (the comment among them) are written over the record and
    // comment as they are now, as one change; one changed elsewhere too, to
    // another value, refuses the save and the tab shows them as they are now.
    RentalOutcome save(const RentalDetailsForm& form, SaveTrigger trigger = SaveTrigger::User);

    // True when `form` holds an edit of what the tab was filled from.
    bool edited(const RentalDetailsForm& form) const;

    // ChkLateFee ticked or unticked.
    static void setLateFee(RentalDetailsForm& form, bool ticked);
    // One of the two options chosen.
    static void chooseRule(RentalDetailsForm& form, LateFeeRule rule);

private:
    // The record as last filled with the user's edits in `form`.
    PropertyRecord typed(const RentalDetailsForm& form) const;

    // What the tab was last filled from, and the property it was filled for.
    struct Shown {
        PropertyIdentity identity;
        PropertyRecord record;
        QString comment;
    };

    Globals& g_;
    PropertyWindowState& state_;
    Dialogs& dialogs_;
    std::optional<Shown> shown_;
};

// Rental comments in RentalComments.dat: line pairs of a property name and one
// fragment of that property's comment.

// The fragments a comment is stored as: line ends and commas separate them,
// spaces around a fragment are dropped, a fragment in double quotes may hold
// commas; trailing control characters and blanks are dropped first.
QStringList rentalCommentFragments(const QString& text);

// The comment of a property name, one fragment per line.
Result<QString> readRentalComment(const Company& company, const QString& propertyName);

// Replaces the comment of a property name (RentalComments.tmp replaces the file).
Status saveRentalComment(const Company& company, const QString& propertyName, const QString& text);

// Gives the comment of `oldName` to `newName`; with `keepOld` the old name keeps
// it too (another property still has that name).
Status renameRentalComment(const Company& company, const QString& oldName, const QString& newName,
                           bool keepOld);

// The "#####.00" and "##.00" money formats over a stored text: blank stays
// blank, a number gets two decimals, anything else shows as it is.
QString formatStoredAmount(const QString& text);

} // namespace qv

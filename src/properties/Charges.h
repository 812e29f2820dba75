#pragma once

#include "properties/PropertyWindowState.h"

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/PropertyRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qv {

// A property's charge lines: 1..3 permanent, 4..6 one-time (cleared once billed).
inline constexpr std::size_t kFirstOneTimeLine = 4;
inline constexpr std::size_t kLastChargeLine = 6;

// The first one-time line of `property` whose amount is 0: where a charge
// added between bills (a late fee from the status screen) goes; nothing when
// all three hold an amount.
std::optional<std::size_t> firstFreeOneTimeLine(const PropertyRecord& property);

// One charge line of the Charges tab: rows 1..3 permanent, 4..6 one-time.
struct ChargeRow {
    QString description; // txtPERM_CHARGESn (rows 1..3), OneTimeChargeCboxn text (rows 4..6)
    QString amount;      // txtCHARGESn
    QString tax;         // txtPERCENTn
    QString total;       // txtTOTALn, shown only

    bool operator==(const ChargeRow&) const = default;
};

// The texts of the Charges tab.
struct ChargesForm {
    PropertyIdentity identity;
    std::array<ChargeRow, 7> rows; // index 0 unused
    QString gross;                 // txtGROSS_TOTAL
    QString taxTotal;              // txtTAX_TOTAL
    QString net;                   // txtNET_TOTAL
    QString propertyName;          // Label1(12)
    QString tenantName;            // LblTenantName3
    QString moneySymbol;           // AmountSymbolLbl2
    // Items of the three one-time combos; empty when descriptions.dat holds no
    // line (the combos then keep what they had).
    QStringList descriptionItems;

    bool operator==(const ChargesForm&) const = default;
};

// Outcome of a Charges operation; `form` is what the tab shows afterwards.
struct [[nodiscard]] ChargesOutcome : PropertyOutcome {
    std::optional<ChargesForm> form;
};

// Total of a line with amount and tax percentage, as the tab shows it after an
// edit ("####.00", .00 for zero).
QString chargeLineTotalText(const QString& amount, const QString& tax);

// The Charges tab of the current property.
class ChargesEditor {
public:
    ChargesEditor(Globals& g, PropertyWindowState& state, Dialogs& dialogs);

    // The tab for the current property (when shown, after a save, "&Cancel").
    // With gCurrentProperty 0 it shows "No Data to process" and gives nothing.
    ChargesOutcome fill();

    // An amount (`amountChanged`) or tax box of `row` was edited: the empty tax
    // box of a row given an amount gets "0", the line total and the sums follow.
    static void edited(ChargesForm& form, int row, bool amountChanged);
    // Gross, tax and net from the boxes.
    static void recalcSums(ChargesForm& form);

    // "&Save" and the window's own saves: the record, then descriptions.dat, as
    // one change. Only the charge boxes the user changed are written over the
    // record as it is now; a box changed elsewhere too, to another value,
    // refuses the save and the tab shows the record as it is now.
    ChargesOutcome save(const ChargesForm& form, SaveTrigger trigger = SaveTrigger::User);

    // True when `form` holds an edit of the record the tab was filled from.
    bool edited(const ChargesForm& form) const;

    // Creates descriptions.dat when missing and counts its lines (at opening).
    Status openDescriptions();

private:
    // The record as last filled with the user's edits in `form`.
    PropertyRecord typed(const ChargesForm& form) const;

    // The record the tab was last filled from, and the property it was filled for.
    struct Shown {
        PropertyIdentity identity;
        PropertyRecord record;
    };

    Globals& g_;
    PropertyWindowState& state_;
    Dialogs& dialogs_;
    std::optional<Shown> shown_;
};

} // namespace qv

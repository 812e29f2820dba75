#pragma once

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QString>

namespace qv {

// The one message every barred operation shows.
inline const QString kAccessDenied = QStringLiteral("Access Denied - PassWord Protected");

// True when password protection applies to this run, the level-1 password was
// not given and the company's bar for the operation (-1) is set.
inline bool IsBarred(const Globals& g, qint16 bar) {
    return g.gPasswordActive && !g.gLevel1Granted && bar == -1;
}

// What an operation guarded by the company's password is, so that windows and
// commands name it once and take its bar from the record the same way.
enum class Guard {
    None,          // not guarded: a protected company's password is not asked
    Open,          // needs the password of a protected company, either level
    Billing,       // the billing run and its toolbar button
    Receipts,      // the receipts screen
    Ledger,        // the ledger screen
    Expenses,      // expenses and suppliers
    Manager,       // "Edit Company Details" of the configuration screen
    Editing,       // saves of the property tabs, adding and deleting companies
    TenantEditing, // the tenant window's saves: any of the three editing bars
    Level1,        // administrator only (level-2 users are kept out)
};

// Whether a level-2 user of a protected run is kept out of `guard` by `company`.
inline bool guardBar(const LandlordRecord& company, Guard guard) {
    switch (guard) {
    case Guard::None:
    case Guard::Open:
        return false;
    case Guard::Billing:
        return company.ProtectBilling == -1;
    case Guard::Receipts:
        return company.ProtectReceipts == -1;
    case Guard::Ledger:
        return company.ProtectLedger == -1;
    case Guard::Expenses:
        return company.ProtectExpenses == -1;
    case Guard::Manager:
        return company.ProtectManager == -1;
    case Guard::Editing:
        return company.ProtectEditing3 == -1;
    case Guard::TenantEditing:
        return company.ProtectEditing == -1 || company.ProtectEditing2 == -1 || company.ProtectEditing3 == -1;
    case Guard::Level1:
        return true;
    }
    return false;
}

inline bool IsBarred(const Globals& g, const LandlordRecord& company, Guard guard) {
    return IsBarred(g, guardBar(company, guard) ? qint16(-1) : qint16(0));
}

// Shows "Access Denied - PassWord Protected".
inline void DenyMessage(Dialogs& dialogs) {
    dialogs.inform(kAccessDenied);
}

// The check every guarded operation makes first: true (after the message) when
// the operation must do nothing.
inline bool deniedAccess(const Globals& g, const LandlordRecord& company, Guard guard, Dialogs& dialogs) {
    if (!IsBarred(g, company, guard))
        return false;
    DenyMessage(dialogs);
    return true;
}

} // namespace qv

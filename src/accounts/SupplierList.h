#pragma once

// The supplier list (the window VendorList) as logic: Supplier.dat sorted by
// name, one supplier shown at a time, and its add, edit, save and delete.
// Every change is written once, sorted, through Supplier.tmp.

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/SupplierRecord.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

namespace suppliertext {
inline const QString Caption = QStringLiteral("Supplier List");
inline const QString DeleteQuestion = QStringLiteral("Are you sure?");
inline const QString NoName = QStringLiteral("Enter the supplier's name.");
// %1: the name.
inline const QString NameTaken = QStringLiteral("There is already a supplier named %1.");
inline const QString NoSuchSupplier = QStringLiteral("There is no supplier named %1.");
inline const QString LoadLabel = QStringLiteral("VendorList_Form_Load");
inline const QString SaveLabel = QStringLiteral("VendorList_SaveCmd_Click");
inline const QString DeleteLabel = QStringLiteral("VendorList_DeleteCmd_Click");
} // namespace suppliertext

// The five boxes of a supplier as typed.
struct SupplierInput {
    QString name;
    QString contact;
    QString phone;
    QString fax;
    QString description;
};

SupplierInput inputOf(const SupplierRecord& supplier);

// What a save or delete did.
struct [[nodiscard]] SupplierOutcome {
    QString refusal;
    std::optional<Error> error;
    bool cancelled = false;
    int removed = 0; // suppliers deleted
    bool done() const { return refusal.isEmpty() && !error && !cancelled; }
};

// Writes `input` over the supplier at `index` (0-based in file order) or, for
// -1, as a new supplier; then Supplier.dat sorted by name. A blank name, a
// name another supplier has, or a text that does not fit is refused.
SupplierOutcome saveSupplier(const Company& company, qsizetype index, const SupplierInput& input);

// The save of a window that showed `shown`: it is found by its name as
// shown, and only the boxes the user changed are written over it as it is
// now. Renamed or deleted elsewhere, or a changed box changed elsewhere too
// to another value, the save is refused with the changed-elsewhere error.
SupplierOutcome saveShownSupplier(const Company& company, const SupplierRecord& shown,
                                  const SupplierInput& input);

// Asks "Are you sure?" (No the default); on Yes removes every supplier whose
// trimmed name is `name`'s. Expenses paid to it keep the name.
SupplierOutcome deleteSupplier(const Company& company, const QString& name, Dialogs& dialogs);

struct SupplierListForm {
    QStringList names; // cboVendor, in file order
    QString name;
    SupplierInput shown; // ContactTxt, PhoneTxt, FaxTxt, DescTxt (and the name)
    bool locked = true;
    bool adding = false;
};

class SupplierList {
public:
    SupplierList(Globals& globals, Dialogs& dialogs);

    // Opening: sorts Supplier.dat and shows the first supplier. A file error
    // is shown and logged; the list stays empty.
    void load();
    const SupplierListForm& form() const { return form_; }
    const std::vector<SupplierRecord>& suppliers() const { return suppliers_; }

    // cboVendor Click.
    void choose(const QString& name);
    // EditCmd, AddCmd.
    void edit();
    void add();
    // SaveCmd with the boxes as typed; false when refused (shown). A stored
    // supplier gets only the boxes the user changed (saveShownSupplier); after
    // a change elsewhere the list is read again.
    bool save(const SupplierInput& input);
    // DeleteCmd.
    void remove();

private:
    void reopen();
    void report(const QString& label, const Error& e);
    void show(qsizetype index);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    SupplierListForm form_;
    std::vector<SupplierRecord> suppliers_;
    qsizetype chosen_ = -1;
};

} // namespace qv

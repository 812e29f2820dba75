#pragma once

#include "accounts/SupplierList.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv::ui {

// "Supplier List": the suppliers sorted by name, one shown at a time with its
// contact, phone, fax and description, and their add, edit, save and delete.
// Opened from the expenses screen's "List Vendors".
class VendorList : public QDialog {
    Q_OBJECT
public:
    VendorList(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);

    const SupplierList& list() const { return list_; }

private:
    void buildControls();
    void fill();
    SupplierInput typed() const;

    SupplierList list_;
    QComboBox* cboVendor = nullptr;
    QLineEdit* ContactTxt = nullptr;
    QLineEdit* PhoneTxt = nullptr;
    QLineEdit* FaxTxt = nullptr;
    QLineEdit* DescTxt = nullptr;
    QPushButton* EditCmd = nullptr;
    QPushButton* AddCmd = nullptr;
    QPushButton* SaveCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;
    QPushButton* ExitCmd = nullptr;
};

} // namespace qv::ui

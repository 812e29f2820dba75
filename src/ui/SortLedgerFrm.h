#pragma once

#include "accounts/LedgerSort.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>

class QRadioButton;

namespace qv::ui {

// "Sort": sorts the ledger by date, property or tenant (entries with equal
// keys keep their order); accepted once the ledger was sorted.
class SortLedgerFrm : public QDialog {
    Q_OBJECT
public:
    SortLedgerFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void sort();

    Globals& g_;
    Dialogs& dialogs_;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
};

} // namespace qv::ui

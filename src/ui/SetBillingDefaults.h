#pragma once

#include "billing/BillHeadings.h"
#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace qv::ui {

// "Billing Defaults": the headings printed on bills and receipts, shared by
// every company, so that bills can be printed in another language. Opened
// modally; Save writes the boxes, Exit closes. Bills read the file again
// before they print, so nothing else needs telling after a save.
class SetBillingDefaults : public QDialog {
    Q_OBJECT
public:
    SetBillingDefaults(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void load();
    void save();

    Globals& g_;
    Dialogs& dialogs_;
    BillHeadingsFile file_;
    std::array<QLineEdit*, kHeadingCount> boxes_{};
    QPushButton* SaveCmd = nullptr;
    QPushButton* ExitCmd = nullptr;
};

} // namespace qv::ui

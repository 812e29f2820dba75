#pragma once

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace qv::ui {

// The welcome window, shown when the bill-headings file had to be created: a
// few lines about the program and a button that opens the company details of
// "MyBus". It closes itself once those details are saved with
// "Save and  Exit".
class ConfigMessagefrm : public QDialog {
    Q_OBJECT
public:
    ConfigMessagefrm(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

Q_SIGNALS:
    // The details window closed by "Save and  Exit" or "Cancel", or after
    // writing the company record: close and reopen the main window.
    void reopenRequested();

private:
    void setupCompany();

    Globals& g_;
    Dialogs& dialogs_;
    std::array<QLabel*, 5> Label1{};
    QPushButton* Command1 = nullptr;
};

} // namespace qv::ui

#pragma once

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv::ui {

// "PassWords": sets the level-1 (administrator) and level-2 passwords of the
// company, opened from the configuration screen. The stored passwords are
// hashes and never shown: the boxes start empty. Each password is typed
// twice (its "Confirm" box); "Save" with both filled and confirmed sets them,
// with all empty switches protection off; the window has no close box.
class PassWordEnterFrm : public QDialog {
    Q_OBJECT
public:
    PassWordEnterFrm(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    // "Save" wrote the record.
    bool saved() const { return saved_; }

private:
    void save();

    Globals& g_;
    Dialogs& dialogs_;
    bool saved_ = false;
    QLineEdit* TextLevel1 = nullptr;
    QLineEdit* TextConfirm1 = nullptr;
    QLineEdit* TextLevel2 = nullptr;
    QLineEdit* TextConfirm2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CancelCmd = nullptr;
};

} // namespace qv::ui

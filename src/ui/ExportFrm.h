#pragma once

#include "transfer/ListExport.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>
#include <QMap>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::ui {

class FolderChooser;

// "Export Info": writes the current company's tenants or properties to a
// comma-separated file in a chosen folder. Opened from the main window's
// File > Export and from the ledger screen; it changes no data file.
class ExportFrm : public QDialog {
    Q_OBJECT
public:
    ExportFrm(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    // An option button: its frame shows and the file name follows.
    void chooseList(ListKind list);
    ExportChoice choice() const;
    // The folder list's folder and the file name box.
    QString targetPath() const;
    void showFolder(const QString& folder);
    // "&Export".
    void exportNow();

private:
    QGroupBox* buildFrame(ListKind list, const QString& title, const QString& name);

    Globals& g_;
    Dialogs& dialogs_;
    ListKind list_ = ListKind::Tenants;

    std::array<QRadioButton*, 2> Option1{};
    QGroupBox* tenantFrame_ = nullptr;
    QGroupBox* propertyFrame_ = nullptr;
    QMap<QString, QCheckBox*> tenantChecks_;   // by record field
    QMap<QString, QCheckBox*> propertyChecks_; // by record field
    QCheckBox* HeaderCheck = nullptr;
    FolderChooser* chooser_ = nullptr;
    QLineEdit* FileNameTxt = nullptr;
    QPushButton* SaveCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* ExitCmd = nullptr;
};

} // namespace qv::ui

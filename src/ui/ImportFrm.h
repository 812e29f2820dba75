#pragma once

#include "transfer/ListImport.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace qv::ui {

class FolderChooser;

// "Import Data": reads a tenant, property or supplier list from a
// comma-separated file into the current company. Each import is checked
// whole first; the user sees what would be added and updated and says yes
// before anything is written.
class ImportFrm : public QDialog {
    Q_OBJECT
public:
    ImportFrm(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    // True once an import wrote the company's files.
    bool imported() const { return imported_; }
    // The folder shown and its files listed.
    void showFolder(const QString& folder);
    // A file of the list chosen; the path imports read from.
    void chooseFile(const QString& name);
    QString sourcePath() const { return source_; }
    void importInto(ListKind list);

private:
    void listFiles();

    Globals& g_;
    Dialogs& dialogs_;
    QString source_;
    bool imported_ = false;

    FolderChooser* chooser_ = nullptr;
    QListWidget* FilFiles = nullptr;
    QPushButton* Import2Tenant = nullptr;
    QPushButton* Import2Property = nullptr;
    QPushButton* Import2Vendor = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace qv::ui

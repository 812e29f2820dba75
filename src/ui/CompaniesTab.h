#pragma once

#include "company/CompanyDetails.h"

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv::ui {

// The main window's "Companies    " tab: the company buttons Option3_0 ...
// Option3_8, "Ok", "Add Company", "Delete Company" and "Edit Company Address ".
//
// Selecting, adding or deleting a company changes gPath and DefaultCompany= at
// once, while the main window still shows the company it loaded. The tab then
// emits companySelectionChanged(): the main window must reload on gPath before
// anything else runs, or the next save or any screen opened from it would
// work on the other company's folder with this company's data.
class CompaniesTab : public QWidget {
    Q_OBJECT
public:
    // `shown` is the record of the company the main window loaded: its
    // password bar guards "Add Company" and "Delete Company".
    CompaniesTab(Globals& g, Dialogs& dialogs, const LandlordRecord& shown, QWidget* parent = nullptr);

    // After the main window loaded another company.
    // FillCompanyButtons: captions, free positions disabled, gPath selected.
    void refresh();

Q_SIGNALS:
    // gPath now names another company than the main window shows.
    void companySelectionChanged();
    // "Ok", or the details window closed by "Save and  Exit" or "Cancel" or
    // after writing the company record: close and reopen the main window on
    // gPath.
    void companyChosen();

private:
    void select(int index);
    void addCompany();
    void deleteCompany();
    void editCompanyAddress();
    void openDetails(CompanyDetails::Mode mode);

    Globals& g_;
    Dialogs& dialogs_;
    Companies companies_;
    LandlordRecord shown_;

    QGroupBox* CompaniesFrm = nullptr;
    std::array<QRadioButton*, kMaxCompanies> Option3{};
    QPushButton* AddCompanyCmd = nullptr;
    QPushButton* DeleteCmd = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* OkCmd3 = nullptr;
    QGroupBox* ExplainFrm = nullptr;
};

} // namespace qv::ui

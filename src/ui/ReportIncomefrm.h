#pragma once

#include "accounts/ReportIncomeScreen.h"
#include "ui/PrintTarget.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QChartView;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qv::ui {

class LineListModel;

// "Transactions": the income and expense report for a period, by tenant,
// property or expense code, as text with bold headings, on paper with a print
// preview, and as a monthly chart on the "Chart" tab. "Ledger" leaves for the
// status screen (the window asks its opener through ledgerChosen()).
class ReportIncomefrm : public QDialog {
    Q_OBJECT
public:
    ReportIncomefrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ReportIncomefrm() override;

    const ReportIncomeScreen& screen() const { return screen_; }
    // The lines shown (those of the last build that finished).
    const ReportLineBook& shownLines() const { return *shown_; }
    // A report is being built on the worker thread.
    bool isBuilding() const;
    PrintTarget& printTarget() { return target_; }

Q_SIGNALS:
    // "Ledger" was chosen: the window closes and the status screen is to open.
    void ledgerChosen();

private:
    struct Build;
    // The report built on a worker thread, the window live meanwhile: the
    // lines composed so far are counted below, and Cancel gives the build up.
    void startBuild(const ReportOptions& options);
    void buildFinished(const std::shared_ptr<Build>& build);
    void cancelBuild();
    void setBuilding(bool building);
    void showProgress();
    void buildControls();
    QWidget* buildOptions();
    void fillOptions();
    void showHeadings();
    void showReport();
    ReportOptions chosen() const;
    void optionClicked();
    void ok();
    void print();

    Globals& g_;
    Dialogs& dialogs_;
    ReportIncomeScreen screen_;
    PrintTarget target_;
    std::shared_ptr<Build> build_;
    std::shared_ptr<const ReportLineBook> shown_ = std::make_shared<const ReportLineBook>();
    LineListModel* model_ = nullptr;
    QTimer progressTimer_;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* DateLbl = nullptr;
    QRadioButton* ReportOption1 = nullptr;
    QRadioButton* ReportOption2 = nullptr;
    QRadioButton* ReportOption3 = nullptr;
    QRadioButton* ReportOption4 = nullptr;
    QGroupBox* ShowFrame = nullptr;
    QRadioButton* PropertyOption = nullptr;
    QRadioButton* TenantOption = nullptr;
    QRadioButton* DescriptionOption = nullptr;
    QCheckBox* ChargesChk = nullptr;
    QCheckBox* ReceiptsChk = nullptr;
    QCheckBox* TotalsChk = nullptr;
    QDateEdit* DTPickerStart = nullptr;
    QDateEdit* DTPickerFinish = nullptr;
    QPushButton* OkCmd = nullptr;
    QPushButton* PrintCmd = nullptr;
    QPushButton* ExitCmd = nullptr;
    QTabWidget* Tabs = nullptr;
    QListView* RichTextBox1 = nullptr;
    QLabel* ProgressLbl = nullptr;
    QPushButton* CancelCmd = nullptr;
    QChartView* ChartView = nullptr;
};

} // namespace qv::ui

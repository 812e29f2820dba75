#pragma once

// The expenses screen's state and events, for the window ExpensesFrm: the
// view (by property, by expense code, by date), its filters and period, the
// list, and the edit panel with its cover. The window fills its controls from
// form() and listing().

#include "accounts/ExpenseFiles.h"
#include "accounts/Expenses.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QStringList>

#include <optional>

namespace qv {

class Page;

struct ExpensesForm {
    QString propertyLabel; // lblChooseProp
    QString byPropertyCaption;
    QStringList properties; // cboProperty: codes and "All", sorted
    QString property;
    bool propertyEnabled = false;
    QStringList codes; // cboExpenseCode: codes and "All", sorted
    QString code;
    bool codeEnabled = false;
    QString periodFrom;              // PeriodFromTxt
    QString periodTo;                // PeriodToTxt
    bool periodCovered = true;       // frmPeriodHide
    bool datesRequiredShown = false; // lblDatesRequired
    int arrow = 1;                   // lblArrow1..3: property, code, period
    QString heading;                 // Label4, as worded for a proportional font
    QString alignedHeading;          // Label4 over the list's fixed-pitch columns
    QStringList propertyIds;         // cboPropertyId
    QStringList expenseCodes;        // cboExpense
    QStringList suppliers;           // cboPayTo, in file order
    QString moneySymbol;             // Label7
    bool covered = true;             // EditHideFrm
    bool limitedView = false;        // lblLimitedViewMode
    QString panelCaption;            // PropExpEditfrm's caption
    ExpenseInput panel;
    bool adding = false;
    bool addEnabled = true; // AddCmd, mnuAdd
    bool editMenuEnabled = true;
    bool exitEnabled = true; // cmdExit
    bool deleteEnabled = false;
    bool printEnabled = true;
    qsizetype selectedRow = -1;
};

class ExpensesScreen {
public:
    ExpensesScreen(Globals& globals, Dialogs& dialogs);

    // Opening: the company's words, the lists of the boxes, every expense by
    // property. A file error is shown and logged; the lists stay empty.
    void load();

    const ExpensesForm& form() const { return form_; }
    const ExpenseListing& listing() const { return listing_; }
    const ExpenseBook& book() const { return book_; }
    ExpenseView view() const { return selection_.view; }
    QString lineText(qsizetype row) const;
    qint64 selectedRecord() const { return selected_; }

    // The View menu.
    void viewByProperty();
    void viewByCode();
    void viewByDate();
    // cmdOk with the period texts as typed; a click in cboProperty; cboExpenseCode.
    void build(const QString& periodFrom, const QString& periodTo);
    void chooseProperty(const QString& property);
    void chooseCode(const QString& code);
    // lstExpenses Click.
    void select(qsizetype row);
    // AddCmd / Edit > Add: nothing is written until Save.
    void add();
    // cmdSave with the boxes as typed; a refusal is shown and nothing written.
    // Only the boxes the user changed are written over the expense selected;
    // one changed (or deleted) elsewhere meanwhile refuses the save, and the
    // list is read again.
    void save(const ExpenseInput& input);
    void cancel();
    // cmdDelete: asks first; the expense selected only, refused as a save is.
    void remove();

    // cmdPrint: the list as shown.
    Status drawReport(Page& page) const;
    // A printer choice cancelled or a print job that failed: logged, and a
    // failure shown.
    void printFailed(const Error& e);
    // The boxes' lists read again (after the supplier list changed Supplier.dat).
    void refreshBoxes();
    const LandlordRecord& company() const { return company_; }

private:
    bool reread();
    void rebuild();
    bool editAllowed() const;
    void loadSelected();
    void report(const QString& label, const Error& e);
    // A save or delete refused for a change elsewhere: the list as it is now.
    void reload();

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    LandlordRecord company_;
    ExpensesForm form_;
    ExpenseSelection selection_;
    ExpenseBook book_;
    ExpenseListing listing_;
    qint64 selected_ = 0;
    std::optional<ExpenseRecord> shown_; // the expense in the panel as read; nothing while adding
    bool partialShown_ = false;
};

} // namespace qv

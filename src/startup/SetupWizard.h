#pragma once

// The setup wizard: walks a new user through a first property, its permanent
// charges and its tenant, one instruction at a time in the main window's and
// the tenant screen's wizard frames. It starts a new system, so its clearing
// step deletes the company's properties, tenants, ledger, reminders and
// comments; it asks first, naming them, and backs the company up before
// anything is deleted.
//
// The logic says what the frames show, which box gets the focus and which
// tabs the window saves; the window does the showing and saving.

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

namespace wizardtext {
inline const QString Title = QStringLiteral("Setup Wizard");
inline const QString Start = QStringLiteral("I will now help you Setup your first property in Quorvia......");
inline const QString WillClear =
    QStringLiteral("In order to setup a New System, I will Clear the Properties currently recorded.");
inline const QString EnterCode = QStringLiteral(
    "Enter a unique \"Property Code\" to represent this Property. [eg: property1 or unit3 etc.]");
inline const QString EnterName =
    QStringLiteral("Enter a \"Property Name\" to represent this Property. eg: \"Cnr.Shop or Unit3 etc.\"");
inline const QString EnterAddress1 =
    QStringLiteral("Enter an \"Address1\" for this Property. eg: Ajax Appartments");
inline const QString EnterAddress2 =
    QStringLiteral("Enter an \"Address2\" for this Property. eg: 21 Johns Road. (may be left blank)");
inline const QString EnterSuburb =
    QStringLiteral("Enter a \"Suburb\" for this Property. eg: Thistown. (may be left blank)");
inline const QString EnterCharges = QStringLiteral(
    "Click 'Save'. You must now enter the Rental and other charges for this property. Click the \"Charges\" "
    "tab to show the Charges screen, then click \"Next\"");
inline const QString LinkTenant =
    QStringLiteral("Type the Tenant Code previously saved, into the \"Tenant Code\" "
                   "box. This will link the Property to the Tenant.");
inline const QString FirstCharge =
    QStringLiteral("Enter a description for \"1st. Permanant Charge\", eg: Rent. Then click \"Next\"");
inline const QString FirstAmount = QStringLiteral("Enter the Charge amount. Then click \"Next\"");
inline const QString FirstTax = QStringLiteral("Enter the Tax % if applicable. Then click \"Next\"");
inline const QString AnotherCharge = QStringLiteral("is there another Permanant Charge eg:Rates,Taxes etc?");
inline const QString NoMoreFirst =
    QStringLiteral("Click \"Save\" then Click the \"Tenants\" button to enter Tenant info.");
inline const QString SecondCharge = QStringLiteral(
    "Enter a description for the next \"Permanant Charge\", eg: Rates, Taxes etc. Then click \"Next\".");
inline const QString NextAmount = QStringLiteral("Enter the Charge amount. Then click \"Next\".");
inline const QString NextTax = QStringLiteral("Enter the Tax % if applicable. Then click \"Next\".");
// The Charges tab's button is "Save"; each step that leaves the charges names it.
inline const QString NoMoreSecond = NoMoreFirst;
inline const QString ThirdCharge =
    QStringLiteral("Enter a description for the next \"Permanant Charge\", eg: "
                   "Rubbish Surcharge etc. Then click \"Next\".");
inline const QString ToTenants = NoMoreFirst;
inline const QString ToDetailsTab =
    QStringLiteral("You now need to link this Property to the Tenant. Click the \"Property Details\" tab.");
inline const QString Entered = QStringLiteral(
    "Click 'Save'. You have successfully entered the important info. for the first Property and Tenant.");
inline const QString Outstanding =
    QStringLiteral("if there is an Outstanding amount for this Property, it should be entered in the \"One "
                   "Time Charge\" on the \"Charges\" tab.");
inline const QString Proceed = QStringLiteral("You can now proceed to enter the rest of your properties and "
                                              "Tenants. Click \"Next\" then the \"+\" button.");
inline const QString DefaultTenantCode = QStringLiteral("tenant");
inline const QString DefaultPaymentDue = QStringLiteral("1st of the Month");

// The tenant screen's steps 1 to 7.
inline const QString TenantCode = QStringLiteral("Tenant Info will now be entered. Input a \"Tenant Code\" "
                                                 "to represent this Tenant, (eg: smith or ajax etc.)");
inline const QString TenantName = QStringLiteral(
    "Input the \"Tenant Name\" to represent this Tenant, (eg: Mr.J.Smith or Ajax Fasteners etc.)");
inline const QString TenantAddress1 =
    QStringLiteral("Input the \"Mailing Address1\" for this Tenant, (eg: 65 Watson Parade etc.)");
inline const QString TenantAddress2 =
    QStringLiteral("Input the \"Mailing Address2\" for this Tenant, (may be left blank if not reqd.)");
inline const QString TenantSuburb = QStringLiteral("Input the \"Suburb\" for this Tenant.");
inline const QString TenantZip = QStringLiteral("Input the \"Postcode\" (Zip) for this Tenant.");
inline const QString TenantDone = QStringLiteral("One more thing to do. Note the \"Tenant Code\" you "
                                                 "entered. This has to be entered later, into the Property "
                                                 "screen. Click \"Save\" then Click \"Exit\".");
inline const QString BackToDetails = QStringLiteral("Click the \"Property Details\" tab.");

// The clearing step's question, naming the company and what goes.
QString clearQuestion(const QString& companyName);
// The clearing step could not back the company up: nothing was deleted.
QString backupFailed(const QString& detail);
// Where the company was backed up before the clearing.
QString backedUp(const QString& folder);
} // namespace wizardtext

// The company's data files the clearing step deletes or leaves empty
// (companyDataFiles()); the company details, expenses and suppliers stay.
QStringList setupClearedFiles();

// A box of the main window the wizard moves the focus to.
enum class WizardBox {
    None,
    PropertyCode,
    PropertyName,
    Address1,
    Address2,
    Suburb,
    ChargeDescription, // of permanent charge `line`
    ChargeAmount,
    ChargeTax,
};

// What the main window's wizard frames show.
struct WizardFrames {
    bool details = false; // SWFrame on the Property Details tab
    bool charges = false; // SWFrameb on the Charges tab
    QString label7;
    QString label7b;
};

// What one step asks of the main window, in this order.
struct [[nodiscard]] WizardStep {
    bool reopenEmpty = false;     // the files were cleared: a fresh, empty window goes on
    bool fillDefaults = false;    // the tenant code and payment-due boxes get their default texts
    bool saveDetails = false;     // save the Property Details tab
    bool saveRental = false;      // save the Rental Details tab
    bool saveCharges = false;     // save the Charges tab
    bool hideTenantFrame = false; // the tenant screen's frame goes too
    bool ended = false;           // the wizard stopped; frames hidden
    WizardBox focus = WizardBox::None;
    int focusLine = 0; // the charge line for the charge boxes
};

class SetupWizard {
public:
    SetupWizard(Globals& g, Dialogs& dialogs) : g_(g), dialogs_(dialogs) {}

    // Help > "&Setup Wizard" or the Getting Started frame's option. A protected
    // run without the level-1 password gets "Access Denied - PassWord
    // Protected" and the wizard does not run.
    void start(bool fromGettingStarted);
    // The window opened while the wizard was to continue: its step 22.
    WizardStep resume();
    // The fresh window after the clearing step goes on where it was.
    void carryOn(const SetupWizard& before);
    // "Next" on either frame.
    WizardStep next();
    // "Cancel" on either frame.
    void cancel();

    int step() const { return step_; }
    const WizardFrames& frames() const { return frames_; }
    bool running() const { return frames_.details || frames_.charges; }

private:
    WizardStep perform();
    WizardStep clearCompany();
    WizardStep askAnotherCharge(int nextLine, const QString& noText, const QString& yesText);
    WizardStep chargesDone(const QString& text);
    WizardStep stop();

    Globals& g_;
    Dialogs& dialogs_;
    int step_ = 0;
    WizardFrames frames_;
};

// The tenant screen's part of the wizard (SWFramec).
struct TenantWizardStep {
    QString label7c;
    bool startAdding = false;
    bool hideNext = false;
    bool tenantDone = false; // the main window's Label7b and tenant code box follow
    enum class Box { None, Name, Address1, Address2, Suburb, Zip } focus = Box::None;
};

class TenantWizard {
public:
    // Step 1, shown as the tenant screen opens with the tenant-step flag set.
    TenantWizardStep begin();
    TenantWizardStep next();
    int step() const { return step_; }

private:
    int step_ = 0;
};

} // namespace qv

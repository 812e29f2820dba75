#pragma once

// The company list of the main window's "Companies" tab: nine option buttons
// Option3_0 ... Option3_8, "Add Company", "Delete Company", "Edit Company
// Address " and "Ok". The list and the current company live in Rprtdata.lst
// (Company1= ... Company9=, DefaultCompany=); every change is written at once.
//
// Every message goes through the injected Dialogs in the order the user sees
// it; the returned outcome tells the window what to do next.

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/SettingsFile.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qv {

inline constexpr int kMaxCompanies = 9;

// The program's own texts of the Companies tab.
namespace companiestext {
inline const QString TabCaption = QStringLiteral("Companies    ");
inline const QString Empty = QStringLiteral("Empty");
inline const QString AddCompany = QStringLiteral("Add Company");
inline const QString DeleteCompany = QStringLiteral("Delete Company");
inline const QString EditCompanyAddress = QStringLiteral("Edit Company Address ");
inline const QString Ok = QStringLiteral("Ok");
inline const QString Explain1 = QStringLiteral("Upto 9 separate Companies/Managers may be entered.");
inline const QString Explain2 =
    QStringLiteral("This allows you to manage separate Properties and Tenants etc. for each Company");
inline const QString Explain3 =
    QStringLiteral("To Add a New Company, Click \"Add Company\" and fill in the details.");
inline const QString MaximumExceeded = QStringLiteral("Maximum number of Companies exceeded ");
inline const QString FolderInUse =
    QStringLiteral("Path or File access error!  Folder name may already be in use.");
// Why a typed company code cannot name a folder of the program folder.
inline const QString NoCode = QStringLiteral("Enter a company code: it names the company's folder.");
// %1: the code, %2: its length, %3: kLongestCompanyCode.
inline const QString CodeTooLong =
    QStringLiteral("The company code \"%1\" has %2 characters: at most %3 fit.");
inline const QString CodeIsDots = QStringLiteral("\".\" and \"..\" cannot be a company code.");
// %1: the character (a control character as U+XXXX).
inline const QString CodeCharacter =
    QStringLiteral("A company code cannot hold %1: it names one folder of the program folder.");
inline const QString LastCompany =
    QStringLiteral("Cannot Delete. There MUST be at least 1 Company left in the system.");
// Messages name the company by its folder name: "Deleting MyBus, Are you sure? "
QString deleteQuestion(const QString& gPath);
// "This will Remove MyBus from the list. The Folder and it's Data will not be deleted."
QString removeNotice(const QString& gPath);
} // namespace companiestext

// What an operation of the tab came to.
struct [[nodiscard]] CompanyOutcome {
    enum class Kind {
        Done,     // the change is on disk
        Declined, // the user said No; nothing changed
        Refused,  // a check failed; nothing changed
        Failed,   // a file could not be read or written; nothing changed
    };
    Kind kind = Kind::Done;
    QString message; // the refusal or failure shown to the user

    bool ok() const { return kind == Kind::Done; }
    static CompanyOutcome done() { return {}; }
    static CompanyOutcome declined() { return {Kind::Declined, {}}; }
    static CompanyOutcome refused(QString text) { return {Kind::Refused, std::move(text)}; }
    static CompanyOutcome failed(QString text) { return {Kind::Failed, std::move(text)}; }
};

// One option button of the tab.
struct CompanyButton {
    QString caption; // company name, or "Empty" for a free position
    QString gPath;   // "MyBus\"; empty for a free position
    bool enabled = false;
    bool selected = false;

    bool operator==(const CompanyButton&) const = default;
};
using CompanyButtons = std::array<CompanyButton, kMaxCompanies>;

// Buttons for the listed companies: position N-1 shows the company of
// "CompanyN="; the one equal to `gPath` is selected.
CompanyButtons companyButtons(const QList<CompanySlot>& companies, const QString& gPath);

// The company list of one program folder, worked on for the current company
// `g.gPath`.
class Companies {
public:
    Companies(Globals& g, Dialogs& dialogs) : g_(g), dialogs_(dialogs) {}

    // Listed companies in file order (CountCompanies counts them).
    Result<QList<CompanySlot>> list() const;
    Result<int> count() const;
    // FillCompanyButtons.
    Result<CompanyButtons> buttons() const;

    // Option3(index) got the focus: it becomes the current company (gPath) and
    // DefaultCompany= is written at once. A free position does nothing. The
    // main window keeps showing the previous company until "Ok" reopens it; it
    // must not write what it shows meanwhile, which would land in the newly
    // selected folder.
    Status select(int index);

    // "Add Company", steps before the details window opens: the password bar
    // of `current` (the current company's record) and the nine-company limit.
    // True when LandlordEditFrm may open for a new company.
    [[nodiscard]] bool mayAdd(const LandlordRecord& current);

    // The new-company frame's "Save": makes the folder `code` (trimmed) in the
    // program folder, lists it in the first free CompanyN= line, makes it the
    // current company (gPath, DefaultCompany=) and prepares it: landlord.dat
    // copied from the first listed company, empty Property.dat and Tenant.dat.
    // A code holding text Windows-1252 cannot hold is refused with the shared
    // message; one that is not a plain folder name, or whose folder already
    // exists, with the error-75 message. Either way nothing is created.
    CompanyOutcome create(const QString& code);

    // "Delete Company" for the current company.
    CompanyOutcome removeCurrent(const LandlordRecord& current) { return remove(g_.gPath, current); }
    // Takes `gPath` off the list (its folder and files stay on disk). The
    // current company stays current unless it is the one removed; then the
    // first listed company becomes current.
    CompanyOutcome remove(const QString& gPath, const LandlordRecord& current);

private:
    Globals& g_;
    Dialogs& dialogs_;
};

} // namespace qv

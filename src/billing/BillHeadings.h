#pragma once

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qv {

// The 22 headings printed on bills and receipts, in the order of the file's
// default lines.
enum class Heading {
    Date,           // before the bill date; the receipt's date label
    RentalPeriod,   // before the billing-period text
    Code,           // before the property code
    Property,       // before the property description
    PrevBalance,    // balance box
    SincePaid,      // balance box
    Outstanding,    // balance box and summary
    Description,    // charges table
    Net,            // charges table and summary
    TaxName,        // tax column, summary, billing screen, ledger view, income report
    AmountDue,      // total row and amount due
    PaymentDueBy,   // before the property's due-by text
    RemittanceSlip, // slip title
    SlipTo,
    SlipFrom,
    SlipEnclosed,
    LateFee, // kept and edited only
    Receipt, // receipt heading
    ReceivedFrom,
    PaidUpto,
    AccountBalance,
    Reference,
};
inline constexpr int kHeadingCount = 22;

// What the program knows about one heading line of DefaultBillHeadings.lst.
struct HeadingKey {
    Heading heading;
    QString defaultLine; // written when the file is (re)created
    QString prefix;      // an item starting with this is the heading's line
    QString saveKey;     // written before the "=" when the headings are saved
    QString description; // what the heading is, for the editing screen
};

// Every heading in file order.
const std::array<HeadingKey, kHeadingCount>& headingKeys();

// The heading texts as read from the file.
struct BillHeadings {
    std::array<QString, kHeadingCount> text;

    QString& operator[](Heading h) { return text[static_cast<std::size_t>(h)]; }
    const QString& operator[](Heading h) const { return text[static_cast<std::size_t>(h)]; }

    // The texts of the default file.
    static BillHeadings defaults();
};

// The box of a heading as a refusal names it: its default text and "heading"
// ("Net heading"), the same in every language the headings are edited into.
QString headingBoxName(Heading heading);

// The refusal of the first heading Windows-1252 cannot hold; empty when every
// heading can be stored.
[[nodiscard]] QString headingsNotStorable(const BillHeadings& edited);

// DefaultBillHeadings.lst in the program folder, shared by every company.
// Lines are written plain and read back as comma-delimited items, so a heading
// holding a comma reads only up to the comma.
class BillHeadingsFile {
public:
    static inline const QString FileName = QStringLiteral("DefaultBillHeadings.lst");
    static inline const QString WorkFileName = QStringLiteral("DefaultBillHeadings.tmp");
    static inline const QString EndLine = QStringLiteral("The End");
    static inline const QString ChangedMessage =
        QStringLiteral("The 'Default Heading' file has changed. If you are using a language other than "
                       "English you will have to re-enter your defaults");
    // The least number of items a usable file holds.
    static constexpr int MinimumItems = 23;

    explicit BillHeadingsFile(QString programFolder) : folder_(std::move(programFolder)) {}

    QString path() const;
    QString workPath() const;
    bool exists() const;

    // The 22 default lines and "The End".
    static QStringList defaultLines();
    // (Re)writes the file with the default lines.
    Status AddDefaultBillHeadings() const;
    // Writes the defaults when the file is missing; true when it did.
    Result<bool> createIfMissing() const;

    // The headings of the file; a heading without a line keeps its default.
    Result<BillHeadings> FillDefaultBillHeadings() const;
    // Number of comma-delimited items in the whole file.
    Result<qsizetype> itemCount() const;

    // Keeps only the recognised lines and the end line.
    Status UpdateDefaultBillHeadings() const;

    // The start-up check: a file of fewer than 23 items is announced, replaced
    // by the defaults and then brought up to date. True when it was replaced.
    Result<bool> checkAtStartup(Dialogs& dialogs) const;

    // Saves the edited headings of the Billing Defaults screen: each recognised
    // line is written again with its key and the edited text, in file order.
    // A heading that cannot be stored is refused (error 380 with the refusal)
    // and nothing is written.
    Status save(const BillHeadings& edited) const;

private:
    QString folder_;
};

// The Billing Defaults screen's Save: a heading that cannot be stored is
// refused with its message and nothing is written; a file error is logged and
// shown. True when the headings were saved.
bool saveBillingDefaults(const Globals& g, Dialogs& dialogs, const BillHeadings& edited);

} // namespace qv

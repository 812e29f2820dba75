/*
 * Reads, repairs and saves the shared bill-heading file, mapping each comma-delimited item to one
 * of the 22 headings by a fixed text prefix. headingKeys() holds, per heading, the default line,
 * that prefix and the key written on save, in enum order, so the enum value doubles as the array
 * index. Reading takes the items before the end line, starts from the defaults and overwrites each
 * heading whose line is recognised. Startup checks the item count, rewrites the defaults when too
 * few, then drops unrecognised items; saving rewrites recognised lines in file order with their
 * edited text.
 */
#include "billing/BillHeadings.h"

#include "store/ActivityLog.h"
#include "store/Folders.h"
#include "store/StorableText.h"
#include "store/TextFile.h"

#include <QFileInfo>

#include <optional>

namespace qv {
namespace {

// The prefix is the first `prefixLength` characters of the default line, e.g. 4 for "Paid
// Upto=Paid Upto" gives "Paid" and 18 for the late fee gives "Late Fee on Bills=".
HeadingKey key(Heading h, const char* defaultLine, int prefixLength, const char* saveKey,
               const char* description) {
    const QString line = QString::fromLatin1(defaultLine);
    return {h, line, line.left(prefixLength), QString::fromLatin1(saveKey), QString::fromLatin1(description)};
}

// The heading an item stands for, if any.
std::optional<Heading> recognise(const QString& item) {
    // Only the comparison uses the trimmed item; keys are tried in file order, so the first key
    // whose prefix matches wins.
    const QString trimmed = item.trimmed();
    for (const HeadingKey& k : headingKeys())
        if (trimmed.startsWith(k.prefix))
            return k.heading;
    return std::nullopt;
}

// Everything after the first "=", or the whole item when it has none.
QString headingText(const QString& item) {
    // indexOf gives -1 when there is no "=", so mid(0) returns the whole item; "Net=Total" gives
    // "Total", untrimmed.
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    return item.mid(eq + 1);
}

bool isEnd(const QString& item) {
    // Leading and trailing spaces are ignored, and any item beginning with "The End" counts as the
    // end line.
    return item.trimmed().startsWith(BillHeadingsFile::EndLine);
}

// The items before the end line (all of them when there is none).
Result<QStringList> itemsBeforeEnd(const QString& path) {
    auto items = readDelimitedItems(path);
    if (!items)
        return items.error();
    QStringList before;
    for (const QString& item : *items) {
        // Everything after the first end item is dropped, including any heading lines placed
        // there.
        if (isEnd(item))
            break;
        before << item;
    }
    return before;
}

} // namespace

const std::array<HeadingKey, kHeadingCount>& headingKeys() {
    // Built once on first call and kept for the program's life; the entries must stay in enum
    // order because callers index this array with static_cast of a Heading. PaymentDueBy saves as
    // "When Payment is required=" rather than its default wording, yet that line still starts with
    // its 20-character prefix and is recognised on reading.
    static const std::array<HeadingKey, kHeadingCount> keys{{
        key(Heading::Date, "The Date the Bill is Printed=Date", 20,
            "The Date the Bill is Printed=", "The Date the Bill is Printed."),
        key(Heading::RentalPeriod, "The Rental Period covered by this Bill=Rental Period", 20,
            "The Rental Period covered by this Bill=", "The Rental Period covered by this Bill."),
        key(Heading::Code, "The Code you created for this Property=Code", 20,
            "The Code you created for this Property=", "The Code you created for this Property."),
        key(Heading::Property, "The Address of this Property=Property", 20,
            "The Address of this Property=", "The Address of this Property."),
        key(Heading::PrevBalance, "The Balance shown on the last Bill=Prev. Bal.", 20,
            "The Balance shown on the last Bill=", "The Balance shown on the last Bill."),
        key(Heading::SincePaid, "The Amount Paid since the last Bill=Since Paid", 20,
            "The Amount Paid since the last Bill=", "The Amount Paid since the last Bill."),
        key(Heading::Outstanding, "The Current Outstanding Amount=Outstanding", 20,
            "The Current Outstanding Amount=", "The Current Outstanding Amount."),
        key(Heading::Description, "The Itemized Charges=Description", 20,
            "The Itemized Charges=", "The Itemized Charges."),
        key(Heading::Net, "The Net Charges Amount=Net", 20,
            "The Net Charges Amount=", "The Net Charges Amount."),
        key(Heading::TaxName, "Name of Tax if applicable=Tax", 20,
            "Name of Tax if applicable=", "Name of Tax if applicable."),
        key(Heading::AmountDue, "The Total Amount Due=Amount Due", 20,
            "The Total Amount Due=", "The Total Amount Due."),
        key(Heading::PaymentDueBy, "When Payment is required by=Payment Due by", 20,
            "When Payment is required=", "When Payment is required by."),
        key(Heading::RemittanceSlip, "Remittance Slip Description=Remittance Advice", 20,
            "Remittance Slip Description=", "Remittance Slip Description."),
        key(Heading::SlipTo, "To on Remittance Slip=To", 20,
            "To on Remittance Slip=", "To on Remittance Slip."),
        key(Heading::SlipFrom, "From on Remittance Slip=From", 20,
            "From on Remittance Slip=", "From on Remittance Slip."),
        key(Heading::SlipEnclosed, "Enclosed on Remittance Slip=Enclosed", 20,
            "Enclosed on Remittance Slip=", "Enclosed on Remittance Slip."),
        key(Heading::LateFee, "Late Fee on Bills=Late Fee", 18, "Late Fee on Bills=", "Late Fee on Bills."),
        key(Heading::Receipt, "Heading on Receipts=Receipt", 20,
            "Heading on Receipts=", "Heading on Receipts."),
        key(Heading::ReceivedFrom, "Received from=Received from", 13, "Received from=", "Received from."),
        key(Heading::PaidUpto, "Paid Upto=Paid Upto", 4, "Paid Upto=", "Paid Upto."),
        key(Heading::AccountBalance, "Account Balance=Account Balance", 15,
            "Account Balance=", "Account Balance."),
        key(Heading::Reference, "Receipt - Reference=Reference", 13,
            "Receipt - Reference=", "Receipt - Reference."),
    }};
    return keys;
}

BillHeadings BillHeadings::defaults() {
    // Each default text is what follows the "=" of the default line, e.g. "Net" for the Net
    // heading.
    BillHeadings h;
    for (const HeadingKey& k : headingKeys())
        h[k.heading] = headingText(k.defaultLine);
    return h;
}

QString headingBoxName(Heading heading) {
    // E.g. Heading::Net gives "Net heading", taken from the default line whatever text the user
    // has edited in.
    return headingText(headingKeys()[static_cast<std::size_t>(heading)].defaultLine) +
           QStringLiteral(" heading");
}

QString headingsNotStorable(const BillHeadings& edited) {
    QList<TypedText> texts;
    for (const HeadingKey& k : headingKeys())
        texts << TypedText{headingBoxName(k.heading), edited[k.heading]};
    // Checked in file order, so the refusal names the first unstorable heading.
    return firstNotStorable(texts);
}

QString BillHeadingsFile::path() const {
    return findCaseInsensitive(folder_, FileName);
}

QString BillHeadingsFile::workPath() const {
    return findCaseInsensitive(folder_, WorkFileName);
}

bool BillHeadingsFile::exists() const {
    // A folder of that name counts as missing, and createIfMissing would then try to write over
    // it.
    return QFileInfo(path()).isFile();
}

QStringList BillHeadingsFile::defaultLines() {
    QStringList lines;
    for (const HeadingKey& k : headingKeys())
        lines << k.defaultLine;
    // 22 heading lines plus the end line make 23 items, exactly MinimumItems.
    lines << EndLine;
    return lines;
}

Status BillHeadingsFile::AddDefaultBillHeadings() const {
    return writeLines(path(), workPath(), defaultLines());
}

Result<bool> BillHeadingsFile::createIfMissing() const {
    if (exists())
        return false;
    if (Status s = AddDefaultBillHeadings(); !s)
        return s.error();
    return true;
}

Result<BillHeadings> BillHeadingsFile::FillDefaultBillHeadings() const {
    auto items = itemsBeforeEnd(path());
    if (!items)
        return items.error();
    // Starting from the defaults lets a heading without a line keep its default; when a heading
    // has two lines, the later one wins.
    BillHeadings headings = BillHeadings::defaults();
    for (const QString& item : *items)
        if (auto h = recognise(item))
            headings[*h] = headingText(item);
    return headings;
}

Result<qsizetype> BillHeadingsFile::itemCount() const {
    // Counts every item, including the end line and anything after it, unlike the readers that
    // stop at the end line.
    auto items = readDelimitedItems(path());
    if (!items)
        return items.error();
    return items->size();
}

Status BillHeadingsFile::UpdateDefaultBillHeadings() const {
    auto items = itemsBeforeEnd(path());
    if (!items)
        return items.error();
    QStringList kept;
    for (const QString& item : *items)
        if (recognise(item))
            kept << item;
    // Always closed by the end line: a file without one would count one item
    // short at the next start and lose every changed heading to the defaults.
    kept << EndLine;
    return writeLines(path(), workPath(), kept);
}

Result<bool> BillHeadingsFile::checkAtStartup(Dialogs& dialogs) const {
    auto count = itemCount();
    if (!count)
        return count.error();
    // E.g. an older file of 20 items is below 23 and is replaced; a file holding all 22 lines and
    // the end line passes.
    const bool replace = *count < MinimumItems;
    if (replace) {
        // Either answer goes on.
        dialogs.ask(Buttons::OkCancelStop, ChangedMessage);
        if (Status s = AddDefaultBillHeadings(); !s)
            return s.error();
    }
    // Runs even right after the defaults were written, so both paths leave a file of recognised
    // lines closed by the end line.
    if (Status s = UpdateDefaultBillHeadings(); !s)
        return s.error();
    return replace;
}

Status BillHeadingsFile::save(const BillHeadings& edited) const {
    // Refused before reading or writing, so an unstorable heading leaves the file untouched.
    if (const QString refusal = headingsNotStorable(edited); !refusal.isEmpty())
        return Error::of(err::InvalidPropertyValue, path(), refusal);
    QStringList items;
    // With no file, `items` stays empty and every heading is written by the loop below in key
    // order.
    if (exists()) {
        auto read = itemsBeforeEnd(path());
        if (!read)
            return read.error();
        items = std::move(*read);
    }
    std::array<bool, kHeadingCount> written{};
    QStringList lines;
    for (const QString& item : items) {
        const auto h = recognise(item);
        if (!h)
            continue;
        const auto index = static_cast<std::size_t>(*h);
        // Each recognised line is written again with the save key, not its old left part; a
        // duplicated heading gets the edited text on both lines.
        lines << headingKeys()[index].saveKey + edited[*h];
        written[index] = true;
    }
    // A heading whose line is missing would otherwise lose its edit.
    for (const HeadingKey& k : headingKeys())
        if (!written[static_cast<std::size_t>(k.heading)])
            lines << k.saveKey + edited[k.heading];
    lines << EndLine;
    return writeLines(path(), workPath(), lines);
}

bool saveBillingDefaults(const Globals& g, Dialogs& dialogs, const BillHeadings& edited) {
    // Checked here as well as in save() so the refusal is only shown, never logged as a file
    // error.
    if (const QString refusal = headingsNotStorable(edited); !refusal.isEmpty()) {
        dialogs.inform(refusal);
        return false;
    }
    if (Status s = BillHeadingsFile(g.gProgramPath).save(edited); !s) {
        ActivityLog(g.gProgramPath, *g.clock)
            .error(QStringLiteral("SetBillingDefaults_SaveCmd_Click"), s.error());
        dialogs.inform(s.error().text());
        return false;
    }
    return true;
}

} // namespace qv

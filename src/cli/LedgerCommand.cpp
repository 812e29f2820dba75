// quorvia-cli ledger ...: the ledger screen from the command line: the list
// as the screen shows it, single-entry edits, sort, archive and the ledger
// report and copy receipt as PDF files. The company's ledger bar applies.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"
#include "cli/JsonLines.h"

#include "accounts/LedgerArchive.h"
#include "accounts/LedgerReport.h"
#include "accounts/LedgerSort.h"
#include "accounts/PropertyHistory.h"
#include "ledger/LedgerRow.h"

#include "store/Access.h"
#include "store/ActivityLog.h"
#include "store/DateText.h"
#include "store/FieldCodec.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/LandlordRecord.h"
#include "store/Numbers.h"
#include "store/PdfFileNames.h"
#include "store/PdfPage.h"
#include "store/RecordFile.h"

#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace qv::cli {
namespace {

// An entry number argument: a whole number from 1.
std::optional<qint64> entryNumber(const QString& text) {
    // Empty or non-numeric text, or a number too big for qint64, leaves ok false; 0 and negative
    // numbers are refused too.
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

// The one argument after the action, an entry number.
std::optional<qint64> onlyEntryNumber(const QStringList& args) {
    // No argument or more than one gives nothing, which the callers turn into a usage error.
    return args.size() == 1 ? entryNumber(args[0]) : std::nullopt;
}

// The text fields of an entry that its JSON line gives.
struct HistoryFields {
    // Each span is looked up by field name once, when appendJsonEntry's static instance is built.
    FieldSpan code = fieldSpan<HistoryRecord>("PropertyCode");
    FieldSpan tenant = fieldSpan<HistoryRecord>("TenantCode");
    FieldSpan description = fieldSpan<HistoryRecord>("Description");
    FieldSpan reference = fieldSpan<HistoryRecord>("Reference");
    FieldSpan paidTo = fieldSpan<HistoryRecord>("PaidTo");
};

// The number the list's JSON gives for a stored amount: to the cent. An
// amount entered through the program is its own shortest text, read back;
// any other is rounded as the screens round it.
double shownAmount(float value) {
    // A non-finite stored amount is given as 0.
    if (!std::isfinite(value))
        return 0;
    char text[32];
    // Uses the float's shortest text, e.g. 0.1f gives "0.1". Read back as a double, this is 0.1
    // rather than the float's exact value, 0.100000001490116.
    const auto written = std::to_chars(text, text + sizeof text, value);
    const char* point = std::find(text, written.ptr, '.');
    // True when the text has no point (100), or a point followed by at most two digits (12.5,
    // 3.25), and no exponent. Then 1.005 or 1e+10 go to moneyValue instead.
    const bool toTheCent = written.ptr - point <= 3 && std::find(text, written.ptr, 'e') == written.ptr;
    if (!toTheCent)
        return moneyValue(value);
    double shown = 0;
    std::from_chars(text, written.ptr, shown);
    return shown;
}

// A stored text field as the list's JSON gives it, trimmed; plain ASCII is
// copied as it is, anything else goes through the text's decoding.
void appendJsonText(QByteArray& out, const char* field, int width, bool isReference = false) {
    // A field that starts with NUL is empty. Otherwise trailing spaces and NULs are cut, then
    // leading spaces: "  AB  " of width 6 gives start 2, end 4, and the text AB.
    int end = field[0] == '\0' ? 0 : width;
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0'))
        --end;
    int start = 0;
    while (start < end && field[start] == ' ')
        ++start;
    // Non-ASCII or escaped characters are decoded by readText and trimmed. A reference also goes
    // through shownReference, so both paths give the same result.
    if (!isPlainJsonText(field + start, end - start)) {
        const QString text = readText(field, width).trimmed();
        appendJsonString(out, isReference ? shownReference(text) : text);
        return;
    }
    // On the plain path, a reference that is exactly 0 becomes the empty string "".
    if (isReference && end - start == 1 && field[start] == '0')
        start = end; // a reference of 0 is shown as none
    appendJsonString(out, field + start, end - start);
}

// An entry's date as the JSON contract gives it, written after the "date"
// key: "YYYY-MM-DD", or null followed by the stored text under "dateText"
// (the key after "date" in sorted order). Entries come in runs of one date,
// so the last one is kept.
class EntryDates {
public:
    const QByteArray& json(const char* field) {
        // Rebuilds only when the raw date bytes change. The emptiness test makes the first call
        // build the text whatever the field holds, because json_ is never empty after a build.
        if (std::memcmp(field, last_, sizeof last_) != 0 || json_.isEmpty()) {
            std::memcpy(last_, field, sizeof last_);
            QJsonObject date;
            // insertDate decides between an ISO date and the stored text, so this output matches
            // what a QJsonObject-built line would hold.
            insertDate(date, QStringLiteral("date"), readText(field, LedgerRow::DateWidth));
            json_.clear();
            const QJsonValue iso = date.value(QStringLiteral("date"));
            if (iso.isString()) {
                appendJsonString(json_, iso.toString());
            } else {
                // The value written under "date" is null followed by a whole extra pair. Since
                // "dateText" sorts between "date" and "description", the line's keys stay in
                // sorted order.
                json_ += "null";
                if (const QJsonValue text = date.value(QStringLiteral("dateText")); text.isString()) {
                    json_ += ",\"dateText\":";
                    appendJsonString(json_, text.toString());
                }
            }
        }
        // The reference points at the cached member and holds only until the next call;
        // appendJsonEntry copies it at once.
        return json_;
    }

private:
    char last_[LedgerRow::DateWidth] = {};
    QByteArray json_;
};

// One entry of the list as its JSON line, keys in the order QJsonObject keeps them.
void appendJsonEntry(QByteArray& out, qint64 record, const char* bytes, double balance, EntryDates& dates) {
    static const HistoryFields f;
    // The returned writer holds the field and bytes by reference. It is run inside the same
    // JsonLine chain, while both are still alive.
    const auto text = [&](const FieldSpan& field, bool isReference = false) {
        return [&, isReference](QByteArray& json) {
            appendJsonText(json, field.at(bytes), field.width, isReference);
        };
    };
    const LedgerRow row(bytes);
    // Keys are written by hand in QJsonObject's sorted order; a new key must go in its
    // alphabetical place, or lines will differ from QJsonDocument's.
    JsonLine(out)
        .number("balance", moneyValue(balance))
        .number("charge", shownAmount(row.charge()))
        .raw("date", dates.json(row.dateField()))
        .with("description", text(f.description))
        .with("paidTo", text(f.paidTo))
        .with("propertyCode", text(f.code))
        .number("receipt", shownAmount(row.receipt()))
        .integer("record", record)
        .with("reference", text(f.reference, true))
        .number("tax", shownAmount(row.tax()))
        .with("tenantCode", text(f.tenant))
        .end();
}

// The list's totals and the exit status: 3 when an amount could not be counted.
int finishListing(Context& c, const LedgerListing& listing, LineStyle style) {
    // The totals are a single line, so they are built as a QJsonObject; only the entries are
    // streamed.
    if (c.line.isSet("json"))
        writeJsonLine(c.out, {{QStringLiteral("totals"),
                               QJsonObject{{QStringLiteral("charge"), jsonMoney(listing.charges)},
                                           {QStringLiteral("tax"), jsonMoney(listing.tax)},
                                           {QStringLiteral("receipt"), jsonMoney(listing.receipts)}}}});
    else
        c.out << totalsLine(listing, style) << '\n';
    // Flushed before the status is chosen, so the totals are written even when exit status 3
    // follows.
    c.out.flush();
    if (listing.badNumber)
        return c.fail(listing.badNumber->text(), 3);
    return 0;
}

// Why a list shows no entries, as a sentence for the terminal.
QString noEntriesReason(const LedgerSnapshot& ledger, const LedgerSelection& selection) {
    // An empty ledger has its own message. Otherwise the sentence names what was selected:
    // property A1 with no dates gives "No entries for A1.".
    if (ledger.count() == 0)
        return terminaltext::LedgerHasNoEntries;
    QString reason = QStringLiteral("No entries");
    if (selection.property != historytext::All)
        reason += QStringLiteral(" for ") + selection.property;
    // Only when both dates are set; the archive view passes an empty selection and gets neither.
    if (selection.from && selection.to)
        reason += QStringLiteral(" from %1 to %2").arg(shortDate(*selection.from), shortDate(*selection.to));
    return reason + QLatin1Char('.');
}

// The list as the screen shows it, written line by line as the ledger is read.
// A list with no entries says why on stderr (`emptyReason`, or what the
// selection found none of); it is no failure.
int streamListing(Context& c, const LedgerSnapshot& ledger, const LedgerSelection& selection,
                  LineStyle style = LineStyle::Ledger, const QString& emptyReason = {}) {
    const bool json = c.line.isSet("json");
    LedgerListing totals;
    qint64 shown = 0;
    {
        // The block ends before the stderr message and totals, so the destructor's final flush
        // puts every entry on stdout ahead of the totals written through c.out.
        StdoutBlocks out(c.out);
        EntryDates dates;
        // walkLedger calls back with the record number and running balance of each entry the
        // selection keeps, and returns the totals.
        totals = walkLedger(ledger, selection, [&](qint64 n, double balance) {
            ++shown;
            if (json)
                appendJsonEntry(out.buffer(), n, ledger.row(n), balance, dates);
            else
                out.buffer() += historyLine(ledger.entry(n), balance, style).toUtf8() + '\n';
            // Called after each whole line, so a block is written only once it is past the
            // threshold and never partway through a line.
            out.lineDone();
        });
    }
    // An empty list is not a failure: the reason goes to stderr, and the totals and exit status
    // follow as usual.
    if (shown == 0)
        c.err << (emptyReason.isEmpty() ? noEntriesReason(ledger, selection) : emptyReason) << Qt::endl;
    return finishListing(c, totals, style);
}

// The selection of CODE|All and --from/--to; false after a usage error.
bool readSelection(Context& c, const QString& property, LedgerSelection& selection) {
    // No code means All, any casing of All becomes the canonical word, and other codes are
    // trimmed.
    selection.property = property.isEmpty() ? historytext::All : property.trimmed();
    if (selection.property.compare(historytext::All, Qt::CaseInsensitive) == 0)
        selection.property = historytext::All;
    const auto period = periodOptions(c);
    // When periodOptions gives nothing, the caller returns the usage status 2.
    if (!period)
        return false;
    selection.from = period->from;
    selection.to = period->to;
    // Exactly one of the two dates is a usage error (status 2); both or neither is accepted.
    if (selection.from.has_value() != selection.to.has_value()) {
        c.fail(QStringLiteral("--from and --to go together."), 2);
        return false;
    }
    return true;
}

// The company and its ledger, which must hold entries; nothing after a
// message on stderr.
struct OpenedLedger {
    Company company;
    LedgerSnapshot ledger;
};

// Used by the actions that need an existing entry, so an empty ledger is refused here with a
// message.
std::optional<OpenedLedger> openEntries(Context& c) {
    const auto company = openedCompany(c);
    if (!company)
        return std::nullopt;
    auto ledger = LedgerSnapshot::open(company->file(files::History));
    if (!ledger) {
        c.fail(ledger.error().text());
        return std::nullopt;
    }
    if (ledger->count() == 0) {
        c.fail(terminaltext::LedgerHasNoEntries);
        return std::nullopt;
    }
    return OpenedLedger{*company, *ledger};
}

// Opens the ledger without openEntries, so an empty ledger lists nothing and exits 0 rather than
// failing.
int list(Context& c, const QString& property) {
    LedgerSelection selection;
    // The selection is read before any company file is opened, so bad options return 2 without
    // touching the files.
    if (!readSelection(c, property, selection))
        return 2;
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto ledger = LedgerSnapshot::open(company->file(files::History));
    if (!ledger)
        return c.fail(ledger.error().text());
    return streamListing(c, *ledger, selection);
}

// The boxes of the edit panel as the options give them, over `input`; false
// after a usage error.
bool typedInput(Context& c, EntryInput& input) {
    bool bad = false;
    const auto date = dateValue(c, "date", bad);
    // A malformed --date sets bad; a missing one leaves the date in input unchanged.
    if (bad)
        return false;
    if (date)
        input.date = *date;
    const std::pair<const char*, QString*> boxes[] = {
        {"property", &input.property}, {"tenant", &input.tenant},  {"description", &input.description},
        {"charge", &input.charge},     {"tax", &input.tax},        {"receipt", &input.receipt},
        {"ref", &input.reference},     {"paid-to", &input.paidTo},
    };
    // Only the options given overwrite their box, so an edit keeps the entry's other values.
    for (const auto& [option, box] : boxes)
        if (const auto value = c.line.value(option))
            *box = *value;
    return true;
}

// Checked in this order: a refusal, then a save error (logged), then a cancelled delete, and only
// then success.
int reportEdit(Context& c, const EditOutcome& out, const QString& done) {
    if (!out.refusal.isEmpty())
        return c.fail(terminalText(out.refusal));
    if (out.error) {
        // Only real errors go to the activity log in the program folder; refusals and cancels do
        // not.
        ActivityLog(c.programFolder).error(historytext::SaveLabel, *out.error);
        return c.fail(out.error->text());
    }
    if (out.cancelled)
        return c.fail(QStringLiteral("Nothing deleted: give --yes to delete the entry."));
    c.out << done << Qt::endl;
    return 0;
}

int add(Context& c, const QStringList& args) {
    if (!args.isEmpty() || !c.line.isSet("property") || !c.line.isSet("date") || !c.line.isSet("description"))
        return c.usage();
    EntryInput input;
    if (!typedInput(c, input))
        return 2;
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    // The new entry goes after the last record: 41 records give entry 42. When the count cannot be
    // read, it is entry 1.
    const auto count = RecordFile(company->file(files::History), HistoryRecord::Length).count();
    const qint64 n = count ? *count + 1 : 1;
    return reportEdit(c, saveEntry(*company, n, input), QStringLiteral("Entry %1 added.").arg(n));
}

int edit(Context& c, const QStringList& args) {
    const auto n = onlyEntryNumber(args);
    if (!n)
        return c.usage();
    const auto opened = openEntries(c);
    if (!opened)
        return 1;
    // An entry number past the last one gets a message and no edit panel.
    if (*n > opened->ledger.count())
        return c.fail(historytext::NoSuchEntry.arg(*n));
    // Starts from the stored entry, so typedInput changes only the boxes whose options were given.
    EntryInput input = inputOf(opened->ledger.entry(*n));
    if (!typedInput(c, input))
        return 2;
    return reportEdit(c, saveEntry(opened->company, *n, input), QStringLiteral("Entry %1 saved.").arg(*n));
}

int remove(Context& c, const QStringList& args) {
    const auto n = onlyEntryNumber(args);
    if (!n)
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    // --yes answers the screen's question, which is then not printed; without
    // it the question is shown, answered No, and nothing is deleted.
    const QStringList answered =
        c.line.isSet("yes") ? QStringList{historytext::DeleteQuestion} : QStringList{};
    ConfirmedDialogs dialogs(c.err, answered);
    return reportEdit(c, deleteEntry(*company, *n, dialogs), QStringLiteral("Entry %1 deleted.").arg(*n));
}

int sort(Context& c, const QStringList& args) {
    // Keys match lowercase only. A missing --by looks up the empty string, finds nothing, and
    // gives usage.
    static const std::map<QString, SortKey> keys = {{QStringLiteral("date"), SortKey::Date},
                                                    {QStringLiteral("property"), SortKey::Property},
                                                    {QStringLiteral("tenant"), SortKey::Tenant}};
    const auto key = keys.find(c.line.value("by").value_or(QString()));
    if (!args.isEmpty() || key == keys.end())
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    ActivityLog log(c.programFolder);
    // A failed sort is written to the activity log and reported; the ledger message follows only
    // on success.
    if (Status s = sortLedger(*company, key->second); !s) {
        log.error(sorttext::SortLabel, s.error());
        return c.fail(s.error().text());
    }
    c.out << "Ledger sorted by " << key->first << "." << Qt::endl;
    return 0;
}

int archive(Context& c, const QStringList& args) {
    const auto through = c.line.value("through");
    // Exactly one of --through and --view: both, or neither, is a usage error.
    if (!args.isEmpty() || through.has_value() == c.line.isSet("view"))
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    if (!through) {
        const auto old = openArchive(*company);
        if (!old)
            return c.fail(old.error().text());
        // Viewing streams the archive with no property or dates, in the archive's line style, with
        // its own empty message.
        return streamListing(c, *old, {}, LineStyle::Archive, terminaltext::NoArchivedEntries);
    }
    // --through takes the same rule as an entry number, a whole number from 1.
    const auto n = entryNumber(*through);
    if (!n)
        return c.usage();
    const ArchiveOutcome out = archiveThrough(*company, *n);
    if (!out.refusal.isEmpty())
        return c.fail(terminalText(out.refusal));
    if (out.error) {
        ActivityLog(c.programFolder).error(historytext::ArchiveLabel, *out.error);
        return c.fail(out.error->text());
    }
    c.out << QStringLiteral("%1 entries archived, %2 balances brought forward.")
                 .arg(out.archived)
                 .arg(out.forwarded)
          << Qt::endl;
    return 0;
}

int print(Context& c, const QStringList& args) {
    // Both dates are required here, so after readSelection both are set for the report heading
    // below.
    if (args.size() > 1 || !c.line.isSet("from") || !c.line.isSet("to"))
        return c.usage();
    LedgerSelection selection;
    if (!readSelection(c, args.value(0), selection))
        return 2;
    const auto opened = openEntries(c);
    if (!opened)
        return 1;
    const Company& company = opened->company;
    const LedgerSnapshot& ledger = opened->ledger;
    // The report needs the whole listing at once, so it is built in memory rather than streamed.
    const LedgerListing listing = listLedger(ledger, selection);
    const LandlordRecord landlord = readLandlord(company);
    return printPdf(c, QStringLiteral("ledger print"), QStringLiteral("Ledger"), [&](Page& page) {
        return printLedgerReport(page, landlord, shortDate(*selection.from), shortDate(*selection.to), ledger,
                                 listing);
    });
}

int copyReceipt(Context& c, const QStringList& args) {
    const auto n = onlyEntryNumber(args);
    if (!n)
        return c.usage();
    const auto opened = openEntries(c);
    if (!opened)
        return 1;
    const Company& company = opened->company;
    const LedgerSnapshot& ledger = opened->ledger;
    const auto receipt = copyReceiptFor(company, ledger, *n);
    if (!receipt)
        return c.fail(receipt.error().description);
    const LandlordRecord landlord = readLandlord(company);
    return printPdf(c, QStringLiteral("ledger copy-receipt"), QStringLiteral("Receipt"),
                    [&](Page& page) { return printCopyReceipt(page, landlord, *receipt); });
}

// The first argument picks an action and the rest go to it. Otherwise the argument is a property
// code for the list: "ledger A1" lists A1, and "ledger" alone lists All. An action name always
// wins over a property code of the same spelling.
int ledger(Context& c) {
    const QStringList args = c.line.arguments();
    using Action = int (*)(Context&, const QStringList&);
    static const std::map<QString, Action> actions = {{QStringLiteral("add"), add},
                                                      {QStringLiteral("edit"), edit},
                                                      {QStringLiteral("delete"), remove},
                                                      {QStringLiteral("sort"), sort},
                                                      {QStringLiteral("archive"), archive},
                                                      {QStringLiteral("print"), print},
                                                      {QStringLiteral("copy-receipt"), copyReceipt}};
    if (const auto action = actions.find(args.value(0)); action != actions.end())
        return action->second(c, args.mid(1));
    // Without an action, at most one argument (the property) is allowed.
    if (args.size() > 1)
        return c.usage();
    return list(c, args.value(0));
}

const Registration registration(
    {.name = "ledger",
     .usage = "ledger [CODE|All] [--from D --to D] [--json] | add|edit N|delete "
              "N|sort|archive|print|copy-receipt N "
              "...   the ledger screen: list, edit, sort, archive, print",
     .about = "The ledger as the ledger screen shows it, and its commands:\n"
              "  ledger [CODE|All] [--from D --to D] [--json]   the list lines and totals line\n"
              "  ledger add --property C --tenant T --date D --description TEXT [--charge X] [--tax X]\n"
              "             [--receipt X] [--ref R] [--paid-to P]   append an entry\n"
              "  ledger edit N [the same options]   change entry N\n"
              "  ledger delete N --yes   delete entry N\n"
              "  ledger sort --by date|property|tenant   sort the ledger (equal keys keep their order)\n"
              "  ledger archive --through N   move entries 1..N to history.old, balances brought forward\n"
              "  ledger archive --view [--json]   list history.old\n"
              "  ledger print [CODE|All] --from D --to D --pdf DIR   the ledger report\n"
              "  ledger copy-receipt N --pdf DIR   a copy receipt of entry N\n"
              "Dates are DD/MM/YYYY or YYYY-MM-DD. A password-protected company's ledger bar applies.",
     .options =
         {{"from", "D", "First date of the period.", ValueKind::Date},
          {"to", "D", "Last date of the period.", ValueKind::Date},
          {"json", nullptr,
           "One JSON object per entry (record, propertyCode, date, amounts, balance, ...), then the totals."},
          {"property", "CODE", "The entry's property code."},
          {"tenant", "CODE", "The entry's tenant code."},
          {"date", "D", "The entry's date.", ValueKind::Date},
          {"description", "TEXT", "The entry's description."},
          {"charge", "X", "The charge.", ValueKind::Number},
          {"tax", "X", "The tax.", ValueKind::Number},
          {"receipt", "X", "The amount received.", ValueKind::Number},
          {"ref", "TEXT", "The reference."},
          {"paid-to", "TEXT", "Paid to."},
          {"yes", nullptr, "Confirm a delete."},
          {"by", "KEY", "Sort key: date, property or tenant."},
          {"through", "N", "Archive entries 1..N."},
          {"view", nullptr, "List the archive."},
          {"pdf", "DIR", "The folder for PDF files (default: $QUORVIA_PRINT_TO)."}},
     .arguments = {{"ACTION",
                    "add, edit, delete, sort, archive, print or copy-receipt; else a property code or All",
                    true},
                   {"ARG", "the entry number, or the property of print", true}},
     // The gate checks the ledger bar once, for every sub-command.
     .guard = Guard::Ledger,
     .changes =
         [](const CommandLine& line) {
             // Archiving changes the company unless it is only a view; add, edit, delete and sort
             // always do; listing, print and copy-receipt do not.
             const QString action = line.arguments().value(0);
             const bool archiving = action == QLatin1String("archive") && !line.isSet("view");
             return archiving || QStringList{"add", "edit", "delete", "sort"}.contains(action)
                        ? ChangeScope::Company
                        : ChangeScope::None;
         },
     .draws =
         [](const CommandLine& line) {
             const QString action = line.arguments().value(0);
             // Only the two PDF actions draw pages.
             return action == QLatin1String("print") || action == QLatin1String("copy-receipt")
                        ? Drawing::Pages
                        : Drawing::Nothing;
         }},
    ledger);

} // namespace
} // namespace qv::cli

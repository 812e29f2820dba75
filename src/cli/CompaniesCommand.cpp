// quorvia-cli companies [--json]: the company list, the current one marked.
// quorvia-cli company add|select|delete CODE [--yes]: what the Companies tab
// does, with its checks and messages. The tab's messages go to stderr, the
// result to stdout. The one question, "Deleting ..., Are you sure? ", is
// answered Yes only with --yes; without it nothing is deleted. A new
// company is saved as the tab saves it after "Save and  Exit": the current
// company's settings with the sample heading lines and its code. A protected
// company asks for its password first; a level-2 user's add or delete is
// refused where the company bars editing.
// quorvia-cli company details [--json], company details set KEY=VALUE ...:
// the current company's heading lines as the company details window
// (LandlordEditFrm) shows and saves them, keys named after the record's
// fields: Name, Address, Other1..3, each with its Font, FontSize and Italic.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"
#include "cli/PasswordGate.h"

#include "company/Companies.h"
#include "company/CompanyDetails.h"
#include "company/Configuration.h"

#include "store/Access.h"
#include "store/Dialogs.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/StorableText.h"

#include <QFontDatabase>
#include <QJsonObject>

#include <array>
#include <optional>
#include <vector>

namespace qv::cli {
namespace {

LandlordRecord currentRecord(const Globals& g) {
    auto rec = RecordStore<LandlordRecord>(g.company().file(files::Landlord)).read(1);
    return rec ? *rec : blankRecord<LandlordRecord>();
}

// The listed company named `code` ("MyBus" or "MyBus\"), exactly.
std::optional<CompanySlot> findCompany(const QList<CompanySlot>& list, const QString& code) {
    const QString name = companyFolderName(code);
    for (const CompanySlot& slot : list)
        if (companyFolderName(slot.gPath) == name)
            return slot;
    return std::nullopt;
}

int listCompanies(Context& c) {
    const auto named = c.namedCompany();
    if (!named)
        return 1;
    auto list = SettingsFile(c.programFolder).companies();
    if (!list)
        return c.fail(list.error().text());
    const bool json = c.line.isSet("json");
    const QString current = companyFolderName(named->company().gPath);
    for (const CompanySlot& slot : *list) {
        const QString name = companyFolderName(slot.gPath);
        const bool isCurrent = name == current;
        if (json)
            writeJsonLine(c.out, {{QStringLiteral("slot"), slot.slot},
                                  {QStringLiteral("company"), name},
                                  {QStringLiteral("folder"), name},
                                  {QStringLiteral("current"), isCurrent}});
        else
            c.out << (isCurrent ? "* " : "  ") << name << '\n';
    }
    c.out.flush();
    return 0;
}

int addCompany(Context& c, Globals& g, Companies& companies, Dialogs& dialogs, const LandlordRecord& record,
               const QString& code) {
    if (!companies.mayAdd(record))
        return 1;
    CompanyDetails details = CompanyDetails::forNewCompany(g, dialogs);
    if (!details.createCompany(code).ok())
        return 1;
    if (!details.save(details.lines()))
        return 1;
    c.out << "Added company " << details.code() << "; it is now the current company." << Qt::endl;
    return 0;
}

int selectCompany(Context& c, const Globals& g, Companies& companies, const CompanySlot& slot) {
    if (Status s = companies.select(slot.slot - 1); !s)
        return c.fail(s.error().text());
    c.out << "Current company: " << companyFolderName(g.gPath) << Qt::endl;
    return 0;
}

int deleteCompany(Context& c, const Globals& g, Companies& companies, const CompanySlot& slot,
                  const LandlordRecord& record) {
    const CompanyOutcome outcome = companies.remove(slot.gPath, record);
    if (outcome.kind == CompanyOutcome::Kind::Declined)
        return c.fail(QStringLiteral("Nothing was deleted."));
    if (!outcome.ok())
        return 1;
    c.out << "Current company: " << companyFolderName(g.gPath) << Qt::endl;
    return 0;
}

// ---------------------------------------------------------------------------
// company details

// The five heading lines by their record fields, and the parts of each.
const std::array<const char*, 5> kLineFields{"Name", "Address", "Other1", "Other2", "Other3"};
enum class Part { Text, Font, FontSize, Italic };
constexpr std::array<Part, 4> kParts{Part::Text, Part::Font, Part::FontSize, Part::Italic};

QString keyName(std::size_t line, Part part) {
    static const char* const suffixes[] = {"", "Font", "FontSize", "Italic"};
    return QLatin1String(kLineFields[line]) + QLatin1String(suffixes[static_cast<int>(part)]);
}

struct DetailsKey {
    std::size_t line;
    Part part;
};

std::optional<DetailsKey> detailsKeyOf(const QString& key) {
    for (std::size_t line = 0; line < kLineFields.size(); ++line)
        for (Part part : kParts)
            if (keyName(line, part) == key)
                return DetailsKey{line, part};
    return std::nullopt;
}

// A part of a line as `company details` prints it: italic as yes or no.
QString partText(const HeadingLine& line, Part part) {
    switch (part) {
    case Part::Text:
        return line.text;
    case Part::Font:
        return line.fontName;
    case Part::FontSize:
        return QString::number(line.fontSize);
    case Part::Italic:
        return line.italic ? QStringLiteral("yes") : QStringLiteral("no");
    }
    return {};
}

QJsonValue partJson(const HeadingLine& line, Part part) {
    if (part == Part::FontSize)
        return jsonNumber(line.fontSize);
    if (part == Part::Italic)
        return line.italic;
    return partText(line, part);
}

void printDetails(Context& c, const QString& code, const HeadingLines& lines) {
    if (c.line.isSet("json")) {
        QJsonObject object{{QStringLiteral("Code"), code}};
        for (std::size_t line = 0; line < lines.size(); ++line)
            for (Part part : kParts)
                object.insert(keyName(line, part), partJson(lines[line], part));
        writeJsonLine(c.out, object);
        return;
    }
    c.out << "Code=" << code << '\n';
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (Part part : kParts)
            c.out << keyName(line, part) << '=' << partText(lines[line], part) << '\n';
    c.out.flush();
}

// Why the window would not take the value for the line as `shown`; empty when
// it would. A font must be one the font dialog offers, an installed one.
QString detailsRefusal(const FieldEdit& edit, const DetailsKey& k, const HeadingLine& shown) {
    const QString& v = edit.value;
    switch (k.part) {
    case Part::Text:
    case Part::Font: {
        const QByteArray field = edit.key.toLatin1();
        if (QString why = tooLong(v, fieldSpan<LandlordRecord>(field.constData()).width); !why.isEmpty())
            return why;
        if (QString why = notStorableMessage(edit.key, v); !why.isEmpty())
            return why;
        if (k.part == Part::Font && v.trimmed() != shown.fontName && !QFontDatabase::hasFamily(v.trimmed()))
            return configtext::NoFont.arg(v.trimmed());
        return {};
    }
    case Part::FontSize:
        return fontPoints(v) ? QString()
                             : QStringLiteral("A font size in whole points from %1 to %2.")
                                   .arg(kSmallestFontSize)
                                   .arg(kLargestFontSize);
    case Part::Italic:
        return notYesOrNo(v);
    }
    return {};
}

void typeInto(HeadingLine& line, Part part, const QString& value) {
    switch (part) {
    case Part::Text:
        line.text = value.trimmed();
        break;
    case Part::Font:
        line.fontName = value.trimmed();
        break;
    case Part::FontSize:
        line.fontSize = static_cast<float>(fontPoints(value).value_or(0));
        break;
    case Part::Italic:
        line.italic = value.trimmed() == QLatin1String("yes");
        break;
    }
}

// The window's boxes with every edit typed in; nothing, after the refusal on
// stderr (`status` the exit status), when one is refused.
std::optional<HeadingLines> typedLines(Context& c, const QStringList& pairs, HeadingLines lines,
                                       int& status) {
    status = 2;
    const auto edits = readFieldEdits(c, pairs);
    if (!edits)
        return std::nullopt;
    const HeadingLines shown = lines;
    for (const FieldEdit& edit : *edits) {
        const auto k = detailsKeyOf(edit.key);
        if (!k) {
            status = unknownKey(c, edit);
            return std::nullopt;
        }
        if (const QString why = detailsRefusal(edit, *k, shown[k->line]); !why.isEmpty()) {
            status = refusedValue(c, edit.key, why);
            return std::nullopt;
        }
        typeInto(lines[k->line], k->part, edit.value);
    }
    return lines;
}

// What a save changed, one KEY=VALUE a line.
void printChanges(Context& c, const HeadingLines& before, const HeadingLines& after) {
    c.out << "Company details saved\n";
    for (std::size_t line = 0; line < before.size(); ++line)
        for (Part part : kParts)
            if (partText(before[line], part) != partText(after[line], part))
                c.out << keyName(line, part) << '=' << partText(after[line], part) << '\n';
    c.out.flush();
}

int setDetails(Context& c, CompanyDetails& details, const QStringList& pairs) {
    // "Edit Company Details" is barred to a level-2 user by the company's Manager bar.
    if (const auto refused = refusedFor(c, Guard::Manager))
        return *refused;
    int status = 0;
    const HeadingLines before = details.lines();
    const auto lines = typedLines(c, pairs, before, status);
    if (!lines)
        return status;
    if (!details.save(*lines))
        return 1;
    if (c.line.isSet("json"))
        printDetails(c, details.code(), details.lines());
    else
        printChanges(c, before, *lines);
    return 0;
}

bool isDetailsSet(const CommandLine& line) {
    return line.arguments().value(0) == QLatin1String("details") &&
           line.arguments().value(1) == QLatin1String("set");
}

int companyDetails(Context& c) {
    const QStringList args = c.line.arguments();
    const bool setting = isDetailsSet(c.line) && args.size() >= 3;
    if ((!setting && args.size() != 1) || c.line.isSet("yes"))
        return c.usage();
    auto g = companyGlobals(c);
    if (!g)
        return 1;
    StderrDialogs dialogs(c.err);
    CompanyDetails details = CompanyDetails::forCurrent(*g, dialogs);
    if (!details.loaded())
        return c.fail(QStringLiteral("The company record could not be read."));
    if (setting)
        return setDetails(c, details, args.mid(2));
    printDetails(c, details.code(), details.lines());
    return 0;
}

int company(Context& c) {
    const QStringList args = c.line.arguments();
    const QString action = args.at(0);
    if (action == QLatin1String("details"))
        return companyDetails(c);
    const bool add = action == QLatin1String("add");
    const bool select = action == QLatin1String("select");
    if ((!add && !select && action != QLatin1String("delete")) || args.size() != 2 || c.line.isSet("json"))
        return c.usage();
    const QString code = args.at(1);
    if (!add && !isValidCompanyPath(code))
        return c.fail(badCompanyName(code, {}).text());
    const auto named = c.namedCompany();
    if (!named)
        return 1;
    Globals g = named->globals();
    StderrDialogs dialogs(c.err, c.line.isSet("yes") ? Answer::Yes : Answer::No);
    const LandlordRecord record = currentRecord(g);
    Companies companies(g, dialogs);
    if (add)
        return addCompany(c, g, companies, dialogs, record, code);

    auto list = companies.list();
    if (!list)
        return c.fail(list.error().text());
    const auto slot = findCompany(*list, code);
    if (!slot)
        return c.fail(QStringLiteral("No company %1 in the list.").arg(code));
    return select ? selectCompany(c, g, companies, *slot) : deleteCompany(c, g, companies, *slot, record);
}

const Registration listRegistration(
    {.name = "companies",
     .usage = "companies [--json]   list the companies; * marks the current one",
     .about = "Lists the companies of the settings file in slot order; * marks the current one.",
     .options = {{"json", nullptr, "One JSON object a company: slot, company, folder, current."}},
     .draws = drawsNothing},
    listCompanies);

const Registration companyRegistration(
    {.name = "company",
     .usage = "company add|select|delete CODE [--yes] | company details [--json] | company details set "
              "KEY=VALUE ... [--json]   add, make current or remove a company (delete needs --yes); show or "
              "change its heading lines",
     .about = "Adds, selects or deletes a company as the Companies tab does, with its checks and messages "
              "(on stderr). A company added becomes the current one. Delete asks its question: only --yes "
              "answers Yes, else nothing is deleted. \"details\" shows the current company's code and "
              "heading lines as the company details window does, one KEY=VALUE a line; \"details set\" "
              "changes them with the window's checks: Name, Address, Other1..3, each with its Font (an "
              "installed font), FontSize (whole points 1..512) and Italic (yes/no). Every value is checked "
              "before anything is written: a refused value exits 1, an unknown key exits 2, and nothing "
              "changes. A level-2 user is kept out of \"details set\" where the company bars Manager.",
     .options = {{"yes", nullptr, "Answer Yes to the question of a delete."},
                 {"json", nullptr, "With details: one JSON object of the code and heading lines."}},
     .arguments = {{"ACTION", "add, select, delete or details"},
                   {"CODE", "the company's code (its folder's name); \"set\" after details", true}},
     .moreArguments = true,
     .guard = Guard::Open,
     .changes =
         [](const CommandLine& line) {
             if (line.arguments().value(0) != QLatin1String("details"))
                 return ChangeScope::Program;
             return isDetailsSet(line) ? ChangeScope::Company : ChangeScope::None;
         },
     // A font named by "details set" is looked up among the installed fonts.
     .draws = [](const CommandLine& line) { return isDetailsSet(line) ? Drawing::Pages : Drawing::Nothing; }},
    company);

} // namespace
} // namespace qv::cli

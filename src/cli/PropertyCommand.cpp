// quorvia-cli property add|edit CODE [KEY=VALUE ...], property vacate CODE,
// property delete CODE --yes, property sort [--by code|name|tenant]: a property set up or changed through the
// main window's tabs (Property Details, Rental Details, Charges, the user-defined fields) and the property
// message screen, with their checks, messages and saves. Keys are the property record's field names, array
// fields with their 1-based line (ChargeAmount1, TaxPercent1, UserFieldData3).

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"
#include "cli/PasswordGate.h"

#include "billing/BillingMessages.h"

#include "properties/Charges.h"
#include "properties/PropertyDetails.h"
#include "properties/PropertyList.h"
#include "properties/PropertyNavigator.h"
#include "properties/PropertySort.h"
#include "properties/PropertyUserFields.h"
#include "properties/RentalDetails.h"

#include "store/ActivityLog.h"
#include "store/FileNames.h"
#include "store/PropertyRecord.h"
#include "store/RecordFields.h"
#include "store/RecordFile.h"
#include "store/StorableText.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qv::cli {
namespace {

// Where a key is edited.
enum class Tab { Details, Rental, Charges, UserFields, Message };
// What form its value takes.
enum class Form { Text, Amount, Percent, Flag, Days, Day, Mode };

// One editable key: the record field it stores, its array size, the screen that edits it, the form
// its value must take, and the box width used for the length check.
struct PropertyKey {
    const char* field;
    // With 6, ChargeAmount is accepted as ChargeAmount1 to ChargeAmount6; with 0, only the bare
    // name matches.
    int lines; // lines of an array field; 0 for a plain field
    Tab tab;
    Form form;
    // Read by the Text, Amount and Days checks; an Amount with 0, such as ChargeAmount, gets no
    // length check.
    int width; // the box's limit; 0 for a number
};

// The boxes of the screens, by the record field each one stores.
const PropertyKey kKeys[] = {
    {"PropertyCode", 0, Tab::Details, Form::Text, propertylimit::Code},
    {"TenantCode", 0, Tab::Details, Form::Text, propertylimit::TenantCode},
    {"PropertyName", 0, Tab::Details, Form::Text, propertylimit::Name},
    {"Address1", 0, Tab::Details, Form::Text, propertylimit::Address1},
    {"Address2", 0, Tab::Details, Form::Text, propertylimit::Address2},
    {"Address3", 0, Tab::Details, Form::Text, propertylimit::Address3},
    {"PropertyDescription", 0, Tab::Details, Form::Text, propertylimit::Description},
    {"LeaseStart", 0, Tab::Rental, Form::Text, 10},
    {"LeaseEnd", 0, Tab::Rental, Form::Text, 10},
    {"ReviewDate", 0, Tab::Rental, Form::Text, 10},
    {"PaymentDueText", 0, Tab::Rental, Form::Text, 20},
    {"CommencingRent", 0, Tab::Rental, Form::Text, 10},
    {"LateFeeFlag", 0, Tab::Rental, Form::Flag, 3},
    {"LateFeeAmount", 0, Tab::Rental, Form::Amount, 6},
    {"LateFeeDays", 0, Tab::Rental, Form::Days, 3},
    {"LateFeeDay", 0, Tab::Rental, Form::Day, 5},
    {"ChargeDescription", 6, Tab::Charges, Form::Text, 40},
    {"ChargeAmount", 6, Tab::Charges, Form::Amount, 0},
    {"TaxPercent", 6, Tab::Charges, Form::Percent, 0},
    {"UserFieldLabel", 8, Tab::UserFields, Form::Text, PropertyUserFields::FieldLength},
    {"UserFieldData", 8, Tab::UserFields, Form::Text, PropertyUserFields::FieldLength},
    {"PropertyMessage", 0, Tab::Message, Form::Text, 80},
    {"PropertyMessageMode", 0, Tab::Message, Form::Mode, 0},
};

// Walks kKeys in order and returns the first row whose name (and line range, for arrays) matches
// the edit; nullptr marks an unknown key, which checkedEdits reports through unknownKey.
const PropertyKey* keyOf(const FieldEdit& edit) {
    for (const PropertyKey& k : kKeys)
        if (k.lines == 0 ? isPlainField(edit, k.field) : isArrayField(edit, k.field, k.lines))
            return &k;
    return nullptr;
}

// Why the screen would not take the value; empty when it would.
QString refusalOf(const PropertyKey& k, const FieldEdit& edit) {
    // Each form has its own test and the first reason found is returned, so an over-long text is
    // reported before an unstorable one.
    const QString& v = edit.value;
    switch (k.form) {
    case Form::Text:
        if (QString why = tooLong(v, k.width); !why.isEmpty())
            return why;
        return notStorableMessage(edit.key, v);
    case Form::Amount:
        if (QString why = notAnAmount(v); !why.isEmpty())
            return why;
        // Amounts are checked as numbers first; only a box with a width, such as LateFeeAmount's
        // 6, also limits the length, so "1234.5" passes there and "12345.6" is refused.
        return k.width > 0 ? tooLong(v, k.width) : QString();
    case Form::Percent:
        return notAPercentage(v);
    case Form::Flag:
        return notYesOrNo(v);
    case Form::Days:
        // Days must be valid late-fee days text and at most 3 characters after trimming; either
        // failure gives the same missing-days message.
        return isLateFeeDaysText(v) && v.trimmed().size() <= k.width ? QString()
                                                                     : propertytext::LateFeeDaysMissing;
    case Form::Day:
        // The trimmed day must match one of the Rental tab's day choices exactly, such as "1st.";
        // anything else gets the missing-day message.
        return RentalDetailsEditor::dayTexts().contains(v.trimmed()) ? QString()
                                                                     : propertytext::LateFeeDayMissing;
    case Form::Mode:
        // The mode is compared untrimmed: only "1" or "2" pass, so " 1" is refused.
        return v == QLatin1String("1") || v == QLatin1String("2")
                   ? QString()
                   : QStringLiteral("Give 1 (the next bill only) or 2 (every bill).");
    }
    return {};
}

// The edits of the command, checked and sorted by tab.
struct PropertyEdits {
    // One list per tab, indexed by the Tab value, so Details is 0 and Message is 4; the size 5
    // matches the five Tab values.
    std::array<std::vector<FieldEdit>, 5> byTab;
    const std::vector<FieldEdit>& of(Tab tab) const { return byTab[static_cast<std::size_t>(tab)]; }
    std::vector<FieldEdit>& of(Tab tab) { return byTab[static_cast<std::size_t>(tab)]; }
    bool any(Tab tab) const { return !of(tab).empty(); }
};

// Reads and checks every KEY=VALUE before anything is written: nothing, after
// the refusal on stderr (`status` the exit status), when one is refused.
std::optional<PropertyEdits> checkedEdits(Context& c, const QStringList& pairs, int& status) {
    // Left at 2 when readFieldEdits itself rejects the arguments; unknownKey and refusedValue
    // replace it with their own status.
    status = 2;
    auto edits = readFieldEdits(c, pairs);
    if (!edits)
        return std::nullopt;
    PropertyEdits sorted;
    bool everyDays = false;
    bool dayOfMonth = false;
    for (FieldEdit& edit : *edits) {
        const PropertyKey* k = keyOf(edit);
        if (!k) {
            status = unknownKey(c, edit);
            return std::nullopt;
        }
        if (const QString why = refusalOf(*k, edit); !why.isEmpty()) {
            status = refusedValue(c, edit.key, why);
            return std::nullopt;
        }
        // Plain keys are rewritten by asPlainField before sorting; array keys keep their line for
        // the tab that uses it.
        if (k->lines == 0)
            edit = asPlainField(edit);
        // Both late-fee rules are only noted here, so each value is checked on its own first and
        // the conflict is reported once the loop ends.
        everyDays = everyDays || k->form == Form::Days;
        dayOfMonth = dayOfMonth || k->form == Form::Day;
        sorted.of(k->tab).push_back(edit);
    }
    // LateFeeDays and LateFeeDay together are refused; otherwise setLateFee would let LateFeeDays
    // choose the rule.
    if (everyDays && dayOfMonth) {
        status = refusedValue(c, QStringLiteral("LateFeeDay"),
                              QStringLiteral("A late fee follows one rule: give LateFeeDays or LateFeeDay."));
        return std::nullopt;
    }
    return sorted;
}

// Anything not matched falls to description; only Details keys reach here, so that is
// PropertyDescription.
QString* detailsBox(PropertyDetailsForm& f, const QString& field) {
    if (field == QLatin1String("PropertyCode"))
        return &f.code;
    if (field == QLatin1String("TenantCode"))
        return &f.tenantCode;
    if (field == QLatin1String("PropertyName"))
        return &f.name;
    if (field == QLatin1String("Address1"))
        return &f.address1;
    if (field == QLatin1String("Address2"))
        return &f.address2;
    if (field == QLatin1String("Address3"))
        return &f.address3;
    return &f.description;
}

// Late-fee keys have no plain box and return nullptr; setLateFee handles them.
QString* rentalBox(RentalDetailsForm& f, const QString& field) {
    if (field == QLatin1String("LeaseStart"))
        return &f.leaseStart;
    if (field == QLatin1String("LeaseEnd"))
        return &f.leaseEnd;
    if (field == QLatin1String("ReviewDate"))
        return &f.reviewDate;
    if (field == QLatin1String("PaymentDueText"))
        return &f.paymentDue;
    if (field == QLatin1String("CommencingRent"))
        return &f.commencingRent;
    return nullptr;
}

// Returns the last matching edit, so a key given twice uses its later value: LateFeeDay=1st.
// LateFeeDay=2nd. sets 2nd.
const FieldEdit* find(const std::vector<FieldEdit>& edits, const char* field) {
    const FieldEdit* found = nullptr;
    for (const FieldEdit& e : edits)
        if (e.field == QLatin1String(field))
            found = &e;
    return found;
}

// The late-fee box, its rule and the rule's boxes as the user sets them on the
// tab: a number of days chooses the every-N-days rule, a day of the month the
// other; the amount goes with the rule in force. A box ticked on a property
// without a rule gets the day the tab selects at first.
void setLateFee(RentalDetailsForm& f, const std::vector<FieldEdit>& edits) {
    const FieldEdit* flag = find(edits, "LateFeeFlag");
    const FieldEdit* days = find(edits, "LateFeeDays");
    const FieldEdit* day = find(edits, "LateFeeDay");
    const FieldEdit* amount = find(edits, "LateFeeAmount");
    // The amount is taken from the old rule's box before the rule may change, so a rule change
    // carries the amount across: a day-of-month fee of 10.00 given LateFeeDays=7 gets 10.00 as its
    // every-N-days amount.
    const QString amountBefore = f.rule == LateFeeRule::EveryDays ? f.everyAmount : f.dayAmount;
    // Days take precedence; a day, or ticking the box on a property with no rule yet, selects the
    // day-of-month rule.
    if (days)
        RentalDetailsEditor::chooseRule(f, LateFeeRule::EveryDays);
    else if (day || (f.rule == LateFeeRule::None && flag))
        RentalDetailsEditor::chooseRule(f, LateFeeRule::DayOfMonth);
    if (flag)
        RentalDetailsEditor::setLateFee(f, flag->value == QLatin1String("yes"));
    // With the fee off, the amount, days and day boxes stay as they were.
    if (!f.lateFee)
        return;
    QString& amountBox = f.rule == LateFeeRule::EveryDays ? f.everyAmount : f.dayAmount;
    amountBox = amount ? amount->value.trimmed() : amountBefore;
    if (days)
        f.everyDays = days->value.trimmed();
    if (day)
        f.day = day->value.trimmed();
    // A day-of-month fee never leaves here with a blank day: the tab's default day fills it.
    if (f.rule == LateFeeRule::DayOfMonth && f.day.trimmed().isEmpty())
        f.day = RentalDetailsEditor::defaultDay();
}

// The label under which told() logs read errors.
const QString kLabel = QStringLiteral("quorvia-cli_property");

// Runs the property's saves in the order of the tabs; each tells what it
// refused through the dialogs. The confirmations of what was saved go to `saved`.
class PropertySaves {
public:
    // The navigator shares the same globals and dialogs, so its current property and messages are
    // the command's.
    PropertySaves(Globals& g, Dialogs& dialogs) : g_(g), dialogs_(dialogs), nav_(g, dialogs) {}

    Status open() {
        auto opened = nav_.open();
        if (!opened)
            return opened.error();
        return {};
    }
    bool choose(const QString& code) {
        // The code is looked up in the company's property codes first, so an unknown code fails
        // without asking the navigator; success also needs a current record number from 1 up that
        // the Details tab shows.
        auto codes = readPropertyCodes(g_.company());
        if (!codes || !codes->contains(code))
            return false;
        (void)nav_.choose(code);
        return g_.gCurrentProperty >= 1 && nav_.details().showsCurrent();
    }
    // Starts a new property on the Details tab; false when the navigator did not do it.
    bool startAdding() { return nav_.details().add().done; }

    // The Property Details tab with `edits` (and `code` when adding) typed in.
    bool details(const std::vector<FieldEdit>& edits, const std::optional<QString>& code = std::nullopt,
                 bool vacate = false) {
        // The form starts from what the tab shows; the added code, then the cleared tenant for
        // vacate, then each edit is typed over it in that order.
        auto shown = nav_.details().show();
        if (!shown)
            return told(shown.error());
        PropertyDetailsForm form = shown->form;
        if (code)
            form.code = *code;
        if (vacate)
            form.tenantCode.clear();
        for (const FieldEdit& e : edits)
            *detailsBox(form, e.field) = e.value;
        return confirmed(nav_.details().save(form));
    }
    bool rental(const std::vector<FieldEdit>& edits) {
        auto filled = nav_.rental().fill();
        if (!filled)
            return told(filled.error());
        // An empty fill ends the save with false and no message from this code.
        if (!*filled)
            return false;
        RentalDetailsForm form = **filled;
        for (const FieldEdit& e : edits)
            if (QString* box = rentalBox(form, e.field))
                *box = e.value;
        // Late-fee keys go through setLateFee after the plain boxes, since the rule choice decides
        // which amount box they fill.
        setLateFee(form, edits);
        return confirmed(nav_.rental().save(form));
    }
    bool charges(const std::vector<FieldEdit>& edits) {
        ChargesOutcome filled = nav_.charges().fill();
        // Without a form the save stops here without a message of its own.
        if (!filled.form)
            return false;
        ChargesForm form = *filled.form;
        for (const FieldEdit& e : edits) {
            ChargeRow& row = form.rows[static_cast<std::size_t>(e.line)];
            if (e.field == QLatin1String("ChargeDescription"))
                row.description = e.value;
            else if (e.field == QLatin1String("ChargeAmount"))
                row.amount = e.value.trimmed();
            else
                row.tax = e.value.trimmed();
            // ChargesEditor::edited runs after each box, told whether the amount was the box
            // changed, before the next edit is typed.
            ChargesEditor::edited(form, e.line, e.field == QLatin1String("ChargeAmount"));
        }
        return confirmed(nav_.charges().save(form));
    }
    bool userFields(const std::vector<FieldEdit>& edits) {
        PropertyUserFields screen = nav_.userFields();
        auto form = screen.load();
        if (!form)
            return told(form.error());
        for (const FieldEdit& e : edits) {
            auto& boxes = e.field == QLatin1String("UserFieldLabel") ? form->labels : form->values;
            // Lines are 1-based in keys: UserFieldData3 writes values[2].
            boxes[static_cast<std::size_t>(e.line - 1)] = e.value;
        }
        return confirmed(screen.save(*form));
    }
    // The property message screen, on the property the tabs saved.
    bool message(const std::vector<FieldEdit>& edits) {
        // A separate message editor on the same globals; the code comes from the stored record, so
        // after an add it is the new property's code.
        PropertyMessageEditor screen(g_, dialogs_);
        (void)screen.open();
        const QString code = currentCode();
        if (!screen.choose(code))
            return false;
        const FieldEdit* text = find(edits, "PropertyMessage");
        const FieldEdit* mode = find(edits, "PropertyMessageMode");
        // A key left out keeps what the screen shows: no PropertyMessageMode keeps the current
        // once-only setting, and no PropertyMessage keeps the current text.
        const bool onceOnly = mode ? mode->value == QLatin1String("1") : screen.view().onceOnly;
        if (!screen.save(code, text ? text->value : screen.view().message, onceOnly).stored)
            return false;
        // The confirmation is composed here from the property code.
        saved << QStringLiteral("Message of %1 saved").arg(code);
        return true;
    }
    // "-" on the Property Details tab.
    bool remove() { return nav_.details().deleteCurrent().done; }
    // "&OK" of the sort frame.
    bool sort(PropertySortKey key) { return nav_.sort(key).done; }

    // The current property's record as on file, read back for --json.
    Result<PropertyRecord> current() const { return nav_.details().stored(); }
    // The current property's record number, taken from the shared globals.
    qint64 record() const { return g_.gCurrentProperty; }

    QStringList saved;

private:
    // Empty when the stored record cannot be read, so message() then fails to choose a property.
    QString currentCode() const {
        auto rec = nav_.details().stored();
        return rec ? rec->PropertyCode.trimmed() : QString();
    }
    // Only a done outcome with a confirmation adds a line; the done flag is returned either way.
    bool confirmed(const PropertyOutcome& out) {
        if (out.done && !out.confirmation.isEmpty())
            saved << out.confirmation;
        return out.done;
    }
    // An error reading what a tab shows: logged, and told in the program's words.
    bool told(const Error& e) {
        ActivityLog(g_.gProgramPath, *g_.clock).error(kLabel, e);
        dialogs_.inform(e.text());
        return false;
    }

    Globals& g_;
    Dialogs& dialogs_;
    // Mutable because const members such as current() call nav_.details().
    mutable PropertyNavigator nav_;
};

// The saves the edits need, in the tabs' order; false once one refused.
bool saveTabs(PropertySaves& saves, const PropertyEdits& edits) {
    // Details are saved by the callers before this; the other tabs go Rental, Charges, user
    // fields, then message, and the first refusal stops the rest while earlier saves stay written.
    if (edits.any(Tab::Rental) && !saves.rental(edits.of(Tab::Rental)))
        return false;
    if (edits.any(Tab::Charges) && !saves.charges(edits.of(Tab::Charges)))
        return false;
    if (edits.any(Tab::UserFields) && !saves.userFields(edits.of(Tab::UserFields)))
        return false;
    return !edits.any(Tab::Message) || saves.message(edits.of(Tab::Message));
}

// What was written: the confirmations, or with --json the record as on file.
int report(Context& c, const PropertySaves& saves) {
    // Plain output lists one confirmation per save that gave one; a save with nothing to confirm
    // adds no line.
    if (!c.line.isSet("json")) {
        for (const QString& line : saves.saved)
            c.out << line << '\n';
        c.out.flush();
        return 0;
    }
    // With --json the record is read back after all saves, so it shows what the tabs actually
    // stored.
    auto rec = saves.current();
    if (!rec)
        return c.fail(rec.error().text());
    writeJsonLine(c.out, jsonRecord(saves.record(), fieldValues(*rec)));
    return 0;
}

// The property command's company, the main window's logic over it, and the
// property named by CODE (when it must exist).
struct Opened {
    // Members are built in declaration order: saves holds references to g and dialogs, so both
    // come first, and the object is kept behind a unique_ptr so it is never moved out from under
    // those references.
    Globals g;
    ConfirmedDialogs dialogs;
    PropertySaves saves;
    // The dialogs are given the add and delete questions of the property screens.
    Opened(Globals globals, QTextStream& err)
        : g(std::move(globals)), dialogs(err, {propertytext::AddQuestion, propertytext::DeleteQuestion}),
          saves(g, dialogs) {}
};

std::unique_ptr<Opened> openProperties(Context& c) {
    auto g = companyGlobals(c);
    if (!g)
        return nullptr;
    auto opened = std::make_unique<Opened>(std::move(*g), c.err);
    // A failure to open the navigator is reported with its text, and the caller exits 1.
    if (Status s = opened->saves.open(); !s) {
        c.fail(s.error().text());
        return nullptr;
    }
    return opened;
}

int addProperty(Context& c, const QString& code, const QStringList& pairs) {
    int status = 0;
    const auto edits = checkedEdits(c, pairs, status);
    if (!edits)
        return status;
    // The code length is checked after the KEY=VALUE pairs and before anything opens, so an
    // over-long code writes nothing.
    if (const QString why = tooLong(code, propertylimit::Code); !why.isEmpty())
        return refusedValue(c, QStringLiteral("PropertyCode"), propertytext::MaximumLength);
    auto p = openProperties(c);
    if (!p)
        return 1;
    // An add first starts the new record, then saves the Details tab with CODE typed in, even when
    // no Details key was given.
    if (!p->saves.startAdding() || !p->saves.details(edits->of(Tab::Details), code))
        return 1;
    if (!saveTabs(p->saves, *edits))
        return 1;
    return report(c, p->saves);
}

int editProperty(Context& c, const QString& code, const QStringList& pairs, bool vacate) {
    int status = 0;
    const auto edits = checkedEdits(c, pairs, status);
    if (!edits)
        return status;
    auto p = openProperties(c);
    if (!p)
        return 1;
    if (!p->saves.choose(code))
        return c.fail(noPropertyMessage(code));
    // On edit, Details are saved only when a Details key was given or the tenant is being vacated.
    if ((edits->any(Tab::Details) || vacate) &&
        !p->saves.details(edits->of(Tab::Details), std::nullopt, vacate))
        return 1;
    if (!saveTabs(p->saves, *edits))
        return 1;
    return report(c, p->saves);
}

int deleteProperty(Context& c, const QString& code) {
    // Without --yes nothing is opened and the run exits 2.
    if (!c.line.isSet("yes"))
        return c.fail(QStringLiteral("Deleting a property needs --yes."), 2);
    auto p = openProperties(c);
    if (!p)
        return 1;
    if (!p->saves.choose(code))
        return c.fail(noPropertyMessage(code));
    if (!p->saves.remove())
        return 1;
    c.out << "Property " << code << " deleted\n";
    c.out.flush();
    return 0;
}

// The sort frame's options, in their order.
const QStringList kSortChoices{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("tenant")};
// Indexed by the same choice as kSortChoices, 0 to 2, which is also cast to PropertySortKey.
const QString kSortNames[] = {QStringLiteral("Property Code"), QStringLiteral("Property Name"),
                              QStringLiteral("Tenant Code")};

int sortProperties(Context& c) {
    // choiceOption reports a bad --by value, and the run exits 2.
    const auto choice = choiceOption(c, "by", kSortChoices);
    if (!choice)
        return 2;
    auto p = openProperties(c);
    if (!p)
        return 1;
    if (!p->saves.sort(static_cast<PropertySortKey>(*choice)))
        return 1;
    c.out << "Properties sorted by " << kSortNames[*choice] << '\n';
    c.out.flush();
    return 0;
}

int property(Context& c) {
    const QStringList args = c.line.arguments();
    // The sort frame has no bar of its own; the tabs' saves have the editing bar.
    if (args.value(0) == QLatin1String("sort") && args.size() == 1)
        return sortProperties(c);
    // --by belongs to sort alone, and only a bare "sort" reaches sortProperties; "edit ... --by"
    // is a usage error.
    if (c.line.isSet("by"))
        return c.usage();
    // Every other action needs the editing bar; refusedFor gives 1 when the run's access keeps it
    // out.
    if (const auto refused = refusedFor(c, Guard::Editing))
        return *refused;
    if (args.size() < 2)
        return c.usage();
    const QString& action = args.at(0);
    // CODE is trimmed; everything after it is KEY=VALUE pairs.
    const QString code = args.at(1).trimmed();
    const QStringList pairs = args.mid(2);
    if (action == QLatin1String("add"))
        return addProperty(c, code, pairs);
    if (action == QLatin1String("edit"))
        return editProperty(c, code, pairs, false);
    // vacate and delete take no pairs, so any extra argument is a usage error.
    if (action == QLatin1String("vacate") && pairs.isEmpty())
        return editProperty(c, code, pairs, true);
    if (action == QLatin1String("delete") && pairs.isEmpty())
        return deleteProperty(c, code);
    return c.usage();
}

const Registration registration(
    {.name = "property",
     .usage = "property add|edit CODE [KEY=VALUE ...] | property vacate CODE | property delete CODE --yes | "
              "property sort [--by code|name|tenant]   set up, change or sort the properties as the main "
              "window does",
     .about =
         "Adds, changes, vacates or deletes a property through the main window's tabs (Property Details, "
         "Rental Details, Charges, the user-defined fields) and the property message screen, with their "
         "checks and messages (on stderr). Keys are the property record's field names as \"dump --json\" "
         "shows them, array fields with their line: PropertyCode, TenantCode, PropertyName, Address1..3, "
         "PropertyDescription, LeaseStart, LeaseEnd, ReviewDate, PaymentDueText, CommencingRent, "
         "LateFeeFlag (yes/no), LateFeeAmount, LateFeeDays (every N days late) or LateFeeDay (1st. to "
         "31st.), ChargeDescriptionN, ChargeAmountN, TaxPercentN (N 1..6; 4..6 are one-time), "
         "UserFieldLabelN, UserFieldDataN (N 1..8), PropertyMessage, PropertyMessageMode (1 the next "
         "bill only, 2 every bill). Every value is checked before anything is written: a refused value "
         "exits 1, an unknown key or an argument not KEY=VALUE exits 2, and nothing changes. \"vacate\" "
         "clears the property's tenant code; \"delete\" needs --yes. \"sort\" reorders Property.dat as the "
         "sort frame does, by property code (the default), property name or tenant code.",
     .options = {{"json", nullptr, "The property's record as written, as \"dump --json\" shows it."},
                 {"yes", nullptr, "With delete: the property is deleted without a question."},
                 {"by", "KEY", "With sort: code, name or tenant (default: code)."}},
     .arguments = {{"ACTION", "add, edit, vacate, delete or sort"}, {"CODE", "the property's code", true}},
     .moreArguments = true,
     .guard = Guard::Open,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    property);

} // namespace
} // namespace qv::cli

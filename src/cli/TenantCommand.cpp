// quorvia-cli tenant add|edit CODE [KEY=VALUE ...], tenant delete CODE --yes,
// tenant sort [--by code|name]: a tenant set up, changed or sorted through the tenant screen's logic
// (TenantEditor) with its checks, messages and one-change saves. Keys are the tenant record's field names;
// the user-defined fields with their 1-based row.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/FieldEdits.h"

#include "properties/TenantEditor.h"
#include "properties/TenantSort.h"
#include "properties/TenantUserFields.h"

#include "store/FileNames.h"
#include "store/RecordFields.h"
#include "store/RecordFile.h"
#include "store/StorableText.h"
#include "store/TenantRecord.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qv::cli {
namespace {

// Tenant codes are kept to 8 characters by the screen.
constexpr int kCodeWidth = 8;

// Links one tenant-record field name to the form box that holds it and to the greatest length the
// value may have.
struct TenantKey {
    const char* field;
    QString TenantForm::*box; // nullptr for the user-defined fields
    int width;
};

// The boxes of the tenant screen, by the record field each one stores.
const TenantKey kKeys[] = {
    {"TenantCode", &TenantForm::cboTenantCode, kCodeWidth},
    {"TenantName", &TenantForm::cboTenantName, 40},
    {"MailAddress1", &TenantForm::txtAddr1, 40},
    {"MailAddress2", &TenantForm::txtAddr2, 40},
    {"MailAddress3", &TenantForm::txtSub, 20},
    {"ZipCode", &TenantForm::txtPOSTCODE, 10},
    {"Phone", &TenantForm::TxtPhone, 20},
    {"Fax", &TenantForm::TxtFax, 20},
    {"Contact", &TenantForm::txtCONTACT, 20},
    {"ContactPhone", &TenantForm::TxtContactPhone, 20},
    {"Mobile", &TenantForm::txtMOBILE, 20},
    {"Bond", &TenantForm::txtBOND, 10},
    {"UserFieldLabel", nullptr, 25},
    {"UserFieldData", nullptr, 40},
};

// Box keys need a plain field name. The two user-defined keys need the array form with a row
// within TenantUserFields::Rows. The first match is returned, and nullptr means an unknown key.
const TenantKey* keyOf(const FieldEdit& edit) {
    for (const TenantKey& k : kKeys)
        if (k.box ? isPlainField(edit, k.field) : isArrayField(edit, k.field, TenantUserFields::Rows))
            return &k;
    return nullptr;
}

// The edits, every one checked before anything is written; nothing, after the
// refusal on stderr (`status` the exit status), when one is refused.
std::optional<std::vector<FieldEdit>> checkedEdits(Context& c, const QStringList& pairs, int& status) {
    // Starts at 2, so a pair that isn't KEY=VALUE exits 2. An unknown key or a refused value
    // replaces it with the status from unknownKey or refusedValue.
    status = 2;
    auto edits = readFieldEdits(c, pairs);
    if (!edits)
        return std::nullopt;
    for (FieldEdit& edit : *edits) {
        const TenantKey* k = keyOf(edit);
        if (!k) {
            status = unknownKey(c, edit);
            return std::nullopt;
        }
        // Box edits are normalised to the plain field form before their values are checked.
        if (k->box)
            edit = asPlainField(edit);
        // Length is checked first, then whether the text can be stored. Only the first reason
        // found is reported, and the first refused edit stops the whole check.
        QString why = tooLong(edit.value, k->width);
        if (why.isEmpty())
            why = notStorableMessage(edit.key, edit.value);
        if (!why.isEmpty()) {
            status = refusedValue(c, edit.key, why);
            return std::nullopt;
        }
    }
    return edits;
}

// Dereferences keyOf's result without a check, so it may only be given edits that checkedEdits has
// accepted.
bool isUserField(const FieldEdit& e) {
    return keyOf(e)->box == nullptr;
}

// Works on a copy of the form and overwrites only the boxes named in the edits.
TenantForm typedForm(TenantForm form, const std::vector<FieldEdit>& edits) {
    for (const FieldEdit& e : edits)
        if (!isUserField(e))
            form.*(keyOf(e)->box) = e.value;
    return form;
}

TenantUserFields typedUserFields(TenantUserFields fields, const std::vector<FieldEdit>& edits) {
    for (const FieldEdit& e : edits) {
        if (!isUserField(e))
            continue;
        auto& column = e.field == QLatin1String("UserFieldLabel") ? fields.DescriptionTxt : fields.DataTxt;
        // Rows are 1-based on the command line, so UserFieldData3 writes index 2 of DataTxt.
        column[static_cast<std::size_t>(e.line - 1)] = e.value;
    }
    return fields;
}

// False for an empty edit list.
bool anyUserField(const std::vector<FieldEdit>& edits) {
    return std::any_of(edits.begin(), edits.end(), isUserField);
}

bool anyBox(const std::vector<FieldEdit>& edits) {
    // True when at least one edit is a box. With no edits it is false, so "tenant edit CODE" alone
    // saves no form.
    return !std::all_of(edits.begin(), edits.end(), isUserField);
}

// What was written: "Tenant CODE saved", or with --json the record as on file.
int report(Context& c, TenantEditor& editor, const QString& code, const Globals& g) {
    // With --json the tenant is chosen again by code, and its record is read back from Tenant.dat.
    // The output therefore shows the stored values, not the typed ones.
    if (!c.line.isSet("json")) {
        c.out << "Tenant " << code << " saved\n";
        c.out.flush();
        return 0;
    }
    if (!editor.chooseCode(code))
        return c.fail(QStringLiteral("No tenant has the code %1.").arg(code));
    auto rec = RecordStore<TenantRecord>(g.company().file(files::Tenant)).read(editor.shownRecord());
    if (!rec)
        return c.fail(rec.error().text());
    writeJsonLine(c.out, jsonRecord(editor.shownRecord(), fieldValues(*rec)));
    return 0;
}

int addTenant(Context& c, TenantEditor& editor, const Globals& g, const QString& code,
              const std::vector<FieldEdit>& edits) {
    // A refused add returns 1. The user-defined fields are saved before the form, as the existing
    // comment requires.
    if (!editor.add(code))
        return 1;
    // A tenant being added keeps its user-defined fields for its own save.
    if (anyUserField(edits) &&
        !editor.saveUserFields(typedUserFields(editor.openUserFields().fields, edits)).done)
        return 1;
    TenantForm form = typedForm(editor.view().form, edits);
    // A blank TenantCode box falls back to the CODE argument.
    if (form.cboTenantCode.trimmed().isEmpty())
        form.cboTenantCode = code;
    if (!editor.save(form).done)
        return 1;
    // The code is reported cut to 8 characters. For example, "ABCDEFGHIJ" is reported as
    // "ABCDEFGH".
    return report(c, editor, form.cboTenantCode.trimmed().left(kCodeWidth), g);
}

int editTenant(Context& c, TenantEditor& editor, const Globals& g, const QString& code,
               const std::vector<FieldEdit>& edits) {
    if (!editor.chooseCode(code))
        return c.fail(QStringLiteral("No tenant has the code %1.").arg(code));
    const TenantForm form = typedForm(editor.view().form, edits);
    // The boxes are saved first and the user-defined fields second. Each save runs only when some
    // edit needs it, and either failure returns 1.
    if (anyBox(edits) && !editor.save(form).done)
        return 1;
    if (anyUserField(edits) &&
        !editor.saveUserFields(typedUserFields(editor.openUserFields().fields, edits)).done)
        return 1;
    // The form's code is reported, so a TenantCode edit is reported under the new code.
    return report(c, editor, form.cboTenantCode.trimmed(), g);
}

int deleteTenant(Context& c, TenantEditor& editor, const QString& code) {
    // A delete without --yes exits 2 before any tenant is looked up.
    if (!c.line.isSet("yes"))
        return c.fail(QStringLiteral("Deleting a tenant needs --yes."), 2);
    if (!editor.chooseCode(code))
        return c.fail(QStringLiteral("No tenant has the code %1.").arg(code));
    if (!editor.remove().done)
        return 1;
    c.out << "Tenant " << code << " deleted\n";
    c.out.flush();
    return 0;
}

// The sort options of the tenant window, in their order.
const QStringList kSortChoices{QStringLiteral("code"), QStringLiteral("name")};
// Indexed by the --by choice, so its order must match kSortChoices.
const QString kSortNames[] = {QStringLiteral("Tenant Code"), QStringLiteral("Tenant Name")};

int sortTenantList(Context& c) {
    // The chosen index is cast straight to TenantSortKey, so the choice order must match that
    // enum's order.
    const auto choice = choiceOption(c, "by", kSortChoices);
    if (!choice)
        return 2;
    auto g = companyGlobals(c);
    if (!g)
        return 1;
    StderrDialogs dialogs(c.err);
    TenantEditor editor(*g, dialogs);
    if (!editor.open().done || !editor.sort(static_cast<TenantSortKey>(*choice)).done)
        return 1;
    c.out << "Tenants sorted by " << kSortNames[*choice] << '\n';
    c.out.flush();
    return 0;
}

int tenant(Context& c) {
    const QStringList args = c.line.arguments();
    // "sort" is taken only when it stands alone. "tenant sort X" falls through and is refused
    // below as an unknown action.
    if (args.value(0) == QLatin1String("sort") && args.size() == 1)
        return sortTenantList(c);
    // --by outside sort is a usage error.
    if (args.size() < 2 || c.line.isSet("by"))
        return c.usage();
    const QString& action = args.at(0);
    const QString code = args.at(1).trimmed();
    const bool adding = action == QLatin1String("add");
    const bool editing = action == QLatin1String("edit");
    const bool deleting = action == QLatin1String("delete");
    // delete accepts no KEY=VALUE pairs. add and edit may take any number of them.
    if (!adding && !editing && !(deleting && args.size() == 2))
        return c.usage();
    int status = 0;
    // Every pair is checked before the company is opened, so a refused value changes nothing.
    const auto edits = checkedEdits(c, args.mid(2), status);
    if (!edits)
        return status;
    auto g = companyGlobals(c);
    if (!g)
        return 1;
    // The dialogs answer the add and delete questions, so both proceed without a prompt.
    ConfirmedDialogs dialogs(c.err, {tenanttext::AddQuestion, tenanttext::DeleteQuestion});
    TenantEditor editor(*g, dialogs);
    if (!editor.open().done)
        return 1;
    if (adding)
        return addTenant(c, editor, *g, code, *edits);
    if (editing)
        return editTenant(c, editor, *g, code, *edits);
    return deleteTenant(c, editor, code);
}

const Registration registration(
    {.name = "tenant",
     .usage =
         "tenant add|edit CODE [KEY=VALUE ...] | tenant delete CODE --yes | tenant sort [--by code|name]   "
         "set up, change or sort the tenants as the tenant screen does",
     .about = "Adds, changes or deletes a tenant through the tenant screen's logic, with its checks and "
              "messages (on stderr). Keys are the tenant record's field names as \"dump --json\" shows them: "
              "TenantCode, TenantName, MailAddress1..3, ZipCode, Phone, Fax, Contact, ContactPhone, Mobile, "
              "Bond, and the user-defined fields UserFieldLabelN and UserFieldDataN (N 1..8). Every value is "
              "checked before anything is written: a refused value exits 1, an unknown key or an argument "
              "not KEY=VALUE exits 2, and nothing changes. \"delete\" needs --yes. \"sort\" reorders "
              "Tenant.dat as "
              "the screen's Sort does, by tenant code (the default) or tenant name.",
     .options = {{"json", nullptr, "The tenant's record as written, as \"dump --json\" shows it."},
                 {"yes", nullptr, "With delete: the tenant is deleted without a question."},
                 {"by", "KEY", "With sort: code or name (default: code)."}},
     .arguments = {{"ACTION", "add, edit, delete or sort"}, {"CODE", "the tenant's code", true}},
     .moreArguments = true,
     .guard = Guard::TenantEditing,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    tenant);

} // namespace
} // namespace qv::cli

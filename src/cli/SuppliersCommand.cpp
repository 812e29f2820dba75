// quorvia-cli suppliers / supplier ... / expcodes: the supplier list and the
// expense code list from the command line. The company's expenses bar applies.

#include "cli/Cli.h"
#include "cli/CliSupport.h"
#include "cli/PasswordGate.h"

#include "accounts/ExpenseFiles.h"
#include "accounts/SupplierList.h"

#include "store/ActivityLog.h"
#include "store/LandlordRecord.h"

#include <QJsonObject>

#include <map>

namespace qv::cli {
namespace {

// Takes no arguments. Each supplier record is turned into the same input fields the add and edit
// paths use, then written as one JSON line or one column row.
int listSuppliers(Context& c) {
    if (!c.line.arguments().isEmpty())
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto suppliers = readSuppliers(*company);
    if (!suppliers)
        return c.fail(suppliers.error().text());
    for (const SupplierRecord& s : *suppliers) {
        // inputOf gives the texts listed here and fed back into saveSupplier, so the listing
        // matches what an edit would start from.
        const SupplierInput in = inputOf(s);
        if (c.line.isSet("json")) {
            writeJsonLine(c.out, {{QStringLiteral("supplierName"), in.name},
                                  {QStringLiteral("contact"), in.contact},
                                  {QStringLiteral("phone"), in.phone},
                                  {QStringLiteral("fax"), in.fax},
                                  {QStringLiteral("description"), in.description}});
            continue;
        }
        // Name, contact, phone and fax are padded to 20 characters and joined by two spaces, then
        // the description follows. trimmed() removes the trailing padding when the last columns
        // are blank. For example, a name "Acme" with nothing else leaves just "Acme".
        QStringList columns;
        for (const QString* text : {&in.name, &in.contact, &in.phone, &in.fax})
            columns << columnText(*text).leftJustified(20);
        c.out << (columns.join(QStringLiteral("  ")) + QStringLiteral("  ") + columnText(in.description))
                     .trimmed()
              << '\n';
    }
    c.out.flush();
    return 0;
}

// The supplier's boxes as the options give them, over `input`.
void typedSupplier(Context& c, SupplierInput& input) {
    // Only options that were given overwrite a box. Absent options keep the box's earlier value,
    // so an edit changes just the named fields. --rename writes into the name.
    const std::pair<const char*, QString*> boxes[] = {{"contact", &input.contact},
                                                      {"phone", &input.phone},
                                                      {"fax", &input.fax},
                                                      {"description", &input.description},
                                                      {"rename", &input.name}};
    for (const auto& [option, box] : boxes)
        if (const auto value = c.line.value(option))
            *box = *value;
}

// The checks run in a fixed order: refusal text, then error, then cancellation, then success. An
// error is also written to the activity log under the label before it is reported. Every failure
// leaves through c.fail.
int reportChange(Context& c, const SupplierOutcome& out, const QString& label, const QString& done) {
    if (!out.refusal.isEmpty())
        return c.fail(out.refusal);
    if (out.error) {
        ActivityLog(c.programFolder).error(label, *out.error);
        return c.fail(out.error->text());
    }
    // cancelled comes from the dialogs answering No, which is what a delete without --yes
    // produces.
    if (out.cancelled)
        return c.fail(QStringLiteral("Nothing deleted: give --yes to delete the supplier."));
    c.out << done << Qt::endl;
    return 0;
}

int supplier(Context& c) {
    const QStringList args = c.line.arguments();
    const QString action = args.value(0);
    const QString name = args.value(1).trimmed();
    static const QStringList actions{QStringLiteral("add"), QStringLiteral("edit"), QStringLiteral("delete")};
    // Exactly ACTION and NAME are allowed, and --rename is accepted only with edit.
    if (args.size() != 2 || !actions.contains(action) ||
        (action != QLatin1String("edit") && c.line.isSet("rename")))
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    if (action == QLatin1String("delete")) {
        // The delete answers its question from --yes. It does not read the supplier list here.
        StderrDialogs dialogs(c.err, c.line.isSet("yes") ? Answer::Yes : Answer::No);
        return reportChange(c, deleteSupplier(*company, name, dialogs), suppliertext::DeleteLabel,
                            QStringLiteral("Supplier %1 deleted.").arg(name));
    }
    const auto suppliers = readSuppliers(*company);
    if (!suppliers)
        return c.fail(suppliers.error().text());
    // findSupplier gives a negative index when the name is absent. Add ignores it and passes -1 to
    // saveSupplier.
    const qsizetype index = findSupplier(*suppliers, name);
    // An add starts from blank fields holding only the typed name.
    SupplierInput input{name, {}, {}, {}, {}};
    if (action == QLatin1String("edit")) {
        if (index < 0)
            return c.fail(suppliertext::NoSuchSupplier.arg(name));
        // An edit starts from the stored record, so fields whose options are absent keep their
        // saved text.
        input = inputOf((*suppliers)[std::size_t(index)]);
    }
    typedSupplier(c, input);
    const bool adding = action == QLatin1String("add");
    // The success message uses the name after typedSupplier, so a renamed supplier is reported
    // under its new name.
    return reportChange(
        c, saveSupplier(*company, adding ? -1 : index, input), suppliertext::SaveLabel,
        QStringLiteral("Supplier %1 %2.")
            .arg(input.name.trimmed(), adding ? QStringLiteral("added") : QStringLiteral("saved")));
}

// Takes no arguments and prints each code in the order readExpenseCodes returns them.
int expenseCodes(Context& c) {
    if (!c.line.arguments().isEmpty())
        return c.usage();
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto codes = readExpenseCodes(*company);
    if (!codes)
        return c.fail(codes.error().text());
    for (const QString& code : *codes) {
        if (c.line.isSet("json"))
            writeJsonLine(c.out, {{QStringLiteral("expenseCode"), code}});
        else
            c.out << columnText(code) << '\n';
    }
    c.out.flush();
    return 0;
}

// A read-only listing under the Expenses guard.
const Registration suppliersList(
    {.name = "suppliers",
     .usage = "suppliers [--json]   the suppliers in file order (name, contact, phone, fax, description)",
     .about = "Lists Supplier.dat in file order, which the supplier list keeps sorted by name: the name,\n"
              "contact, phone and fax in columns of 20, then the description. A password-protected\n"
              "company's expenses bar applies.",
     .options = {{"json", nullptr, "One JSON object per supplier."}},
     .guard = Guard::Expenses,
     .draws = drawsNothing},
    listSuppliers);

// Every form of the supplier command reports a company change, including a delete that is refused
// or cancelled.
const Registration supplierChange(
    {.name = "supplier",
     .usage = "supplier add|edit|delete NAME [--contact T --phone T --fax T --description T] [--rename NEW] "
              "[--yes]   what the supplier list's Add, Edit and Delete do",
     .about =
         "Changes Supplier.dat as the supplier list does, then keeps it sorted by name:\n"
         "  supplier add NAME [--contact T] [--phone T] [--fax T] [--description T]   a new supplier\n"
         "  supplier edit NAME [the same options] [--rename NEW]   change a supplier\n"
         "  supplier delete NAME --yes   delete every supplier of that name (expenses keep the name)\n"
         "Each text holds at most 20 characters; two suppliers cannot share a name. A password-protected\n"
         "company's expenses bar applies.",
     .options = {{"contact", "T", "The contact person."},
                 {"phone", "T", "The phone number."},
                 {"fax", "T", "The fax number."},
                 {"description", "T", "Free text about the supplier."},
                 {"rename", "NEW", "With edit: the supplier's new name."},
                 {"yes", nullptr, "Confirm a delete."}},
     .arguments = {{"ACTION", "add, edit or delete"}, {"NAME", "the supplier's name"}},
     .guard = Guard::Expenses,
     .changes = [](const CommandLine&) { return ChangeScope::Company; },
     .draws = drawsNothing},
    supplier);

const Registration
    codesList({.name = "expcodes",
               .usage = "expcodes [--json]   the expense codes of expcodes.dat",
               .about = "Lists the expense codes in file order, which the expenses screen keeps "
                        "sorted. A password-protected company's expenses bar applies.",
               .options = {{"json", nullptr, "One JSON object per code."}},
               .guard = Guard::Expenses,
               .draws = drawsNothing},
              expenseCodes);

} // namespace
} // namespace qv::cli

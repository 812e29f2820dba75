/*
 * Keeps the expenses screen's state: the company's wording, the expense book read from the
 * expenses file, the current selection with the listing derived from it, and the edit panel's
 * values. It turns the window's events into changes to that state. load must run first: it sets
 * the wording, resets the selection, reads the book and the box lists, and seeds the panel from
 * the first entry of each list. Each view or filter change updates selection_ and ends in rebuild,
 * which lists the book again and works out which buttons are enabled. Editing is offered only
 * while the selection covers all properties and codes with no period. save and remove pass the
 * work to saveShownExpense and deleteShownExpense, then read the file again.
 */
#include "accounts/ExpensesScreen.h"

#include "accounts/ExpenseReport.h"
#include "accounts/PropertyHistory.h"
#include "accounts/ReportRecords.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/ShownEdits.h"

#include <algorithm>

namespace qv {

ExpensesScreen::ExpensesScreen(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// Every file error on load, save or delete goes through here, so it is both written to the
// activity log under the label and shown as a message.
void ExpensesScreen::report(const QString& label, const Error& e) {
    log_.error(label, e);
    dialogs_.inform(messageOf(e));
}

// The selection is kept, so the list reappears with the same filters, but add mode and the expense
// shown are dropped because the record they refer to may no longer match the file.
void ExpensesScreen::reload() {
    form_.adding = false;
    shown_.reset();
    selected_ = 0;
    reread();
    refreshBoxes();
    rebuild();
}

void ExpensesScreen::load() {
    log_.entry(expensetext::LoadLabel);
    company_ = readLandlord(g_.company());
    const QString word = company_.propertyWord();
    form_ = ExpensesForm{};
    form_.propertyLabel = expensetext::Choose + word;
    // Only the exact word "Property" keeps the & accelerator on P; any other wording gets a
    // caption with no accelerator.
    form_.byPropertyCaption =
        word == QLatin1String("Property") ? QStringLiteral("by &Property") : QStringLiteral("by ") + word;
    form_.heading = expensesHeading(word);
    form_.alignedHeading = alignedExpensesHeading(word);
    form_.moneySymbol = company_.MoneySymbol.trimmed();
    // The selection goes back to its defaults, and the form mirrors its property and code before
    // the first rebuild runs.
    selection_ = ExpenseSelection{};
    form_.property = selection_.property;
    form_.code = selection_.code;
    reread();
    refreshBoxes();
    // QStringList::value(0) yields an empty string when a list is empty, so a list whose file
    // failed to read leaves that panel box blank instead of failing.
    form_.panel.property = form_.propertyIds.value(0);
    form_.panel.code = form_.expenseCodes.value(0);
    form_.panel.payTo = form_.suppliers.value(0);
    form_.panel.date = g_.today();
    rebuild();
}

// On a read failure the book is replaced with an empty one, so the listing shows nothing and false
// is returned. A partial error is reported only once per screen, so later rereads after saves do
// not show it again.
bool ExpensesScreen::reread() {
    auto book = ExpenseBook::read(g_.company().file(files::Expenses));
    if (!book) {
        report(expensetext::LoadLabel, book.error());
        book_ = ExpenseBook();
        return false;
    }
    book_ = std::move(*book);
    if (const auto partial = book_.partialError(); partial && !partialShown_) {
        partialShown_ = true;
        report(expensetext::LoadLabel, *partial);
    }
    return true;
}

// Each of the three lists is read on its own; a failure is reported and leaves that list as it
// was, while the others still refresh.
void ExpensesScreen::refreshBoxes() {
    const Company company = g_.company();
    if (auto codes = readExpenseCodes(company)) {
        form_.expenseCodes = *codes;
        // The filter box gets the codes without duplicates plus the All entry, sorted
        // case-insensitively; stable_sort keeps codes that differ only in case in file order.
        // expenseCodes keeps the file's list as read.
        QStringList choices = *codes;
        choices.removeDuplicates();
        choices << expensetext::All;
        std::stable_sort(choices.begin(), choices.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        form_.codes = choices;
    } else {
        report(expensetext::LoadLabel, codes.error());
    }
    if (auto keys = readPropertyKeys(company.file(files::Property))) {
        form_.properties = propertyChoices(*keys);
        form_.propertyIds.clear();
        for (const PropertyKey& key : *keys)
            form_.propertyIds << key.propertyCode.trimmed();
    } else {
        report(expensetext::LoadLabel, keys.error());
    }
    if (auto suppliers = readSuppliers(company)) {
        form_.suppliers.clear();
        for (const SupplierRecord& s : *suppliers)
            form_.suppliers << s.SupplierName.trimmed();
    } else {
        report(expensetext::LoadLabel, suppliers.error());
    }
}

// row indexes listing_.records, which holds book record numbers; a row outside the listing gives
// an empty string.
QString ExpensesScreen::lineText(qsizetype row) const {
    if (row < 0 || row >= qsizetype(listing_.records.size()))
        return {};
    return expenseLine(book_.record(listing_.records[std::size_t(row)]));
}

// A period counts against editing only outside the by-property view, where it is not applied. For
// example, the date view with any period set, or a property filter other than All, makes the list
// read-only.
bool ExpensesScreen::editAllowed() const {
    const bool period = selection_.hasPeriod() && selection_.view != ExpenseView::Property;
    return selection_.property == expensetext::All && selection_.code == expensetext::All && !period;
}

// While adding, the panel's date goes back to today and the cost is emptied on every rebuild. If
// the new selection no longer allows editing, add mode is dropped. Delete stays off and no row is
// selected until select runs on the fresh listing.
void ExpensesScreen::rebuild() {
    form_.property = selection_.property;
    form_.code = selection_.code;
    if (form_.adding) {
        form_.panel.date = g_.today();
        form_.panel.cost.clear();
    }
    listing_ = listExpenses(book_, selection_);
    const bool allowed = editAllowed();
    if (!allowed)
        form_.adding = false;
    form_.addEnabled = allowed && !form_.adding;
    form_.editMenuEnabled = form_.addEnabled;
    form_.exitEnabled = !form_.adding;
    form_.covered = !form_.adding;
    form_.limitedView = !allowed;
    form_.deleteEnabled = false;
    form_.panelCaption = form_.adding ? expensetext::AddCaption : expensetext::EditCaption;
    form_.printEnabled = true;
    form_.selectedRow = -1;
}

// Switching to the property view clears the period in both the form and the selection and resets
// the code filter to All, so only the property box filters.
void ExpensesScreen::viewByProperty() {
    form_.periodFrom.clear();
    form_.periodTo.clear();
    form_.arrow = 1;
    selection_.view = ExpenseView::Property;
    selection_.code = expensetext::All;
    selection_.from.reset();
    selection_.to.reset();
    form_.propertyEnabled = true;
    form_.codeEnabled = false;
    form_.periodCovered = true;
    form_.datesRequiredShown = false;
    rebuild();
}

void ExpensesScreen::viewByCode() {
    form_.periodFrom.clear();
    form_.periodTo.clear();
    form_.arrow = 2;
    selection_.view = ExpenseView::Code;
    selection_.property = expensetext::All;
    selection_.from.reset();
    selection_.to.reset();
    form_.propertyEnabled = false;
    form_.codeEnabled = true;
    form_.periodCovered = true;
    form_.datesRequiredShown = false;
    rebuild();
}

void ExpensesScreen::viewByDate() {
    // The earliest expense (the file is kept in date order, but may come from elsewhere).
    const std::vector<qint64> order = dateOrder(book_);
    // Records whose date key is 0 are skipped. With no dated record, the period starts empty and
    // build shows readPeriod's refusal.
    const auto first =
        std::find_if(order.begin(), order.end(), [&](qint64 n) { return book_.dateKey(n) != 0; });
    form_.periodFrom = first == order.end() ? QString() : book_.record(*first).ExpenseDate.trimmed();
    form_.periodTo = shortDate(g_.today());
    form_.arrow = 3;
    selection_.view = ExpenseView::Date;
    selection_.property = expensetext::All;
    selection_.code = expensetext::All;
    form_.propertyEnabled = true;
    form_.codeEnabled = false;
    form_.periodCovered = false;
    form_.datesRequiredShown = true;
    form_.adding = false;
    // The default period goes through build like a typed one, so it is checked and applied the
    // same way.
    build(form_.periodFrom, form_.periodTo);
}

// The period is read into a copy, so a refused period is shown and leaves selection_ and the
// listing unchanged. In the property view no period is read and both ends stay reset.
void ExpensesScreen::build(const QString& periodFrom, const QString& periodTo) {
    form_.periodFrom = periodFrom;
    form_.periodTo = periodTo;
    ExpenseSelection read = selection_;
    read.from.reset();
    read.to.reset();
    if (selection_.view != ExpenseView::Property) {
        if (QString refusal = readPeriod(periodFrom, periodTo, read); !refusal.isEmpty()) {
            dialogs_.inform(refusal);
            return;
        }
    }
    selection_ = read;
    rebuild();
}

void ExpensesScreen::chooseProperty(const QString& property) {
    // An empty or blank choice means no filter, i.e. All.
    selection_.property = property.trimmed().isEmpty() ? expensetext::All : property.trimmed();
    rebuild();
}

void ExpensesScreen::chooseCode(const QString& code) {
    selection_.code = code.trimmed().isEmpty() ? expensetext::All : code.trimmed();
    rebuild();
}

// selected_ is a 1-based record number; 0 or anything past the book's count leaves the panel as it
// is apart from the date.
void ExpensesScreen::loadSelected() {
    if (selected_ < 1 || selected_ > book_.count()) {
        form_.panel.date = g_.today();
        return;
    }
    const ExpenseRecord expense = book_.record(selected_);
    // shown_ keeps the expense exactly as read, and save and delete pass it on with the edited
    // boxes.
    shown_ = expense;
    form_.panel = inputOf(expense);
    // An unreadable stored date is logged but not shown, and the panel falls back to today so it
    // can still be edited.
    if (!form_.panel.date.isValid()) {
        log_.error(
            expensetext::GetLabel,
            Error::of(err::InvalidPropertyValue, book_.path(),
                      QStringLiteral("Expense %1: %2").arg(selected_).arg(expense.ExpenseDate.trimmed())));
        form_.panel.date = g_.today();
    }
}

void ExpensesScreen::select(qsizetype row) {
    if (row < 0 || row >= qsizetype(listing_.records.size()))
        return;
    form_.selectedRow = row;
    // With a filter or period in force, the row is only marked. The panel stays covered, with a
    // caption asking for the full list.
    if (!editAllowed()) {
        form_.limitedView = true;
        form_.covered = true;
        form_.panelCaption = expensetext::SelectAllCaption;
        return;
    }
    form_.adding = false;
    selected_ = listing_.records[std::size_t(row)];
    loadSelected();
    form_.covered = false;
    form_.panelCaption = expensetext::EditCaption;
    form_.addEnabled = true;
    form_.editMenuEnabled = true;
    form_.exitEnabled = true;
    form_.deleteEnabled = true;
}

void ExpensesScreen::add() {
    if (!editAllowed())
        return;
    form_.covered = false;
    form_.panel.date = g_.today();
    form_.panel.cost.clear();
    // A new expense takes the number just past the last record; nothing is written until save.
    selected_ = book_.count() + 1;
    shown_.reset();
    form_.adding = true;
    form_.addEnabled = false;
    form_.editMenuEnabled = false;
    form_.exitEnabled = false;
    form_.deleteEnabled = false;
    form_.panelCaption = expensetext::AddCaption;
    form_.selectedRow = -1;
}

void ExpensesScreen::save(const ExpenseInput& input) {
    // Neither adding nor an expense selected: the panel is covered, nothing to save.
    if (!form_.adding && !shown_)
        return;
    form_.panel = input;
    const ExpenseOutcome out =
        saveShownExpense(g_.company(), form_.adding ? std::nullopt : shown_, selected_, input, dialogs_);
    // Outcomes are checked in order: refusal, then error, then cancel. A sort warning is logged
    // and shown, but the save still counts as done.
    if (!out.refusal.isEmpty()) {
        dialogs_.inform(out.refusal);
        return;
    }
    if (out.error) {
        report(expensetext::SaveLabel, *out.error);
        // A change made elsewhere means the book in memory is stale, so the list is read again
        // from the file.
        if (isChangedElsewhere(*out.error))
            reload();
        return;
    }
    if (out.cancelled)
        return;
    if (!out.warning.isEmpty()) {
        log_.error(expensetext::SortLabel, Error::of(err::TypeMismatch, book_.path(), out.warning));
        dialogs_.inform(out.warning);
    }
    form_.adding = false;
    // After a successful save the code filter returns to All and the boxes are read again along
    // with the book.
    selected_ = 1;
    shown_.reset();
    reread();
    refreshBoxes();
    selection_.code = expensetext::All;
    rebuild();
}

void ExpensesScreen::cancel() {
    form_.adding = false;
    shown_.reset();
    // After a cancel, selected_ points at the last record.
    selected_ = book_.count();
    rebuild();
}

void ExpensesScreen::remove() {
    // While adding, nothing is on file yet, so delete acts as cancel.
    if (form_.adding) {
        cancel();
        return;
    }
    if (!shown_)
        return;
    const ExpenseOutcome out = deleteShownExpense(g_.company(), *shown_, selected_, dialogs_);
    // Unlike save, a refusal or error does not return at once; out.done() alone decides whether
    // the list is refreshed.
    if (!out.refusal.isEmpty())
        dialogs_.inform(out.refusal);
    if (out.error) {
        report(expensetext::DeleteLabel, *out.error);
        if (isChangedElsewhere(*out.error))
            reload();
    }
    if (!out.done())
        return;
    shown_.reset();
    reread();
    // After a deletion the selected number is clamped to the new count. For example, deleting
    // record 5 of 5 leaves selected_ at 4.
    selected_ = std::min(selected_, book_.count());
    rebuild();
}

Status ExpensesScreen::drawReport(Page& page) const {
    return printExpenseReport(page, company_, selection_.view, g_.today(), book_, listing_);
}

void ExpensesScreen::printFailed(const Error& e) {
    log_.error(expensetext::PrintLabel, e);
    // A cancelled printer choice is logged only; any other print failure is also shown.
    if (e.number != err::CancelSelected)
        dialogs_.inform(e.text());
}

} // namespace qv

/*
 * Fills and saves the Rental Details tab of the current property, and keeps each property's rental
 * comment in RentalComments.dat as pairs of a name line and a fragment line. fill reads the
 * current record, or a new blank one, and builds the form through rentalFormOf. It then adds the
 * tenant name, money symbol and stored comment, and remembers what it showed in shown_. edited and
 * save both measure the form against that memory; typed lays only the boxes the user changed over
 * the record as shown. save rereads record and comment inside changeCompany, refuses if either
 * moved underneath, writes both, and refills the tab. A form whose identity differs from shown_,
 * or any form before a fill, is never treated as an edit and is never written.
 */
#include "properties/RentalDetails.h"

#include "properties/PropertyFiles.h"

#include "store/DelimitedText.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"
#include "store/TextFile.h"

#include <QRegularExpression>

#include <vector>

namespace qv {
namespace {

// Labels passed with errors to reportError: the first for the record save, the second for the
// comment write that follows it.
const QString kSaveLabel = QStringLiteral("PropertyEditFrm_CmdSave2_Click");
const QString kCommentsLabel = QStringLiteral("PropertyEditFrm_SaveDetailsComments");

// The raw lines of RentalComments.dat, in pairs; a missing file has none.
Result<QStringList> commentLines(const Company& company) {
    auto lines = readLines(company.file(files::RentalComments));
    if (!lines) {
        // A file that is not found reads as an empty list, so a company with no comments yet
        // behaves like one whose comments are all blank; any other read error is passed up.
        if (lines.error().number == err::FileNotFound)
            return QStringList();
        return lines.error();
    }
    // An odd last line has no fragment: it is not a pair.
    if (lines->size() % 2 != 0)
        lines->removeLast();
    // Every caller walks the list with i += 2 while i + 1 < size, so the even length returned here
    // keeps name and fragment lines aligned.
    return lines;
}

// Whether a stored name line names the property `name`.
bool isNamed(const QString& nameLine, const QString& name) {
    // Only the first item of the name line, read by the RentalCommentName dialect, is compared,
    // exactly and with letter case significant, against the caller's already trimmed name.
    return firstItem(dialect::RentalCommentName, nameLine) == name;
}

// The boxes of the tab a record fills (not the names, symbol and comment).
RentalDetailsForm rentalFormOf(const PropertyRecord& rec) {
    RentalDetailsForm f;
    // Every text is trimmed, and the two amounts go through formatStoredAmount, so the same record
    // always yields the same form.
    f.leaseStart = rec.LeaseStart.trimmed();
    f.leaseEnd = rec.LeaseEnd.trimmed();
    f.reviewDate = rec.ReviewDate.trimmed();
    f.paymentDue = rec.PaymentDueText.trimmed();
    f.commencingRent = formatStoredAmount(rec.CommencingRent);
    f.propertyMessage = rec.PropertyMessage.trimmed();

    // An amount of 0 or less shows the late fee off.
    const bool enabled = rec.LateFeeEnabled == -1 && leadingNumber(rec.LateFeeAmount) > 0;
    // The amount goes to the boxes of whichever rule lateFeeRuleOf picks; every rule but
    // DayOfMonth, None included, fills the every-N-days boxes.
    f.rule = lateFeeRuleOf(rec);
    if (f.rule == LateFeeRule::DayOfMonth) {
        f.dayAmount = formatStoredAmount(rec.LateFeeAmount);
        f.day = rec.LateFeeDay.trimmed();
    } else {
        f.everyAmount = formatStoredAmount(rec.LateFeeAmount);
        f.everyDays = rec.LateFeeDays.trimmed();
    }
    // The tick, the late-fee frame and each rule's boxes all follow `enabled`: a record with
    // LateFeeEnabled -1 but an amount of 0 opens unticked with both rules' boxes disabled.
    f.lateFee = enabled;
    f.lateFeeControlsShown = enabled;
    f.everyBoxesEnabled = enabled && f.rule == LateFeeRule::EveryDays;
    f.dayBoxesEnabled = enabled && f.rule == LateFeeRule::DayOfMonth;
    return f;
}

// The tab's boxes put into a record.
PropertyRecord withRental(PropertyRecord rec, const RentalDetailsForm& form) {
    rec.LeaseStart = form.leaseStart;
    rec.LeaseEnd = form.leaseEnd;
    rec.ReviewDate = form.reviewDate;
    rec.PaymentDueText = form.paymentDue;
    // LateFeeFlag follows the tick alone, while LateFeeEnabled also needs a rule: ticked with rule
    // None stores "yes" in the flag but 0 in LateFeeEnabled.
    rec.LateFeeFlag = form.lateFee ? QStringLiteral("yes") : QStringLiteral("no");
    // When the fee is off, the stored amount, days and day are left as they were in rec; only
    // LateFeeEnabled changes.
    if (!form.lateFee || form.rule == LateFeeRule::None) {
        rec.LateFeeEnabled = 0;
    } else if (form.rule == LateFeeRule::EveryDays) {
        rec.LateFeeEnabled = -1;
        rec.LateFeeAmount = form.everyAmount;
        rec.LateFeeDays = form.everyDays.trimmed();
        // The other rule's field is cleared, so a saved record holds the values of one rule only.
        rec.LateFeeDay.clear();
    } else {
        rec.LateFeeEnabled = -1;
        rec.LateFeeAmount = form.dayAmount;
        rec.LateFeeDay = form.day.trimmed();
        rec.LateFeeDays.clear();
    }
    // The rent is stored as typed, untrimmed, unlike the late-fee days and day above.
    rec.CommencingRent = form.commencingRent;
    return rec;
}

// The refusal of a box of the tab that cannot be stored; empty when all can.
QString notStorable(const RentalDetailsForm& form) {
    // Each pair is a label and a box's text; both late-fee amount boxes carry the same label, so a
    // refusal of either names the same box.
    return firstNotStorable({{QStringLiteral("Lease Start Date"), form.leaseStart},
                             {QStringLiteral("Lease End Date"), form.leaseEnd},
                             {QStringLiteral("Review Date"), form.reviewDate},
                             {QStringLiteral("Payment Due by"), form.paymentDue},
                             {QStringLiteral("Commencing Rental"), form.commencingRent},
                             {QStringLiteral("Comments"), form.comments},
                             {QStringLiteral("Late Fee Amount"), form.everyAmount},
                             {QStringLiteral("Days Late"), form.everyDays},
                             {QStringLiteral("Late Fee Amount"), form.dayAmount},
                             {QStringLiteral("Late Fee day"), form.day}});
}

} // namespace

bool isLateFeeDaysText(const QString& text) {
    bool ok = false;
    // toInt fails on text that is not a whole number, so "1.5", "" and "abc" are refused; "0"
    // parses but fails n >= 1, while " 3 " passes after trimming.
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1;
}

QString formatStoredAmount(const QString& text) {
    QString t = text.trimmed();
    // Blank stays blank rather than becoming a formatted zero.
    if (t.isEmpty())
        return t;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Text that does not parse as a number comes back trimmed but otherwise as stored.
    return ok ? moneyText(v) : t;
}

QStringList rentalCommentFragments(const QString& text) {
    // Trailing line ends, blanks and control characters go; letters never do.
    QString t = text;
    // unicode() < 33 covers the space and every control character, so "abc\r\n\t" becomes "abc"
    // before the split.
    while (!t.isEmpty() && t.back().unicode() < 33)
        t.chop(1);
    // trimmed then drops leading blanks too, so a comment that starts with a blank line loses it.
    t = t.trimmed();
    QStringList fragments;
    // Each line is split by the CommentBox dialect, and no empty-field filter is applied here,
    // unlike splitCommentFragments.
    for (const QString& line : t.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        fragments << splitItems(dialect::CommentBox, line).items;
    return fragments;
}

Result<QString> readRentalComment(const Company& company, const QString& propertyName) {
    auto lines = commentLines(company);
    if (!lines)
        return lines.error();
    // The name is trimmed here just as saveRentalComment trims it on write, so " Flat 2 " and
    // "Flat 2" find the same pairs.
    const QString key = propertyName.trimmed();
    QStringList fragments;
    // Pairs are scanned in file order and every match adds its fragment, so fragments come back in
    // the order they were saved, joined with line feeds.
    for (qsizetype i = 0; i + 1 < lines->size(); i += 2)
        if (isNamed(lines->at(i), key))
            fragments << firstItem(dialect::RentalCommentFragment, lines->at(i + 1));
    // No matching pair gives an empty string, the same as a saved empty comment.
    return fragments.join(QLatin1Char('\n'));
}

Status saveRentalComment(const Company& company, const QString& propertyName, const QString& text) {
    const QString key = propertyName.trimmed();
    const QStringList fragments = rentalCommentFragments(text);
    // The comment as split is kept beside the data too: other readers of the
    // company folder look for it there.
    if (Status s =
            writeLines(company.file(files::CommentsShort), company.file(files::CommentsShortWork), fragments);
        !s)
        return s;
    auto lines = commentLines(company);
    if (!lines)
        return lines.error();
    // The property's new pairs go first and every other property's pairs follow in their old
    // order; a comment with no fragments writes no pair, which removes that property's comment.
    QStringList out;
    for (const QString& f : fragments)
        out << joinItems(dialect::RentalCommentName, QStringList{key})
            << joinItems(dialect::RentalCommentFragment, QStringList{f});
    for (qsizetype i = 0; i + 1 < lines->size(); i += 2)
        if (!isNamed(lines->at(i), key))
            out << lines->at(i) << lines->at(i + 1);
    // The file is replaced through RentalCommentsWork, the work file given to writeLines.
    return writeLines(company.file(files::RentalComments), company.file(files::RentalCommentsWork), out);
}

Status renameRentalComment(const Company& company, const QString& oldName, const QString& newName,
                           bool keepOld) {
    const QString from = oldName.trimmed();
    const QString to = newName.trimmed();
    // The same name after trimming is a successful no-op, and the file is not touched.
    if (from == to)
        return {};
    auto lines = commentLines(company);
    if (!lines)
        return lines.error();
    QStringList out;
    bool any = false;
    // Pairs stay in file order, and a matching pair is replaced in place rather than moved.
    for (qsizetype i = 0; i + 1 < lines->size(); i += 2) {
        if (!isNamed(lines->at(i), from)) {
            out << lines->at(i) << lines->at(i + 1);
            continue;
        }
        any = true;
        // With keepOld each matching pair appears twice, once under the old name and then once
        // under the new, side by side.
        if (keepOld)
            out << lines->at(i) << lines->at(i + 1);
        // Only the name line is rebuilt; the fragment line is copied unchanged.
        out << joinItems(dialect::RentalCommentName, QStringList{to}) << lines->at(i + 1);
    }
    // When no pair had the old name, the file is not rewritten.
    if (!any)
        return {};
    return writeLines(company.file(files::RentalComments), company.file(files::RentalCommentsWork), out);
}

RentalDetailsEditor::RentalDetailsEditor(Globals& g, PropertyWindowState& state, Dialogs& dialogs)
    : g_(g), state_(state), dialogs_(dialogs) {}

QStringList RentalDetailsEditor::dayTexts() {
    QStringList days;
    for (int d = 1; d <= 31; ++d) {
        // The teens take "th." despite their last digit: 21 gives "21st." and 22 gives "22nd.",
        // but 11, 12 and 13 give "11th.", "12th." and "13th.".
        const char* suffix = "th.";
        if (d % 10 == 1 && d != 11)
            suffix = "st.";
        else if (d % 10 == 2 && d != 12)
            suffix = "nd.";
        else if (d % 10 == 3 && d != 13)
            suffix = "rd.";
        days << QString::number(d) + QLatin1String(suffix);
    }
    return days;
}

void RentalDetailsEditor::setLateFee(RentalDetailsForm& form, bool ticked) {
    form.lateFee = ticked;
    form.lateFeeControlsShown = ticked;
    // Unticking empties all four late-fee boxes and disables both rules' boxes, so a later tick
    // starts blank.
    if (!ticked) {
        form.everyAmount.clear();
        form.everyDays.clear();
        form.dayAmount.clear();
        form.day.clear();
        form.everyBoxesEnabled = form.dayBoxesEnabled = false;
        return;
    }
    form.everyBoxesEnabled = form.rule == LateFeeRule::EveryDays;
    form.dayBoxesEnabled = form.rule == LateFeeRule::DayOfMonth;
    // Ticking keeps only the chosen rule's texts; with rule None nothing is cleared and both
    // rules' boxes stay disabled.
    if (form.rule == LateFeeRule::EveryDays) {
        form.dayAmount.clear();
        form.day.clear();
    } else if (form.rule == LateFeeRule::DayOfMonth) {
        form.everyAmount.clear();
        form.everyDays.clear();
    }
}

void RentalDetailsEditor::chooseRule(RentalDetailsForm& form, LateFeeRule rule) {
    // Switching rule leaves both rules' texts in place; only setLateFee clears them.
    form.rule = rule;
    form.everyBoxesEnabled = rule == LateFeeRule::EveryDays;
    form.dayBoxesEnabled = rule == LateFeeRule::DayOfMonth;
}

Result<std::optional<RentalDetailsForm>> RentalDetailsEditor::fill() {
    // With no properties there is nothing to show: success with no form, and shown_ is left as it
    // was.
    if (g_.gPropertyCount == 0)
        return std::optional<RentalDetailsForm>();
    g_.gCurrentProperty = currentRecord(g_);
    // A current record that is not yet on file shows as a new blank record.
    PropertyRecord rec = PropertyRecord::newRecord();
    if (currentOnFile(g_)) {
        auto stored = RecordStore<PropertyRecord>(g_.company().file(files::Property)).read(currentRecord(g_));
        if (!stored)
            return stored.error();
        rec = *stored;
    }
    RentalDetailsForm f = rentalFormOf(rec);
    f.identity = currentIdentity(g_, state_, rec);
    if (!currentOnFile(g_))
        f.identity.record = 0; // a new property: nothing on file to save into
    auto tenant = tenantNameFor(g_.company(), rec.TenantCode);
    if (!tenant)
        return tenant.error();
    f.tenantName = *tenant;
    f.moneySymbol = readLandlord(g_.company()).MoneySymbol.trimmed();
    // Comments are read only for a property on file, so a new property opens with an empty
    // comment.
    if (currentOnFile(g_)) {
        auto comment = readRentalComment(g_.company(), rec.PropertyName);
        if (!comment)
            return comment.error();
        f.comments = *comment;
    }
    // shown_ is replaced only after every read has succeeded; any error returns early and keeps
    // the previous Shown.
    shown_ = Shown{f.identity, rec, f.comments};
    return std::optional<RentalDetailsForm>(f);
}

PropertyRecord RentalDetailsEditor::typed(const RentalDetailsForm& form) const {
    const PropertyRecord& shown = shown_->record;
    // Both the baseline and the user's version pass through withRental over the same shown record,
    // so changes made only by the form round trip, such as trimming or amount formatting, are
    // alike on both sides and are not taken for edits. Callers must make sure shown_ is set, since
    // it is dereferenced here.
    return typedOver(shown, withRental(shown, rentalFormOf(shown)), withRental(shown, form));
}

bool RentalDetailsEditor::edited(const RentalDetailsForm& form) const {
    // A form from another fill, or any form before the first fill, never counts as edited.
    if (!shown_ || shown_->identity != form.identity)
        return false;
    // Records are compared through encode(), their stored form, so only differences that would
    // reach the file count.
    return form.comments != shown_->comment || typed(form).encode() != shown_->record.encode();
}

RentalOutcome RentalDetailsEditor::save(const RentalDetailsForm& form, SaveTrigger trigger) {
    RentalOutcome out;
    // refill captures out by reference, so any error or confirmation already set survives; it adds
    // the freshly filled form, or reports the refill error.
    auto refill = [&]() {
        auto f = fill();
        if (!f) {
            // The boxes cannot be filled again: say so, unless the save has already told of an error.
            if (!out.error)
                reportError(dialogs_, out, g_, kSaveLabel, f.error());
        } else if (*f) {
            out.form = **f;
        }
        return out;
    };
    if (g_.gPropertyCount == 0)
        return out;
    PropertyRecord rec;
    // checkTabSave decides whether to stop, to refill the tab, or to go on to the checks and the
    // write below.
    switch (checkTabSave(g_, state_, dialogs_, out, form.identity, trigger, kSaveLabel, rec)) {
    case TabSaveCheck::Stop:
        return out;
    case TabSaveCheck::Refill:
        return refill();
    case TabSaveCheck::Write:
        break;
    }
    // Each late-fee check applies only to the chosen rule with the box ticked; the other rule's
    // boxes are not validated here.
    if (form.lateFee && form.rule == LateFeeRule::EveryDays && !isLateFeeDaysText(form.everyDays)) {
        tell(dialogs_, out, Buttons::Ok, propertytext::LateFeeDaysMissing);
        return out;
    }
    // The day must match one of dayTexts exactly after trimming: "10th." passes, while "10" or
    // "10th" is refused.
    if (form.lateFee && form.rule == LateFeeRule::DayOfMonth && !dayTexts().contains(form.day.trimmed())) {
        tell(dialogs_, out, Buttons::Ok, propertytext::LateFeeDayMissing);
        return out;
    }
    if (const QString refusal = notStorable(form); !refusal.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, refusal);
        return out;
    }
    const Company company = g_.company();
    const QString path = company.file(files::Property);
    // The tab holds another fill than the one remembered: nothing it shows can be trusted.
    if (!shown_ || shown_->identity != form.identity) {
        reportError(dialogs_, out, g_, kSaveLabel, changedElsewhere(path));
        return refill();
    }
    const PropertyRecord mine = typed(form);
    const qint64 n = currentRecord(g_);
    Status commented;
    // Inside changeCompany the record is reread, its identity checked, the comment merged and both
    // are written, as one change.
    auto saved = changeCompany(company, [&]() -> Result<PropertyRecord> {
        RecordStore<PropertyRecord> store(path);
        auto current = store.read(n);
        if (!current)
            return current.error();
        // A record at number n that sameProperty does not match with the shown one ends the save
        // as changed elsewhere.
        if (!sameProperty(shown_->record, *current))
            return changedElsewhere(path);
        // The comment is kept under the name on file, so it always belongs to the property it was typed for.
        auto stored = readRentalComment(company, current->PropertyName);
        if (!stored)
            return stored.error();
        // mergedValue weighs the shown, typed and stored comments; no value means the comment
        // changed elsewhere too, to another value, and is reported as a change to RentalComments.
        const std::optional<QString> comment = mergedValue(shown_->comment, form.comments, *stored);
        if (!comment)
            return changedElsewhere(company.file(files::RentalComments));
        auto written =
            saveShownRecord<PropertyRecord>(company.folder(), store, n, shown_->record, mine, sameProperty);
        // The comment is written only after the record has been, and its failure goes to commented
        // rather than failing the record save.
        if (written)
            commented = saveRentalComment(company, written->PropertyName, *comment);
        return written;
    });
    if (!saved) {
        reportError(dialogs_, out, g_, kSaveLabel, saved.error());
        // Only a change elsewhere refills; any other error leaves out.form empty, so the tab keeps
        // what the user typed.
        return isChangedElsewhere(saved.error()) ? refill() : out;
    }
    out.done = true;
    out.confirmation = propertytext::RentalSaved.arg(saved->PropertyCode.trimmed());
    // A failed comment write is reported under its own label, but the record save still counts as
    // done.
    if (!commented)
        reportError(dialogs_, out, g_, kCommentsLabel, commented.error());
    return refill();
}

} // namespace qv

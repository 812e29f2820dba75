/*
 * Drives the tenant screen: stepping through tenant records, adding, editing, deleting and sorting
 * them, and editing a tenant's user fields, with each tenant's comment kept in comments.dat. show
 * reads one record by its number, counted from 1, and keeps shownRecord_, shownComment_ and
 * userFields_ as the base that edits are measured from. save and saveUserFields lay only the
 * user's changes over the record now on file, refusing when the tenant at that number no longer
 * has the same code. codes_ and names_ mirror the file's order for the pick lists, so each change
 * of count is followed by recount and refill. adding_ marks a blank record past the end that
 * becomes an append on save.
 */
#include "properties/TenantEditor.h"

#include "properties/PropertyUserFields.h"
#include "properties/TenantComments.h"

#include "store/Access.h"
#include "store/CodeLookup.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"

#include <QFileInfo>

#include <algorithm>

namespace qv {
namespace {

// Labels that log entries and errors are filed under, one for each screen action.
const QString kLoadLabel = QStringLiteral("TenantFrm_Form_Load");
const QString kSaveLabel = QStringLiteral("TenantFrm_cmdSaveTen_Click");
const QString kDeleteLabel = QStringLiteral("TenantFrm_Command3_Click");
const QString kSortLabel = QStringLiteral("TenantFrm_mnuSort_Click");
const QString kShowLabel = QStringLiteral("TenantFrm_FillTenantScreen");
const QString kFieldsLoadLabel = QStringLiteral("TenantDefinedFrm_Form_Load");
const QString kFieldsSaveLabel = QStringLiteral("TenantDefinedFrm_SaveCmd_Click");

const QString& kAddQuestion = tenanttext::AddQuestion;
const QString& kDeleteQuestion = tenanttext::DeleteQuestion;
const QString kCodeTooLong =
    QStringLiteral("Maximum length of Tenant Code is 8. You can re-enter if required");
const QString kNoCode = QStringLiteral("Can't Save without a Tenant Code");
const QString kNotALetter = QStringLiteral("ERROR !   Tenant Code MUST Start with a Letter");
const QString kNoName = QStringLiteral("Can't Save without a Tenant Name");
const QString kNoAddress = QStringLiteral("Can't Save without a Mail Address");
const QString kNoSuburb = QStringLiteral("Can't Save without a Suburb");
const QString kCodeInUse = QStringLiteral("Illegal Tenant Code, already in use or Blank. ");
const QString kNameInUse = QStringLiteral("Illegal Tenant Name, already in use or Blank.");
const QString kPropertyCode =
    QStringLiteral("Illegal Code - ALREADY IN USE as Property Code. Select another code.");

// Tenant codes are cut to this many characters before any check or write.
constexpr int kCodeKept = 8;

// The refusal of a box of the screen that cannot be stored; empty when all can.
QString notStorable(const TenantForm& form) {
    return firstNotStorable({{QStringLiteral("Tenant Code"), form.cboTenantCode},
                             {QStringLiteral("Tenant Name"), form.cboTenantName},
                             {QStringLiteral("Mail Address 1"), form.txtAddr1},
                             {QStringLiteral("Mail Address 2"), form.txtAddr2},
                             {QStringLiteral("Mail Address 3"), form.txtSub},
                             {QStringLiteral("Zip Code"), form.txtPOSTCODE},
                             {QStringLiteral("Phone"), form.TxtPhone},
                             {QStringLiteral("Mobile (Cell)"), form.txtMOBILE},
                             {QStringLiteral("Contact"), form.txtCONTACT},
                             {QStringLiteral("Contact Phone"), form.TxtContactPhone},
                             {QStringLiteral("Fax"), form.TxtFax},
                             {QStringLiteral("Bond/Deposit"), form.txtBOND},
                             {QStringLiteral("Comments"), form.txtTenantComments}});
}

// Str() of a non-negative number: one leading space.
QString str(qint64 n) {
    // One leading space for 0 and above: str(3) is " 3" and str(-3) is "-3", so the position reads
    // "Record  3 of  10".
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// A file name made from a code, only when it cannot reach outside the folder.
bool safeFileName(const QString& name) {
    // Refuses an empty name, any slash or backslash, NUL, "." and "..": "AB12" passes, while
    // "../x" and "a/b" do not.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

// The boxes and pairs of the tenant screen put into a record.
TenantRecord withForm(TenantRecord rec, const TenantForm& form, const TenantUserFields& fields) {
    // The code is cut to kCodeKept here too, so a record never holds more than 8 characters of
    // code.
    rec.TenantCode = form.cboTenantCode.trimmed().left(kCodeKept);
    rec.TenantName = form.cboTenantName.trimmed();
    rec.MailAddress1 = form.txtAddr1.trimmed();
    rec.MailAddress2 = form.txtAddr2.trimmed();
    rec.MailAddress3 = form.txtSub.trimmed();
    rec.ZipCode = form.txtPOSTCODE.trimmed();
    rec.Phone = form.TxtPhone.trimmed();
    rec.Mobile = form.txtMOBILE.trimmed();
    rec.Contact = form.txtCONTACT.trimmed();
    rec.ContactPhone = form.TxtContactPhone.trimmed();
    rec.Fax = form.TxtFax.trimmed();
    rec.Bond = form.txtBOND.trimmed();
    // The user-field pairs are applied last, after the boxes.
    fields.applyTo(rec);
    return rec;
}

TenantRecord withFields(TenantRecord rec, const TenantUserFields& fields) {
    fields.applyTo(rec);
    return rec;
}

// A sort or delete elsewhere may have put another tenant at the shown one's number.
bool sameTenant(const TenantRecord& shown, const TenantRecord& current) {
    // Only the trimmed code is compared, so a renamed tenant still counts as the same one.
    return shown.TenantCode.trimmed() == current.TenantCode.trimmed();
}

} // namespace

// Every record text is trimmed and the comment is taken as given, so a form built from a record
// and put back gives trimmed fields.
TenantForm TenantForm::fromRecord(const TenantRecord& rec, const QString& comment) {
    TenantForm f;
    f.cboTenantCode = rec.TenantCode.trimmed();
    f.cboTenantName = rec.TenantName.trimmed();
    f.txtAddr1 = rec.MailAddress1.trimmed();
    f.txtAddr2 = rec.MailAddress2.trimmed();
    f.txtSub = rec.MailAddress3.trimmed();
    f.txtPOSTCODE = rec.ZipCode.trimmed();
    f.TxtPhone = rec.Phone.trimmed();
    f.txtMOBILE = rec.Mobile.trimmed();
    f.txtCONTACT = rec.Contact.trimmed();
    f.TxtContactPhone = rec.ContactPhone.trimmed();
    f.TxtFax = rec.Fax.trimmed();
    f.txtBOND = rec.Bond.trimmed();
    f.txtTenantComments = comment;
    return f;
}

TenantEditor::TenantEditor(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

QString TenantEditor::tenantPath() const {
    return company().file(files::Tenant);
}

TenantOutcome TenantEditor::fail(const QString& label, const Error& e) {
    // Logs with the label, shows the message, and returns it in a failed outcome so callers can
    // pass it on.
    log_.error(label, e);
    const QString message = messageOf(e);
    dialogs_.inform(message);
    return {false, message};
}

TenantOutcome TenantEditor::refuse(const QString& message) {
    // Nothing is logged: the message is only shown and returned.
    dialogs_.inform(message);
    return {false, message};
}

Status TenantEditor::recount() {
    auto n = RecordStore<TenantRecord>(tenantPath()).count();
    if (!n)
        return n.error();
    // gTenantCount is left unchanged when the count cannot be read.
    g_.gTenantCount = *n;
    return {};
}

Status TenantEditor::refill() {
    codes_.clear();
    names_.clear();
    // Index i of codes_ and names_ is record i + 1, which chooseIn and reload depend on; returning
    // true keeps forEach going.
    return RecordStore<TenantRecord>(tenantPath()).forEach([&](qint64, const TenantRecord& t) {
        codes_ << t.TenantCode.trimmed();
        names_ << t.TenantName.trimmed();
        return true;
    });
}

void TenantEditor::setPosition() {
    const qint64 total = g_.gTenantCount;
    view_.positionText = QStringLiteral("Record ") + str(shown_) + QStringLiteral(" of ") + str(total);
    // Previous is off at record 1 and next is off at or past the last, so a new record at count +
    // 1 has next off.
    view_.previousEnabled = shown_ > 1;
    view_.nextEnabled = shown_ < total;
}

Status TenantEditor::show(qint64 n) {
    // Numbers below 1 become 1, and a number past the count shows a blank new record, which is how
    // an empty file is displayed.
    n = std::max<qint64>(1, n);
    shown_ = n;
    g_.gCurrentTenant = n;
    view_.focus = TenantFocus::None;
    TenantRecord rec = TenantRecord::newRecord();
    if (n <= g_.gTenantCount) {
        auto read = RecordStore<TenantRecord>(tenantPath()).read(n);
        if (!read)
            return read.error();
        rec = *read;
    }
    const QString code = rec.TenantCode.trimmed();
    QString comment;
    view_.rentedProperty.clear();
    // A blank code belongs to no one: no comment, no property.
    if (!code.isEmpty()) {
        auto comments = TenantComments::read(company());
        if (!comments)
            return comments.error();
        comment = comments->text(code);
        const QString propertyPath = company().file(files::Property);
        // Only the first property whose tenant code matches is shown as rented: returning false
        // stops forEach.
        if (QFileInfo::exists(propertyPath)) {
            Status s =
                RecordStore<PropertyRecord>(propertyPath).forEach([&](qint64, const PropertyRecord& p) {
                    if (p.TenantCode.trimmed() != code)
                        return true;
                    view_.rentedProperty = p.PropertyName.trimmed();
                    return false;
                });
            if (!s)
                return s;
        }
    }
    // The form and the base for later edits are set together, only after every read has succeeded.
    view_.form = TenantForm::fromRecord(rec, comment);
    userFields_ = TenantUserFields::fromRecord(rec);
    shownRecord_ = rec;
    shownComment_ = comment;
    setPosition();
    return {};
}

TenantRecord TenantEditor::typedRecord(const TenantForm& form) const {
    // The shown record passes through the same form round trip, with an empty comment, as the
    // typed form does, so trimming alone is alike on both sides and is not taken for an edit.
    const TenantRecord asShown = withForm(shownRecord_, TenantForm::fromRecord(shownRecord_, {}),
                                          TenantUserFields::fromRecord(shownRecord_));
    return typedOver(shownRecord_, asShown, withForm(shownRecord_, form, userFields_));
}

// Returns the number of the record written; commented carries the comment save's status
// separately, so a comment failure does not undo the record.
Result<qint64> TenantEditor::write(const TenantForm& form, qint64 target, bool adding, Status& commented) {
    const Company c = company();
    RecordStore<TenantRecord> store(tenantPath());
    const QString code = form.cboTenantCode;
    return changeCompany(c, [&]() -> Result<qint64> {
        auto comments = TenantComments::read(c);
        if (!comments)
            return comments.error();
        if (adding) {
            // After the last tenant on file now: another Quorvia may have added one since,
            // perhaps with this very code.
            auto count = store.count();
            if (!count)
                return count.error();
            // The code is looked up in the file as it is now, inside the change, so a code added
            // by another writer since save's own checks is still refused.
            const auto taken = findRecordByCode(store.file(), fieldSpan<TenantRecord>("TenantCode"), code);
            if (!taken)
                return taken.error();
            if (*taken)
                return Error::of(err::InvalidPropertyValue, tenantPath(), kCodeInUse.trimmed());
            if (Status s = store.append(withForm(TenantRecord::newRecord(), form, userFields_)); !s)
                return s.error();
            // A new tenant's comment is saved as typed, with no merge, since no comment was shown
            // for it.
            commented = TenantComments::save(c, code, form.txtTenantComments);
            // The appended record's number is the count read before the append, plus one.
            return *count + 1;
        }
        // mergedValue weighs the shown, typed and stored comment; no value means a clash with a
        // change made elsewhere.
        const std::optional<QString> comment =
            mergedValue(shownComment_, form.txtTenantComments, comments->text(code));
        if (!comment)
            return changedElsewhere(c.file(TenantComments::FileName));
        auto written = saveShownRecord<TenantRecord>(c.folder(), store, target, shownRecord_,
                                                     typedRecord(form), sameTenant);
        if (!written)
            return written.error();
        commented = TenantComments::save(c, code, *comment);
        return target;
    });
}

void TenantEditor::reload() {
    // The code is taken before the lists are rebuilt, so a tenant that moved is found again by
    // code; otherwise the old number is clamped into 1..count, and shown_ 9 with 5 tenants shows
    // 5.
    const QString code = shownRecord_.TenantCode.trimmed();
    Status s = recount();
    if (s)
        s = refill();
    if (s) {
        const qsizetype at = code.isEmpty() ? -1 : codes_.indexOf(code);
        s = show(at >= 0 ? at + 1 : std::clamp<qint64>(shown_, 1, std::max<qint64>(1, g_.gTenantCount)));
    }
    if (!s)
        (void)fail(kShowLabel, s.error());
}

TenantOutcome TenantEditor::open() {
    log_.entry(kLoadLabel);
    // Both bars are worked out afresh on each open from the company record.
    barred_ = false;
    barredEditing3_ = false;
    auto landlord = RecordStore<LandlordRecord>(company().file(files::Landlord)).read(1);
    if (landlord) {
        barred_ = IsBarred(g_, *landlord, Guard::TenantEditing);
        barredEditing3_ = IsBarred(g_, *landlord, Guard::Editing);
    } else {
        // Without the company record the bars are unknown: a locked program stays locked.
        barred_ = barredEditing3_ = g_.gPasswordActive && !g_.gLevel1Granted;
        log_.error(kLoadLabel, landlord.error());
    }
    exitEnabled_ = true;
    // A missing tenant file is created empty, so an empty company opens in adding mode on a blank
    // record 1.
    Status s = createFileIfMissing(tenantPath());
    if (s)
        s = recount();
    if (s)
        adding_ = g_.gTenantCount == 0;
    if (s)
        s = refill();
    if (s)
        s = show(1);
    if (!s)
        return fail(kLoadLabel, s.error());
    return {true, {}};
}

void TenantEditor::next() {
    if (shown_ < g_.gTenantCount)
        showOrTell(shown_ + 1);
}

void TenantEditor::previous() {
    // Capping at the count means previous from a new record at count + 1 goes to the last tenant.
    if (shown_ > 1)
        showOrTell(std::min(shown_ - 1, std::max<qint64>(1, g_.gTenantCount)));
}

bool TenantEditor::showOrTell(qint64 n) {
    if (const Status s = show(n); !s) {
        (void)fail(kShowLabel, s.error());
        return false;
    }
    return true;
}

bool TenantEditor::chooseIn(const QStringList& list, const QString& text) {
    // List index i maps to record i + 1; text not in the list does nothing and returns false.
    const qsizetype at = list.indexOf(text.trimmed());
    return at >= 0 && showOrTell(at + 1);
}

bool TenantEditor::chooseCode(const QString& code) {
    return chooseIn(codes_, code);
}

bool TenantEditor::chooseName(const QString& name) {
    return chooseIn(names_, name);
}

void TenantEditor::codeEdited(const TenantForm& typed) {
    // While adding, the typed code is simply kept.
    if (adding_) {
        view_.form = typed;
        return;
    }
    // With no tenants at all, editing the code offers to start adding; the typed code is put back
    // after startAdding clears the form.
    if (g_.gTenantCount == 0) {
        if (dialogs_.ask(Buttons::YesNoQuestion, kAddQuestion) == Answer::Yes) {
            const QString code = typed.cboTenantCode;
            startAdding();
            view_.form = typed;
            view_.form.cboTenantCode = code;
            view_.focus = TenantFocus::Code;
            return;
        }
    }
    // The code of a saved tenant cannot be changed.
    showOrTell(shown_);
}

void TenantEditor::nameEntered(const TenantForm& typed) {
    view_.form = typed;
    const QString code = typed.cboTenantCode.trimmed();
    // A code of 8 characters or fewer passes untouched; a longer one is reported and cut, so
    // "ABCDEFGHIJ" becomes "ABCDEFGH", whatever the dialog's answer.
    if (code.size() <= kCodeKept)
        return;
    (void)dialogs_.ask(Buttons::OkCancelStop, kCodeTooLong);
    view_.form.cboTenantCode = code.left(kCodeKept);
}

bool TenantEditor::add(const QString& proposedCode) {
    if (barred_) {
        (void)refuse(kAccessDenied);
        return false;
    }
    if (dialogs_.ask(Buttons::YesNoQuestion, kAddQuestion) != Answer::Yes)
        return false;
    startAdding(proposedCode);
    return true;
}

void TenantEditor::startAdding(const QString& proposedCode) {
    // A failed recount is only logged, and the new number then comes from the count last known.
    if (const Status s = recount(); !s)
        log_.error(kShowLabel, s.error());
    // The blank new record is the displayed one, so no refusal can take it for
    // a stored tenant and end adding before the new record is written.
    shown_ = g_.gTenantCount + 1;
    g_.gCurrentTenant = shown_;
    adding_ = true;
    // Exit stays disabled until a save or cancel enables it again.
    exitEnabled_ = false;
    shownRecord_ = TenantRecord::newRecord();
    shownComment_.clear();
    view_.form = TenantForm{};
    view_.form.cboTenantCode = proposedCode.trimmed();
    view_.rentedProperty.clear();
    userFields_ = TenantUserFields{};
    setPosition();
    // Focus goes to the code box when no code was proposed, otherwise to the name.
    view_.focus = view_.form.cboTenantCode.isEmpty() ? TenantFocus::Code : TenantFocus::Name;
}

TenantOutcome TenantEditor::save(const TenantForm& typed) {
    if (barred_)
        return refuse(kAccessDenied);
    TenantForm form = typed;
    // The code is trimmed and cut to 8 before any check, and the screen shows the cut code.
    form.cboTenantCode = typed.cboTenantCode.trimmed().left(kCodeKept);
    view_.form = form;
    view_.focus = TenantFocus::None;

    const QString code = form.cboTenantCode;
    const QString name = form.cboTenantName.trimmed();
    if (code.isEmpty())
        return refuse(kNoCode);
    // The first character's code must lie between 65 and 122, so "1ABC" (49) is refused.
    if (const ushort first = code.at(0).unicode(); first < 65 || first > 122)
        return refuse(kNotALetter);
    if (name.isEmpty())
        return refuse(kNoName);
    if (form.txtAddr1.trimmed().isEmpty())
        return refuse(kNoAddress);
    if (form.txtSub.trimmed().isEmpty())
        return refuse(kNoSuburb);
    if (const QString refusal = notStorable(form); !refusal.isEmpty())
        return refuse(refusal);

    // The count is refreshed so the duplicate scan and the target reflect the file as it is now.
    if (const Status s = recount(); !s)
        return fail(kSaveLabel, s.error());
    RecordStore<TenantRecord> store(tenantPath());
    auto tenants = store.readAll();
    if (!tenants)
        return fail(kSaveLabel, tenants.error());
    const qint64 total = static_cast<qint64>(tenants->size());

    // A target that is not a record on file is an addition at the end, so the
    // count always follows the file.
    qint64 target = (adding_ || total == 0) ? total + 1 : shown_;
    // With 4 tenants on file, a shown_ of 7 becomes target 5.
    if (target < 1 || target > total)
        target = total + 1;

    for (qint64 i = 1; i <= total; ++i) {
        const TenantRecord& t = (*tenants)[static_cast<std::size_t>(i - 1)];
        // Every record but the displayed one is checked; while adding, the displayed record is
        // included too.
        const bool other = i != shown_ || adding_;
        const bool codeTaken = other && t.TenantCode.trimmed() == code;
        // The code is checked first, and the name only for a record whose code did not match, so
        // each record gives at most one refusal.
        const bool nameTaken = other && !codeTaken && t.TenantName.trimmed() == name;
        if (!codeTaken && !nameTaken)
            continue;
        TenantOutcome refused = refuse(codeTaken ? kCodeInUse : kNameInUse);
        // The displayed tenant's own code or name: adding ends and it is edited in place.
        if (i == shown_)
            adding_ = false;
        // The record at gCurrentTenant is shown again after the refusal; a number past the count
        // shows the blank record.
        if (const Status s = show(g_.gCurrentTenant); !s)
            log_.error(kSaveLabel, s.error());
        return refused;
    }

    const QString propertyPath = company().file(files::Property);
    if (QFileInfo::exists(propertyPath)) {
        // A tenant code may not equal any property code; the check is skipped when there is no
        // property file.
        const auto propertyCode = findRecordByCode(RecordFile(propertyPath, PropertyRecord::Length),
                                                   fieldSpan<PropertyRecord>("PropertyCode"), code);
        if (!propertyCode)
            return fail(kSaveLabel, propertyCode.error());
        if (*propertyCode)
            return refuse(kPropertyCode);
    }

    Status commented;
    // A target past the last record on file means the form is written as an addition.
    auto written = write(form, target, target > total, commented);
    if (!written) {
        TenantOutcome failed = fail(kSaveLabel, written.error());
        if (isChangedElsewhere(written.error()))
            reload();
        return failed;
    }
    target = *written;
    adding_ = false;
    exitEnabled_ = true;
    TenantOutcome outcome{true, {}};
    // A failed comment save keeps the save counted as done but carries its message.
    if (!commented)
        outcome = {true, fail(kSaveLabel, commented.error()).message};
    Status s = recount();
    if (s)
        s = refill();
    if (s)
        s = show(target);
    if (!s)
        outcome = {true, fail(kSaveLabel, s.error()).message};
    return outcome;
}

void TenantEditor::cancel() {
    // adding_ is not changed here; the record at gCurrentTenant is shown again, blank when it lies
    // past the end.
    exitEnabled_ = true;
    showOrTell(g_.gCurrentTenant);
}

TenantOutcome TenantEditor::remove() {
    if (barred_)
        return refuse(kAccessDenied);
    if (const Status s = recount(); !s)
        return fail(kDeleteLabel, s.error());
    const qint64 n = g_.gCurrentTenant;
    // A tenant still being added has no record to delete.
    if (n < 1 || n > g_.gTenantCount)
        return {false, {}};
    if (dialogs_.ask(Buttons::YesNoStop, kDeleteQuestion) != Answer::Yes) {
        view_.focus = TenantFocus::Code;
        return {false, {}};
    }
    RecordStore<TenantRecord> store(tenantPath());
    // Reading, checking and removing happen inside one changeCompany, so only the tenant that was
    // shown is removed.
    auto rec = changeCompany(company(), [&]() -> Result<TenantRecord> {
        auto current = store.read(n);
        if (!current)
            return current;
        // Another tenant at its number (a sort or delete elsewhere) is never removed for it.
        if (!sameTenant(shownRecord_, *current))
            return changedElsewhere(tenantPath());
        // The removal goes through the TenantWork file.
        if (Status s = store.remove(n, company().file(files::TenantWork)); !s)
            return s.error();
        return current;
    });
    if (!rec) {
        TenantOutcome failed = fail(kDeleteLabel, rec.error());
        if (isChangedElsewhere(rec.error()))
            reload();
        return failed;
    }
    // An older per-tenant comment file of the deleted tenant goes with it.
    const QString cmt = rec->TenantCode.trimmed() + QStringLiteral(".cmt");
    // The code must make a plain file name, so a code like "..\x" never leads to deleting a file
    // outside the folder.
    if (safeFileName(rec->TenantCode.trimmed())) {
        const QString path = company().programFile(cmt);
        if (QFileInfo(path).isFile())
            if (const Status s = removeFileIfPresent(path); !s)
                log_.error(kDeleteLabel, s.error());
    }

    // After a deletion the screen stays in adding mode.
    adding_ = true;
    Status s = recount();
    if (s) {
        // Deleting the last record moves to the new last one: deleting 5 of 5 shows 4.
        if (g_.gCurrentTenant > g_.gTenantCount)
            g_.gCurrentTenant = g_.gTenantCount;
        s = refill();
    }
    if (s)
        s = show(g_.gCurrentTenant);
    if (!s)
        return {true, fail(kDeleteLabel, s.error()).message};
    return {true, {}};
}

TenantOutcome TenantEditor::sort(TenantSortKey key, const TenantSortProgress& progress) {
    if (barred_)
        return refuse(kAccessDenied);
    // order holds, at each new position, the old record number, so the shown tenant's new number
    // is its index plus one: with {3, 1, 2}, old record 1 becomes 2.
    auto order = sortTenants(company(), key, progress);
    if (!order)
        return fail(kSortLabel, order.error());
    // Follow the shown tenant to its new record.
    for (std::size_t p = 0; p < order->size(); ++p)
        if ((*order)[p] == g_.gCurrentTenant) {
            g_.gCurrentTenant = static_cast<qint64>(p) + 1;
            break;
        }
    Status s = recount();
    if (s)
        s = refill();
    // A blank record being added is not shown again, so its typed boxes stay.
    if (s && !(adding_ && g_.gCurrentTenant > g_.gTenantCount))
        s = show(g_.gCurrentTenant);
    if (!s)
        return {true, fail(kSortLabel, s.error()).message};
    return {true, {}};
}

TenantUserFieldsView TenantEditor::openUserFields() {
    log_.entry(kFieldsLoadLabel);
    TenantUserFieldsView v;
    v.fields = userFields_;
    // saveEnabled follows barred_, while saveUserFields itself checks barredEditing3_.
    v.saveEnabled = !barred_;
    const qint64 n = g_.gCurrentTenant;
    // Only a record on file has a name to show; a tenant still being added leaves TenantLbl empty.
    if (n >= 1 && n <= g_.gTenantCount) {
        auto rec = RecordStore<TenantRecord>(tenantPath()).read(n);
        if (rec)
            v.TenantLbl = rec->TenantName.trimmed();
        else
            log_.error(kFieldsLoadLabel, rec.error());
    }
    return v;
}

TenantOutcome TenantEditor::saveUserFields(const TenantUserFields& fields) {
    if (barredEditing3_)
        return refuse(kAccessDenied);
    if (const QString refusal = userFieldsNotStorable(fields.DescriptionTxt, fields.DataTxt);
        !refusal.isEmpty())
        return refuse(refusal);
    if (const Status s = recount(); !s)
        return fail(kFieldsSaveLabel, s.error());
    const qint64 n = g_.gCurrentTenant;
    // For a tenant not yet on file nothing is written; the pairs are kept in userFields_ and go
    // out with the record on the screen's save.
    if (n >= 1 && n <= g_.gTenantCount) {
        RecordStore<TenantRecord> store(tenantPath());
        // The baseline and the user's pairs both pass through withFields over the shown record, so
        // only the pairs actually changed are laid over it.
        const TenantRecord mine =
            typedOver(shownRecord_, withFields(shownRecord_, TenantUserFields::fromRecord(shownRecord_)),
                      withFields(shownRecord_, fields));
        auto written =
            saveShownRecord<TenantRecord>(company().folder(), store, n, shownRecord_, mine, sameTenant);
        if (!written) {
            TenantOutcome failed = fail(kFieldsSaveLabel, written.error());
            if (isChangedElsewhere(written.error()))
                reloadUserFields();
            return failed;
        }
        // The tenant screen's boxes still show what they showed, now with these pairs.
        fields.applyTo(shownRecord_);
    }
    // The tenant screen's own save writes these pairs too, so it must not
    // write older ones over them.
    userFields_ = fields;
    return {true, {}};
}

void TenantEditor::reloadUserFields() {
    auto current = RecordStore<TenantRecord>(tenantPath()).read(shown_);
    // A tenant no longer at its number is found again by the tenant screen's own save.
    if (!current || !sameTenant(shownRecord_, *current))
        return;
    // The pairs now on file go into shownRecord_ too, so the next screen save measures its edits
    // from them.
    userFields_ = TenantUserFields::fromRecord(*current);
    userFields_.applyTo(shownRecord_);
}

bool askEnterTenantDetails(const Company& company, Dialogs& dialogs, const QString& typedCode) {
    // The offer is made only for a non-empty code not already on file; a missing tenant file
    // counts as no match.
    const QString code = typedCode.trimmed();
    if (code.isEmpty())
        return false;
    const QString path = company.file(files::Tenant);
    if (QFileInfo::exists(path)) {
        const auto found = findRecordByCode(RecordFile(path, TenantRecord::Length),
                                            fieldSpan<TenantRecord>("TenantCode"), code);
        // An unreadable file is no reason to offer a second tenant with the code.
        if (!found || *found)
            return false;
    }
    return dialogs.ask(Buttons::YesNoStop, QStringLiteral("Enter this Tenants Details now?  ")) ==
           Answer::Yes;
}

} // namespace qv

/*
 * Drives the reminder edit screen. open() collects the property codes and fills form_, either with
 * defaults for a new reminder or from the record at session_.selected, which it keeps in shown_.
 * save() checks the submitted form, then writes a new record after the last one, or overwrites the
 * stored one where its shown bytes are found now. If those bytes are no longer on file, the write
 * is refused and open() fills the form again. Both methods share session_ with the list screen,
 * keeping its count, selected record and adding flag current.
 */
#include "properties/ReminderEditor.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("ReminderEditFrmNew_Form_Load");
const QString kSaveLabel = QStringLiteral("ReminderEditFrmNew_cmdSave_Click");
constexpr int kOverflow = 6;

// The form of a stored reminder (a stored date that is not a date leaves the picker empty).
ReminderForm formOf(const ReminderRecord& rec) {
    ReminderForm f;
    f.cboPropertyId = rec.ReminderProperty.trimmed();
    f.ReminderDateTxt = serialToDate(rec.ReminderDate);
    f.ReminderMessageTxt = rec.ReminderMessage.trimmed();
    f.repeatType = rec.RepeatType;
    // DaysAhead becomes text here and any non-zero SuppressFlag ticks the box; withForm turns both
    // back again.
    f.DaysAheadTxt = QString::number(rec.DaysAhead);
    f.Check1 = rec.SuppressFlag != 0;
    return f;
}

// The form put into a record; without `days` (a box that could not be read)
// the days ahead stay as they are.
ReminderRecord withForm(ReminderRecord rec, const ReminderForm& form, std::optional<qint16> days) {
    // An empty picker keeps the record's date; save() refuses that case first, so it reaches here
    // only through the baseline built from an unreadable stored date.
    if (form.ReminderDateTxt)
        rec.ReminderDate = dateToSerial(*form.ReminderDateTxt);
    rec.ReminderMessage = form.ReminderMessageTxt.trimmed();
    if (days)
        rec.DaysAhead = *days;
    rec.RepeatType = form.repeatType;
    // A ticked box is stored as -1, which formOf reads back as ticked because it tests for
    // non-zero.
    rec.SuppressFlag = form.Check1 ? -1 : 0;
    rec.ReminderProperty = form.cboPropertyId.trimmed();
    return rec;
}

} // namespace

DaysAheadValue readDaysAhead(const QString& box) {
    bool isNumber = false;
    const double typedDays = box.trimmed().toDouble(&isNumber);
    // NaN is tested here because it compares false against both limits below and would otherwise
    // pass the range check.
    if (!isNumber || std::isnan(typedDays))
        return {std::nullopt, remindertext::IllegalDays};
    const double whole = std::rint(typedDays);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return {std::nullopt, remindertext::Overflow};
    return {static_cast<qint16>(whole), {}};
}

ReminderEditor::ReminderEditor(const Globals& globals, ReminderSession& session, Dialogs& dialogs)
    : g_(globals), session_(session), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

Status ReminderEditor::open() {
    log_.entry(kLoadLabel);
    const Company company = g_.company();
    // The codes are rebuilt on every open, so a reload after a refused save shows the property
    // file as it is now.
    codes_.clear();
    const QString propertyPath = company.file(files::Property);
    // A missing property file leaves the list empty; a read error is only logged, and opening
    // continues with whatever codes were gathered.
    if (QFileInfo::exists(propertyPath)) {
        const Status s =
            RecordStore<PropertyRecord>(propertyPath).forEach([&](qint64, const PropertyRecord& p) {
                codes_ << p.PropertyCode.trimmed();
                return true;
            });
        if (!s)
            log_.error(kLoadLabel, s.error());
    }
    form_ = ReminderForm{};
    if (session_.adding) {
        // gCurrentProperty is used as a 1-based index into the codes, at least 1;
        // QStringList::value gives an empty string past the end, so an unknown property leaves the
        // box blank.
        const qint64 current = std::max<qint64>(1, g_.gCurrentProperty);
        form_.cboPropertyId = codes_.value(current - 1);
        form_.ReminderDateTxt = g_.today();
        form_.DaysAheadTxt = QStringLiteral("5");
        return {};
    }
    // Record numbers start at 1, so a selected of 0 (none) reads record 1.
    auto rec = RecordStore<ReminderRecord>(company.file(ReminderFiles::FileName))
                   .read(std::max<qint64>(1, session_.selected));
    // On a failed read form_ stays the blank form set above, and the error goes back to the
    // caller.
    if (!rec) {
        log_.error(kLoadLabel, rec.error());
        return rec.error();
    }
    shown_ = *rec;
    form_ = formOf(shown_);
    return {};
}

ReminderOutcome ReminderEditor::save(const ReminderForm& form) {
    const Company company = g_.company();
    RecordStore<ReminderRecord> store(company.file(ReminderFiles::FileName));
    // The count is refreshed before any check, so the session follows the file even when the save
    // is refused; a missing file counts as zero reminders.
    if (auto n = store.count())
        session_.count = *n;
    else if (n.error().number == err::FileNotFound)
        session_.count = 0;
    else
        log_.error(kSaveLabel, n.error());
    // Both an empty picker and a picker holding an invalid date are refused.
    if (!form.ReminderDateTxt || !form.ReminderDateTxt->isValid()) {
        const QString message = remindertext::NoDate;
        dialogs_.inform(message);
        return {false, message};
    }
    if (const QString refusal =
            firstNotStorable({{QStringLiteral("Property"), form.cboPropertyId},
                              {QStringLiteral("Reminder Message"), form.ReminderMessageTxt}});
        !refusal.isEmpty()) {
        dialogs_.inform(refusal);
        return {false, refusal};
    }

    QString message;
    const DaysAheadValue typed = readDaysAhead(form.DaysAheadTxt);
    const std::optional<qint16> days = typed.days;
    // An unreadable days box is reported but does not stop the save: days stays empty, so the
    // record keeps its DaysAhead, and the message comes back with done set.
    if (typed.refusal == remindertext::IllegalDays) {
        message = remindertext::IllegalDays;
        dialogs_.inform(message);
        log_.error(kSaveLabel, err::TypeMismatch, errorDescription(err::TypeMismatch));
    } else if (typed.refusal == remindertext::Overflow) {
        // Too large for the record: logged, and the stored value stays.
        log_.error(kSaveLabel, kOverflow, remindertext::Overflow);
    }

    const bool adding = session_.adding;
    // The baseline is what saving the unchanged form would make from shown_; typedOver gets it
    // together with the record built from the submitted form.
    const ReminderRecord mine = adding ? withForm(ReminderRecord::newRecord(), form, days)
                                       : typedOver(shown_, withForm(shown_, formOf(shown_), shown_.DaysAhead),
                                                   withForm(shown_, form, days));
    auto written = changeCompany(company, [&]() -> Result<qint64> {
        auto all = store.readAll();
        if (!all && all.error().number != err::FileNotFound)
            return all.error();
        const std::vector<ReminderRecord> reminders = all ? *all : std::vector<ReminderRecord>{};
        const auto count = static_cast<qint64>(reminders.size());
        // A new reminder goes after the last one on file now; a stored one is
        // written where its bytes as shown are now.
        const qint64 target =
            adding ? count + 1 : findShownBytes(shown_.raw, session_.selected, count, [&](qint64 i) {
                // The callback's numbers are 1-based record numbers, hence the i - 1 into the
                // vector.
                return reminders[static_cast<std::size_t>(i - 1)].raw;
            });
        if (target == 0)
            return changedElsewhere(store.file().path());
        if (const Status s = store.write(target, mine); !s)
            return s.error();
        return target;
    });
    if (!written) {
        log_.error(kSaveLabel, written.error());
        const QString refusal = messageOf(written.error());
        dialogs_.inform(refusal);
        ReminderOutcome out{false, refusal};
        // Only a changed-elsewhere refusal reloads the form; open() reads session_.selected again,
        // and reloaded tells the caller to show form() anew.
        if (isChangedElsewhere(written.error()))
            out.reloaded = open().ok();
        return out;
    }
    // An edited reminder may have been found under another number, so the selection follows it; a
    // new one leaves the selection as it was.
    if (!adding)
        session_.selected = *written;
    session_.adding = false;
    if (auto n = store.count())
        session_.count = *n;
    return {true, message};
}

} // namespace qv

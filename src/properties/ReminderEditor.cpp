#include "properties/ReminderEditor.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("ReminderEditFrmNew_Form_Load");
const QString kSaveLabel = QStringLiteral("ReminderEditFrmNew_cmdSave_Click");
constexpr int kOverflow = 6;

} // namespace

ReminderEditor::ReminderEditor(const Globals& globals, ReminderSession& session, Dialogs& dialogs)
    : g_(globals), session_(session), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

Status ReminderEditor::open() {
    log_.entry(kLoadLabel);
    const Company company = g_.company();
    codes_.clear();
    const QString propertyPath = company.file(files::Property);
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
        const qint64 current = std::max<qint64>(1, g_.gCurrentProperty);
        form_.cboPropertyId = codes_.value(current - 1);
        form_.ReminderDateTxt = g_.today();
        form_.DaysAheadTxt = QStringLiteral("5");
        return {};
    }
    auto rec = RecordStore<ReminderRecord>(company.file(ReminderFiles::FileName))
                   .read(std::max<qint64>(1, session_.selected));
    if (!rec) {
        log_.error(kLoadLabel, rec.error());
        return rec.error();
    }
    form_.cboPropertyId = rec->ReminderProperty.trimmed();
    form_.ReminderDateTxt = serialToDate(rec->ReminderDate);
    form_.ReminderMessageTxt = rec->ReminderMessage.trimmed();
    form_.repeatType = rec->RepeatType;
    form_.DaysAheadTxt = QString::number(rec->DaysAhead);
    form_.Check1 = rec->SuppressFlag != 0;
    return {};
}

ReminderOutcome ReminderEditor::save(const ReminderForm& form) {
    const Company company = g_.company();
    RecordStore<ReminderRecord> store(company.file(ReminderFiles::FileName));
    if (auto n = store.count())
        session_.count = *n;
    else if (n.error().number == err::FileNotFound)
        session_.count = 0;
    else
        log_.error(kSaveLabel, n.error());
    if (!form.ReminderDateTxt || !form.ReminderDateTxt->isValid()) {
        const QString message = QStringLiteral("Illegal or No Date entered");
        dialogs_.inform(message);
        return {false, message};
    }

    const qint64 target = session_.adding ? session_.count + 1 : std::max<qint64>(1, session_.selected);
    ReminderRecord rec = ReminderRecord::newRecord();
    if (!session_.adding) {
        auto stored = store.read(target);
        if (stored)
            rec = *stored;
        else if (stored.error().number != err::FileNotFound)
            log_.error(kSaveLabel, stored.error());
    }
    rec.ReminderDate = dateToSerial(*form.ReminderDateTxt);
    rec.ReminderMessage = form.ReminderMessageTxt.trimmed();

    QString message;
    bool isNumber = false;
    const double days = form.DaysAheadTxt.trimmed().toDouble(&isNumber);
    if (!isNumber || std::isnan(days)) {
        message = QStringLiteral("Illegal Date ! ");
        dialogs_.inform(message);
        log_.error(kSaveLabel, err::TypeMismatch, errorDescription(err::TypeMismatch));
    } else if (const double whole = std::rint(days);
               whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max()) {
        // Too large for the record: logged, and the stored value stays.
        log_.error(kSaveLabel, kOverflow, QStringLiteral("Overflow"));
    } else {
        rec.DaysAhead = static_cast<qint16>(whole);
    }
    rec.RepeatType = form.repeatType;
    rec.SuppressFlag = form.Check1 ? -1 : 0;
    rec.ReminderProperty = form.cboPropertyId.trimmed();

    if (const Status s = store.write(target, rec); !s) {
        log_.error(kSaveLabel, s.error());
        dialogs_.inform(s.error().text());
        return {false, s.error().text()};
    }
    session_.adding = false;
    if (auto n = store.count())
        session_.count = *n;
    return {true, message};
}

} // namespace qv

#include "ui/DateBox.h"

#include "store/DateText.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace qv::ui {

namespace {

bool isDigitKey(const QKeyEvent* key) {
    return key->text().size() == 1 && key->text().front().isDigit();
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

bool isSeparatorKey(const QKeyEvent* key) {
    return key->text().size() == 1 && isSeparator(key->text().front());
}

// True when the section under the cursor holds all its digits ("13", "2026"):
// a digit typed there would make it too long, so it should overtype it.
bool sectionFull(const QDateEdit* box, const QLineEdit* edit) {
    const QString text = edit->text();
    const int pos = edit->cursorPosition();
    int start = pos;
    while (start > 0 && !isSeparator(text.at(start - 1)))
        --start;
    int end = pos;
    while (end < text.size() && !isSeparator(text.at(end)))
        ++end;
    const QString format = box->displayFormat().split(QLatin1Char('/')).value(box->currentSectionIndex());
    return !format.isEmpty() && end - start >= format.size();
}

// Typing into a date box as people write dates. A digit typed into a
// section that is already full (after a click into it, or after the box moved
// on by itself) overtypes the section instead of being refused. The box moves
// on once a day or month is complete, so a separator typed after it ("01/02")
// would skip the next section: it is dropped then. And while an empty box
// shows its special text there is no section to type into, so the first digit
// gives it a date (today's) to overtype.
//
// A day the shown month cannot hold (31 while February shows) would be cut
// short after its first digit, so while a day is typed the box shows the next
// month, which has 31 days; once the day is complete the month shown before
// comes back when it can hold the day (else the month typed next decides).
class TypedDateKeys : public QObject {
public:
    explicit TypedDateKeys(QDateEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const int section = box_->currentSectionIndex();
        if (isSeparatorKey(key) && afterDigit_ && section != digitSection_) {
            afterDigit_ = false;
            return true;
        }
        afterDigit_ = isDigitKey(key);
        if (afterDigit_ && box_->currentSection() == QDateTimeEdit::DaySection)
            return typeDay(event);
        prepareDigit();
        digitSection_ = box_->currentSectionIndex();
        return QObject::eventFilter(watched, event);
    }

private:
    // Gives a blank box a date, or selects a full section so the digit overtypes it.
    void prepareDigit() {
        if (afterDigit_ && !box_->specialValueText().isEmpty() && box_->date() == box_->minimumDate()) {
            box_->setDate(QDate::currentDate());
            box_->setSelectedSection(box_->sectionAt(0));
        } else if (const QLineEdit* edit = box_->findChild<QLineEdit*>();
                   afterDigit_ && edit && !edit->hasSelectedText() && sectionFull(box_, edit)) {
            box_->setSelectedSection(box_->currentSection());
        }
    }

    bool typeDay(QEvent* event) {
        if (!shownBefore_ && box_->date().daysInMonth() < 31 && box_->date() != box_->minimumDate()) {
            shownBefore_ = box_->date();
            const int cursor = editCursor();
            box_->setDate(box_->date().addMonths(1));
            setEditCursor(cursor);
        }
        prepareDigit();
        digitSection_ = box_->currentSectionIndex();
        static_cast<QObject*>(box_)->event(event);
        if (shownBefore_ && box_->currentSection() != QDateTimeEdit::DaySection) {
            const QDate before(shownBefore_->year(), shownBefore_->month(), box_->date().day());
            shownBefore_.reset();
            if (before.isValid() && box_->date().addMonths(-1).month() == before.month()) {
                const int cursor = editCursor();
                box_->setDate(before);
                setEditCursor(cursor);
            }
        }
        return true;
    }

    int editCursor() const {
        const QLineEdit* edit = box_->findChild<QLineEdit*>();
        return edit ? edit->cursorPosition() : 0;
    }
    void setEditCursor(int at) {
        if (QLineEdit* edit = box_->findChild<QLineEdit*>())
            edit->setCursorPosition(at);
    }

    QDateEdit* box_;
    bool afterDigit_ = false;
    int digitSection_ = -1;
    std::optional<QDate> shownBefore_; // the month shown before a day was typed
};

} // namespace

QDateEdit* dateBox(QWidget* parent, const QString& name) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(systemDateOrder() == DateOrder::MonthFirst ? QStringLiteral("MM/dd/yyyy")
                                                                     : QStringLiteral("dd/MM/yyyy"));
    box->installEventFilter(new TypedDateKeys(box));
    return box;
}

QDateEdit* blankableDateBox(QWidget* parent, const QString& name, const QDate& blank) {
    QDateEdit* box = dateBox(parent, name);
    box->setMinimumDate(blank);
    box->setSpecialValueText(QStringLiteral(" "));
    return box;
}

} // namespace qv::ui

// Ledger and reminder dates: any short-date text reads as a valid date or as
// nothing, and a date read writes back to the same date; any reminder record
// gives its due date and main-window line on any day without failing.

#include "FuzzInput.h"

#include "properties/Reminders.h"
#include "store/DateText.h"
#include "store/ReminderRecord.h"

#include <cstring>

using namespace qv;

namespace {

void shortDateRoundTrip(const QString& text, DateOrder order) {
    const auto date = parseShortDate(text, order);
    if (!date)
        return;
    fuzz::require(date->isValid(), "a date read is a valid date");
    fuzz::require(parseShortDate(shortDate(*date, order), order) == date, "a date read writes back the same");
    (void)periodKey(*date);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::textOf(data, size);
    shortDateRoundTrip(text, DateOrder::DayFirst);
    shortDateRoundTrip(text, DateOrder::MonthFirst);

    if (size >= sizeof(double)) {
        double serial = 0;
        std::memcpy(&serial, data, sizeof serial);
        if (const auto date = serialToDate(serial))
            fuzz::require(date->isValid(), "a serial date read is a valid date");
    }

    // A reminder record, checked on a day taken from its first bytes.
    QByteArray bytes = fuzz::bytesOf(data, size).left(ReminderRecord::Length);
    bytes.append(QByteArray(ReminderRecord::Length - bytes.size(), '\0'));
    const ReminderRecord reminder = ReminderRecord::decode(bytes);
    const int offset = size >= 2 ? (data[0] << 8 | data[1]) : 0;
    const QDate today = QDate(2026, 12, 12).addDays(offset - 32768);
    if (const auto due = occurrenceDate(reminder, today))
        fuzz::require(due->isValid(), "a due date is a valid date");
    (void)mainWindowLine(reminder, today);
    (void)reminderListLine(reminder);
    return 0;
}

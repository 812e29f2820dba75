/*
 * Works out what the main window and the list screen show for each reminder, and tidies the
 * reminder file at start-up. occurrenceDate turns a stored date serial into the due date on or
 * after today by repeat type. mainWindowLine formats due-today and advance lines from that date,
 * and mainWindowLines and rebuildMainWindowList gather them from the file and update the session.
 * cleanUpReminders first restores a missing file from its safety copy, then drops past
 * remove-when-past reminders in a rewrite done block by block. reminderListLine and
 * reminderSortOrder serve the list screen.
 */
#include "properties/Reminders.h"

#include "store/DateText.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {
namespace {

const QString kOccurrenceLabel = QStringLiteral("PropertyEditFrm_NoSpecMessage");
const QString kDisplayLabel = QStringLiteral("PropertyEditFrm_DisplayMessage");
const QString kCleanUpLabel = QStringLiteral("PropertyEditFrm_DeleteOldReminders");

// Months from a to b, counting calendar months only.
qint64 monthsBetween(const QDate& a, const QDate& b) {
    // Days are ignored: the last day of one month to the first of the next counts as 1.
    return qint64(b.year() - a.year()) * 12 + (b.month() - a.month());
}

// The first of start + k years on or after today, each counted from the stored
// date itself: 29 February falls on the 28th in other years and on the 29th
// again in leap years.
QDate yearlyOccurrence(const QDate& start, const QDate& today) {
    // The first try lies in the year before today's year, so the loop below runs at most twice; a
    // start in the future keeps k at 0 and needs no step.
    int k = std::max(0, today.year() - start.year() - 1);
    QDate o = start.addYears(k);
    while (o < today)
        o = start.addYears(++k);
    return o;
}

// The first of DateSerial(year, month + k, day of the stored date) on or after
// today. Stepping the clamped date month by month instead would leave a
// reminder of the 29th to 31st on the 28th after February, so it would never
// be due on its own day again.
QDate monthlyOccurrence(const QDate& start, const QDate& today) {
    // Anchoring on the first and adding day - 1 days lets a 31st in a 30-day month run on to the
    // 1st of the next month, rather than clamp.
    const QDate first(start.year(), start.month(), 1);
    // Starting one month short of today keeps the loop to a few steps, however old the stored date
    // is.
    qint64 k = std::max<qint64>(0, monthsBetween(start, today) - 1);
    QDate o = first.addMonths(static_cast<int>(k)).addDays(start.day() - 1);
    while (o < today)
        o = first.addMonths(static_cast<int>(++k)).addDays(start.day() - 1);
    return o;
}

QString fixedWidth(const QString& text, int width) {
    // Pads with spaces or cuts, so the result is always exactly `width` characters.
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// "Remove when Past." reminders dated before today.
bool removedAtStartUp(const ReminderRecord& r, double todaySerial) {
    return r.RepeatType == ReminderRecord::RemoveWhenPast && r.ReminderDate < todaySerial;
}

} // namespace

std::optional<QDate> occurrenceDate(const ReminderRecord& reminder, const QDate& today) {
    const auto stored = serialToDate(reminder.ReminderDate);
    // An invalid `today` also yields nothing.
    if (!stored || !today.isValid())
        return std::nullopt;
    switch (reminder.RepeatType) {
    case ReminderRecord::RepeatYearly:
        return yearlyOccurrence(*stored, today);
    case ReminderRecord::RepeatMonthly:
        return monthlyOccurrence(*stored, today);
    // Remove-when-past and any other repeat value keep the stored date; once it has passed, days
    // goes negative and mainWindowLine shows nothing.
    default:
        return stored;
    }
}

std::optional<QString> mainWindowLine(const ReminderRecord& reminder, const QDate& today) {
    const auto o = occurrenceDate(reminder, today);
    if (!o)
        return std::nullopt;
    // A negative count, or one above DaysAhead, shows nothing; with DaysAhead 0 only due-today
    // lines appear, and 1 day gives "1 Day (...)".
    const qint64 days = today.daysTo(*o);
    const QString prefix = reminder.ReminderProperty.trimmed() + QStringLiteral("  -  ");
    const QString message = fixedWidth(reminder.ReminderMessage.trimmed(), 30);
    if (days == 0)
        return prefix + QStringLiteral("Today is ") + message;
    if (days >= 1 && days <= reminder.DaysAhead)
        return prefix + QString::number(days) +
               (days == 1 ? QStringLiteral(" Day ") : QStringLiteral(" Days ")) + QLatin1Char('(') +
               weekdayAbbreviation(o->dayOfWeek()) + QStringLiteral(") to ") + message;
    return std::nullopt;
}

Result<std::vector<ReminderLine>> mainWindowLines(const Company& company, const QDate& today,
                                                  const ActivityLog* log) {
    std::vector<ReminderLine> lines;
    const QString path = company.file(ReminderFiles::FileName);
    // A missing file means no reminders rather than an error.
    if (!QFileInfo::exists(path))
        return lines;
    const Status s = RecordStore<ReminderRecord>(path).forEach([&](qint64 n, const ReminderRecord& r) {
        // Records with an unusable date are skipped, and logged when a log is given, and the scan
        // goes on.
        if (!serialToDate(r.ReminderDate)) {
            if (log)
                log->error(kOccurrenceLabel, err::TypeMismatch,
                           QStringLiteral("Type mismatch (reminder %1 has no usable date)").arg(n));
            return true;
        }
        if (auto text = mainWindowLine(r, today))
            lines.push_back({n, *text});
        return true;
    });
    if (!s)
        return s.error();
    return lines;
}

Result<std::vector<ReminderLine>> rebuildMainWindowList(const Company& company, const QDate& today,
                                                        ReminderSession& session, const ActivityLog& log) {
    const QString view = company.file(ReminderFiles::ViewFileName);
    // If the old view file cannot be removed, creating it is skipped; either failure is only
    // logged, and the rebuild goes on.
    Status made = removeFileIfPresent(view);
    if (made)
        made = createFileIfMissing(view);
    if (!made)
        log.error(kDisplayLabel, made.error());
    const QString path = company.file(ReminderFiles::FileName);
    // A count that fails leaves session.count as it was.
    if (QFileInfo::exists(path)) {
        auto n = RecordStore<ReminderRecord>(path).count();
        if (n)
            session.count = *n;
    } else {
        session.count = 0;
    }
    auto lines = mainWindowLines(company, today, &log);
    if (!lines) {
        log.error(kDisplayLabel, lines.error());
        return lines.error();
    }
    // lineShown is only ever set here, never cleared, so it records any line shown since start-up.
    if (!lines->empty())
        session.lineShown = true;
    return lines;
}

Status cleanUpReminders(const Company& company, const QDate& today, ReminderSession& session,
                        const ActivityLog& log) {
    const QString path = company.file(ReminderFiles::FileName);
    const QString safety = company.file(ReminderFiles::SafetyCopyName);
    auto failed = [&](const Error& e) {
        log.error(kCleanUpLabel, e);
        return Status(e);
    };

    if (!QFileInfo::exists(path)) {
        // A rewrite was interrupted: its safety copy holds every reminder.
        if (QFileInfo(safety).isFile()) {
            if (const Status s = copyFileThrough(safety, path, company.file(ReminderFiles::WorkFileName)); !s)
                return failed(s.error());
        } else if (const Status s = createFileIfMissing(path); !s) {
            return failed(s.error());
        }
    }

    // Counted first and dropped in a rewrite, so memory stays bounded by a
    // block of records whatever the file's size.
    RecordStore<ReminderRecord> store(path);
    // The strict < in removedAtStartUp keeps a reminder dated today.
    const double todaySerial = dateToSerial(today);
    auto removed = [&](const char* record) {
        return removedAtStartUp(ReminderRecord::decode(QByteArray(record, ReminderRecord::Length)),
                                todaySerial);
    };
    bool anyRemoved = false;
    // The scan only decides whether a rewrite is needed: it stops at the first record to remove by
    // returning false.
    const Status scanned = store.file().forEachBlock([&](qint64, const char* data, qint64 count) {
        for (qint64 i = 0; i < count && !anyRemoved; ++i)
            anyRemoved = removed(data + i * ReminderRecord::Length);
        return !anyRemoved;
    });
    if (!scanned)
        return failed(scanned.error());

    if (anyRemoved) {
        // Written to its own name: reminder.dat is still whole.
        if (const Status s = copyFileThrough(path, safety, safety); !s)
            return failed(s.error());
        const Status rewritten =
            store.file().rewrite(company.file(ReminderFiles::WorkFileName), [&](qint64, QByteArray& block) {
                QByteArray kept;
                for (qsizetype at = 0; at + ReminderRecord::Length <= block.size();
                     at += ReminderRecord::Length)
                    if (!removed(block.constData() + at))
                        kept.append(block.constData() + at, ReminderRecord::Length);
                // The block is replaced by its surviving records, so the rewritten file holds only
                // the kept reminders.
                block = kept;
            });
        if (!rewritten)
            return failed(rewritten.error());
        if (const Status s = removeFileIfPresent(safety); !s)
            log.error(kCleanUpLabel, s.error());
    } else if (QFileInfo(safety).isFile()) {
        // reminder.dat is whole, so a copy left by an earlier run has served its turn.
        if (const Status s = removeFileIfPresent(safety); !s)
            log.error(kCleanUpLabel, s.error());
    }
    // Recounted after any rewrite so session.count matches the records kept.
    auto n = store.count();
    if (!n)
        return failed(n.error());
    session.count = *n;
    return {};
}

QString reminderListLine(const ReminderRecord& r) {
    const auto date = serialToDate(r.ReminderDate);
    QString repeat;
    switch (r.RepeatType) {
    case ReminderRecord::RepeatYearly:
        repeat = QStringLiteral("Repeat Annually");
        break;
    case ReminderRecord::RepeatMonthly:
        repeat = QStringLiteral("Repeat Monthly ");
        break;
    case ReminderRecord::RemoveWhenPast:
        repeat = QStringLiteral("Delete if Past ");
        break;
    default:
        // Fifteen spaces match the width of the named repeats and keep the columns below in line.
        repeat = QString(15, QLatin1Char(' '));
    }
    // Columns: a space, date 14, property 10 and message 30 (padded or cut), days right-justified
    // to 3 without cutting, four spaces, repeat 15, a space, and the flag.
    return QLatin1Char(' ') + fixedWidth(date ? shortDate(*date) : QString(), 14) +
           fixedWidth(r.ReminderProperty, 10) + fixedWidth(r.ReminderMessage, 30) +
           QString::number(r.DaysAhead).rightJustified(3, QLatin1Char(' ')) + QStringLiteral("    ") +
           repeat + QLatin1Char(' ') + (r.SuppressFlag != 0 ? QStringLiteral("-s") : QStringLiteral("  "));
}

std::vector<qint64> reminderSortOrder(const std::vector<ReminderRecord>& reminders, ReminderSortKey key) {
    // Keys as (unusable, value): a date that is not a date sorts after all others.
    std::vector<std::pair<bool, double>> keys;
    keys.reserve(reminders.size());
    for (const ReminderRecord& r : reminders) {
        const auto date = serialToDate(r.ReminderDate);
        if (!date)
            keys.emplace_back(true, 0.0);
        else if (key == ReminderSortKey::YearMonth)
            keys.emplace_back(false, r.ReminderDate);
        else
            keys.emplace_back(false, date->month() * 100.0 + date->day());
    }
    std::vector<qint64> order(reminders.size());
    // The order holds 1-based record numbers, matching the layout that sort() expects.
    std::iota(order.begin(), order.end(), qint64(1));
    // stable_sort keeps file order among equal keys, including all the unusable dates at the end.
    std::stable_sort(order.begin(), order.end(), [&](qint64 l, qint64 r) {
        return keys[static_cast<std::size_t>(l - 1)] < keys[static_cast<std::size_t>(r - 1)];
    });
    return order;
}

} // namespace qv

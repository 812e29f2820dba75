/*
 * Builds and appends the lines of the program's QV.log. printZoneLine lays out timestamped entry
 * and error lines in 14-column print zones, and write appends each one in CP1252 ending in CR LF.
 */
#include "store/ActivityLog.h"

#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/FileOps.h"
#include "store/Folders.h"

#include <cstdio>

namespace qv {

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

QString printZoneLine(const QList<ZoneItem>& items) {
    constexpr int kZone = 14;
    QString line;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (const auto* text = std::get_if<QString>(&items[i]))
            line += *text;
        else {
            const qint64 n = std::get<qint64>(items[i]);
            // A number gets a space where a plus sign would be, and a trailing space: 5 becomes "
            // 5 " and -5 becomes "-5 ".
            line += (n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n)) + QLatin1Char(' ');
        }
        if (i + 1 < items.size()) {
            // The line is padded to the next multiple of 14 strictly past its length. A
            // 13-character line pads to 14, while one of exactly 14 pads to 28.
            const qsizetype next = (line.size() / kZone + 1) * kZone;
            line = line.leftJustified(next, QLatin1Char(' '));
        }
    }
    return line;
}

ActivityLog::ActivityLog(QString programFolder, const Clock& clock)
    : path_(findCaseInsensitive(programFolder, QStringLiteral("QV.log"))), clock_(&clock) {}

QString ActivityLog::entryLine(const QString& label) const {
    const QDateTime now = clock_->now();
    return printZoneLine({timeText(now.time()), shortDate(now.date()), QStringLiteral("Open ") + label});
}

QString ActivityLog::errorLine(const QString& label, int number, const QString& description) const {
    const QDateTime now = clock_->now();
    return printZoneLine({timeText(now.time()), shortDate(now.date()), label, qint64(number), description});
}

void ActivityLog::entry(const QString& label) const {
    write(entryLine(label));
}

void ActivityLog::error(const QString& label, int number, const QString& description) const {
    write(errorLine(label, number, description));
}

void ActivityLog::write(const QString& line) const {
    // The log is where failures go; when it cannot be written either, stderr is the last resort.
    const Status s = appendToFile(path_, toCp1252(line) + "\r\n");
    if (!s)
        std::fprintf(stderr, "QV.log: %s\n", qPrintable(s.error().text()));
}

} // namespace qv

#pragma once

#include "store/Clock.h"
#include "store/Error.h"

#include <QString>
#include <QStringList>
#include <variant>

namespace qv {

// One item of a print-zone line: text as it is, a number with a leading space
// (or its minus sign) and a trailing space.
using ZoneItem = std::variant<QString, qint64>;

// Items laid out in 14-column print zones: after each item but the last the
// line is padded to the start of the next zone; an item that reaches or passes
// a zone's end pushes the next item one zone further.
QString printZoneLine(const QList<ZoneItem>& items);

// QV.log in the program folder. Every line opens the file for appending,
// writes one CR LF line and closes it again.
class ActivityLog {
public:
    ActivityLog(QString programFolder, const Clock& clock = systemClock());

    QString path() const { return path_; }

    // "Open " + label, where the label is window + "_" + procedure.
    void entry(const QString& label) const;
    // Time, date, label, error number and description.
    void error(const QString& label, int number, const QString& description) const;
    // The log keeps the standard description of the number; the detail goes to the user.
    void error(const QString& label, const Error& e) const {
        error(label, e.number, errorDescription(e.number));
    }

    QString entryLine(const QString& label) const;
    QString errorLine(const QString& label, int number, const QString& description) const;

private:
    void write(const QString& line) const;

    QString path_;
    const Clock* clock_;
};

} // namespace qv

/*
 * Holds the process once at the point named by the environment variable. It writes a marker file
 * holding the pid, then polls every 5 ms for the go file, for at most 60 seconds.
 */
#include "store/PausePoint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>

namespace qv {

void pausePoint(const char* name) {
    static const QString wanted = qEnvironmentVariable("QUORVIA_PAUSE_AT");
    static std::atomic<bool> paused{false};
    // The exchange lets only the first caller pause; every later caller passes straight through.
    if (wanted.isEmpty() || wanted != QLatin1String(name) || paused.exchange(true))
        return;
    const QDir dir(qEnvironmentVariable("QUORVIA_PAUSE_DIR", QDir::tempPath()));
    QFile reached(dir.filePath(wanted + QStringLiteral(".reached")));
    if (reached.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reached.write(QByteArray::number(QCoreApplication::applicationPid()));
        reached.close();
    }
    const QString go = dir.filePath(wanted + QStringLiteral(".go"));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(go) && !deadline.hasExpired())
        QThread::msleep(5);
}

} // namespace qv

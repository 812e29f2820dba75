/*
 * Makes a temporary folder for one test and writes, reads and checks files by paths relative to
 * it. A folder that cannot be made or a short write throws, while reading a missing or unopenable
 * file gives empty bytes.
 */
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qv::test {

TempFolder::TempFolder() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

void TempFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString path = file(relative);
    // Parent folders are created first, so a relative path such as MyBus/Tenant.dat works in a
    // fresh folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TempFolder::read(const QString& relative) const {
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TempFolder::exists(const QString& relative) const {
    return QFileInfo::exists(file(relative));
}

} // namespace qv::test

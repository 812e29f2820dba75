#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace qv::test {

// A fresh program folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + '/' + relative; }

    // Writes bytes to a file below the folder, creating sub-folders.
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

} // namespace qv::test

#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace qv::test {

// A read-only device that gives the first `failAfter` bytes of `data` and then
// fails, as a disk or network share does when it goes away mid-copy.
class FailingDevice final : public QIODevice {
public:
    FailingDevice(QByteArray data, qint64 failAfter) : data_(std::move(data)), failAfter_(failAfter) {}

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* to, qint64 max) override {
        if (at_ >= failAfter_) {
            setErrorString(QStringLiteral("simulated read failure"));
            return -1;
        }
        const qint64 n = std::min({max, failAfter_ - at_, static_cast<qint64>(data_.size()) - at_});
        std::memcpy(to, data_.constData() + at_, static_cast<std::size_t>(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 failAfter_;
    qint64 at_ = 0;
};

} // namespace qv::test

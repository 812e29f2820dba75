#include "transfer/ListImportWriter.h"

#include "store/FileOps.h"
#include "store/RecordFile.h"
#include "store/WholeRecords.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr qsizetype kBlockBytes = 1 << 20;

// The records of a file by number, read from the one asked for on: a few at
// first, twice as many each time the next one read follows on, so the file
// read in order is read in large blocks and a record here and there costs one
// record. A partial last record reads padded with NULs, as every reader of
// record files pads it (though nothing is written to such a file).
class RecordBlocks {
public:
    RecordBlocks(const QString& path, int length) : file_(path), length_(length) {}

    Status open() {
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return fileError(file_.fileName(), false);
        count_ = RecordFile::countForLength(file_.size(), length_);
        return {};
    }

    Result<const char*> record(qint64 n) {
        if (n < first_ || n >= first_ + held_)
            if (Status s = load(n); !s)
                return s.error();
        return block_.constData() + (n - first_) * length_;
    }

private:
    Status load(qint64 n) {
        if (n < 1 || n > count_)
            return Error::of(err::InvalidPropertyValue, file_.fileName(),
                             QStringLiteral("Bad record number"));
        const qint64 most = std::max<qint64>(1, kBlockBytes / length_);
        perLoad_ = n == first_ + held_ ? std::min(perLoad_ * 2, most) : 1;
        const qint64 wanted = std::min(perLoad_, count_ - n + 1) * length_;
        block_.resize(wanted);
        if (!file_.seek((n - 1) * length_))
            return Error::of(err::PathFileAccess, file_.fileName(), file_.errorString());
        qint64 got = 0;
        while (got < wanted) {
            const qint64 r = file_.read(block_.data() + got, wanted - got);
            if (r < 0)
                return Error::of(err::PathFileAccess, file_.fileName(), file_.errorString());
            if (r == 0)
                break;
            got += r;
        }
        std::memset(block_.data() + got, 0, std::size_t(wanted - got));
        first_ = n;
        held_ = wanted / length_;
        return {};
    }

    QFile file_;
    int length_;
    qint64 count_ = 0;
    QByteArray block_;
    qint64 first_ = 1; // the first record in block_
    qint64 held_ = 0;  // how many block_ holds
    qint64 perLoad_ = 1;
};

} // namespace

Status writeRecords(const QString& path, const QString& workPath, const QByteArray& blank,
                    const std::vector<RecordSource>& order, const RecordChange& change) {
    const int length = int(blank.size());
    RecordBlocks existing(path, length);
    const bool readsExisting =
        std::any_of(order.begin(), order.end(), [](const RecordSource& s) { return s.record > 0; });
    if (readsExisting)
        if (Status s = existing.open(); !s)
            return s;
    FileReplacement replacement(path, workPath);
    if (Status s = replacement.open(); !s)
        return s;
    if (auto torn = partialRecordIn(path, length))
        return *torn;
    QByteArray block;
    block.reserve(kBlockBytes + length);
    for (const RecordSource& source : order) {
        if (source.record > 0) {
            const auto bytes = existing.record(source.record);
            if (!bytes)
                return bytes.error();
            block.append(*bytes, length);
        } else {
            block.append(blank);
        }
        if (source.change >= 0)
            if (Status s = change(source.change, block.data() + block.size() - length); !s)
                return s;
        if (block.size() >= kBlockBytes) {
            if (Status s = replacement.write(block.constData(), block.size()); !s)
                return s;
            block.resize(0);
        }
    }
    if (Status s = replacement.write(block.constData(), block.size()); !s)
        return s;
    return replacement.commit();
}

} // namespace qv

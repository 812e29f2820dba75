#pragma once

#include "store/Error.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace qv {

// A file of fixed-length records numbered from 1, opened per operation.
class RecordFile {
public:
    RecordFile(QString path, int recordLength) : path_(std::move(path)), length_(recordLength) {}

    const QString& path() const { return path_; }
    int recordLength() const { return length_; }

    // Record count: file length / record length, halves to the even neighbour.
    // A missing file is error 53; the caller decides what that means.
    Result<qint64> count() const;
    static qint64 countForLength(qint64 fileLength, int recordLength);

    // Record n (from 1). Past the end: all NUL bytes; a partial last record is
    // padded with NULs.
    Result<QByteArray> read(qint64 n) const;

    // Calls `each(n, bytes)` for every record 1..count in order, reading the file
    // in large blocks; `each` returns false to stop early.
    Status forEach(const std::function<bool(qint64, const QByteArray&)>& each) const;

    // Calls `each(first, data, count)` for runs of whole records in order:
    // `data` holds `count` records, the first of them record `first`. A partial
    // last record comes padded with NULs. Scans that decode only a few fields
    // use this to read without a copy per record.
    Status forEachBlock(const std::function<bool(qint64, const char*, qint64)>& each) const;

    // Every write below is refused, nothing written, while the file ends in
    // part of a record (see store/WholeRecords.h).

    // Writes record n, extending the file with NUL bytes when n lies beyond it.
    Status write(qint64 n, const QByteArray& record);

    // Appends one or more whole records with a single write at record count + 1.
    Status append(const QByteArray& records);

    // Reads record n again under the folder's lock, lets `change` alter its
    // bytes and writes it back, so a change of a few fields never writes back
    // the others from an older copy.
    Status update(qint64 n, const std::function<void(QByteArray&)>& change);

    // Removes record n: the other records go in order to `workPath`, which then
    // replaces the file. Removing the only record leaves an empty file.
    Status remove(qint64 n, const QString& workPath);

    // Rewrites the file through `workPath` a block of records at a time, so
    // memory stays bounded whatever the file's size: `change(first, block)` gets
    // whole records (the first of them record `first`, a partial last one padded
    // with NULs) and may change the block (alter, remove or replace records)
    // before it is written.
    Status rewrite(const QString& workPath, const std::function<void(qint64, QByteArray&)>& change) const;

    // Replaces the whole file with `records` through `workPath`.
    Status replaceAll(const QByteArray& records, const QString& workPath);

    // Creates the file empty when missing.
    Status create() const;

private:
    QString path_;
    int length_;
};

// Typed access to a record file: Rec is one of the record structs.
template <class Rec> class RecordStore {
public:
    explicit RecordStore(QString path) : file_(std::move(path), Rec::Length) {}

    const RecordFile& file() const { return file_; }
    RecordFile& file() { return file_; }
    Result<qint64> count() const { return file_.count(); }

    Result<Rec> read(qint64 n) const {
        auto bytes = file_.read(n);
        if (!bytes)
            return bytes.error();
        return Rec::decode(*bytes);
    }

    Result<std::vector<Rec>> readAll() const {
        std::vector<Rec> records;
        // Room for every record up front, so none is moved as the list grows
        // (a huge file is not taken at its word beyond a million records).
        if (auto n = file_.count())
            records.reserve(static_cast<std::size_t>(std::min<qint64>(*n, 1000000)));
        const Status s = file_.forEach([&](qint64, const QByteArray& bytes) {
            records.push_back(Rec::decode(bytes));
            return true;
        });
        if (!s)
            return s.error();
        return records;
    }

    Status forEach(const std::function<bool(qint64, const Rec&)>& each) const {
        return file_.forEach([&](qint64 n, const QByteArray& bytes) { return each(n, Rec::decode(bytes)); });
    }

    Status write(qint64 n, const Rec& rec) { return file_.write(n, rec.encode()); }
    Status append(const Rec& rec) { return file_.append(rec.encode()); }
    // RecordFile::update on the decoded record; `change` sets only the fields it means to.
    Status update(qint64 n, const std::function<void(Rec&)>& change) {
        return file_.update(n, [&](QByteArray& bytes) {
            Rec rec = Rec::decode(bytes);
            change(rec);
            bytes = rec.encode();
        });
    }
    Status append(const std::vector<Rec>& records) { return file_.append(encodeAll(records)); }
    Status remove(qint64 n, const QString& workPath) { return file_.remove(n, workPath); }
    Status replaceAll(const std::vector<Rec>& records, const QString& workPath) {
        return file_.replaceAll(encodeAll(records), workPath);
    }

    static QByteArray encodeAll(const std::vector<Rec>& records) {
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(records.size()) * Rec::Length);
        for (const Rec& r : records)
            bytes += r.encode();
        return bytes;
    }

private:
    RecordFile file_;
};

} // namespace qv

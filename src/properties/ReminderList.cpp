/*
 * Backs the reminder list screen. fill() reads each record of the reminder file into lines_ as a
 * record number and display text, keeps session_.count in step and drops a row_ that no longer
 * exists. open() makes sure the file exists and turns the session's selected record into a row.
 * click() and edit() pass the row's record to the editor through the session; deleteSelected() and
 * sort() change the file through a work file and then fill again, and exit() clears the selection.
 */
#include "properties/ReminderList.h"

#include "store/FileOps.h"
#include "store/RecordFile.h"

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("ReminderViewFrm_Form_Load");
const QString kDeleteLabel = QStringLiteral("ReminderViewFrm_cmdDelete_Click");
const QString kSortLabel = QStringLiteral("ReminderViewFrm_cmdSort_Click");

} // namespace

ReminderList::ReminderList(Company company, ReminderSession& session, ActivityLog log)
    : company_(std::move(company)), session_(session), log_(std::move(log)) {}

QString ReminderList::path() const {
    return company_.file(ReminderFiles::FileName);
}

// Logs the error under the given label and returns it as a failed Status, so callers can log and
// return in one step.
Status ReminderList::failed(const QString& label, const Error& e) const {
    log_.error(label, e);
    return e;
}

Status ReminderList::fill() {
    lines_.clear();
    // The record numbers from forEach start at 1, so lines_[i].record is i + 1.
    const Status s = RecordStore<ReminderRecord>(path()).forEach([&](qint64 n, const ReminderRecord& r) {
        lines_.push_back({n, reminderListLine(r)});
        return true;
    });
    session_.count = static_cast<qint64>(lines_.size());
    // A row past the new end is dropped; a row still in range is kept even if it now shows a
    // different record.
    if (row_ >= static_cast<int>(lines_.size()))
        row_ = -1;
    return s;
}

Status ReminderList::open() {
    log_.entry(kLoadLabel);
    row_ = -1;
    if (const Status s = createFileIfMissing(path()); !s)
        return failed(kLoadLabel, s.error());
    if (const Status s = fill(); !s)
        return failed(kLoadLabel, s.error());
    // Only record 2 or later selects a line; a selected of 0, of 1, or past the end leaves no line
    // selected.
    if (session_.selected >= 2 && session_.selected <= static_cast<qint64>(lines_.size()))
        row_ = static_cast<int>(session_.selected - 1);
    return {};
}

Status ReminderList::refill() {
    if (const Status s = fill(); !s)
        return failed(kLoadLabel, s.error());
    return {};
}

void ReminderList::click(int row) {
    if (row < 0 || row >= static_cast<int>(lines_.size()))
        return;
    row_ = row;
    session_.selected = lines_[static_cast<std::size_t>(row)].record;
}

void ReminderList::add() {
    session_.adding = true;
}

qint64 ReminderList::edit() {
    session_.adding = false;
    // With no line selected, the editor opens on record 1.
    session_.selected = row_ >= 0 ? lines_[static_cast<std::size_t>(row_)].record : 1;
    return session_.selected;
}

Status ReminderList::deleteSelected() {
    if (row_ < 0)
        return {};
    const qint64 n = lines_[static_cast<std::size_t>(row_)].record;
    const QString safety = company_.file(ReminderFiles::SafetyCopyName);
    RecordStore<ReminderRecord> store(path());
    // The safety copy, written to its own name: reminder.dat is still whole.
    if (const Status s = copyFileThrough(path(), safety, safety); !s)
        return failed(kDeleteLabel, s.error());
    if (const Status s = store.remove(n, company_.file(ReminderFiles::WorkFileName)); !s)
        return failed(kDeleteLabel, s.error());
    // A safety copy that cannot be deleted is only logged, because the reminder has already been
    // removed.
    if (const Status s = removeFileIfPresent(safety); !s)
        log_.error(kDeleteLabel, s.error());
    // Deleting row 3 (record 4) selects row 2 and record 3; deleting row 0 leaves row -1 and
    // selected 0.
    row_ = row_ - 1;
    session_.selected = row_ >= 0 ? n - 1 : 0;
    if (const Status s = fill(); !s)
        return failed(kDeleteLabel, s.error());
    return {};
}

Status ReminderList::sort(ReminderSortKey key) {
    RecordStore<ReminderRecord> store(path());
    auto all = store.readAll();
    if (!all)
        return failed(kSortLabel, all.error());
    const std::vector<qint64> order = reminderSortOrder(*all, key);
    bool moved = false;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(all->size()) * ReminderRecord::Length);
    for (std::size_t p = 0; p < order.size(); ++p) {
        // moved stays false when the order is 1, 2, 3, ..., so a file already in order is not
        // rewritten.
        moved = moved || order[p] != static_cast<qint64>(p) + 1;
        // The raw records are joined in their new order, then replace the whole file in one step
        // through the work file.
        bytes += (*all)[static_cast<std::size_t>(order[p] - 1)].raw;
    }
    if (moved)
        if (const Status s = store.file().replaceAll(bytes, company_.file(ReminderFiles::WorkFileName)); !s)
            return failed(kSortLabel, s.error());
    if (const Status s = fill(); !s)
        return failed(kSortLabel, s.error());
    return {};
}

void ReminderList::exit() {
    session_.selected = 0;
    session_.adding = false;
    row_ = -1;
}

} // namespace qv

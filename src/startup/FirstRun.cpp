/*
 * Sets up a program folder the first time the program runs there. It creates the settings and
 * headings, copies the sample data, writes the company record and creates every missing data file.
 * It then converts what older versions left in the folder and moves the data files into the
 * company folder. All of it runs through the private Run class, whose run() calls the steps in a
 * fixed order. Each failed Status or Result goes through step() and fail(), which log it, add it
 * to the report and let the run carry on. The company record lives in landlord_ across the steps
 * and is written more than once, and the ledger is read once and shared by the two steps that need
 * it.
 */
#include "startup/FirstRun.h"

#include "billing/BillHeadings.h"
#include "startup/DataUpgrade.h"

#include "store/Cp1252.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Folders.h"
#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/TenantRecord.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qv {
namespace {

// Error number used when a copy or rename target is already there; neither copyFile nor
// renameLowerCaseLedger writes over an existing file.
constexpr int kFileAlreadyExists = 58;
// The one ledger description that is kept out of the charge descriptions seeded by
// fillChargeDescriptions.
const QString kPrevBalance = QStringLiteral("Prev. Balance B/Fwd.");

// Pointers to every field of a record, in layout order.
struct FieldPointers {
    // Addresses in the order the layout visits the fields; FillBlanks reads them back by the same
    // position, so both visitors must walk the same record type's layout.
    std::vector<const void*> at;
    // Every field kind pushes its address, including the kinds FillBlanks never fills, so the
    // positions of the two visitors stay aligned.
    void text(const char*, int, int, int, const QString& v) { at.push_back(&v); }
    void integer(const char*, int, int, const qint16& v) { at.push_back(&v); }
    void single(const char*, int, int, const float& v) { at.push_back(&v); }
    void date(const char*, int, int, const double& v) { at.push_back(&v); }
};

// Blank texts and zero (or unreadable) sizes take the value of the other record.
struct FillBlanks {
    const std::vector<const void*>& from;
    // Advances once for every visited field, including integers and dates, which keeps it in step
    // with `from`.
    std::size_t i = 0;
    void text(const char*, int, int, int, QString& v) {
        const QString& d = *static_cast<const QString*>(from[i++]);
        // A text of only spaces counts as blank, so "   " takes the default while " x " stays as
        // found.
        if (v.trimmed().isEmpty())
            v = d;
    }
    // Integer fields are never filled; only the position moves on.
    void integer(const char*, int, int, qint16&) { ++i; }
    void single(const char*, int, int, float& v) {
        const float d = *static_cast<const float*>(from[i++]);
        // Zero, NaN and infinite sizes all take the default; any other value, even a negative one,
        // is kept.
        if (v == 0 || !std::isfinite(v))
            v = d;
    }
    // Dates are never filled either; the position still moves on.
    void date(const char*, int, int, double&) { ++i; }
};

// The distinct trimmed descriptions of the ledger, in record order; blank ones
// name nothing and are left out.
QStringList ledgerDescriptions(const std::vector<HistoryRecord>& ledger) {
    // `found` keeps the first-seen order, while `seen` checks duplicates on the trimmed text, so
    // "Rent" and " Rent " give one entry.
    QStringList found;
    QSet<QString> seen;
    for (const HistoryRecord& h : ledger) {
        const QString d = h.Description.trimmed();
        if (d.isEmpty() || seen.contains(d))
            continue;
        seen.insert(d);
        found << d;
    }
    return found;
}

// The state of one first run; RunFirstRun builds a fresh one for each call and calls run() once.
class Run {
public:
    Run(Globals& g, Dialogs& dialogs, const ActivityLog& log, const PasswordHook& askPassword)
        : g_(g), dialogs_(dialogs), log_(log), askPassword_(askPassword), folder_(g.gProgramPath) {}

    FirstRunReport run();

private:
    QString file(const QString& name) const { return findCaseInsensitive(folder_, name); }
    bool exists(const QString& name) const { return QFileInfo(file(name)).isFile(); }

    // Never stops the run; a DeviceUnavailable error is also shown to the user with the error 68
    // message.
    void fail(const Error& e) {
        log_.error(kFirstRunLabel, e);
        report_.errors << e;
        if (e.number == err::DeviceUnavailable)
            dialogs_.ask(Buttons::Ok, kError68Message);
    }
    void step(const Status& s) {
        if (!s)
            fail(s.error());
    }
    // Gives back the value, or nullopt when the step failed; by then the error is already logged
    // and reported, so callers only need to branch.
    template <class T> std::optional<T> step(Result<T> r) {
        if (!r) {
            fail(r.error());
            return std::nullopt;
        }
        return std::move(r.value());
    }

    Status copyFile(const QString& from, const QString& to) const;
    Status createIfMissing(const QString& name) const { return createFileIfMissing(file(name)); }
    const std::vector<HistoryRecord>& ledger();
    void count(const QString& path, int length, qint64& into);
    void writeLandlord(const QString& path);

    void copySample(const QString& sample, const QString& data);
    void writeCompanyRecord();
    void renameLowerCaseLedger();
    void mergeTenantComments();
    void fillChargeDescriptions();
    void addLedgerDescriptions();
    void alignDescriptions();
    void removeDuplicateChargeDescriptions();
    void moveIntoCompany();
    void setCaptionWords();

    Globals& g_;
    Dialogs& dialogs_;
    const ActivityLog& log_;
    const PasswordHook& askPassword_;
    const QString folder_;
    FirstRunReport report_;
    LandlordRecord landlord_;
    // Empty until ledger() first runs. After that it holds the ledger that was read, or an empty
    // vector when History is missing or unreadable, so the file is read at most once.
    std::optional<std::vector<HistoryRecord>> ledger_;
};

// Checks the source and the target first, so a missing source and an existing target each give
// their own error and nothing is overwritten.
Status Run::copyFile(const QString& from, const QString& to) const {
    if (!QFileInfo(from).isFile())
        return Error::of(err::FileNotFound, from);
    if (QFileInfo::exists(to))
        return Error::of(kFileAlreadyExists, to, QStringLiteral("File already exists"));
    if (!QFile::copy(from, to))
        return fileError(to, true);
    return {};
}

// The cache is filled even when reading fails, so later calls do not retry. It is first used after
// renameLowerCaseLedger and the History creation in run(), so a renamed ledger is the one that
// gets read.
const std::vector<HistoryRecord>& Run::ledger() {
    if (!ledger_) {
        ledger_.emplace();
        if (exists(files::History)) {
            auto all = RecordStore<HistoryRecord>(file(files::History)).readAll();
            if (auto read = step(std::move(all)))
                *ledger_ = std::move(*read);
        }
    }
    return *ledger_;
}

// A count that fails keeps its previous value.
void Run::count(const QString& path, int length, qint64& into) {
    // Counts records of `length` bytes in the file at `path`.
    if (auto n = step(RecordFile(path, length).count()))
        into = *n;
}

void Run::writeLandlord(const QString& path) {
    // The company record is always record 1 of its file.
    step(RecordStore<LandlordRecord>(path).write(1, landlord_));
}

void Run::copySample(const QString& sample, const QString& data) {
    // A data file that is already there is kept; the sample is copied only into a missing one.
    if (!exists(data) && exists(sample))
        step(copyFile(file(sample), file(data)));
}

// Starts from the defaults. A non-empty older landlord file keeps its details, with only its
// blanks filled, but its program, backup folder and backup drive always point at this program
// folder. When the older record cannot be read, the defaults are written in its place.
void Run::writeCompanyRecord() {
    const LandlordRecord defaults = LandlordRecord::defaults(folder_);
    landlord_ = defaults;
    const QString path = file(files::Landlord);
    if (QFileInfo(path).isFile() && QFileInfo(path).size() > 0) {
        if (auto older = step(RecordStore<LandlordRecord>(path).read(1))) {
            landlord_ = keepOlderCompanyDetails(std::move(*older), defaults);
            landlord_.ProgramFolder = defaults.ProgramFolder;
            landlord_.BackupFolder = defaults.BackupFolder;
            landlord_.BackupDrive = defaults.BackupDrive;
            report_.olderCompanyKept = true;
        }
    }
    writeLandlord(path);
    // A backup folder that cannot be made is reported as DeviceUnavailable, so the user also sees
    // the error 68 message.
    const QString backup = folder_ + QStringLiteral("/Backup");
    if (!QDir().mkpath(backup))
        fail(Error::of(err::DeviceUnavailable, backup));
}

void Run::renameLowerCaseLedger() {
    const QString lower = folder_ + QStringLiteral("/history.dat");
    const QString proper = folder_ + QStringLiteral("/History.dat");
    // Only the exact lower-case name; a ledger under the proper name wins.
    if (!QDir(folder_).entryList(QDir::Files).contains(QStringLiteral("history.dat")))
        return;
    if (QFileInfo::exists(proper))
        return fail(Error::of(kFileAlreadyExists, proper, QStringLiteral("File already exists")));
    if (Status s = renameOver(lower, proper); !s)
        fail(s.error());
}

// Runs only while no tenant comments file exists. Each readable .cmt file adds a pair of lines per
// item: the tenant code taken from the file name, then the item. For example, T001.cmt holding two
// items adds "T001", item 1, "T001", item 2.
void Run::mergeTenantComments() {
    if (exists(files::TenantComments))
        return;
    const QString comments = file(files::TenantComments);
    if (Status s = createFileIfMissing(comments); !s)
        return fail(s.error());
    QStringList lines;
    QStringList merged;
    const QStringList cmt = QDir(folder_).entryList({QStringLiteral("*.cmt")}, QDir::Files, QDir::Name);
    for (const QString& name : cmt) {
        const QString path = folder_ + QLatin1Char('/') + name;
        auto items = step(readDelimitedItems(path));
        if (!items)
            continue; // left in place, not lost
        // Drops the four characters of ".cmt" to get the tenant code.
        const QString tenantCode = name.left(name.size() - 4);
        for (const QString& item : *items)
            lines << tenantCode << item;
        merged << path;
    }
    // With no readable .cmt file, the empty comments file created above is all that remains. A
    // .cmt file with no items still counts as merged and is removed.
    if (lines.isEmpty() && merged.isEmpty())
        return;
    if (Status s = appendLines(comments, lines); !s)
        return fail(s.error());
    // Source files are removed only after the append succeeded, so a failed append loses no
    // comment.
    for (const QString& path : merged)
        step(removeFileIfPresent(path));
}

// Seeds a charge descriptions file that did not exist with the ledger's distinct descriptions,
// except kPrevBalance. removeAll matches exactly because those descriptions are already trimmed.
void Run::fillChargeDescriptions() {
    if (exists(files::ChargeDescriptions))
        return;
    const QString path = file(files::ChargeDescriptions);
    if (Status s = createFileIfMissing(path); !s)
        return fail(s.error());
    QStringList lines = ledgerDescriptions(ledger());
    lines.removeAll(kPrevBalance);
    if (!lines.isEmpty())
        step(appendLines(path, lines));
}

void Run::addLedgerDescriptions() {
    const std::vector<HistoryRecord>& entries = ledger();
    // A ledger of zero or one entries adds nothing.
    if (entries.size() < 2)
        return;
    QStringList list = ledgerDescriptions(entries);
    // Ascending character codes of the stored text.
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return toCp1252(a) < toCp1252(b); });
    step(appendLines(file(files::Descriptions), list));
}

// Rewrites every line of Descriptions to 33 characters through its work file. This runs on every
// first run, including for lines that were already aligned.
void Run::alignDescriptions() {
    const QString path = file(files::Descriptions);
    auto lines = step(readLines(path));
    if (!lines)
        return;
    for (QString& line : *lines)
        line = rightAligned33(line);
    step(writeLines(path, file(files::DescriptionsWork), *lines));
}

// Keeps the first line of each trimmed text, in its original spacing. Blank lines share the key ""
// and only the first of them stays.
void Run::removeDuplicateChargeDescriptions() {
    const QString path = file(files::ChargeDescriptions);
    auto lines = step(readLines(path));
    if (!lines)
        return;
    QStringList kept;
    QSet<QString> seen;
    for (const QString& line : *lines) {
        const QString key = line.trimmed();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept << line;
    }
    step(writeLines(path, file(files::ChargeDescriptionsWork), kept));
}

// Each listed file found in the program folder is copied to the same name in the company folder. A
// target that already exists makes copyFile fail, and the program folder's copy then stays.
void Run::moveIntoCompany() {
    const Company company = g_.company();
    const QString target = company.folder();
    for (const QString& name : firstRunMovedFiles()) {
        const QString from = file(name);
        if (!QFileInfo(from).isFile())
            continue;
        // Copy first; only a file that reached the company folder leaves the program folder.
        if (Status s = copyFile(from, findCaseInsensitive(target, name)); !s) {
            fail(s.error());
            continue;
        }
        step(removeFileIfPresent(from));
    }
}

// Reads the record from the company folder after the move, which is the program folder's record
// unless a company record was already there. It fills blank caption words and writes the record
// back only when one changed.
void Run::setCaptionWords() {
    const QString path = g_.company().file(files::Landlord);
    auto moved = step(RecordStore<LandlordRecord>(path).read(1));
    if (!moved)
        return;
    landlord_ = std::move(*moved);
    bool changed = false;
    if (landlord_.PropertyWord.trimmed().isEmpty()) {
        landlord_.PropertyWord = QStringLiteral("Property");
        changed = true;
    }
    if (landlord_.TenantWord.trimmed().isEmpty()) {
        landlord_.TenantWord = QStringLiteral("Tenant");
        changed = true;
    }
    if (changed)
        writeLandlord(path);
}

// The order matters. The company record is set up before the landlord_ fields are changed in
// memory, and those changes are all written together at the end before the move. The property
// count is taken twice, and the second count, from the company folder, replaces the first only
// when it succeeds.
FirstRunReport Run::run() {
    log_.entry(kFirstRunLabel);

    // Settings and headings.
    step(BillHeadingsFile(folder_).createIfMissing());
    step(SettingsFile(folder_).createDefault(g_.today()));
    g_.gPath = SettingsFile::defaultCompany();

    // Sample data where there is none yet.
    copySample(QStringLiteral("propertysample.tmp"), files::Property);
    copySample(QStringLiteral("tenantsample.tmp"), files::Tenant);
    // Clears any Property work file left over in the program folder.
    step(removeFileIfPresent(file(files::PropertyWork)));

    writeCompanyRecord();

    // Every data file the company needs.
    for (const char* name : {"Global.dat", "expenses.dat", "paytocodes.dat", "expcodes.dat"})
        step(createIfMissing(QString::fromLatin1(name)));
    // Checked before the file is created, so addLedgerDescriptions runs only for a
    // Descriptions.dat made by this run.
    const bool descriptionsCreated = !exists(QStringLiteral("Descriptions.dat"));
    step(createIfMissing(QStringLiteral("Descriptions.dat")));
    // Runs before History is created, so a lower-case ledger is renamed instead of being joined by
    // a new empty file.
    renameLowerCaseLedger();
    step(createIfMissing(files::History));
    step(createIfMissing(files::Purchasers));
    step(removeFileIfPresent(file(QStringLiteral("tmpHistory.dat"))));

    // What older versions kept elsewhere.
    mergeTenantComments();
    fillChargeDescriptions();
    landlord_.ChargedBy = QStringLiteral("Month");
    landlord_.BillPages = 1;
    if (descriptionsCreated)
        addLedgerDescriptions();
    landlord_.TaxName = QStringLiteral("Tax");
    alignDescriptions();

    // A refusal still lets the run finish, so the data is not left half moved.
    if (landlord_.PasswordActive != 0 && askPassword_ && !askPassword_(g_))
        report_.passwordRefused = true;

    removeDuplicateChargeDescriptions();
    landlord_.DontBackupOnExit = 0;
    landlord_.AutoBackupOnExit = 0;
    landlord_.TaxApplicable = -1;
    landlord_.ShowGettingStarted = -1;
    landlord_.LogoFile.clear();
    count(file(files::Tenant), TenantRecord::Length, g_.gTenantCount);
    // Built in the program folder, so Supplier.dat exists before moveIntoCompany moves it.
    step(buildSupplierFile(folder_));
    count(file(files::Property), PropertyRecord::Length, g_.gPropertyCount);
    landlord_.Version = QStringLiteral("6.1");
    // One write carries every in-memory change made to landlord_ since writeCompanyRecord.
    writeLandlord(file(files::Landlord));

    // Into the company folder.
    const QString companyFolder = g_.company().folder();
    // A folder that cannot be made does not stop the run; each copy in moveIntoCompany then fails
    // on its own and every source file stays.
    if (!QDir().mkpath(companyFolder))
        fail(Error::of(err::PathFileAccess, companyFolder));
    moveIntoCompany();
    count(g_.company().file(files::Property), PropertyRecord::Length, g_.gPropertyCount);
    setCaptionWords();
    return report_;
}

} // namespace

// Built once; moveIntoCompany moves the files in this order.
const QStringList& firstRunMovedFiles() {
    static const QStringList names{
        files::ChargeDescriptions, files::TenantComments, files::Descriptions, files::ExpenseCodes,
        files::Expenses,           files::GlobalMessage,  files::History,      files::Landlord,
        files::Property,           files::Purchasers,     files::Supplier,     files::Tenant,
    };
    return names;
}

FirstRunReport RunFirstRun(Globals& g, Dialogs& dialogs, const ActivityLog& log,
                           const PasswordHook& askPassword) {
    // A new Run per call, so no state carries over from one first run to the next.
    return Run(g, dialogs, log, askPassword).run();
}

// Two passes over the same layout: the first collects the addresses of the defaults' fields, and
// the second visits the older record's fields in the same order and fills its blanks by position.
// `older` is taken by value and returned changed.
LandlordRecord keepOlderCompanyDetails(LandlordRecord older, const LandlordRecord& defaults) {
    FieldPointers pointers;
    LandlordRecord::layout(defaults, pointers);
    FillBlanks fill{pointers.at};
    LandlordRecord::layout(older, fill);
    return older;
}

// The text is trimmed first. For example, "Rent" becomes 29 spaces followed by "Rent", and a
// 40-character text keeps only its last 33 characters.
QString rightAligned33(const QString& text) {
    const QString t = text.trimmed();
    return t.size() >= 33 ? t.right(33) : t.rightJustified(33, QLatin1Char(' '));
}

} // namespace qv

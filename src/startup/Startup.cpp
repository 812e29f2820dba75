#include "startup/Startup.h"

#include "company/CompanyCheck.h"
#include "company/Passwords.h"
#include "startup/SampleData.h"
#include "transfer/InitialMessage.h"

#include "store/ActivityLog.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Folders.h"
#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/TenantRecord.h"
#include "store/TextFile.h"

#include <QFileInfo>

namespace qv {

namespace {

constexpr int kPathNotFound = 76;

// Record 1 of the company's landlord.dat. A company without one gets the
// record of a new installation, so its bills still have headings to print.
Result<LandlordRecord> readCompanyRecord(const Company& company) {
    const QString folder = company.folder();
    if (!QFileInfo(folder).isDir())
        return Error::of(kPathNotFound, folder, QStringLiteral("Path not found"));
    const QString path = company.file(files::Landlord);
    RecordStore<LandlordRecord> store(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) {
        const LandlordRecord fresh = LandlordRecord::defaults(company.programFolder);
        if (Status s = store.write(1, fresh); !s)
            return s.error();
        return fresh;
    }
    auto record = store.read(1);
    if (!record)
        return record.error();
    // Blank caption words are put right in the file too.
    LandlordRecord& r = *record;
    const bool blankProperty = r.PropertyWord.trimmed().isEmpty();
    const bool blankTenant = r.TenantWord.trimmed().isEmpty();
    if (blankProperty || blankTenant) {
        r.PropertyWord = r.propertyWord();
        r.TenantWord = r.tenantWord();
        if (Status s = store.write(1, r); !s)
            return s.error();
    }
    return record;
}

Result<qint64> countOrZero(const QString& path, int length) {
    if (!QFileInfo(path).isFile())
        return qint64(0);
    return RecordFile(path, length).count();
}

class Sequence {
public:
    Sequence(const QString& programFolder, Globals& g, Dialogs& dialogs, const StartupHooks& hooks)
        : folder_(programFolder), g_(g), dialogs_(dialogs), hooks_(hooks), log_(programFolder, *g.clock) {}

    StartupResult run();

private:
    bool steps();
    // False when the password was refused.
    bool askPassword(const Company& company);
    bool failed(const Error& e) {
        log_.error(kStartupLabel, e);
        result_.ok = false;
        result_.failure = e;
        result_.failureMessage = kStartupFailedMessage;
        return false;
    }
    // Takes the value of `r` into `into`; false (logged) when it failed.
    template <class T> bool take(Result<T> r, T& into) {
        if (!r)
            return failed(r.error());
        into = std::move(r.value());
        return true;
    }
    bool check(const Status& s) { return s ? true : failed(s.error()); }

    const QString folder_;
    Globals& g_;
    Dialogs& dialogs_;
    const StartupHooks& hooks_;
    const ActivityLog log_;
    StartupResult result_;
};

bool Sequence::steps() {
    log_.entry(kStartupLabel);
    // A settings file that names no usable company stops the start before
    // anything is written.
    if (const SettingsFile early(folder_); early.exists())
        if (auto named = early.companyToOpen(); !named) {
            failed(named.error());
            // The window shows why, so the file can be put right by hand.
            result_.failureMessage += QLatin1Char('\n') + named.error().description;
            return false;
        }
    const BillHeadingsFile headings(folder_);
    if (!take(headings.createIfMissing(), result_.showWelcome))
        return false;
    if (!take(headings.FillDefaultBillHeadings(), result_.headings))
        return false;

    g_.gProgramPath = folder_;
    result_.initialMessageErrors = InitialMessage(g_, log_);

    SettingsFile settings(folder_);
    if (!settings.exists()) {
        result_.firstRun = true;
        const auto installed = installSampleFiles(folder_);
        if (!installed)
            log_.error(kFirstRunLabel, installed.error());
        result_.firstRunReport = RunFirstRun(g_, dialogs_, log_, hooks_.askPassword);
        if (!installed)
            result_.firstRunReport.errors.prepend(installed.error());
        if (result_.firstRunReport.passwordRefused) {
            result_.passwordRefused = true;
            return true;
        }
    }

    QStringList lines;
    if (!take(settings.lines(), lines))
        return false;
    if (!take(SettingsFile::namedCompany(lines, settings.path()), g_.gPath))
        return false;
    result_.companyName = companyFolderName(g_.gPath);
    const Company company = g_.company();
    // The password comes before anything of the company is written, so a
    // wrong one leaves every file as it was.
    if (!askPassword(company))
        return true;
    if (!take(settings.upgrade(company), g_.gRprtLineCount))
        return false;

    LandlordRecord& landlord = result_.landlord;
    if (!take(readCompanyRecord(company), landlord))
        return false;
    if (!take(upgradeCompanyData(company, landlord), result_.upgrade))
        return false;
    // Until a step finishes no bill can be posted; the rest of the program works.
    finishInterruptedSteps(company, [this](const QString& label, const Error& e) {
        log_.error(label, e);
        dialogs_.inform(e.text());
    });
    // A torn record file takes no writes until it is repaired or restored; say so now.
    for (const Error& torn : tornRecordFiles(company)) {
        log_.error(checktext::Label, torn);
        dialogs_.inform(torn.text());
    }

    result_.companies = SettingsFile::companiesIn(lines);

    // The ledger is there and can be counted before any screen reads it.
    const QString history = company.file(files::History);
    qint64 entries = 0;
    if (!check(createFileIfMissing(history)) ||
        !take(RecordFile(history, HistoryRecord::Length).count(), entries))
        return false;

    if (!take(headings.checkAtStartup(dialogs_), result_.headingsReplaced))
        return false;
    if (!take(headings.FillDefaultBillHeadings(), result_.headings))
        return false;

    result_.showGettingStarted = landlord.ShowGettingStarted != 0;

    const QString descriptions = company.file(files::Descriptions);
    QStringList descriptionLines;
    if (!check(createFileIfMissing(descriptions)) || !take(readLines(descriptions), descriptionLines))
        return false;
    result_.descriptionCount = descriptionLines.size();

    if (!take(countOrZero(company.file(files::Property), PropertyRecord::Length), g_.gPropertyCount))
        return false;
    const QString tenants = company.file(files::Tenant);
    if (!check(createFileIfMissing(tenants)) ||
        !take(RecordFile(tenants, TenantRecord::Length).count(), g_.gTenantCount))
        return false;
    g_.gCurrentProperty = 1;
    return true;
}

bool Sequence::askPassword(const Company& company) {
    // Read only: a missing record is made later, unprotected; a damaged one lets nobody in.
    const auto record = protectionRecord(company);
    if (!record) {
        log_.error(kPasswordPromptLabel, record.error());
        dialogs_.inform(record.error().description);
        result_.passwordRefused = true;
        return false;
    }
    g_.gPasswordActive = isProtected(*record);
    g_.gLevel1Granted = false;
    g_.gLevel2Granted = false;
    if (g_.gPasswordActive && hooks_.askPassword && !hooks_.askPassword(g_)) {
        result_.passwordRefused = true;
        return false;
    }
    return true;
}

StartupResult Sequence::run() {
    steps();
    return result_;
}

} // namespace

StartupResult RunStartup(const QString& programFolder, Globals& g, Dialogs& dialogs,
                         const StartupHooks& hooks) {
    return Sequence(programFolder, g, dialogs, hooks).run();
}

} // namespace qv

/*
 * Keeps the list of companies and the current one in the settings file of the program folder, and
 * builds the nine option buttons from it. The reading calls (list, count, buttons) parse the file
 * afresh each time through SettingsFile. select, create and remove each write the file before
 * updating g_.gPath, so the current company in memory changes only once the file holds it. create
 * and remove work on the file's raw lines inside a CompanyChange, edit them with setLine and write
 * them back in one writeLines call. Failures are logged to the ActivityLog and shown through the
 * injected Dialogs.
 */
#include "company/Companies.h"

#include "company/CompanyDetails.h"
#include "store/Access.h"
#include "transfer/Backup.h"

#include "store/ActivityLog.h"
#include "store/CompanyChange.h"
#include "store/CompanyCode.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Folders.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/StorableText.h"
#include "store/TenantRecord.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

QString companiestext::deleteQuestion(const QString& gPath) {
    return QStringLiteral("Deleting ") + companyFolderName(gPath) + QStringLiteral(", Are you sure? ");
}

QString companiestext::removeNotice(const QString& gPath) {
    return QStringLiteral("This will Remove ") + companyFolderName(gPath) +
           QStringLiteral(" from the list. The Folder and it's Data will not be deleted.");
}

namespace {

// Key of the line naming the current company; setLine inserts new slot lines before it.
const QString kDefaultCompanyKey = QStringLiteral("DefaultCompany=");

// Key of a numbered slot line: slot 3 gives "Company3=".
QString slotKey(int slot) {
    return QStringLiteral("Company%1=").arg(slot);
}

// "MyBus" or "MyBus\" -> "MyBus\".
QString asGPath(const QString& value) {
    return companyFolderName(value) + QLatin1Char('\\');
}

// Compares folder names ignoring case and any trailing backslash, so "MyBus\" and "mybus" are the
// same company.
bool sameCompany(const QString& a, const QString& b) {
    return companyFolderName(a).compare(companyFolderName(b), Qt::CaseInsensitive) == 0;
}

// Sets the line of `key`; a file without one gains it just before the
// DefaultCompany= line (or at its end), so nothing listed is dropped.
void setLine(QStringList& lines, const QString& key, const QString& value) {
    // replaceIn reports how many lines it changed; when the key already has a line, only that
    // line's value is replaced.
    if (SettingsFile::replaceIn(lines, {{key, value}}) > 0)
        return;
    // An empty value for a key with no line adds nothing, so clearing an absent slot leaves the
    // file without a "CompanyN=" line.
    if (value.isEmpty())
        return;
    qsizetype at = lines.size();
    // The new line goes before the first DefaultCompany= line; DefaultCompany= itself, when
    // absent, is appended at the end.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (key != kDefaultCompanyKey && SettingsFile::valueOf(lines.at(i), kDefaultCompanyKey)) {
            at = i;
            break;
        }
    lines.insert(at, key + value);
}

} // namespace

// All nine buttons start as disabled "Empty" with no gPath; each listed slot from 1 to
// kMaxCompanies fills position slot-1, and slots outside that range are skipped. A later entry for
// the same slot overwrites an earlier one. Example: slot 3 "MyBus" gives buttons[2] with caption
// "MyBus" and gPath "MyBus\", selected only when the current folder name matches the caption
// exactly, case included.
CompanyButtons companyButtons(const QList<CompanySlot>& companies, const QString& gPath) {
    CompanyButtons buttons;
    for (CompanyButton& b : buttons)
        b.caption = companiestext::Empty;
    const QString current = companyFolderName(gPath);
    for (const CompanySlot& c : companies) {
        if (c.slot < 1 || c.slot > kMaxCompanies)
            continue;
        CompanyButton& b = buttons[static_cast<std::size_t>(c.slot - 1)];
        b.caption = companyFolderName(c.gPath);
        b.gPath = asGPath(c.gPath);
        b.enabled = true;
        b.selected = b.caption == current;
    }
    return buttons;
}

// Reads the settings file anew on every call; nothing is cached.
Result<QList<CompanySlot>> Companies::list() const {
    return SettingsFile(g_.gProgramPath).companies();
}

// Counts listed entries, not the highest slot number: slots 1 and 7 give 2.
Result<int> Companies::count() const {
    auto all = list();
    if (!all)
        return all.error();
    return static_cast<int>(all->size());
}

Result<CompanyButtons> Companies::buttons() const {
    auto all = list();
    if (!all)
        return all.error();
    return companyButtons(*all, g_.gPath);
}

// `index` is the zero-based button position, matched against slot index+1; the first matching
// entry is used. When no entry has that slot, nothing is written and success is returned. An
// invalid path is logged and returned without touching DefaultCompany=.
Status Companies::select(int index) {
    auto all = list();
    if (!all) {
        ActivityLog(g_.gProgramPath, *g_.clock)
            .error(QStringLiteral("PropertyEditFrm_Option3_GotFocus"), all.error());
        return all.error();
    }
    for (const CompanySlot& c : *all) {
        if (c.slot != index + 1)
            continue;
        const QString gPath = asGPath(c.gPath);
        if (!isValidCompanyPath(gPath)) {
            const Error e = badCompanyName(c.gPath, SettingsFile(g_.gProgramPath).path());
            ActivityLog(g_.gProgramPath, *g_.clock)
                .error(QStringLiteral("PropertyEditFrm_Option3_GotFocus"), e);
            return e;
        }
        // The file is written before g_.gPath changes, so a failed write leaves the current
        // company as it was.
        if (Status s = SettingsFile(g_.gProgramPath).setOrAppend(kDefaultCompanyKey, gPath); !s) {
            ActivityLog(g_.gProgramPath, *g_.clock)
                .error(QStringLiteral("PropertyEditFrm_Option3_GotFocus"), s.error());
            return s;
        }
        g_.gPath = gPath;
        return {};
    }
    return {};
}

bool Companies::mayAdd(const LandlordRecord& current) {
    // The password bar is checked before the list is read, so a barred user never sees a read
    // error.
    if (IsBarred(g_, current.ProtectEditing3)) {
        dialogs_.inform(kAccessDenied);
        return false;
    }
    auto n = count();
    if (!n) {
        ActivityLog(g_.gProgramPath, *g_.clock)
            .error(QStringLiteral("PropertyEditFrm_AddCompanyCmd_Click"), n.error());
        dialogs_.ask(Buttons::OkCancelStop, n.error().text());
        return false;
    }
    // Nine listed companies block adding; create repeats the limit in its slot search over the
    // lines it actually writes.
    if (*n >= kMaxCompanies) {
        dialogs_.ask(Buttons::OkCancelStop, companiestext::MaximumExceeded);
        return false;
    }
    return true;
}

namespace {

// A character of a code as a message shows it: itself in quotes, a control
// character by its number.
QString shownCharacter(QChar ch) {
    // Characters below 0x20 or in the control category are shown as U+ and four upper-case hex
    // digits, a tab as "U+0009"; others appear in double quotes.
    if (ch.unicode() < 0x20 || ch.category() == QChar::Other_Control)
        return QStringLiteral("U+") + QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("\"%1\"").arg(ch);
}

// Why a trimmed, storable `code` cannot name a company's folder
// (companyCodeFault, the rule of isValidCompanyCode); empty when it can.
QString codeRefusal(const QString& code) {
    // Empty, too long, dot-only and bad-character codes get their own message; Untrimmed and
    // NotStorable fall through to FolderInUse, since create trims and checks storability before
    // calling here. Example: ".." gives CodeIsDots.
    const auto fault = companyCodeFault(code);
    if (!fault)
        return {};
    switch (fault->kind) {
    case CompanyCodeFault::Kind::Empty:
        return companiestext::NoCode;
    case CompanyCodeFault::Kind::TooLong:
        return companiestext::CodeTooLong.arg(code).arg(code.size()).arg(kLongestCompanyCode);
    case CompanyCodeFault::Kind::Dots:
        return companiestext::CodeIsDots;
    case CompanyCodeFault::Kind::Character:
        return companiestext::CodeCharacter.arg(shownCharacter(fault->character));
    case CompanyCodeFault::Kind::Untrimmed:
    case CompanyCodeFault::Kind::NotStorable:
        break;
    }
    return companiestext::FolderInUse;
}

// A step of a change to the list of companies failed: logged under `label`,
// shown, and the outcome that ends the change.
CompanyOutcome failedWith(Dialogs& dialogs, const ActivityLog& log, const QString& label, const Error& e) {
    // Returns Failed rather than Refused: the step that went wrong was a file read or write, not a
    // check.
    log.error(label, e);
    dialogs.ask(Buttons::OkCancelStop, e.text());
    return CompanyOutcome::failed(e.text());
}

} // namespace

CompanyOutcome Companies::create(const QString& typed) {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    const QString label = QStringLiteral("LandlordEditFrm_SaveCmd_Click");
    // Surrounding blanks are dropped before every check, so " MyBus " creates the folder MyBus.
    const QString code = typed.trimmed();
    // The code becomes a name in the settings file: text it cannot hold is
    // refused as every other box refuses it, before anything is read.
    if (const QString refusal = notStorableMessage(detailstext::NewCompanyCode, code); !refusal.isEmpty()) {
        dialogs_.ask(Buttons::OkCancelStop, refusal);
        return CompanyOutcome::refused(refusal);
    }

    // The list of companies is read and written as one change of the program folder.
    const auto change = CompanyChange::begin(g_.gProgramPath);
    // The change object stays in scope until return, covering the read, the folder creation and
    // the write.
    if (!change) {
        return failedWith(dialogs_, log, label, change.error());
    }
    SettingsFile settings(g_.gProgramPath);
    auto lines = settings.lines();
    if (!lines) {
        return failedWith(dialogs_, log, label, lines.error());
    }
    const QList<CompanySlot> listed = SettingsFile::companiesIn(*lines);
    // Finds the lowest slot number no listed entry uses; 0 means all nine are taken. Example:
    // slots 1, 2 and 4 listed give freeSlot 3.
    int freeSlot = 0;
    for (int slot = 1; slot <= kMaxCompanies && freeSlot == 0; ++slot) {
        bool used = false;
        for (const CompanySlot& c : listed)
            used = used || c.slot == slot;
        if (!used)
            freeSlot = slot;
    }
    // The limit is checked before the code, so a full list reports MaximumExceeded even for an
    // invalid code.
    if (freeSlot == 0) {
        dialogs_.ask(Buttons::OkCancelStop, companiestext::MaximumExceeded);
        return CompanyOutcome::refused(companiestext::MaximumExceeded);
    }

    // Logs PathFileAccess with `logged`, shows `message` and refuses; nothing has been created
    // whenever either lambda is used.
    auto refuseWith = [&](const QString& message, const QString& logged) {
        log.error(label, err::PathFileAccess, logged);
        dialogs_.ask(Buttons::OkCancelStop, message);
        return CompanyOutcome::refused(message);
    };
    auto refuse = [&] {
        return refuseWith(companiestext::FolderInUse, errorDescription(err::PathFileAccess));
    };
    if (const QString why = codeRefusal(code); !why.isEmpty())
        return refuseWith(why, why);
    // Folders are found without regard to case, so "mybus" would be MyBus.
    for (const CompanySlot& c : listed)
        if (sameCompany(c.gPath, code))
            return refuse();
    // findCaseInsensitive matches an existing entry regardless of case; isSymLink also catches a
    // link whose target is missing, for which exists() is false.
    const QFileInfo existing(findCaseInsensitive(g_.gProgramPath, code));
    if (existing.exists() || existing.isSymLink())
        return refuse();
    QDir program(g_.gProgramPath);
    // A failed mkdir gets the same folder-in-use refusal as an existing folder.
    if (!program.mkdir(code))
        return refuse();

    const QString gPath = code + QLatin1Char('\\');
    // The slot line goes in before DefaultCompany=, and DefaultCompany= is pointed at the new
    // folder; both reach disk in the single write below.
    setLine(*lines, slotKey(freeSlot), gPath);
    setLine(*lines, kDefaultCompanyKey, gPath);
    if (Status s = writeLines(settings.path(), settings.workPath(), *lines); !s) {
        // Not listed, so not created: leave no stray folder behind.
        program.rmdir(code);
        return failedWith(dialogs_, log, label, s.error());
    }
    // Only after the file holds the new company does it become current.
    g_.gPath = gPath;

    // Prepare the folder; each step is logged on failure and the next runs.
    const QString prepareLabel = QStringLiteral("LandlordEditFrm_CopyDatFiles2NewCmpny");
    // g_.company() is taken after gPath changed, so `fresh` refers to the new folder.
    const Company fresh = g_.company();
    const QList<CompanySlot> now = SettingsFile::companiesIn(*lines);
    // A first company whose name leads out of the program folder lends nothing.
    if (!now.isEmpty() && !sameCompany(now.first().gPath, gPath) && isValidCompanyPath(now.first().gPath)) {
        // The first listed entry supplies landlord.dat; a failed copy is only logged and creation
        // still ends as done.
        const Company first{g_.gProgramPath, asGPath(now.first().gPath)};
        const QString source = first.file(files::Landlord);
        if (Status s = copyFileSafely(source, fresh.folder() + QStringLiteral("/landlord.dat")); !s)
            log.error(prepareLabel, s.error());
    }
    // Property.dat and Tenant.dat are created empty only when missing; a failure is logged and the
    // next file is still tried.
    for (const char* name : {"Property.dat", "Tenant.dat"})
        if (Status s = createFileIfMissing(fresh.file(QString::fromLatin1(name))); !s)
            log.error(prepareLabel, s.error());
    // The counts come from the new company's files; a count that cannot be read becomes 0.
    g_.gPropertyCount = RecordFile(fresh.file(files::Property), PropertyRecord::Length).count().valueOr(0);
    g_.gTenantCount = RecordFile(fresh.file(files::Tenant), TenantRecord::Length).count().valueOr(0);
    return CompanyOutcome::done();
}

// Order of steps: password bar, the Yes/No question, the notice, then the list is read; the notice
// is shown before the last-company and not-listed checks, so either refusal can follow it.
CompanyOutcome Companies::remove(const QString& gPath, const LandlordRecord& current) {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    const QString label = QStringLiteral("PropertyEditFrm_DeleteCmd_Click");
    if (IsBarred(g_, current.ProtectEditing3)) {
        dialogs_.inform(kAccessDenied);
        return CompanyOutcome::refused(kAccessDenied);
    }
    if (dialogs_.ask(Buttons::YesNoStop, companiestext::deleteQuestion(gPath)) != Answer::Yes)
        return CompanyOutcome::declined();
    dialogs_.inform(companiestext::removeNotice(gPath));

    const auto change = CompanyChange::begin(g_.gProgramPath);
    if (!change) {
        return failedWith(dialogs_, log, label, change.error());
    }
    SettingsFile settings(g_.gProgramPath);
    auto lines = settings.lines();
    if (!lines) {
        return failedWith(dialogs_, log, label, lines.error());
    }
    const QList<CompanySlot> listed = SettingsFile::companiesIn(*lines);
    // With one or no company listed, removal is refused, so `remaining` below always holds at
    // least one entry.
    if (listed.size() <= 1) {
        dialogs_.ask(Buttons::OkCancelStop, companiestext::LastCompany);
        return CompanyOutcome::refused(companiestext::LastCompany);
    }
    QStringList remaining;
    bool found = false;
    // Only the first entry matching `gPath` is dropped; any later duplicate stays in `remaining`.
    for (const CompanySlot& c : listed) {
        if (!found && sameCompany(c.gPath, gPath))
            found = true;
        else
            remaining << c.gPath;
    }
    if (!found) {
        const QString text = companyFolderName(gPath) + QStringLiteral(" is not in the list of companies.");
        dialogs_.ask(Buttons::OkCancelStop, text);
        return CompanyOutcome::refused(text);
    }

    // Rewrites slots 1 to 9 from `remaining`, moving later companies down; value() gives an empty
    // string past its end. Example: MyBus, Other, Third with Other removed give MyBus in slot 1,
    // Third in slot 2 and an empty value for slot 3.
    for (int slot = 1; slot <= kMaxCompanies; ++slot)
        setLine(*lines, slotKey(slot), remaining.value(slot - 1));
    // When the removed company was current, the first remaining one takes over; otherwise the
    // current company is kept.
    const QString newCurrent = sameCompany(g_.gPath, gPath) ? asGPath(remaining.first()) : g_.gPath;
    setLine(*lines, kDefaultCompanyKey, newCurrent);
    if (Status s = writeLines(settings.path(), settings.workPath(), *lines); !s) {
        return failedWith(dialogs_, log, label, s.error());
    }
    // g_.gPath follows only a successful write.
    g_.gPath = newCurrent;
    return CompanyOutcome::done();
}

} // namespace qv

/*
 * Checks a typed password against the company record, sets the run's access flags from the level
 * it opens, and saves new passwords, using libsodium's crypto_pwhash_str for hashing and checking.
 * A level's stored hash is checked first; its clear-text field is compared only when the hash is
 * blank. enterPassword reads the record, grants the level, and on a right answer replaces any
 * clear-text passwords with hashes through updateLandlord. savePasswords hashes both new passwords
 * before writing, so a hashing failure writes nothing. keepingAccess lets a reopened window skip
 * the prompt for the same company.
 */
#include "company/Passwords.h"

#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"

#include <QFileInfo>

#include <sodium.h>

namespace qv {
namespace {

// Labels for the error lines these functions write to the activity log.
const QString kSetLabel = QStringLiteral("PassWordEnterFrm_Command1_Click");
const QString kUpgradeLabel = QStringLiteral("PassWordFrm_Command1_Click");

// Computed once, on first use, from the record layout. hashPassword refuses any hash longer than
// this, so a stored hash is never cut short.
int storedHashWidth() {
    static const int width = fieldSpan<LandlordRecord>("PasswordHash1").width;
    return width;
}

// One level's stored password: its hash, or in an older record its clear text.
bool levelMatches(const QString& hash, const QString& clear, const QString& typed) {
    // When both the hash and the clear text are blank, an empty entry matches, so a level with no
    // password opens to a blank entry.
    if (!hash.trimmed().isEmpty())
        return passwordMatches(hash.trimmed(), typed);
    return clear.trimmed() == typed;
}

// The record's passwords as hashes only.
Status hashClearPasswords(LandlordRecord& r) {
    // The members are references, so the copy made for each loop pass still writes into r's own
    // fields.
    struct Level {
        QString& hash;
        QString& clear;
    };
    for (Level level : {Level{r.PasswordHash1, r.PasswordLevel1}, Level{r.PasswordHash2, r.PasswordLevel2}}) {
        const QString clear = level.clear.trimmed();
        if (clear.isEmpty())
            continue;
        // A level that already has a hash keeps it; only its clear text is blanked.
        if (level.hash.trimmed().isEmpty()) {
            auto hash = hashPassword(clear);
            if (!hash)
                return hash.error();
            level.hash = *hash;
        }
        level.clear.clear();
    }
    return {};
}

// Refused clears both flags; Restricted sets only gLevel2Granted and leaves gPasswordActive as it
// was.
void grant(Globals& g, AccessLevel level) {
    g.gLevel1Granted = level == AccessLevel::Administrator;
    g.gLevel2Granted = level == AccessLevel::Restricted;
    // The administrator's run is not barred from anything.
    if (g.gLevel1Granted)
        g.gPasswordActive = false;
}

} // namespace

Result<QString> hashPassword(const QString& password) {
    // sodium_init returns 1 when libsodium is already initialised, so calling it on every hash is
    // harmless; only a negative result is a failure.
    if (sodium_init() < 0)
        return Error::of(err::PathFileAccess, {}, QStringLiteral("The password library could not start."));
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return Error::of(err::PathFileAccess, {},
                         QStringLiteral("Not enough memory to protect the password."));
    // crypto_pwhash_str writes a NUL-terminated ASCII string, and fromLatin1 reads it up to that
    // NUL.
    const QString hash = QString::fromLatin1(out);
    if (hash.size() > storedHashWidth())
        return Error::of(err::PathFileAccess, {},
                         QStringLiteral("The password hash does not fit its field."));
    return hash;
}

bool passwordMatches(const QString& hash, const QString& typed) {
    if (sodium_init() < 0)
        return false;
    const QByteArray stored = hash.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

AccessLevel accessLevelFor(const LandlordRecord& company, const QString& typed) {
    // Level 1 is tried first, so if both levels share one password, the entry opens as
    // Administrator.
    const QString entry = typed.trimmed();
    if (levelMatches(company.PasswordHash1, company.PasswordLevel1, entry))
        return AccessLevel::Administrator;
    if (levelMatches(company.PasswordHash2, company.PasswordLevel2, entry))
        return AccessLevel::Restricted;
    return AccessLevel::Refused;
}

bool holdsClearPasswords(const LandlordRecord& company) {
    return !company.PasswordLevel1.trimmed().isEmpty() || !company.PasswordLevel2.trimmed().isEmpty();
}

bool hasPasswords(const LandlordRecord& company) {
    return holdsClearPasswords(company) || !company.PasswordHash1.trimmed().isEmpty() ||
           !company.PasswordHash2.trimmed().isEmpty();
}

PasswordEntry enterPassword(Globals& g, const QString& typed, const ActivityLog& log) {
    PasswordEntry entry;
    // Both flags are cleared before the check, so a refused entry leaves the run with no level.
    g.gLevel1Granted = false;
    g.gLevel2Granted = false;
    const LandlordRecord company = readLandlord(g.company());
    entry.level = accessLevelFor(company, typed);
    if (entry.level == AccessLevel::Refused)
        return entry;
    grant(g, entry.level);
    if (holdsClearPasswords(company)) {
        Status hashed;
        auto written =
            updateLandlord(g.company(), [&](LandlordRecord& r) { hashed = hashClearPasswords(r); });
        // A hashing failure takes precedence; otherwise the write's own result is kept. Either
        // way, the access already granted stands.
        entry.upgrade = hashed ? Status(written ? Status() : Status(written.error())) : hashed;
        if (!entry.upgrade)
            log.error(kUpgradeLabel, entry.upgrade.error());
    }
    return entry;
}

PasswordEntry enterPasswordOrRefuse(Globals& g, Dialogs& dialogs, const QString& typed,
                                    const ActivityLog& log) {
    log.entry(kPasswordPromptLabel);
    PasswordEntry entry = enterPassword(g, typed, log);
    // A refusal is reported with a stop box; a failed upgrade only informs, because access was
    // still given.
    if (entry.level == AccessLevel::Refused)
        dialogs.ask(Buttons::OkCancelStop, passwordtext::Illegal, passwordtext::Title);
    else if (!entry.upgrade)
        dialogs.inform(entry.upgrade.error().text());
    return entry;
}

Result<std::optional<LandlordRecord>> protectionRecord(const Company& company) {
    const QString path = company.file(files::Landlord);
    const QFileInfo file(path);
    // A missing file is not an error: it reads as an empty optional, so isProtected is false.
    if (!file.exists())
        return std::optional<LandlordRecord>();
    const auto bytes = RecordFile(path, LandlordRecord::Length).read(1);
    // A file shorter than one record, or a failed read, gives RecordUnreadable, so a damaged
    // record never reads as unprotected.
    if (file.size() < LandlordRecord::Length || !bytes)
        return Error::of(err::PathFileAccess, path, passwordtext::RecordUnreadable);
    return std::optional<LandlordRecord>(LandlordRecord::decode(*bytes));
}

PasswordsSaved savePasswords(Globals& g, Dialogs& dialogs, const ActivityLog& log, const QString& level1,
                             const QString& level2) {
    const QString one = level1.trimmed();
    const QString two = level2.trimmed();
    auto refuse = [&](const QString& message) {
        dialogs.ask(Buttons::OkCancelStop, message);
        return PasswordsSaved{};
    };
    // Exactly one box filled is refused; both empty means "turn protection off".
    if (one.isEmpty() != two.isEmpty())
        return refuse(passwordtext::BothBoxes);
    if (one.size() > kPasswordLength || two.size() > kPasswordLength)
        return refuse(passwordtext::TooLong);

    QString hash1, hash2;
    const bool setting = !one.isEmpty();
    if (setting) {
        auto h1 = hashPassword(one);
        // h2 is hashed only when h1 succeeded; otherwise it copies h1's error, so the error picked
        // below is always the first one that failed.
        auto h2 = h1 ? hashPassword(two) : h1;
        if (!h1 || !h2) {
            const Error e = h1 ? h2.error() : h1.error();
            log.error(kSetLabel, e);
            dialogs.inform(e.text());
            return PasswordsSaved{false, e};
        }
        hash1 = *h1;
        hash2 = *h2;
    }
    auto written = updateLandlord(g.company(), [&](LandlordRecord& r) {
        // On is stored as -1 and off as 0. Turning protection off leaves the stored hashes and
        // clear fields as they are.
        r.PasswordActive = setting ? -1 : 0;
        if (!setting)
            return;
        r.PasswordHash1 = hash1;
        r.PasswordHash2 = hash2;
        r.PasswordLevel1.clear();
        r.PasswordLevel2.clear();
    });
    if (!written) {
        log.error(kSetLabel, written.error());
        dialogs.inform(written.error().text());
        return PasswordsSaved{false, written.error()};
    }
    // The run's flag changes only after the record was written.
    g.gPasswordActive = setting;
    return PasswordsSaved{true, {}};
}

bool passwordsConfirmed(Dialogs& dialogs, const QString& level1, const QString& confirm1,
                        const QString& level2, const QString& confirm2) {
    const struct {
        const QString& typed;
        const QString& confirm;
        const char* level;
    } boxes[] = {{level1, confirm1, "Level 1"}, {level2, confirm2, "Level 2"}};
    for (const auto& b : boxes)
        if (b.typed.trimmed() != b.confirm.trimmed()) {
            dialogs.ask(Buttons::OkCancelStop, passwordtext::Mismatch.arg(QLatin1String(b.level)));
            return false;
        }
    return true;
}

std::function<bool(Globals&)> keepingAccess(const Globals& before, std::function<bool(Globals&)> ask) {
    // kept stays empty when the run had neither level, which forces the prompt later.
    std::optional<AccessLevel> kept;
    if (before.gLevel1Granted)
        kept = AccessLevel::Administrator;
    else if (before.gLevel2Granted)
        kept = AccessLevel::Restricted;
    // gPath is captured by value, so later changes to `before` do not affect the check.
    return [kept, gPath = before.gPath, ask = std::move(ask)](Globals& g) {
        // Access is kept only for the same company path; any other company goes through ask.
        if (kept && g.gPath == gPath) {
            grant(g, *kept);
            return true;
        }
        // Without a prompt the run starts locked, as it always does.
        return ask ? ask(g) : true;
    };
}

} // namespace qv

#pragma once

// The company's two passwords: the prompt at start-up (PassWordFrm) and the
// window that sets them (PassWordEnterFrm).
//
// Passwords are kept only as Argon2id hashes (LandlordRecord::PasswordHash1
// and PasswordHash2); the six-character fields stay blank. A record that still
// holds them in clear text is hashed and blanked at its first right answer.
// Entries and stored passwords compare trimmed.

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QString>

#include <functional>
#include <optional>

namespace qv {

namespace passwordtext {
inline const QString Illegal = QStringLiteral("Illegal Password");
inline const QString Title = QStringLiteral("Password Message");
inline const QString BothBoxes = QStringLiteral("Passwords MUST be entered in Both boxes");
inline const QString TooLong = QStringLiteral("A password has at most 64 characters.");
inline const QString WillExit = QStringLiteral("Quorvia will Exit for Password to take effect.");
// A company record that is there but cannot be read whole: its protection is unknown.
inline const QString RecordUnreadable =
    QStringLiteral("The company record (landlord.dat) cannot be read whole, so whether the company is "
                   "password protected is not known. Restore it from a backup.");
// PassWordFrm
inline const QString RequestCaption = QStringLiteral("Request Password");
inline const QString EnterLabel = QStringLiteral("Enter Password");
inline const QString Ok = QStringLiteral("Ok");
// PassWordEnterFrm
inline const QString SetCaption = QStringLiteral("PassWords");
inline const QString Level1Label = QStringLiteral("Password for Level 1 (Administrator)");
inline const QString Level1Hint = QStringLiteral("Administrator has total access.");
inline const QString Level2Label = QStringLiteral("Password for Level 2");
inline const QString Stored = QStringLiteral("(stored)");
inline const QString ConfirmLabel = QStringLiteral("Confirm");
// %1: "Level 1" or "Level 2".
inline const QString Mismatch = QStringLiteral(
    "The %1 password and its Confirm box differ: type the password twice, the same each time.");
inline const QString Save = QStringLiteral("Save");
inline const QString Cancel = QStringLiteral("Cancel");
} // namespace passwordtext

// PassWordFrm's entry line in QV.log.
inline const QString kPasswordPromptLabel = QStringLiteral("PassWordFrm_Form_Load");

// The most a user types into a password box. Passwords are kept only as
// hashes, so their length costs nothing stored; older six-character ones
// keep working.
inline constexpr int kPasswordLength = 64;

// An Argon2id hash of `password` in libsodium's text form (at most 100
// characters, the width it is stored in).
Result<QString> hashPassword(const QString& password);
// Whether `typed` is the password `hash` was made from.
bool passwordMatches(const QString& hash, const QString& typed);

enum class AccessLevel { Refused, Administrator, Restricted };

// The level `typed` (trimmed) opens in `company`: level 1 first, then level 2.
// A level with neither hash nor clear text is a blank password.
AccessLevel accessLevelFor(const LandlordRecord& company, const QString& typed);
// True when the record holds a password in clear text.
bool holdsClearPasswords(const LandlordRecord& company);
// Whether the company has passwords to ask for (hashed or in clear text).
bool hasPasswords(const LandlordRecord& company);

// The company's record as the password check reads it: nothing when the
// company has no record yet (it is made later, unprotected); the error
// RecordUnreadable when the file is there but empty, cut short or unreadable,
// so a damaged record never lets anyone in.
Result<std::optional<LandlordRecord>> protectionRecord(const Company& company);
// Whether `record` (from protectionRecord) asks for a password.
inline bool isProtected(const std::optional<LandlordRecord>& record) {
    return record && record->PasswordActive != 0;
}

struct [[nodiscard]] PasswordEntry {
    AccessLevel level = AccessLevel::Refused;
    // The hashing of an older record's clear-text passwords failed (logged);
    // access is still given.
    Status upgrade;
};

// PassWordFrm's "Ok": the level `typed` opens in the current company, with the
// run's gLevel1Granted / gLevel2Granted / gPasswordActive set from it. A
// refused entry writes nothing. A right entry into a record holding clear-text
// passwords replaces them by their hashes.
PasswordEntry enterPassword(Globals& g, const QString& typed, const ActivityLog& log);

struct [[nodiscard]] PasswordsSaved {
    bool saved = false; // false: refused (message shown) or the write failed
    Status status;      // the write's failure, when it failed
};

// PassWordEnterFrm's "Save": both boxes filled sets both passwords (hashed)
// and turns protection on; both empty turns it off and keeps what is stored;
// one box empty, or a password longer than 64 characters, is refused with a
// message and nothing is written. Only the password fields of the record as
// it is on disk change.
PasswordsSaved savePasswords(Globals& g, Dialogs& dialogs, const ActivityLog& log, const QString& level1,
                             const QString& level2);

// PassWordEnterFrm asks each new password twice: true when each box matches
// its Confirm box (compared trimmed, as passwords are); otherwise the
// Mismatch message is shown for the first that does not and nothing is saved.
bool passwordsConfirmed(Dialogs& dialogs, const QString& level1, const QString& confirm1,
                        const QString& level2, const QString& confirm2);

// The password hook of a window opened again in the same run (after an
// import, a restore, a new company record): the run that was let into
// `before`'s company keeps its access there without being asked again; any
// other company, or a run not let in, is asked through `ask`.
std::function<bool(Globals&)> keepingAccess(const Globals& before, std::function<bool(Globals&)> ask);

// The password of a protected company for a run that cannot show PassWordFrm
// (the command line): the run's access set as the prompt sets it. A wrong
// password is refused with "Illegal Password" and writes nothing.
PasswordEntry enterPasswordOrRefuse(Globals& g, Dialogs& dialogs, const QString& typed,
                                    const ActivityLog& log);

} // namespace qv

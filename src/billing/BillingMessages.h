#pragma once

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/Globals.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// Texts of the message screens.
namespace messagetext {
// GlobalMessageAwareFrm
inline const QString AnnounceLbl =
    QStringLiteral("This Global message is scheduled to be printed on all Bills.");
inline const QString GlobalAwareCaption = QStringLiteral("Global Message");
// GlobalEditFrm
inline const QString GlobalEditCaption = QStringLiteral("Edit Global Message");
inline const QString GlobalEditLabel = QStringLiteral("Message to Appear on All Bills.");
// frmChangeMessage
inline const QString PropertyMessageCaption = QStringLiteral("Individual Billing Message");
inline const QString OnceOnly = QStringLiteral("Message Once Only");
inline const QString Permanent = QStringLiteral("Make Message Permanent");
inline const QString MessageTip =
    QStringLiteral("This message will be printed on next Bill for this property.");
inline const QString OnceOnlyTip = QStringLiteral("Make here for Message to be Printed on Next Bill Only.");
inline const QString PermanentTip =
    QStringLiteral("Make here for Message to be Printed Every Month for this Prioperty");
// A message saved for a code no property has.
inline const QString NoSuchProperty =
    QStringLiteral("No property has the code %1. The message was not saved.");

inline const QString GlobalEditLoadLabel = QStringLiteral("GlobalEditFrm_Form_Load");
inline const QString GlobalEditSaveLabel = QStringLiteral("GlobalEditFrm_cmdSave_Click");
inline const QString GlobalAwareLoadLabel = QStringLiteral("GlobalMessageAwareFrm_Form_Load");
inline const QString GlobalAwareDeleteLabel = QStringLiteral("GlobalMessageAwareFrm_DeleteCmd_Click");
inline const QString PropertyMessageLoadLabel = QStringLiteral("frmChangeMessage_Form_Load");
inline const QString PropertyMessageSaveLabel = QStringLiteral("frmChangeMessage_cmdSave3_Click");
} // namespace messagetext

// The longest global or property message the editing boxes take.
inline constexpr int kMessageBoxLength = 80;

// Global.dat in the company folder: empty, or one line holding the message
// in double quotes. Read back as the first comma-delimited item.
class GlobalMessageFile {
public:
    static inline const QString& FileName = files::GlobalMessage;
    static inline const QString& WorkFileName = files::GlobalMessageWork;

    explicit GlobalMessageFile(Company company) : company_(std::move(company)) {}

    QString path() const;
    Status createIfMissing() const;
    // The message; "" for a missing or empty file or an empty string. A
    // quote that is never closed runs to the end of the line.
    Result<QString> read() const;
    // Rewrites the file with the message as a quoted string (atomically).
    Status write(const QString& message) const;

    // The line written for a message. The file holds one line and the message
    // ends at a double quote, so line breaks become blanks and double quotes
    // single ones.
    static QString lineFor(const QString& message);
    // The message of the file's lines.
    static QString messageOf(const QStringList& lines);

private:
    Company company_;
};

// GlobalEditFrm: the global message editor.
class GlobalMessageEditor {
public:
    GlobalMessageEditor(const Globals& globals, Dialogs& dialogs);

    // Load: creates an empty Global.dat when missing; GlobalMessageTxt shows the
    // message. Errors are logged under "GlobalEditFrm_Form_Load" and the box
    // stays empty.
    QString open();
    // "&Save": rewrites Global.dat with the box's text (at most 80 characters).
    // The window then copies the text into GlobalMessageAwareFrm's box when
    // that is open. A failure is shown and logged; false then.
    bool save(const QString& text);
    // "&Cancel" empties the box only; the file stays as it is.
    static QString cancel() { return {}; }

private:
    const Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
};

// GlobalMessageAwareFrm: announces the global message when billing starts.
class GlobalMessageAnnouncement {
public:
    GlobalMessageAnnouncement(const Globals& globals, Dialogs& dialogs);

    // Load: the message of Global.dat for the locked box (AnnounceLbl above it).
    // Errors are logged under "GlobalMessageAwareFrm_Form_Load".
    QString open();
    // "Delete Message": Global.dat holds the empty quoted string; the box
    // empties. A failure is shown and logged; false then.
    bool deleteMessage();

private:
    const Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
};

// What frmChangeMessage shows.
struct PropertyMessageView {
    QStringList codes;    // cboProperty items: trimmed PropertyCode in record order
    QString code;         // the property shown
    QString message;      // its trimmed PropertyMessage
    bool onceOnly = true; // Option1(0) "Message Once Only" (mode 1), else Option1(1)
};

// frmChangeMessage: the message of one property for its next bill or for
// every bill.
class PropertyMessageEditor {
public:
    PropertyMessageEditor(Globals& globals, Dialogs& dialogs);

    // Load: every property code, and the message and mode of the property
    // current in the main window (gCurrentProperty). Errors are logged under
    // "frmChangeMessage_Form_Load".
    PropertyMessageView open();
    const PropertyMessageView& view() const { return view_; }

    // A code chosen in the list: the first property with that trimmed code
    // shows its message and mode. False when none has it.
    bool choose(const QString& code);

    struct Saved {
        bool stored = false;
        qint64 record = 0;            // the record written
        bool currentProperty = false; // the main window shows this property: refresh its message box
    };
    // "&Save": stores the text (at most 80 characters) and the mode (1 once
    // only, 2 permanent) in the first property whose trimmed code is `code`.
    // A code no property has stores nothing and says so; a failure is shown and logged.
    Saved save(const QString& code, const QString& text, bool onceOnly);
    // "&Cancel" empties the message box only.
    static QString cancel() { return {}; }

private:
    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    PropertyMessageView view_;
};

} // namespace qv

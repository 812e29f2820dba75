/*
 * Keeps the global bill message in one file in the company folder, and property messages inside
 * the property records. GlobalMessageFile reads and rewrites that file. The global editor and the
 * announcement both go through it: the editor creates the file first, the announcement only reads
 * it and can blank it. PropertyMessageEditor keeps view_ between open, choose and save, so the
 * screen shows the property last loaded, chosen or saved. Every message is cut to
 * kMessageBoxLength before it is checked and stored.
 */
#include "billing/BillingMessages.h"

#include "properties/PropertyFiles.h"

#include "store/CompanyChange.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/StorableText.h"
#include "store/TextFile.h"

#include <QFileInfo>

namespace qv {
namespace {

QString fitBox(const QString& text) {
    // The same cut is used for the storability check and the write, so the check sees exactly what
    // gets stored.
    return text.left(kMessageBoxLength);
}

} // namespace

QString GlobalMessageFile::path() const {
    return company_.file(FileName);
}

Status GlobalMessageFile::createIfMissing() const {
    return createFileIfMissing(path());
}

Result<QString> GlobalMessageFile::read() const {
    const QString file = path();
    // A missing file reads as an empty message, not an error.
    if (!QFileInfo::exists(file))
        return QString();
    auto lines = readLines(file);
    if (!lines)
        return lines.error();
    return messageOf(*lines);
}

Status GlobalMessageFile::write(const QString& message) const {
    return writeLines(path(), company_.file(WorkFileName), {lineFor(message)});
}

QString GlobalMessageFile::lineFor(const QString& message) {
    return joinItems(dialect::GlobalMessage, QStringList{message});
}

QString GlobalMessageFile::messageOf(const QStringList& lines) {
    // Only the first non-blank line counts. value(0) gives an empty message when that line has no
    // items.
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            return parseDelimitedLine(line).value(0);
    return {};
}

GlobalMessageEditor::GlobalMessageEditor(const Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

QString GlobalMessageEditor::open() {
    log_.entry(messagetext::GlobalEditLoadLabel);
    const GlobalMessageFile file(g_.company());
    // A failure leaves the box empty and is logged only, with no dialog.
    if (Status s = file.createIfMissing(); !s) {
        log_.error(messagetext::GlobalEditLoadLabel, s.error());
        return {};
    }
    auto message = file.read();
    if (!message) {
        log_.error(messagetext::GlobalEditLoadLabel, message.error());
        return {};
    }
    return *message;
}

bool GlobalMessageEditor::save(const QString& text) {
    if (const QString refusal = notStorableMessage(QStringLiteral("Global Message"), fitBox(text));
        !refusal.isEmpty()) {
        dialogs_.inform(refusal);
        return false;
    }
    const Status s = GlobalMessageFile(g_.company()).write(fitBox(text));
    if (!s) {
        log_.error(messagetext::GlobalEditSaveLabel, s.error());
        dialogs_.inform(s.error().text());
        return false;
    }
    return true;
}

GlobalMessageAnnouncement::GlobalMessageAnnouncement(const Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

QString GlobalMessageAnnouncement::open() {
    log_.entry(messagetext::GlobalAwareLoadLabel);
    auto message = GlobalMessageFile(g_.company()).read();
    if (!message) {
        log_.error(messagetext::GlobalAwareLoadLabel, message.error());
        return {};
    }
    return *message;
}

bool GlobalMessageAnnouncement::deleteMessage() {
    const Status s = GlobalMessageFile(g_.company()).write(QString());
    if (!s) {
        log_.error(messagetext::GlobalAwareDeleteLabel, s.error());
        dialogs_.inform(s.error().text());
        return false;
    }
    return true;
}

PropertyMessageEditor::PropertyMessageEditor(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// view_ is reset first, so a missing property file gives an empty view with no error. Duplicate
// codes stay in the list. The current property is matched by record number. Any mode other than 1
// shows as permanent.
PropertyMessageView PropertyMessageEditor::open() {
    log_.entry(messagetext::PropertyMessageLoadLabel);
    view_ = PropertyMessageView{};
    const QString path = g_.company().file(files::Property);
    if (!QFileInfo::exists(path))
        return view_;
    const qint64 current = currentRecord(g_);
    const Status s = RecordStore<PropertyRecord>(path).forEach([&](qint64 n, const PropertyRecord& p) {
        view_.codes << p.PropertyCode.trimmed();
        if (n == current) {
            view_.code = p.PropertyCode.trimmed();
            view_.message = p.PropertyMessage.trimmed();
            view_.onceOnly = p.PropertyMessageMode == 1;
        }
        return true;
    });
    if (!s)
        log_.error(messagetext::PropertyMessageLoadLabel, s.error());
    return view_;
}

bool PropertyMessageEditor::choose(const QString& code) {
    const QString path = g_.company().file(files::Property);
    const QString wanted = code.trimmed();
    bool found = false;
    // Stops at the first matching code. When none matches, view_ is left as it was and no dialog
    // is shown.
    const Status s = RecordStore<PropertyRecord>(path).forEach([&](qint64, const PropertyRecord& p) {
        if (p.PropertyCode.trimmed() != wanted)
            return true;
        view_.code = wanted;
        view_.message = p.PropertyMessage.trimmed();
        view_.onceOnly = p.PropertyMessageMode == 1;
        found = true;
        return false;
    });
    if (!s) {
        log_.error(QStringLiteral("frmChangeMessage_cboProperty_Click"), s.error());
        dialogs_.inform(s.error().text());
        return false;
    }
    return found;
}

PropertyMessageEditor::Saved PropertyMessageEditor::save(const QString& code, const QString& text,
                                                         bool onceOnly) {
    Saved saved;
    if (const QString refusal = notStorableMessage(QStringLiteral("Billing Message"), fitBox(text));
        !refusal.isEmpty()) {
        dialogs_.inform(refusal);
        return saved;
    }
    RecordStore<PropertyRecord> store(g_.company().file(files::Property));
    const QString wanted = code.trimmed();
    std::optional<PropertyRecord> found;
    // Found and written as one change, so the rest of the record is as it is now.
    const auto change = CompanyChange::begin(g_.company());
    Status s = change ? Status() : Status(change.error());
    if (s)
        s = store.forEach([&](qint64 n, const PropertyRecord& p) {
            if (p.PropertyCode.trimmed() != wanted)
                return true;
            found = p;
            saved.record = n;
            return false;
        });
    if (s && !found) {
        dialogs_.inform(messagetext::NoSuchProperty.arg(wanted));
        return saved;
    }
    if (s) {
        // Mode 1 means once only and 2 permanent, as open and choose read it back.
        found->PropertyMessageMode = onceOnly ? 1 : 2;
        found->PropertyMessage = fitBox(text);
        s = store.write(saved.record, *found);
    }
    if (!s) {
        log_.error(messagetext::PropertyMessageSaveLabel, s.error());
        dialogs_.inform(s.error().text());
        // A failure returns a fresh Saved, so stored is false and record 0, even after a record
        // was found.
        return Saved{};
    }
    saved.stored = true;
    // Tells the caller whether the main window's property was the one changed, by record number.
    saved.currentProperty = saved.record == currentRecord(g_);
    view_.code = wanted;
    view_.message = found->PropertyMessage.trimmed();
    view_.onceOnly = onceOnly;
    return saved;
}

} // namespace qv

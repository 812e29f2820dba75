/*
 * Backs the configuration screen: load() reads the settings file, record 1 of the company's
 * landlord file and the backup-drive file into shown_, the form as last shown, and keeps the
 * record as read in record_. apply() runs refusal() on the typed form, checks the settings files
 * for changes made elsewhere, writes only the fields that differ from shown_ over record_ through
 * saveShownRecord, then writes the settings, and finally makes the typed form the new shown_. A
 * change made elsewhere reloads everything. A name-keyed table gives the command line read and
 * write access to the same form fields, with per-key checks.
 */
#include "company/Configuration.h"

#include "company/Passwords.h"
#include "transfer/InitialMessage.h"

#include "store/Access.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>

#include <algorithm>
#include <vector>

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("ConfigureFrm_Form_Load");
const QString kApplyLabel = QStringLiteral("ConfigureFrm_CmdApply_Click");
const QString kSaveLabel = QStringLiteral("ConfigureFrm_SaveCmd2_Click");
// The key includes the '=', and the same text is used both to read the option and to write it.
const QString kRemittanceKey = QStringLiteral("PrintRemittanceSlipsOnBills=");

QString yesNo(bool on) {
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}
// True is stored as -1 and false as 0; load() reads PasswordActive as on only when it is exactly
// -1.
qint16 flag(bool on) {
    return on ? qint16(-1) : qint16(0);
}

// Protect order on the screen -> the record's bar.
std::array<qint16*, kProtectCount> protectFields(LandlordRecord& r) {
    // The order is the screen's protect order and must match the bar names in keyTable; the
    // editing entry points at ProtectEditing3, and changeRecord copies that value to the other two
    // editing fields.
    return {&r.ProtectBilling,  &r.ProtectReceipts, &r.ProtectLedger,
            &r.ProtectExpenses, &r.ProtectManager,  &r.ProtectEditing3};
}

int positionOf(qint16 left, qint16 middle, qint16 right) {
    // The first set flag wins, left over middle over right: left 0, middle -1, right -1 gives
    // Middle, and all three 0 give NoPosition.
    if (left != 0)
        return Left;
    if (middle != 0)
        return Middle;
    return right != 0 ? Right : NoPosition;
}

void setPosition(int position, qint16& left, qint16& middle, qint16& right) {
    // All three flags are written, so at most one is -1; NoPosition clears all three.
    left = flag(position == Left);
    middle = flag(position == Middle);
    right = flag(position == Right);
}

HeadingLine billTitleOf(const LandlordRecord& r) {
    // The bill title read the same way headingLinesOf reads a line: text and font trimmed, italic
    // through LandlordRecord::italic.
    return {r.BillTitle.trimmed(), r.BillTitleFont.trimmed(), r.BillTitleFontSize,
            LandlordRecord::italic(r.BillTitleItalic)};
}

// Sets a record field only when the control it comes from was changed.
template <class T, class Field, class Value>
void setIfChanged(const T& now, const T& before, Field& field, const Value& value) {
    // The form values are compared, not the record, so an untouched control leaves the stored
    // field exactly as read even when the form holds a trimmed copy of it.
    if (now != before)
        field = value;
}

QString italicText(bool italic) {
    return italic ? QStringLiteral("True") : QStringLiteral("False");
}

int width(const char* field) {
    // The field's stored width is the longest trimmed text accepted for it.
    return fieldSpan<LandlordRecord>(field).width;
}

// The record field names of the five heading lines, in HeadingLines order.
const std::array<const char*, 5> kLineFields{"Name", "Address", "Other1", "Other2", "Other3"};

std::optional<QString> tooLong(const QString& what, const QString& text, int max) {
    // The length is counted after trimming, so spaces around the text do not count toward max.
    if (text.trimmed().size() > max)
        return configtext::TooLong.arg(what).arg(max);
    return std::nullopt;
}

std::optional<QString> headingLinesRefusal(const HeadingLines& lines) {
    // Lines are numbered from 1 in the message; the first line that is too long is reported, and
    // storability is checked only when all five fit.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (auto message = tooLong(QStringLiteral("heading line ") + QString::number(i + 1), lines[i].text,
                                   width(kLineFields[i])))
            return message;
    if (QString message = headingLinesNotStorable(lines); !message.isEmpty())
        return message;
    return std::nullopt;
}

// The system writes dates month first.
bool systemMonthFirst() {
    // Only the exact value mdy counts; an unset variable means day first.
    return qEnvironmentVariable("QUORVIA_DATE_ORDER") == QLatin1String("mdy");
}

bool isInside(const QString& folder, const QString& outer) {
    // canonicalFilePath is empty for a path that does not exist, and such a path is never inside.
    const QString inner = QFileInfo(folder).canonicalFilePath();
    const QString container = QFileInfo(outer).canonicalFilePath();
    // The '/' suffix keeps a sibling from matching: /a/bc is not inside /a/b, while /a/b itself
    // and /a/b/c are.
    return !inner.isEmpty() && !container.isEmpty() &&
           (inner == container || inner.startsWith(container + QLatin1Char('/')));
}

bool isPicture(const QString& path) {
    QImageReader reader(path);
    // canRead looks at the file's content and format, so a missing or unreadable file gives false.
    return reader.canRead();
}

// The remittance-slip option of the settings file's lines.
bool remittanceOf(const QStringList& lines) {
    const QStringList remittance = SettingsFile::allValues(lines, kRemittanceKey);
    // When the key appears more than once the last value decides; no line gives false.
    return !remittance.isEmpty() && remittance.last().endsWith(QLatin1String("yes"));
}

// Record 1 of landlord.dat has no key: it is always the company's record.
bool sameCompanyRecord(const LandlordRecord&, const LandlordRecord&) {
    return true;
}

// -------------------------------------------------------------------------
// The settings by name, for the command line.

struct KeyDef {
    // findKey matches it without regard to case.
    QString name;
    bool isFlag;
    std::function<QString(const ConfigurationForm&)> get;
    // Returns a refusal message, or nullopt once the value is stored in the form.
    std::function<std::optional<QString>(ConfigurationForm&, const QString&)> set;
};

std::optional<bool> flagValue(const QString& value) {
    const QString v = value.trimmed().toLower();
    // Any other value, such as 2 or an empty string, is neither and gives nullopt.
    if (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("-1") ||
        v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("no") || v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString notAFlag(const QString& key) {
    return QStringLiteral("%1 takes yes or no.").arg(key);
}

KeyDef textKey(const QString& name, QString ConfigurationForm::*member) {
    // The value is stored as given, untrimmed and unchecked.
    return {name, false, [member](const ConfigurationForm& f) { return f.*member; },
            [member](ConfigurationForm& f, const QString& v) -> std::optional<QString> {
                f.*member = v;
                return std::nullopt;
            }};
}

KeyDef flagKey(const QString& name, std::function<bool&(ConfigurationForm&)> at) {
    return {name, true,
            [at](const ConfigurationForm& f) { return yesNo(at(const_cast<ConfigurationForm&>(f))); },
            [at, name](ConfigurationForm& f, const QString& v) -> std::optional<QString> {
                const auto on = flagValue(v);
                if (!on)
                    return notAFlag(name);
                at(f) = *on;
                return std::nullopt;
            }};
}

// Left / middle / right as three flags: "yes" selects one, "no" on the
// selected one leaves none selected.
KeyDef positionKey(const QString& name, int ConfigurationForm::*member, int position) {
    // With heading at Left, HeadingMiddle=yes moves it to Middle; HeadingLeft=no then changes
    // nothing, and HeadingMiddle=no gives NoPosition.
    return {name, true, [=](const ConfigurationForm& f) { return yesNo(f.*member == position); },
            [=](ConfigurationForm& f, const QString& v) -> std::optional<QString> {
                const auto on = flagValue(v);
                if (!on)
                    return notAFlag(name);
                if (*on)
                    f.*member = position;
                else if (f.*member == position)
                    f.*member = NoPosition;
                return std::nullopt;
            }};
}

} // namespace

std::optional<int> fontPoints(const QString& text) {
    const QString digits = text.trimmed();
    // One to three ASCII digits after trimming: " 12 " passes, while "12.5", "1000" and non-ASCII
    // digits give nullopt.
    if (digits.isEmpty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](QChar ch) {
            return ch.isDigit() && ch.unicode() < 128;
        }))
        return std::nullopt;
    const int points = digits.toInt();
    // A value outside kSmallestFontSize..kLargestFontSize gives nullopt as well.
    if (points < kSmallestFontSize || points > kLargestFontSize)
        return std::nullopt;
    return points;
}

namespace {

void addLineKeys(std::vector<KeyDef>& keys, const QString& name,
                 std::function<HeadingLine&(ConfigurationForm&)> at) {
    auto line = [at](const ConfigurationForm& f) -> const HeadingLine& {
        return at(const_cast<ConfigurationForm&>(f));
    };
    keys.push_back({name, false, [line](const ConfigurationForm& f) { return line(f).text; },
                    [at](ConfigurationForm& f, const QString& v) -> std::optional<QString> {
                        at(f).text = v;
                        return std::nullopt;
                    }});
    keys.push_back({name + QStringLiteral("Font"), false,
                    [line](const ConfigurationForm& f) { return line(f).fontName; },
                    [at](ConfigurationForm& f, const QString& v) -> std::optional<QString> {
                        at(f).fontName = v;
                        return std::nullopt;
                    }});
    const QString sizeKey = name + QStringLiteral("FontSize");
    // The size goes through fontPoints, so only whole points in range are stored.
    keys.push_back({sizeKey, false,
                    [line](const ConfigurationForm& f) { return QString::number(line(f).fontSize); },
                    [at, sizeKey](ConfigurationForm& f, const QString& v) -> std::optional<QString> {
                        const auto size = fontPoints(v);
                        if (!size)
                            return QStringLiteral("%1 takes a font size in whole points from %2 to %3.")
                                .arg(sizeKey)
                                .arg(kSmallestFontSize)
                                .arg(kLargestFontSize);
                        at(f).fontSize = float(*size);
                        return std::nullopt;
                    }});
    keys.push_back(flagKey(name + QStringLiteral("Italic"),
                           [at](ConfigurationForm& f) -> bool& { return at(f).italic; }));
}

const std::vector<KeyDef>& keyTable() {
    // Built once, on the first call; its order is the order keys() returns.
    static const std::vector<KeyDef> table = [] {
        using F = ConfigurationForm;
        std::vector<KeyDef> k;
        addLineKeys(k, QStringLiteral("BillTitle"), [](F& f) -> HeadingLine& { return f.billTitle; });
        k.push_back(textKey(QStringLiteral("PeriodHeading"), &F::periodHeading));
        k.push_back(textKey(QStringLiteral("ChargedBy"), &F::chargedBy));
        k.push_back(textKey(QStringLiteral("MoneySymbol"), &F::moneySymbol));
        k.push_back({QStringLiteral("DateFormat"), false, [](const F& f) { return f.dateFormat; },
                     [](F& f, const QString& v) -> std::optional<QString> {
                         // Stored in lower case, so AUS becomes aus.
                         const QString format = v.trimmed().toLower();
                         if (format != QLatin1String("aus") && format != QLatin1String("usa"))
                             return QStringLiteral("DateFormat takes aus (dd/mm/yy) or usa (mm/dd/yy).");
                         f.dateFormat = format;
                         return std::nullopt;
                     }});
        k.push_back(textKey(QStringLiteral("TaxName"), &F::taxName));
        k.push_back(flagKey(QStringLiteral("PostReceiptsImmediately"),
                            [](F& f) -> bool& { return f.postImmediately; }));
        k.push_back(flagKey(QStringLiteral("AlwaysPrintReceipts"),
                            [](F& f) -> bool& { return f.alwaysPrintReceipts; }));
        k.push_back(flagKey(QStringLiteral("PrintRemittanceSlipsOnBills"),
                            [](F& f) -> bool& { return f.printRemittance; }));
        k.push_back(textKey(QStringLiteral("BackupFolder"), &F::backupFolder));
        k.push_back(flagKey(QStringLiteral("DontBackupOnExit"), [](F& f) -> bool& { return f.dontBackup; }));
        k.push_back(flagKey(QStringLiteral("AutoBackupOnExit"), [](F& f) -> bool& { return f.autoBackup; }));
        // The same names as kLineFields, so the keys read like the record's fields.
        const std::array<QString, 5> lines{QStringLiteral("Name"), QStringLiteral("Address"),
                                           QStringLiteral("Other1"), QStringLiteral("Other2"),
                                           QStringLiteral("Other3")};
        for (std::size_t i = 0; i < lines.size(); ++i)
            addLineKeys(k, lines[i], [i](F& f) -> HeadingLine& { return f.headings[i]; });
        k.push_back(
            flagKey(QStringLiteral("DoubleWindowEnvelope"), [](F& f) -> bool& { return f.doubleWindow; }));
        // The three keys share f.heading, so setting one to yes moves the heading there.
        k.push_back(positionKey(QStringLiteral("HeadingLeft"), &F::heading, Left));
        k.push_back(positionKey(QStringLiteral("HeadingMiddle"), &F::heading, Middle));
        k.push_back(positionKey(QStringLiteral("HeadingRight"), &F::heading, Right));
        k.push_back(flagKey(QStringLiteral("ShowLogo"), [](F& f) -> bool& { return f.showLogo; }));
        k.push_back(positionKey(QStringLiteral("LogoLeft"), &F::logo, Left));
        k.push_back(positionKey(QStringLiteral("LogoCentre"), &F::logo, Middle));
        k.push_back(positionKey(QStringLiteral("LogoRight"), &F::logo, Right));
        k.push_back(textKey(QStringLiteral("LogoFolder"), &F::logoFolder));
        k.push_back(textKey(QStringLiteral("LogoFile"), &F::logoFile));
        k.push_back(
            flagKey(QStringLiteral("PasswordActive"), [](F& f) -> bool& { return f.passwordActive; }));
        // The names follow protectFields' order; ProtectEditing stands for the editing entry.
        const std::array<QString, kProtectCount> bars{
            QStringLiteral("ProtectBilling"), QStringLiteral("ProtectReceipts"),
            QStringLiteral("ProtectLedger"),  QStringLiteral("ProtectExpenses"),
            QStringLiteral("ProtectManager"), QStringLiteral("ProtectEditing")};
        for (std::size_t i = 0; i < bars.size(); ++i)
            k.push_back(flagKey(bars[i], [i](F& f) -> bool& { return f.protect[i]; }));
        return k;
    }();
    return table;
}

const KeyDef* findKey(const QString& key) {
    // A linear search returning the first case-insensitive match, or nullptr when no key has that
    // name.
    for (const KeyDef& k : keyTable())
        if (k.name.compare(key, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

} // namespace

ConfigurationLayout layoutOf(const ConfigurationForm& form) {
    // Each flag is derived from one form field: double window off, logo shown, and backup on exit
    // not turned off.
    return {!form.doubleWindow, form.showLogo, !form.dontBackup};
}

QString dateFormatText(const QString& format) {
    return format == QLatin1String("usa") ? configtext::MonthFirst : configtext::DayFirst;
}

QString dateFormatOf(const QString& text) {
    // Any text other than configtext::MonthFirst gives aus.
    return text == configtext::MonthFirst ? QStringLiteral("usa") : QStringLiteral("aus");
}

ConfigurationScreen::ConfigurationScreen(Globals& g, Dialogs& dialogs, FontCheck fontExists)
    : g_(g), dialogs_(dialogs), log_(g.gProgramPath, *g.clock), fontExists_(std::move(fontExists)) {
    // With no check supplied, a font counts as present when QFontDatabase knows its family.
    if (!fontExists_)
        fontExists_ = [](const QString& family) { return QFontDatabase::hasFamily(family); };
}

void ConfigurationScreen::fail(const QString& label, const Error& e) {
    log_.error(label, e);
    // The error is logged and then shown.
    dialogs_.inform(messageOf(e));
}

void ConfigurationScreen::load() {
    log_.entry(kLoadLabel);
    // Loading fills shown_ directly: it is the baseline every later apply compares against.
    ConfigurationForm& f = shown_;
    const SettingsFile settings(g_.gProgramPath);
    if (auto lines = settings.lines()) {
        // When the settings file cannot be read, the error is only logged and printRemittance
        // keeps its previous value.
        g_.gRprtLineCount = lines->size();
        f.printRemittance = remittanceOf(*lines);
    } else {
        log_.error(kLoadLabel, lines.error());
    }

    auto rec = RecordStore<LandlordRecord>(g_.company().file(files::Landlord)).read(1);
    if (!rec) {
        // The error is shown and a blank record stands in, so the form shows empty fields.
        fail(kLoadLabel, rec.error());
        record_ = blankRecord<LandlordRecord>();
    } else {
        record_ = *rec;
    }
    const LandlordRecord& r = record_;
    f.headings = headingLinesOf(r);
    f.billTitle = billTitleOf(r);
    f.periodHeading = r.PeriodHeading.trimmed();
    f.chargedBy = r.ChargedBy.trimmed();
    f.moneySymbol = r.MoneySymbol.trimmed();
    const QString format = r.DateFormat.trimmed().toLower();
    f.dateFormat =
        format.isEmpty() ? (systemMonthFirst() ? QStringLiteral("usa") : QStringLiteral("aus")) : format;
    f.taxName = r.TaxName.trimmed();
    f.postImmediately =
        r.PostReceiptsImmediately.trimmed().compare(QLatin1String("no"), Qt::CaseInsensitive) != 0;
    f.alwaysPrintReceipts =
        r.AlwaysPrintReceipts.trimmed().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    // Only -1 counts as active, unlike the other flags, which are on when nonzero.
    f.passwordActive = r.PasswordActive == -1;
    f.heading = positionOf(r.HeadingLeft, r.HeadingMiddle, r.HeadingRight);
    f.doubleWindow = r.DoubleWindowEnvelope != 0;
    if (f.doubleWindow)
        f.heading = Right;
    f.showLogo = r.ShowLogo != 0;
    f.logo = positionOf(r.LogoLeft, r.LogoCentre, r.LogoRight);
    f.logoFolder = r.LogoFolder.trimmed();
    f.logoFile = r.LogoFile.trimmed();
    f.dontBackup = r.DontBackupOnExit != 0;
    // Auto backup is shown off whenever backup on exit is turned off.
    f.autoBackup = !f.dontBackup && r.AutoBackupOnExit != 0;
    // protectFields takes a non-const record, so the bars are read through a copy.
    LandlordRecord copy = r;
    const auto bars = protectFields(copy);
    for (int i = 0; i < kProtectCount; ++i)
        f.protect[static_cast<std::size_t>(i)] = *bars[static_cast<std::size_t>(i)] != 0;

    // If the backup-drive file cannot be read, the error is logged and the previous gBackupFolder
    // is shown.
    if (auto backup = readBackupDriveFile(g_.gProgramPath)) {
        g_.gBackupFolder = *backup;
    } else {
        log_.error(kLoadLabel, backup.error());
    }
    f.backupFolder = g_.gBackupFolder;
}

QString ConfigurationScreen::companyName() const {
    return companyFolderName(g_.gPath);
}

bool ConfigurationScreen::passwordTabEnabled() const {
    // Enabled when level 1 is granted, or when level 2 is not.
    return g_.gLevel1Granted || !g_.gLevel2Granted;
}

std::optional<QString> ConfigurationScreen::refusal(const ConfigurationForm& f) const {
    using namespace configtext;
    // Checks run in order and the first failure is returned: charged-by period, lengths, storable
    // text, heading lines, fonts, backup folder, logo, passwords.
    const ConfigurationForm& was = shown_;
    if (std::find(std::begin(Periods), std::end(Periods), f.chargedBy.trimmed()) == std::end(Periods))
        return IllegalChargedBy;
    struct Length {
        QString what;
        QString text;
        int max;
    };
    std::vector<Length> lengths{
        {QStringLiteral("Bill Description"), f.billTitle.text, width("BillTitle")},
        {QStringLiteral("Bill Period Heading"), f.periodHeading, width("PeriodHeading")},
        {QStringLiteral("Money Symbol"), f.moneySymbol, width("MoneySymbol")},
        {QStringLiteral("Tax Description"), f.taxName, width("TaxName")},
        {QStringLiteral("Logo file name"), f.logoFile, width("LogoFile")},
        {QStringLiteral("Logo folder"), f.logoFolder, width("LogoFolder")}};
    for (const Length& l : lengths)
        if (auto message = tooLong(l.what, l.text, l.max))
            return message;
    QList<TypedText> texts;
    for (const Length& l : lengths)
        texts << TypedText{l.what, l.text};
    texts << TypedText{QStringLiteral("Bill Description font"), f.billTitle.fontName}
          << TypedText{QStringLiteral("Backup Folder"), f.backupFolder};
    if (QString message = firstNotStorable(texts); !message.isEmpty())
        return message;
    if (auto message = headingLinesRefusal(f.headings))
        return message;

    // Only a font name that differs from the one shown is looked up, so a stored font missing from
    // this machine does not block an apply.
    std::vector<std::pair<QString, QString>> fonts{{f.billTitle.fontName, was.billTitle.fontName}};
    for (std::size_t i = 0; i < f.headings.size(); ++i)
        fonts.emplace_back(f.headings[i].fontName, was.headings[i].fontName);
    for (const auto& [font, before] : fonts)
        if (font.trimmed() != before.trimmed() && !fontExists_(font.trimmed()))
            return NoFont.arg(font.trimmed());

    // An unchanged folder is not checked again; a changed one must exist and may be neither the
    // company folder nor inside it.
    if (f.backupFolder.trimmed() != was.backupFolder.trimmed()) {
        if (!QFileInfo(f.backupFolder.trimmed()).isDir())
            return NoBackupFolder;
        if (isInside(f.backupFolder.trimmed(), g_.company().folder()))
            return BackupInsideCompany;
    }
    if (f.showLogo && f.logoFile.trimmed().isEmpty())
        return NoLogo;
    // The picture is checked only when the logo setting, file or folder changed, so an existing
    // logo that has gone missing does not block an apply.
    const bool logoChanged =
        f.showLogo != was.showLogo || f.logoFile != was.logoFile || f.logoFolder != was.logoFolder;
    if (f.showLogo && logoChanged) {
        const QString path = QDir(f.logoFolder.trimmed()).filePath(f.logoFile.trimmed());
        if (!isPicture(path))
            return NotAPicture.arg(path);
    }
    // The passwords are read from the file as it is now, not from record_.
    if (f.passwordActive && !hasPasswords(readLandlord(g_.company())))
        return passwordtext::BothBoxes;
    return std::nullopt;
}

// Only what differs from what was shown goes into the record.
void ConfigurationScreen::changeRecord(LandlordRecord& r, const ConfigurationForm& f) const {
    // shown_ is the baseline; a field goes into r only where the form differs from it.
    const ConfigurationForm& was = shown_;
    changeHeadingLines(r, f.headings, was.headings);
    setIfChanged(f.billTitle.text, was.billTitle.text, r.BillTitle, f.billTitle.text.trimmed());
    setIfChanged(f.billTitle.fontName, was.billTitle.fontName, r.BillTitleFont,
                 f.billTitle.fontName.trimmed());
    setIfChanged(f.billTitle.fontSize, was.billTitle.fontSize, r.BillTitleFontSize, f.billTitle.fontSize);
    setIfChanged(f.billTitle.italic, was.billTitle.italic, r.BillTitleItalic, italicText(f.billTitle.italic));
    setIfChanged(f.periodHeading, was.periodHeading, r.PeriodHeading, f.periodHeading.trimmed());
    setIfChanged(f.chargedBy, was.chargedBy, r.ChargedBy, f.chargedBy.trimmed());
    setIfChanged(f.dateFormat, was.dateFormat, r.DateFormat, f.dateFormat);
    setIfChanged(f.moneySymbol, was.moneySymbol, r.MoneySymbol, f.moneySymbol.trimmed());
    setIfChanged(f.postImmediately, was.postImmediately, r.PostReceiptsImmediately, yesNo(f.postImmediately));
    setIfChanged(f.alwaysPrintReceipts, was.alwaysPrintReceipts, r.AlwaysPrintReceipts,
                 yesNo(f.alwaysPrintReceipts));
    setIfChanged(f.taxName, was.taxName, r.TaxName, f.taxName.trimmed());
    setIfChanged(f.dontBackup, was.dontBackup, r.DontBackupOnExit, flag(f.dontBackup));
    setIfChanged(f.autoBackup, was.autoBackup, r.AutoBackupOnExit, flag(f.autoBackup));
    setIfChanged(f.showLogo, was.showLogo, r.ShowLogo, flag(f.showLogo));
    setIfChanged(f.logoFile, was.logoFile, r.LogoFile, f.logoFile.trimmed());
    if (f.logoFolder != was.logoFolder) {
        r.LogoFolder = f.logoFolder.trimmed();
        // The drive is the root of the folder's path; for example /data/logos gives /.
        r.LogoDrive = QDir(f.logoFolder.trimmed()).rootPath();
    }
    if (f.logo != was.logo)
        setPosition(f.logo, r.LogoLeft, r.LogoCentre, r.LogoRight);
    // The double-window rule from load() applies here too, and load() and apply() store the forced
    // Right in shown_, so the comparison matches.
    const int heading = f.doubleWindow ? int(Right) : f.heading;
    if (heading != was.heading)
        setPosition(heading, r.HeadingLeft, r.HeadingMiddle, r.HeadingRight);
    if (f.doubleWindow != was.doubleWindow)
        r.DoubleWindowEnvelope = flag(f.doubleWindow);
    const auto bars = protectFields(r);
    // The editing copies are assigned after *bars[i], so they take the new value.
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (f.protect[i] != was.protect[i]) {
            *bars[i] = flag(f.protect[i]);
            // "Editing Functions" sets all three copies of the editing bar.
            if (i == std::size_t(Protect::Editing))
                r.ProtectEditing = r.ProtectEditing2 = r.ProtectEditing3;
        }
    // The password fields change only when the user switches protection: a
    // password set elsewhere while the screen was open is never written back.
    setIfChanged(f.passwordActive, was.passwordActive, r.PasswordActive, flag(f.passwordActive));
    // Clears both plain and hashed passwords for both levels.
    if (!f.passwordActive && was.passwordActive) {
        // Protection switched off: no password is kept.
        r.PasswordLevel1.clear();
        r.PasswordLevel2.clear();
        r.PasswordHash1.clear();
        r.PasswordHash2.clear();
    }
}

Status ConfigurationScreen::writeSettings(const ConfigurationForm& f, bool write) {
    // The settings files belong to the program folder: changed as one change of it.
    return changeFolder(g_.gProgramPath, [&]() -> Status {
        SettingsFile settings(g_.gProgramPath);
        const bool remittanceTyped = f.printRemittance != shown_.printRemittance;
        if (remittanceTyped) {
            auto lines = settings.lines();
            if (!lines)
                return lines.error();
            // A value also changed in the file since load() refuses with changedElsewhere when
            // mergedValue does not accept it.
            if (!mergedValue(shown_.printRemittance, f.printRemittance, remittanceOf(*lines)))
                return changedElsewhere(settings.path());
        }
        const QString folder = f.backupFolder.trimmed();
        const bool folderTyped = folder != shown_.backupFolder.trimmed();
        if (folderTyped) {
            auto now = readBackupDriveFile(g_.gProgramPath);
            if (!now)
                return now.error();
            if (!mergedValue(shown_.backupFolder.trimmed(), folder, now->trimmed()))
                return changedElsewhere(QDir(g_.gProgramPath).filePath(QStringLiteral("BackupDrv.lst")));
        }
        if (!write)
            return {};
        if (remittanceTyped)
            if (Status s = settings.setOrAppend(kRemittanceKey, yesNo(f.printRemittance)); !s)
                return s;
        if (folderTyped) {
            if (Status s = writeBackupDriveFile(g_.gProgramPath, folder); !s)
                return s;
            // The global follows the folder only after the file was written.
            g_.gBackupFolder = folder;
        }
        return {};
    });
}

Result<LandlordRecord> ConfigurationScreen::changeShownRecord(const LandlordRecord& mine) {
    const Company company = g_.company();
    RecordStore<LandlordRecord> store(company.file(files::Landlord));
    // record_ is the record as read and mine is what is wanted; sameCompanyRecord accepts any
    // record 1 as the same record.
    return saveShownRecord<LandlordRecord>(company.folder(), store, 1, record_, mine, sameCompanyRecord);
}

void ConfigurationScreen::failed(ConfigurationOutcome& out, const QString& label, const Error& e) {
    out.status = e;
    fail(label, e);
    // After a change made elsewhere the screen reloads and the outcome says so.
    if (isChangedElsewhere(e)) {
        load();
        out.reloaded = true;
    }
}

ConfigurationOutcome ConfigurationScreen::apply(const ConfigurationForm& form) {
    // Set even when the apply is refused or fails.
    exitEnabled_ = true;
    ConfigurationOutcome out;
    if (auto message = refusal(form)) {
        out.refusal = *message;
        out.uncheckLogo = *message == configtext::NoLogo;
        // shown_.showLogo is cleared too, so the baseline matches the box being unchecked.
        if (out.uncheckLogo)
            shown_.showLogo = false;
        // An illegal charged-by period gets only an Ok button.
        dialogs_.ask(*message == configtext::IllegalChargedBy ? Buttons::Ok : Buttons::OkCancelStop,
                     *message);
        return out;
    }
    // A setting changed elsewhere too refuses the whole apply before anything is written.
    if (Status s = writeSettings(form, false); !s) {
        failed(out, kApplyLabel, s.error());
        return out;
    }
    // Taken before shown_ is replaced, since it compares against the old form.
    const bool protectionSwitchedOn = form.passwordActive && !shown_.passwordActive;
    // mine starts from the record as last read or written, so fields the form never changed keep
    // their stored bytes.
    LandlordRecord mine = record_;
    changeRecord(mine, form);
    auto written = changeShownRecord(mine);
    if (!written) {
        failed(out, kApplyLabel, written.error());
        return out;
    }
    // What the screen shows now: the settings as typed over the record as shown.
    record_ = mine;
    // A failure here is logged and shown, but the record stays written and shown_ still takes the
    // form; applied is then false.
    if (Status s = writeSettings(form, true); !s) {
        out.status = s;
        fail(kApplyLabel, s.error());
    }
    g_.gPasswordActive = form.passwordActive;
    if (protectionSwitchedOn)
        passwordSet_ = true;
    shown_ = form;
    if (form.doubleWindow)
        shown_.heading = Right;
    out.applied = out.status.ok();
    return out;
}

bool ConfigurationScreen::exit() {
    // True only once passwords have been switched on during this screen's life; the user is told
    // the program will exit.
    if (!passwordSet_)
        return false;
    dialogs_.inform(passwordtext::WillExit, passwordtext::Title);
    return true;
}

void ConfigurationScreen::passwordBoxClicked(bool checked) {
    // The global follows the box at once, before any apply.
    g_.gPasswordActive = checked;
}

void ConfigurationScreen::passwordsSaved() {
    // Reread so that shown_ and record_, the baselines of the next apply, hold what the passwords
    // window wrote.
    const LandlordRecord r = readLandlord(g_.company());
    shown_.passwordActive = r.PasswordActive == -1;
    // Once set, passwordSet_ stays set.
    passwordSet_ = passwordSet_ || shown_.passwordActive;
    // The passwords window wrote these fields: the screen now shows them as they are.
    record_.PasswordActive = r.PasswordActive;
    record_.PasswordLevel1 = r.PasswordLevel1;
    record_.PasswordLevel2 = r.PasswordLevel2;
    record_.PasswordHash1 = r.PasswordHash1;
    record_.PasswordHash2 = r.PasswordHash2;
}

bool ConfigurationScreen::openCompanyDetails() {
    // True when Manager access is not denied for the record as read now.
    return !deniedAccess(g_, readLandlord(g_.company()), Guard::Manager, dialogs_);
}

Status ConfigurationScreen::saveCompanyDetails(const HeadingLines& lines) {
    // Checks only the heading lines, with the same rules as an apply.
    if (auto message = headingLinesRefusal(lines)) {
        dialogs_.ask(Buttons::OkCancelStop, *message);
        return Error::of(err::InvalidPropertyValue, {}, *message);
    }
    LandlordRecord mine = record_;
    // Only the parts that differ from shown_.headings are written; on success both baselines take
    // the lines.
    changeHeadingLines(mine, lines, shown_.headings);
    auto written = changeShownRecord(mine);
    if (!written) {
        fail(kSaveLabel, written.error());
        if (isChangedElsewhere(written.error()))
            load();
        return written.error();
    }
    record_ = mine;
    shown_.headings = lines;
    return {};
}

QStringList ConfigurationScreen::keys() {
    // The names in table order, as they are matched by valueOf, isFlag and set.
    QStringList names;
    for (const KeyDef& k : keyTable())
        names << k.name;
    return names;
}

QString ConfigurationScreen::valueOf(const ConfigurationForm& form, const QString& key) {
    const KeyDef* k = findKey(key);
    // An unknown key gives an empty string.
    return k ? k->get(form) : QString();
}

bool ConfigurationScreen::isFlag(const QString& key) {
    const KeyDef* k = findKey(key);
    return k && k->isFlag;
}

std::optional<QString> ConfigurationScreen::set(ConfigurationForm& form, const QString& key,
                                                const QString& value) {
    const KeyDef* k = findKey(key);
    // An unknown key gives a message; otherwise the key's own setter decides.
    if (!k)
        return QStringLiteral("Unknown setting: %1").arg(key);
    return k->set(form, value);
}

} // namespace qv

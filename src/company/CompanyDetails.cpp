/*
 * Holds one company's landlord record, record 1 of its landlord file, for the manager-info window:
 * the five heading lines with their font names, sizes and italic flags, plus the company code. A
 * factory picks the mode and the company, then load() reads the record into record_, the copy the
 * window edits, and into shown_, the copy as read that a later save is measured against.
 * applyFont() edits record_ through the line that focusLine() unlocked. save() writes the typed
 * lines over shown_ and, on success, makes both copies equal to what was written. In new-company
 * mode nothing is saved until createCompany() succeeds and moves the object onto the new company.
 */
#include "company/CompanyDetails.h"

#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"

#include <QFileInfo>

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("LandlordEditFrm_Form_Load");

// Pointers into one record's fields for one heading line, so the five lines can be walked by
// index; they are valid only while that record lives.
struct LineFields {
    QString* text;
    QString* font;
    float* size;
    QString* italic;
};

// The order is Name, Address, Other1, Other2, Other3, the same as HeadingLines,
// detailstext::LineLabels and kLineFields; reordering here changes which record field each box
// reads and writes.
std::array<LineFields, 5> fieldsOf(LandlordRecord& r) {
    return {{{&r.Name, &r.NameFont, &r.NameFontSize, &r.NameItalic},
             {&r.Address, &r.AddressFont, &r.AddressFontSize, &r.AddressItalic},
             {&r.Other1, &r.Other1Font, &r.Other1FontSize, &r.Other1Italic},
             {&r.Other2, &r.Other2Font, &r.Other2FontSize, &r.Other2Italic},
             {&r.Other3, &r.Other3Font, &r.Other3FontSize, &r.Other3Italic}}};
}

} // namespace

QFont HeadingLine::font() const {
    // A size of 0 or less, as in a blank record, keeps QFont's default point size.
    QFont f(fontName);
    if (fontSize > 0)
        f.setPointSizeF(fontSize);
    f.setItalic(italic);
    return f;
}

HeadingLines headingLinesOf(const LandlordRecord& r) {
    // fieldsOf takes a non-const record, so the lines are read through a copy and the caller's
    // record is untouched.
    LandlordRecord copy = r;
    HeadingLines lines;
    const auto fields = fieldsOf(copy);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = HeadingLine{fields[i].text->trimmed(), fields[i].font->trimmed(), *fields[i].size,
                               LandlordRecord::italic(*fields[i].italic)};
    return lines;
}

void setHeadingLines(LandlordRecord& r, const HeadingLines& lines) {
    const auto fields = fieldsOf(r);
    // Every part of every line is overwritten, italic as the text True or False.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        *fields[i].text = lines[i].text;
        *fields[i].font = lines[i].fontName;
        *fields[i].size = lines[i].fontSize;
        *fields[i].italic = lines[i].italic ? QStringLiteral("True") : QStringLiteral("False");
    }
}

void changeHeadingLines(LandlordRecord& r, const HeadingLines& lines, const HeadingLines& was) {
    const auto fields = fieldsOf(r);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const HeadingLine& now = lines[i];
        const HeadingLine& before = was[i];
        // Each part is compared on its own: if only the Address line's italic changed, only
        // AddressItalic is written, and its text and font keep their stored bytes.
        if (now.text != before.text)
            *fields[i].text = now.text;
        if (now.fontName != before.fontName)
            *fields[i].font = now.fontName;
        if (now.fontSize != before.fontSize)
            *fields[i].size = now.fontSize;
        if (now.italic != before.italic)
            *fields[i].italic = now.italic ? QStringLiteral("True") : QStringLiteral("False");
    }
}

QString headingLinesNotStorable(const HeadingLines& lines) {
    QList<TypedText> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The three Other lines share one label, so a refusal does not tell them apart.
        const QString& box = detailstext::LineLabels[i];
        texts << TypedText{box, lines[i].text} << TypedText{box + QStringLiteral(" font"), lines[i].fontName};
    }
    return firstNotStorable(texts);
}

CompanyDetails::CompanyDetails(Globals& g, Dialogs& dialogs, Mode mode, Company company)
    : g_(g), dialogs_(dialogs), log_(g.gProgramPath, *g.clock), mode_(mode), company_(std::move(company)) {}

CompanyDetails CompanyDetails::forCurrent(Globals& g, Dialogs& dialogs) {
    CompanyDetails d(g, dialogs, Mode::Edit, g.company());
    // The code is the current company's folder name.
    d.code_ = companyFolderName(g.gPath);
    d.load();
    return d;
}

CompanyDetails CompanyDetails::forNewCompany(Globals& g, Dialogs& dialogs) {
    // The current company's record lends every setting but the heading lines;
    // it is only read here.
    CompanyDetails d(g, dialogs, Mode::NewCompany, g.company());
    // company_ is still the current company, so this reads its record; on failure record_ is blank
    // before the default heading lines go in.
    d.load();
    setHeadingLines(d.record_, headingLinesOf(LandlordRecord::defaults(g.gProgramPath)));
    return d;
}

CompanyDetails CompanyDetails::forWelcome(Globals& g, Dialogs& dialogs) {
    // The company is a fixed folder under the program path, not the current company.
    CompanyDetails d(g, dialogs, Mode::Welcome, Company{g.gProgramPath, QStringLiteral("MyBus\\")});
    d.code_ = QStringLiteral("MyBus");
    d.load();
    return d;
}

void CompanyDetails::load() {
    log_.entry(kLoadLabel);
    const QString path = company_.file(files::Landlord);
    // On failure shown_ is not set and loaded_ stays false, so the next save writes the whole
    // record.
    auto rec = RecordStore<LandlordRecord>(path).read(1);
    if (rec) {
        record_ = std::move(*rec);
        shown_ = record_;
        loaded_ = true;
        return;
    }
    log_.error(kLoadLabel, rec.error());
    record_ = blankRecord<LandlordRecord>();
    // True only when the file exists but could not be read; a missing file leaves it false, so
    // save() may create it.
    fileUnreadable_ = QFileInfo::exists(path);
}

bool CompanyDetails::codeKeyAccepted(const QString& boxText) {
    if (boxText.isEmpty())
        return true;
    const char16_t last = boxText.back().unicode();
    // For example, a trailing space (code 32) is refused and "A" (65) is accepted.
    return last >= 48 && last <= 122;
}

QString CompanyDetails::companyName() const {
    if (mode_ == Mode::NewCompany && !created_)
        return {};
    return companyFolderName(company_.gPath);
}

void CompanyDetails::focusLine(int index) {
    // An out-of-range index is ignored and the line unlocked before stays unlocked.
    if (index >= 0 && index < 5)
        unlocked_ = index;
}

bool CompanyDetails::applyFont(const QString& text, const QFont& font) {
    if (!unlocked_)
        return false;
    // Only text, font name and size are set; the line's italic keeps its value in record_.
    const LineFields f = fieldsOf(record_)[static_cast<std::size_t>(*unlocked_)];
    *f.text = text;
    *f.font = font.family();
    *f.size = static_cast<float>(font.pointSizeF());
    return true;
}

void CompanyDetails::fontCancelled() {
    log_.error(QStringLiteral("LandlordEditFrm_MnuFont_Click"), err::CancelSelected,
               QStringLiteral("Cancel was selected."));
}

CompanyOutcome CompanyDetails::createCompany(const QString& typedCode) {
    // A second call after success is refused as well.
    if (mode_ != Mode::NewCompany || created_)
        return CompanyOutcome::refused({});
    CompanyOutcome outcome = Companies(g_, dialogs_).create(typedCode);
    if (outcome.ok()) {
        created_ = true;
        // After creation the company and code are taken from g_, so later saves go to the new
        // company's file.
        company_ = g_.company();
        code_ = companyFolderName(g_.gPath);
    }
    return outcome;
}

Status CompanyDetails::save(const HeadingLines& boxes) {
    const QString label = QStringLiteral("LandlordEditFrm_mnuSave_Click");
    // Nothing is written and a success status is returned.
    if (mode_ == Mode::NewCompany && !created_)
        return {};
    const QString path = company_.file(files::Landlord);
    if (const QString refusal = headingLinesNotStorable(boxes); !refusal.isEmpty()) {
        dialogs_.ask(Buttons::OkCancelStop, refusal);
        return Error::of(err::InvalidPropertyValue, path, refusal);
    }
    // A new company is exempt, since fileUnreadable_ then describes the previous company's file.
    if (mode_ != Mode::NewCompany && fileUnreadable_) {
        // Writing now would replace settings that were never read.
        const Error e =
            Error::of(err::PathFileAccess, path,
                      QStringLiteral("The company record could not be read, so it was not saved."));
        dialogs_.ask(Buttons::OkCancelStop, e.text());
        return e;
    }
    LandlordRecord mine = record_;
    mine.Code = code_;
    setHeadingLines(mine, boxes);
    RecordStore<LandlordRecord> store(path);
    Status s;
    if ((mode_ == Mode::NewCompany && !newSaved_) || !loaded_) {
        // The first save of a company just made (or of one without a record):
        // the record copy is this window's own, written whole.
        s = changeCompany(company_, [&] { return store.write(1, mine); });
    } else {
        // asShown puts shown_'s heading lines through the same trim and True/False form that
        // setHeadingLines gives mine, so those lines differ from mine only where the boxes changed
        // them.
        LandlordRecord asShown = shown_;
        setHeadingLines(asShown, headingLinesOf(shown_));
        const auto any = [](const LandlordRecord&, const LandlordRecord&) { return true; };
        auto written = saveShownRecord<LandlordRecord>(company_.folder(), store, 1, shown_,
                                                       typedOver(shown_, asShown, mine), any);
        if (!written)
            s = written.error();
    }
    if (!s) {
        log_.error(label, s.error());
        dialogs_.ask(Buttons::OkCancelStop, messageOf(s.error()));
        // Changed elsewhere meanwhile: the boxes show the record as it is now.
        if (isChangedElsewhere(s.error()))
            load();
        return s;
    }
    // Once true it stays true, so every later save goes through saveShownRecord.
    newSaved_ = newSaved_ || mode_ == Mode::NewCompany;
    loaded_ = true;
    // The boxes go on showing what was typed: that is the record as shown now.
    record_ = mine;
    shown_ = std::move(mine);
    return {};
}

} // namespace qv

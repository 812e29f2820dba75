/*
 * Sends each document a window prints to one of three places, checked in this order: a page set
 * with setPage, a folder of PDF files, or the printer. Folder output goes through one reused
 * FolderPage whose file namer is swapped for each document and takes names from PdfFileNames.
 * Printer output goes through a QPrinter made on first use, optionally by way of a preview. print
 * wraps the caller's Dialogs to note whether the drawing already told the user, so reported shows
 * and logs only failures nobody saw. printOnPrinter drops the folder for good, and choosePrinter
 * and choosePage record a printer choice that later print calls reuse.
 */
#include "ui/PrintTarget.h"

#include "ui/PagePrinter.h"

#include "store/Dialogs.h"
#include "store/PdfPage.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QPrinter>
#include <QWidget>

namespace qv::ui {

namespace {

// A folder from printToFolder comes first. Otherwise the offscreen and minimal platforms get
// "Printouts" under the program path, and any other platform gets nothing, which means the
// printer.
std::optional<QString> printoutFolder(const Globals& globals) {
    if (auto folder = printToFolder(QString()))
        return folder;
    // Without a display there is no printer dialog to show.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return QDir(globals.gProgramPath).filePath(QStringLiteral("Printouts"));
    return std::nullopt;
}

// A preview draws its document again for each view and for the printer: each
// question is put once and its answer kept for the later drawings.
class OnceDialogs final : public Dialogs {
public:
    explicit OnceDialogs(Dialogs& inner) : inner_(inner) {}
    Answer ask(Buttons buttons, const QString& text, const QString& title) override {
        // The title is not part of the key, so the same buttons and text under another title get
        // the first answer.
        const QString key = QString::number(static_cast<int>(buttons)) + QLatin1Char('\n') + text;
        const auto known = answers_.constFind(key);
        if (known != answers_.constEnd())
            return *known;
        const Answer a = inner_.ask(buttons, text, title);
        answers_.insert(key, a);
        return a;
    }

private:
    Dialogs& inner_;
    QHash<QString, Answer> answers_;
};

// Notes whether a drawing told the user anything, so that a failure it
// reported is not shown twice.
class NotingDialogs final : public Dialogs {
public:
    explicit NotingDialogs(Dialogs& inner) : inner_(inner) {}
    Answer ask(Buttons buttons, const QString& text, const QString& title) override {
        // Only a message with the Ok button alone counts as telling the user. Once set, said_
        // stays true for the rest of the drawing.
        said_ = said_ || buttons == Buttons::Ok;
        return inner_.ask(buttons, text, title);
    }
    bool said() const { return said_; }

private:
    Dialogs& inner_;
    bool said_ = false;
};

Error cancelled() {
    return Error{err::CancelSelected, QStringLiteral("Cancel was selected."), {}};
}

// A drawing's failure comes first; the device's otherwise.
Status firstOf(const Status& drawn, const Status& device) {
    // A successful drawing gives the device's status. A failed drawing wins even when the device
    // also failed.
    return drawn ? device : drawn;
}

} // namespace

// Each document goes to the file named as it begins, so a drawing that fails
// before any output claims no name.
class PrintTarget::FolderPage final : public PdfPage {
public:
    explicit FolderPage(QStringList& written) : PdfPage(QString()), written_(written) {}

    void nameFiles(std::function<QString()> nameFile) { nameFile_ = std::move(nameFile); }

protected:
    // The namer is asked here, when each document opens, so every document gets its own file even
    // though the page is reused.
    Result<QPagedPaintDevice*> openDocument() override {
        setFilePath(nameFile_());
        return PdfPage::openDocument();
    }
    // Only a document closed as complete and without error is added to files_.
    Status closeDocument(bool complete) override {
        Status s = PdfPage::closeDocument(complete);
        if (complete && s)
            written_ << filePath();
        return s;
    }

private:
    QStringList& written_;
    std::function<QString()> nameFile_;
};

PrintTarget::PrintTarget(const Globals& globals, Dialogs& dialogs, const QString& kind, QWidget* parent)
    : log_(globals.gProgramPath, *globals.clock), dialogs_(dialogs), parent_(parent), kind_(kind),
      folder_(printoutFolder(globals)) {
    // names_ exists exactly when folder_ does, and fileNamer's and choosePage's namers dereference
    // it only on the folder path.
    if (folder_)
        names_.emplace(*folder_);
}

PrintTarget::~PrintTarget() = default;

QPrinter& PrintTarget::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// One FolderPage serves every folder document. Each call replaces its namer, so the next file name
// follows the latest document.
PrintTarget::FolderPage& PrintTarget::folderPage(std::function<QString()> nameFile) {
    if (!folderPage_)
        folderPage_ = std::make_unique<FolderPage>(files_);
    folderPage_->nameFiles(std::move(nameFile));
    return *folderPage_;
}

// With a record the name comes from forRecord; without one it is a numbered file. For example, an
// empty name with kind "Receipt" uses the stem "Receipt". The lambdas read names_ when they are
// called, not now.
std::function<QString()> PrintTarget::fileNamer(const PrintDocument& document) {
    if (document.record)
        return [this, name = document.name, record = *document.record] {
            return names_->forRecord(name, record);
        };
    return [this, stem = document.name.isEmpty() ? kind_ : document.name] { return names_->numbered(stem); };
}

void PrintTarget::printOnPrinter(PrinterDialog ask) {
    // With folder_ empty, deliver, choosePrinter and choosePage take the printer path on every
    // later call.
    folder_.reset();
    names_.reset();
    askPrinter_ = std::move(ask);
}

bool PrintTarget::askPrinter() {
    return askPrinter_ ? askPrinter_(printer()) : ui::choosePrinter(parent_, printer());
}

bool PrintTarget::choosePrinter() {
    // Neither a given page nor a folder needs a printer, so there is nothing to cancel.
    if (page_ || folder_)
        return true;
    windowChooses_ = askPrinter();
    return windowChooses_;
}

Page* PrintTarget::choosePage() {
    if (page_)
        return page_;
    if (folder_)
        return &folderPage([this] { return names_->numbered(kind_); });
    if (!printerPage_)
        printerPage_ = std::make_unique<PainterPage>(&printer());
    // A printer chosen here is remembered, so later print calls go straight to it. A cancel clears
    // the choice, and the next print asks again.
    windowChooses_ = askPrinter();
    return windowChooses_ ? printerPage_.get() : nullptr;
}

Status PrintTarget::print(const PrintDocument& document, const DrawDocument& draw, Preview preview) {
    // A given page skips reporting: the drawing's status comes back as it is, neither shown nor
    // logged here.
    if (page_)
        return draw(*page_, dialogs_);
    NotingDialogs noting(dialogs_);
    const Status printed = deliver(document, draw, preview, noting);
    return reported(printed, noting.said());
}

Status PrintTarget::deliver(const PrintDocument& document, const DrawDocument& draw, Preview preview,
                            Dialogs& dialogs) {
    if (folder_) {
        FolderPage& page = folderPage(fileNamer(document));
        const Status drawn = draw(page, dialogs);
        return firstOf(drawn, page.endDoc());
    }
    // A printer the window already chose is not asked for again. Otherwise every document asks,
    // and a cancel returns CancelSelected.
    if (!windowChooses_ && !askPrinter())
        return cancelled();
    if (preview == Preview::Yes)
        return showPreview(document, draw, dialogs);
    Status drawn;
    // drawn is set inside the callback, so after printDocument returns it holds the drawing's
    // status for firstOf.
    const Status device = printDocument(printer(), [&](Page& page) { drawn = draw(page, dialogs); });
    return firstOf(drawn, device);
}

Status PrintTarget::showPreview(const PrintDocument& document, const DrawDocument& draw, Dialogs& dialogs) {
    QString title = document.title;
    if (title.isEmpty())
        title = document.name.isEmpty() ? kind_ : document.name;
    // The preview may draw the document many times, and OnceDialogs puts each question to the user
    // only once.
    OnceDialogs once(dialogs);
    Status drawn;
    const Result<bool> printed = previewAndPrint(parent_, printer(), title, kind_ + QStringLiteral("Preview"),
                                                 [&](Page& page) { drawn = draw(page, once); });
    // An error from the preview still loses to a drawing failure. A false answer means the preview
    // closed without printing.
    if (!printed)
        return firstOf(drawn, printed.error());
    if (!*printed)
        return cancelled();
    // drawn holds the status of the last drawing made.
    return drawn;
}

// A failure the drawing told the user about it has logged; any other is shown
// and logged here. A cancel is the user's choice, not a failure.
Status PrintTarget::reported(const Status& printed, bool drawingSaidIt) const {
    // Success, a cancel, or a failure the drawing already reported with an Ok message all pass
    // through untouched.
    if (printed || printed.error().number == err::CancelSelected || drawingSaidIt)
        return printed;
    log_.error(logLabel(), printed.error());
    dialogs_.inform(printed.error().text());
    return printed;
}

// Window + "_Print", as QV.log names a procedure.
QString PrintTarget::logLabel() const {
    QString window =
        parent_ ? QString::fromLatin1(parent_->metaObject()->className()) : QStringLiteral("PrintTarget");
    // Everything after the last colon is kept, so "qv::ui::MainWindow" becomes "MainWindow_Print".
    // A name with no colon gives index -1 + 1 = 0 and stays whole.
    window = window.mid(window.lastIndexOf(QLatin1Char(':')) + 1);
    return window + QStringLiteral("_Print");
}

} // namespace qv::ui

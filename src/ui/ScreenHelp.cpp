/*
 * Sends help pages to a replaceable viewer or, when none is set, to the desktop's handler for the
 * file URL, and binds F1 in a window to the screens' page at a section. helpSections lists the
 * section ids that a page file declares.
 */
#include "ui/ScreenHelp.h"

#include "store/Dialogs.h"
#include "store/Folders.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QShortcut>
#include <QWidget>

namespace qv::ui {

namespace {

HelpViewer& viewer() {
    // One viewer for the whole program, empty until setHelpViewer gives one.
    static HelpViewer shown;
    return shown;
}

bool show(const QUrl& page) {
    return viewer() ? viewer()(page) : QDesktopServices::openUrl(page);
}

} // namespace

void setHelpViewer(HelpViewer v) {
    viewer() = std::move(v);
}

void openHelpPage(Dialogs& dialogs, const QString& relative, const QString& section) {
    // The page's full path comes from shippedFile; a missing file is told to the user and nothing
    // opens.
    const QString page = shippedFile(relative);
    if (!QFileInfo::exists(page)) {
        dialogs.inform(QStringLiteral("The help page was not found: %1").arg(page));
        return;
    }
    QUrl url = QUrl::fromLocalFile(page);
    if (!section.isEmpty())
        url.setFragment(section);
    if (!show(url))
        dialogs.inform(QStringLiteral("No program could be started to show the help page %1").arg(page));
}

void addScreenHelp(QWidget& window, Dialogs& dialogs, std::function<QString()> section) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setObjectName(QStringLiteral("ScreenHelp"));
    // The shortcut fires while focus is anywhere in the window or its children.
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, &window, [&dialogs, section = std::move(section)] {
        // The section is asked for at each press, so a window can change it.
        openHelpPage(dialogs, ScreensHelpPage, section());
    });
}

void addScreenHelp(QWidget& window, Dialogs& dialogs, const QString& section) {
    addScreenHelp(window, dialogs, [section] { return section; });
}

QStringList helpSections(const QString& pageFile) {
    QFile file(pageFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Captures the id attribute of h1 to h6 opening tags; an unreadable file gives an empty list.
    static const QRegularExpression id(QStringLiteral(R"re(<h[1-6][^>]*\sid="([^"]+)")re"));
    QStringList ids;
    for (const QRegularExpressionMatch& m : id.globalMatch(QString::fromUtf8(file.readAll())))
        ids << m.captured(1);
    return ids;
}

} // namespace qv::ui

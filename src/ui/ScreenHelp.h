#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace qv {
class Dialogs;
}

namespace qv::ui {

// The help page with a section for each screen, and its sections' names.
inline const QString ScreensHelpPage = QStringLiteral("help/screens.html");

namespace helpsection {
inline const QString Properties = QStringLiteral("properties");
inline const QString Tenants = QStringLiteral("tenants");
inline const QString Receipts = QStringLiteral("receipts");
inline const QString Expenses = QStringLiteral("expenses");
inline const QString Billing = QStringLiteral("billing");
inline const QString Ledger = QStringLiteral("ledger");
inline const QString Status = QStringLiteral("status");
inline const QString Reports = QStringLiteral("reports");
inline const QString Reminders = QStringLiteral("reminders");
inline const QString Configuration = QStringLiteral("configuration");
inline const QString Passwords = QStringLiteral("passwords");
inline const QString SetupWizard = QStringLiteral("setup-wizard");
inline const QString ImportExport = QStringLiteral("import-export");
inline const QString BackupRestore = QStringLiteral("backup-restore");
} // namespace helpsection

// Shows a help page; false when no program could show it.
using HelpViewer = std::function<bool(const QUrl& page)>;

// From now on help pages go to `viewer` (tests keep them); an empty one
// restores the desktop's browser.
void setHelpViewer(HelpViewer viewer);

// Opens a help page shipped with the program (`relative` to its files), at
// `section` when one is given. A page that is missing or that no program
// could show is told through `dialogs`.
void openHelpPage(Dialogs& dialogs, const QString& relative, const QString& section = {});

// F1 anywhere in `window` opens the screens' help page at the section
// `section` names when pressed.
void addScreenHelp(QWidget& window, Dialogs& dialogs, std::function<QString()> section);
void addScreenHelp(QWidget& window, Dialogs& dialogs, const QString& section);

// The ids of the sections of a help page file.
QStringList helpSections(const QString& pageFile);

} // namespace qv::ui

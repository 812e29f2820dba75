/*
 * Builds the main window's menu bar and toolbar. buildMainWindowMenus adds the File, Edit,
 * Receipts and Help menus in that order, so they sit left to right, and fills each from pairs of a
 * name and a caption. It returns the four menu pointers in a MainWindowMenus. The Property submenu
 * is added before the other Edit items, so it comes first in Edit. buildMainWindowToolbar adds a
 * fixed, text-only bar of seven screen buttons whose actions carry their keys as object names, so
 * they can be found by name.
 */
#include "ui/MainWindowMenus.h"

#include "ui/FormBuilder.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace qv::ui {

MainWindowMenus buildMainWindowMenus(QMainWindow& window) {
    MainWindowMenus menus;
    menus.file = named(window.menuBar()->addMenu(QStringLiteral("&File")), QStringLiteral("mnuFile"));
    // Each pair is an action name and its caption; the ampersand marks the letter used with Alt.
    menuItems(menus.file, {{"mnuBackup", "&Backup"},
                           {"mnuRestore", "&Restore"},
                           {"mnuExport", "&Export"},
                           {"mnuImport", "&Import"}});
    // The separator sets Exit apart from the four file operations above it.
    menus.file->addSeparator();
    menuItems(menus.file, {{"mnuEXIT", "&Exit"}});

    menus.edit = named(window.menuBar()->addMenu(QStringLiteral("&Edit")), QStringLiteral("mnuEdit"));
    QMenu* property = named(menus.edit->addMenu(QStringLiteral("&Property")), QStringLiteral("mnuProperty"));
    menuItems(property,
              {{"mnuAdd", "&Add"}, {"mnuDeleteProperty", "Delete"}, {"mnuSortProperties", "&Sort"}});
    menuItems(menus.edit, {{"mnuTenant", "&Tenant"},
                           {"mnuManager", "&Manager/Landlord"},
                           {"mnuLedger", "&Ledger"},
                           {"mnuGlobalMessage", "&Billing Message(Global)"},
                           {"mnuChangeMessage", "&Property Message"},
                           {"mnuReminder", "&Reminders"},
                           {"mnuBillHeadings", "Bill &Headings"},
                           {"mnuConfigure", "&Configure"}});

    menus.receipts =
        named(window.menuBar()->addMenu(QStringLiteral("&Receipts")), QStringLiteral("mnuReceiptsMenu"));
    menuItems(menus.receipts, {{"mnuBankStatement", "&Bank Statement..."}});

    menus.help = named(window.menuBar()->addMenu(QStringLiteral("&Help")), QStringLiteral("mnuHelp"));
    menuItems(menus.help, {{"mnuHelpMenu", "&Help"},
                           {"mnuGetStarted", "&Getting Started"},
                           {"mnuSetupWizard", "&Setup Wizard"},
                           {"mnuFAQ", "Frequently Asked Questions"},
                           {"mnuWebPage", "Web Page"},
                           {"mnuAbout", "&About"}});

    // Kept for their names, never offered.
    for (const char* name : {"mnuManager"}) {
        // The action is looked up by the name it got in the Edit list above, so a change to that
        // entry must be matched here. The action stays in the menu but is hidden and disabled.
        QAction* unused = window.findChild<QAction*>(QString::fromLatin1(name));
        unused->setVisible(false);
        unused->setEnabled(false);
    }
    return menus;
}

QToolBar* buildMainWindowToolbar(QMainWindow& window) {
    // The same string serves as the bar's title and as its object name.
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // The bar cannot be dragged away from its edge, and it shows captions instead of icons.
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"BtnTenants", "Tenants", "View Tenants"},       {"BtnReceipts", "Receipts", "Enter Receipts"},
        {"BtnExpenses", "Expenses", "Enter Expenses"},   {"BtnBilling", "Billing", "Produce Bills"},
        {"BtnLedger", "Ledger", "View Ledger"},          {"BtnReports", "Reports", "Get Reports"},
        {"BtnReminders", "Reminders", "Edit Reminders"},
    };
    // Each button's key becomes its action's object name, and its tip becomes the hover text.
    for (const auto& b : buttons) {
        QAction* action = toolbar->addAction(QString::fromLatin1(b.caption));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
    }
    return toolbar;
}

} // namespace qv::ui

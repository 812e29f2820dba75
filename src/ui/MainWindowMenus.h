#pragma once

class QMainWindow;
class QMenu;
class QToolBar;

namespace qv::ui {

// The main window's menus, each action named as the window's controls are.
struct MainWindowMenus {
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* receipts = nullptr;
    QMenu* help = nullptr;
};

// Adds the File, Edit, Receipts and Help menus to `window`'s menu bar.
MainWindowMenus buildMainWindowMenus(QMainWindow& window);

// Adds the toolbar of the screens (Tenants, Receipts, ... Reminders) to `window`.
QToolBar* buildMainWindowToolbar(QMainWindow& window);

} // namespace qv::ui

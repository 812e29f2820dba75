/*
 * Lists places to browse from and finds which one holds a given path. addPlaces fills a combo box
 * whose item data are the place paths, and placesIn reads those paths back. placeOf picks the
 * longest place that contains a cleaned path. showFoldersOnly sets up a tree that shows only
 * folders, sorted by name.
 */
#include "ui/Places.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStorageInfo>
#include <QTreeView>

namespace qv::ui {

namespace {

// A volume root is listed only when it starts with one of these mount prefixes.
bool isMediaMount(const QString& root) {
    for (const char* prefix : {"/media/", "/mnt/", "/run/media/"})
        if (root.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

QString cleanAbsolute(const QString& path) {
    // A relative path is resolved against the current folder, then dots and doubled separators are
    // removed.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void addPlaces(QComboBox* list) {
    const QString home = cleanAbsolute(QDir::homePath());
    list->addItem(QStringLiteral("Home  ") + home, home);
    list->addItem(QStringLiteral("/"), QStringLiteral("/"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && isMediaMount(root))
            list->addItem(volume.displayName() + QStringLiteral("  ") + root, root);
    }
}

QStringList placesIn(const QComboBox* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemData(i).toString();
    return all;
}

QString placeOf(const QString& path, const QStringList& places) {
    const QString clean = cleanAbsolute(path);
    QString best = QStringLiteral("/");
    for (const QString& place : places) {
        const bool holds =
            clean == place || place == QLatin1String("/") || clean.startsWith(place + QLatin1Char('/'));
        if (holds && place.size() > best.size())
            best = place;
    }
    return best;
}

void showFoldersOnly(QTreeView* tree, QFileSystemModel* model) {
    // Only folders are listed, without the . and .. entries; every column except the name is
    // hidden below.
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    tree->setModel(model);
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->header()->hide();
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
}

} // namespace qv::ui

#pragma once

// The "drives" of the folder choosers. On this system a drive is a place: the
// home folder, the root and any mounted media; a folder list shows the
// folders below the chosen place.

#include <QString>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace qv::ui {

// `path` made absolute, with no "." or ".." and no trailing separator.
QString cleanAbsolute(const QString& path);

// Adds the places to `list`: home, then the root, then mounted media. Each
// item's data is the place's path.
void addPlaces(QComboBox* list);

// The places `list` offers, in its order.
QStringList placesIn(const QComboBox* list);

// The place a path lies in: the longest place that holds it, else the root.
QString placeOf(const QString& path, const QStringList& places);

// Makes `tree` a folder list over `model`: folders only, names only, sorted.
void showFoldersOnly(QTreeView* tree, QFileSystemModel* model);

} // namespace qv::ui

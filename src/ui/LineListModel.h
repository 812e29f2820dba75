#pragma once

#include <QAbstractListModel>

#include <functional>

namespace qv::ui {

// A list of text lines that are formatted only when the view shows them, so
// a list of a million lines opens at once.
class LineListModel : public QAbstractListModel {
public:
    using Count = std::function<int()>;
    using Line = std::function<QString(int row)>;

    LineListModel(Count count, Line line, QObject* parent)
        : QAbstractListModel(parent), count_(std::move(count)), line_(std::move(line)) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_(); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return line_(index.row());
    }
    // The lines changed: the view asks for them again.
    void refresh() {
        beginResetModel();
        endResetModel();
    }

private:
    Count count_;
    Line line_;
};

} // namespace qv::ui

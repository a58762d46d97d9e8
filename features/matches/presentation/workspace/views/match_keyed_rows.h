#pragma once

// The list models of the workspace's views hold plain rows and are given a whole new list on every
// rebuild. When the same keys come in the same order only the values change and the delegates
// stay (an entrance does not replay, a text field keeps its focus); otherwise the model resets.
#include <QAbstractListModel>
#include <algorithm>
#include <vector>

namespace corvane::matches {

template <typename Row>
class MatchKeyedRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(_rows.size());
    }
    const std::vector<Row>& rows() const { return _rows; }

protected:
    /// The row at a valid index of this model, else null.
    const Row* rowAt(const QModelIndex& index) const {
        return index.isValid() && index.row() < rowCount() ? &_rows[static_cast<std::size_t>(index.row())]
                                                           : nullptr;
    }
    /// Takes the new rows; true when the number of rows may have changed.
    template <typename SameKey>
    bool replaceRows(std::vector<Row> rows, SameKey sameKey) {
        if (rows == _rows) {
            return false;
        }
        if (rows.size() == _rows.size() && std::equal(rows.begin(), rows.end(), _rows.begin(), sameKey)) {
            _rows = std::move(rows);
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
            return false;
        }
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
        return true;
    }

private:
    std::vector<Row> _rows;
};

}  // namespace corvane::matches

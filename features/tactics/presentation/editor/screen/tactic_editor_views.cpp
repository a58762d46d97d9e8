/*
 * Serves a flat vector of rows to QML through Qt's list model interface. `setRows` is the one way
 * in: it compares the new rows with the held ones and then stays silent, refreshes in place or
 * resets the model. Readers go through `data` by role or through the two by-row lookups, and a row
 * out of range gives an empty value.
 */
#include "features/tactics/presentation/editor/screen/tactic_editor_views.h"

namespace corvane::tactics {

int EditorListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant EditorListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const EditorListRow& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return row.id;
        case TitleRole:
            return row.title;
        case SubtitleRole:
            return row.subtitle;
        case PayloadRole:
            return row.payload;
        case MarkedRole:
            return row.marked;
        case ColorRole:
            return row.color;
        case PreviewCameraRole:
            return row.previewCamera;
        case InkRole:
            return row.ink;
        case BodyRole:
            return row.body;
        case TeamNameRole:
            return row.teamName;
        case TeamCrestRole:
            return row.teamCrest;
        case SportIdRole:
            return row.sportId;
        default:
            return {};
    }
}

QHash<int, QByteArray> EditorListModel::roleNames() const {
    return {{IdRole, "rowId"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {PayloadRole, "payload"},
            {MarkedRole, "marked"},
            {ColorRole, "tint"},
            {PreviewCameraRole, "previewCamera"},
            {InkRole, "ink"},
            {BodyRole, "body"},
            {TeamNameRole, "teamName"},
            {TeamCrestRole, "teamCrest"},
            {SportIdRole, "sportId"}};
}

QString EditorListModel::idAt(int row) const {
    return row >= 0 && row < count() ? _rows[static_cast<std::size_t>(row)].id : QString();
}

// `menuText` has no role, so this lookup is how QML reads it.
QString EditorListModel::labelAt(int row) const {
    return row >= 0 && row < count() ? _rows[static_cast<std::size_t>(row)].menuText : QString();
}

void EditorListModel::setRows(std::vector<EditorListRow> rows) {
    if (rows == _rows) {
        return;
    }
    // Ids must match position by position: a, b with a new title keeps its delegates, while b, a
    // resets the model.
    const bool sameIds = rows.size() == _rows.size() && [&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != _rows[i].id) {
                return false;
            }
        }
        return true;
    }();
    if (sameIds) {
        _rows = std::move(rows);
        // The range is never empty here, since two empty lists are equal and have already
        // returned. Naming no roles marks all of them as changed.
        Q_EMIT dataChanged(index(0), index(count() - 1));
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    // Sent after every reset, even a reorder that keeps the count, and only once the new rows can
    // be read.
    Q_EMIT countChanged();
}

}  // namespace corvane::tactics

#include "moc_tactic_editor_views.cpp"

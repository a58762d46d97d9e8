/*
 * Serves the card rows to QML as a flat list, one role per field. New rows arrive as a whole and
 * are matched with the old ones by view id, and the count is announced separately only when it
 * differs.
 */
#include "field_view_cards_model.h"

namespace corvane::field_views {

int FieldViewCardsModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent has none; only the invisible root reports the row
    // count.
    return parent.isValid() ? 0 : count();
}

QVariant FieldViewCardsModel::data(const QModelIndex& index, int role) const {
    // A valid index may still be stale after the list has shrunk, so its row is checked before it
    // is used as a subscript.
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const FieldViewCardRow& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case ViewIdRole:
            return row.viewId;
        case NameRole:
            return row.name;
        case MetadataRole:
            return row.metadata;
        case PhoneMetadataRole:
            return row.phoneMetadata;
        case ModeBadgeRole:
            return row.modeBadge;
        case StatusBadgeRole:
            return row.statusBadge;
        case SportIdRole:
            return row.sportId;
        case CameraConfigRole:
            return row.cameraConfig;
        case SelectedRole:
            return row.selected;
        case FavoriteRole:
            return row.favorite;
        case CanUseRole:
            return row.canUse;
        case CanEditRole:
            return row.canEdit;
        case CanDuplicateRole:
            return row.canDuplicate;
        case CanDeleteRole:
            return row.canDelete;
        default:
            // An unknown role gives an invalid variant, as a bad index does.
            return {};
    }
}

QHash<int, QByteArray> FieldViewCardsModel::roleNames() const {
    // These names are what QML delegates bind to, so renaming one breaks them without a compile
    // error here.
    return {{ViewIdRole, "viewId"},
            {NameRole, "name"},
            {MetadataRole, "metadata"},
            {PhoneMetadataRole, "phoneMetadata"},
            {ModeBadgeRole, "modeBadge"},
            {StatusBadgeRole, "statusBadge"},
            {SportIdRole, "sportId"},
            {CameraConfigRole, "cameraConfig"},
            {SelectedRole, "selected"},
            {FavoriteRole, "favorite"},
            {CanUseRole, "canUse"},
            {CanEditRole, "canEdit"},
            {CanDuplicateRole, "canDuplicate"},
            {CanDeleteRole, "canDelete"}};
}

void FieldViewCardsModel::setRows(std::vector<FieldViewCardRow> rows) {
    // Compared before applyRows, which receives the new rows by move and updates _rows. Replacing
    // three rows with three others may reset the model, yet count stays 3 and countChanged is not
    // sent.
    const bool countChanges = rows.size() != _rows.size();
    applyRows(_rows, std::move(rows), [](const FieldViewCardRow& row) { return row.viewId; });
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

}  // namespace corvane::field_views

#include "moc_field_view_cards_model.cpp"

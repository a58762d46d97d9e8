#pragma once

// The library's cards for QML: one row per shown view with the texts and flags a card draws and the
// actions its menu offers.
#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "shared/widgets/keyed_list_model.h"

namespace corvane::field_views {

struct FieldViewCardRow {
    QString viewId;
    QString name;
    QString metadata;
    QString phoneMetadata;
    QString modeBadge;
    /// "Draft", "Needs calibration" or empty.
    QString statusBadge;
    QString sportId;
    QString cameraConfig;
    bool selected = false;
    bool favorite = false;
    bool canUse = false;
    bool canEdit = false;
    bool canDuplicate = false;
    bool canDelete = false;

    friend bool operator==(const FieldViewCardRow&, const FieldViewCardRow&) = default;
};

class FieldViewCardsModel : public KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ViewIdRole = Qt::UserRole + 1,
        NameRole,
        MetadataRole,
        PhoneMetadataRole,
        ModeBadgeRole,
        StatusBadgeRole,
        SportIdRole,
        CameraConfigRole,
        SelectedRole,
        FavoriteRole,
        CanUseRole,
        CanEditRole,
        CanDuplicateRole,
        CanDeleteRole,
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }

    /// Rows of the same ids in the same order change in place; anything else resets the model.
    void setRows(std::vector<FieldViewCardRow> rows);
    const std::vector<FieldViewCardRow>& rows() const { return _rows; }

Q_SIGNALS:
    void countChanged();

private:
    std::vector<FieldViewCardRow> _rows;
};

}  // namespace corvane::field_views

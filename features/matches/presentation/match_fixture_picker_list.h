#pragma once

// The fixture picker's rows: the home club's upcoming fixtures in the order the service gave them,
// none ticked at first, and the ticked ones in list order for the import.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "features/import/domain/sports_catalog_item.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::matches {

class MatchFixturePickerList : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(MatchFixturePickerList)
    QML_UNCREATABLE("Part of MatchesLibraryModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// The import button's gate: at least one row ticked.
    Q_PROPERTY(bool anyChecked READ anyChecked NOTIFY checkedChanged)

public:
    enum Role { fixtureIdRole = Qt::UserRole + 1, titleRole, subtitleRole, checkedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// New rows, none ticked.
    void reset(std::vector<import::SportsFixtureItem> fixtures, const AppLocalizations& texts);
    int count() const { return static_cast<int>(_rows.size()); }
    bool anyChecked() const;
    Q_INVOKABLE void toggle(int row);
    /// The ticked fixtures, in list order.
    std::vector<import::SportsFixtureItem> checked() const;

Q_SIGNALS:
    void countChanged();
    void checkedChanged();

private:
    struct Row {
        import::SportsFixtureItem fixture;
        QString title, subtitle;
        bool checked = false;
    };
    std::vector<Row> _rows;
};

}  // namespace corvane::matches

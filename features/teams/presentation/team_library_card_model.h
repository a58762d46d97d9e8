#pragma once

// The teams library's cards as a list model: one row per listed item, its texts worked out when the
// snapshot arrives.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/time/timestamp.h"
#include "features/teams/domain/team_library.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/keyed_list_model.h"
#include "widgets/team_preview_value.h"

namespace corvane::teams {

struct TeamLibraryCardRow {
    QString teamId;
    QString key;
    QString name;
    QString initials;
    QString badge;
    QString kindLabel;
    QString playersLabel;
    QString updatedLabel;
    QString completionLabel;
    QStringList alerts;
    QString formation;
    QString logoSource;
    QString kitColor;
    bool isOwn = false;
    /// 0 to 1; the onboarded flag turns the completion bar to the highlight colour.
    double completion = 0;
    bool onboarded = false;
    /// One entry per coverage line: "GK", its player count, its progress 0..1 and its line ("gk",
    /// "def", "mid", "att"), which picks the meter's colour.
    QStringList lineLabels;
    QList<int> lineCounts;
    QList<qreal> lineProgress;
    QStringList lineKinds;
    /// The first three players' initials and photos (a local file when it exists, else the stored
    /// path), and how many players follow them.
    QStringList avatarInitials;
    QStringList avatarPhotos;
    int morePlayers = 0;
    TeamPreviewValue preview;

    bool operator==(const TeamLibraryCardRow&) const = default;
};

class TeamLibraryCardModel : public KeyedListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamLibraryCardModel)
    QML_UNCREATABLE("Part of a TeamsLibraryModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        teamIdRole = Qt::UserRole + 1,
        keyRole,
        nameRole,
        initialsRole,
        badgeRole,
        kindLabelRole,
        playersLabelRole,
        updatedLabelRole,
        completionLabelRole,
        alertsRole,
        formationRole,
        logoSourceRole,
        kitColorRole,
        isOwnRole,
        previewRole,
        completionRole,
        onboardedRole,
        lineLabelsRole,
        lineCountsRole,
        lineProgressRole,
        lineKindsRole,
        avatarInitialsRole,
        avatarPhotosRole,
        morePlayersRole,
    };

    using KeyedListModel::KeyedListModel;

    /// The rows of the snapshot's items; `now` dates the update ages.
    static std::vector<TeamLibraryCardRow> rowsOf(const TeamLibrarySnapshot& snapshot,
                                                  const AppLocalizations& l, Timestamp now);
    /// Replaces the rows; an unchanged list changes nothing.
    void setRows(std::vector<TeamLibraryCardRow> rows);
    const std::vector<TeamLibraryCardRow>& rows() const { return _rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<TeamLibraryCardRow> _rows;
};

}  // namespace corvane::teams

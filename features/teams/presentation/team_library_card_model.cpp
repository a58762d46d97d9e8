/*
 * Turns a library snapshot into display-ready card rows and serves them to QML as a flat list.
 * rowsOf does the formatting, localisation and image lookup up front and touches no model state;
 * setRows then compares the finished rows with the current ones and applies the difference, and
 * data only hands out stored fields. A text that depends on the language or on the time therefore
 * changes only when rows are built and set again.
 */
#include "features/teams/presentation/team_library_card_model.h"

#include "core/database/tables/players_table.h"
#include "core/database/tables/teams_table.h"
#include "core/text/utf16.h"
#include "features/teams/domain/kit_palette.h"
#include "features/teams/domain/team_preview_plan.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::teams {

namespace {

QString cardText(const std::string& text) {
    return QString::fromStdString(text);
}

QString cardLineKind(sports::FootballLine line) {
    switch (line) {
        case sports::FootballLine::goalkeeper:
            return QStringLiteral("gk");
        case sports::FootballLine::defence:
            return QStringLiteral("def");
        case sports::FootballLine::midfield:
            return QStringLiteral("mid");
        // Leaves the switch for the return below, so the function has a result on every path.
        // Without a default case, compilers can warn when a new line is added to the enum.
        case sports::FootballLine::attack:
            break;
    }
    return QStringLiteral("att");
}

}  // namespace

// The time is a parameter, so all cards in one pass measure their "updated" text against the same
// moment.
std::vector<TeamLibraryCardRow> TeamLibraryCardModel::rowsOf(const TeamLibrarySnapshot& snapshot,
                                                             const AppLocalizations& l, Timestamp now) {
    std::vector<TeamLibraryCardRow> rows;
    rows.reserve(snapshot.items.size());
    for (const TeamLibraryItem& item : snapshot.items) {
        // Each item must carry a team, and further down a formation and non-null players; these
        // pointers are followed without a check.
        const db::Team& team = *item.team;
        // The own team (the home club) wears the club's badge, whatever its stored kind.
        const bool club = item.isOwn;
        TeamLibraryCardRow row;
        row.teamId = cardText(team.id);
        row.key = QStringLiteral("team-card-") + row.teamId;
        row.name = cardText(team.name);
        row.initials = cardText(TeamLibrary::initials(team.name));
        row.badge = cardText(CatalogLabels::teamBadge(l, club));
        row.kindLabel = cardText(CatalogLabels::teamKind(l, club));
        row.playersLabel = cardText(CatalogLabels::teamPlayerCount(l, item.playerCount()));
        row.updatedLabel = cardText(CatalogLabels::teamUpdated(l, team.updatedAt, now));
        row.completionLabel = cardText(CatalogLabels::teamCompletion(l, item.completion));
        for (const TeamLibraryAlert& alert : item.alerts) {
            // Every alert gets the item's total number of gaps, whatever its kind; the label
            // decides what to do with it.
            row.alerts.push_back(cardText(CatalogLabels::teamAlert(
                l, alert.kind, alert.message, static_cast<std::int64_t>(item.gaps.size()))));
        }
        row.formation = cardText(item.formation->name);
        row.logoSource = teamImageSource(team.localLogoPath, team.logoPath);
        row.kitColor =
            QStringLiteral("#") + cardText(KitPalette::hexRgb(KitPalette::fromStored(team.kitColor)));
        row.isOwn = item.isOwn;
        row.completion = item.completion;
        row.onboarded = item.isOnboarded();
        // The four lists grow together, so index i means the same line in each; QML depends on
        // their equal length and order.
        for (const TeamLineCoverage& line : item.lines) {
            row.lineLabels.push_back(cardText(line.label));
            row.lineCounts.push_back(static_cast<int>(line.count));
            row.lineProgress.push_back(line.progress());
            row.lineKinds.push_back(cardLineKind(line.line));
        }
        constexpr std::size_t kShownAvatars = 3;
        // Initials and photos are also parallel lists, and both gain an entry for every avatar, so
        // the counts stay equal.
        for (std::size_t i = 0; i < item.players.size() && i < kShownAvatars; ++i) {
            row.avatarInitials.push_back(cardText(TeamLibrary::initials(item.players[i]->displayName)));
            row.avatarPhotos.push_back(
                teamImageSource(item.players[i]->localPhotoPath, item.players[i]->photoPath));
        }
        // The players left after the avatars: 11 players show 3 and leave 8, while 2 players show
        // 2 and leave 0. It cannot go negative, since there are never more avatars than players.
        row.morePlayers =
            static_cast<int>(item.players.size() - static_cast<std::size_t>(row.avatarInitials.size()));
        row.preview = TeamPreviewValue(item.sportId, teamPreviewSlotsOf(item.markers));
        rows.push_back(std::move(row));
    }
    return rows;
}

void TeamLibraryCardModel::setRows(std::vector<TeamLibraryCardRow> rows) {
    // Equal rows emit nothing, so a snapshot that changes no card leaves the delegates alone.
    if (rows == _rows) {
        return;
    }
    // Compared before applyRows, which updates _rows and takes the new rows by move; afterwards
    // the two sizes could no longer be told apart.
    const bool countChanges = rows.size() != _rows.size();
    // Rows are identified by team id, so a card whose texts changed still counts as the same card.
    applyRows(_rows, std::move(rows), [](const TeamLibraryCardRow& row) { return row.teamId; });
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

int TeamLibraryCardModel::rowCount(const QModelIndex& parent) const {
    // A flat list: an item has no children, so any valid parent has zero rows.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant TeamLibraryCardModel::data(const QModelIndex& index, int role) const {
    // The range check comes before the cast to an unsigned index, where a negative row would turn
    // into a huge one.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const TeamLibraryCardRow& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case teamIdRole:
            return row.teamId;
        case keyRole:
            return row.key;
        case nameRole:
            return row.name;
        case initialsRole:
            return row.initials;
        case badgeRole:
            return row.badge;
        case completionRole:
            return row.completion;
        case onboardedRole:
            return row.onboarded;
        case lineLabelsRole:
            return row.lineLabels;
        case lineCountsRole:
            // QVariant has no constructor of its own for these number lists or for the preview
            // type, so fromValue wraps them.
            return QVariant::fromValue(row.lineCounts);
        case lineProgressRole:
            return QVariant::fromValue(row.lineProgress);
        case lineKindsRole:
            return row.lineKinds;
        case avatarInitialsRole:
            return row.avatarInitials;
        case avatarPhotosRole:
            return row.avatarPhotos;
        case morePlayersRole:
            return row.morePlayers;
        case kindLabelRole:
            return row.kindLabel;
        case playersLabelRole:
            return row.playersLabel;
        case updatedLabelRole:
            return row.updatedLabel;
        case completionLabelRole:
            return row.completionLabel;
        case alertsRole:
            return row.alerts;
        case formationRole:
            return row.formation;
        case logoSourceRole:
            return row.logoSource;
        case kitColorRole:
            return row.kitColor;
        case isOwnRole:
            return row.isOwn;
        case previewRole:
            return QVariant::fromValue(row.preview);
        default:
            return {};
    }
}

// The names QML delegates bind to. Each matches its role except keyRole, which is exposed as
// "cardKey". A new role needs an entry here and a case in data: without the first QML cannot name
// it, without the second it reads as undefined.
QHash<int, QByteArray> TeamLibraryCardModel::roleNames() const {
    return {{teamIdRole, "teamId"},
            {keyRole, "cardKey"},
            {nameRole, "name"},
            {initialsRole, "initials"},
            {badgeRole, "badge"},
            {kindLabelRole, "kindLabel"},
            {completionRole, "completion"},
            {onboardedRole, "onboarded"},
            {lineLabelsRole, "lineLabels"},
            {lineCountsRole, "lineCounts"},
            {lineProgressRole, "lineProgress"},
            {lineKindsRole, "lineKinds"},
            {avatarInitialsRole, "avatarInitials"},
            {avatarPhotosRole, "avatarPhotos"},
            {morePlayersRole, "morePlayers"},
            {playersLabelRole, "playersLabel"},
            {updatedLabelRole, "updatedLabel"},
            {completionLabelRole, "completionLabel"},
            {alertsRole, "alerts"},
            {formationRole, "formation"},
            {logoSourceRole, "logoSource"},
            {kitColorRole, "kitColor"},
            {isOwnRole, "isOwn"},
            {previewRole, "preview"}};
}

}  // namespace corvane::teams

#include "moc_team_library_card_model.cpp"

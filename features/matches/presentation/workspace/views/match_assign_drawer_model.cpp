/*
 * Turns a squad snapshot, the drawer's query and the selection into the rows a list shows. A
 * setter that sees a change stores it, calls rebuild() and only then emits its signals, so a
 * handler reads rows that already match the new state. rebuild() gets the visible players from
 * MatchAssignRules and each one's status from MatchPresentation, then hands the finished rows to
 * MatchAssignRows.
 */
#include "features/matches/presentation/workspace/views/match_assign_drawer_model.h"

#include <algorithm>

namespace corvane::matches {

namespace {

// These strings are what StatusRole exposes. With no default case a compiler can warn about an
// enumerator left out; the final return covers a value outside the enum.
const char* statusName(MatchPlayerFieldStatus status) {
    switch (status) {
        case MatchPlayerFieldStatus::current:
            return "current";
        case MatchPlayerFieldStatus::inAnotherRole:
            return "inAnotherRole";
        case MatchPlayerFieldStatus::available:
            return "available";
    }
    return "available";
}

std::optional<std::string> currentIdOf(const MatchAssignSquad& squad) {
    const auto& current = squad.data().currentPlayer;
    return current ? std::optional(current->id) : std::nullopt;
}

}  // namespace

// A default-constructed squad holds no Data. The shared static stands in for it, so callers never
// test for null and the returned reference stays valid.
const MatchAssignSquad::Data& MatchAssignSquad::data() const {
    static const Data empty;
    return _data ? *_data : empty;
}

MatchPlayerValue MatchAssignSquad::current() const {
    return data().currentPlayer ? MatchPlayerValue(*data().currentPlayer) : MatchPlayerValue();
}

QString MatchAssignSquad::teamName() const {
    return data().teamName ? QString::fromStdString(*data().teamName) : QString();
}

QVariant MatchAssignRows::data(const QModelIndex& index, int role) const {
    const Row* found = rowAt(index);
    if (found == nullptr) {
        return {};
    }
    const Row& row = *found;
    switch (role) {
        case PlayerRole:
            return QVariant::fromValue(MatchPlayerValue(row.player));
        case PlayerIdRole:
            return QString::fromStdString(row.player.id);
        case CaptionRole:
            return QString::fromStdString(row.caption);
        case StatusRole:
            return QString::fromLatin1(row.status.c_str());
        case SelectedRole:
            return row.selected;
        case EnabledRole:
            return row.enabled;
        default:
            return {};
    }
}

QHash<int, QByteArray> MatchAssignRows::roleNames() const {
    // The last role is called "rowEnabled" because QML items already have an "enabled" property
    // that the name would clash with.
    return {{PlayerRole, "player"}, {PlayerIdRole, "playerId"}, {CaptionRole, "caption"},
            {StatusRole, "status"}, {SelectedRole, "selected"}, {EnabledRole, "rowEnabled"}};
}

void MatchAssignRows::setRows(std::vector<Row> rows) {
    // Rows are matched by player id alone, so a row with a new caption or mark still counts as the
    // same player.
    if (replaceRows(std::move(rows), [](const Row& a, const Row& b) { return a.player.id == b.player.id; })) {
        Q_EMIT countChanged();
    }
}

MatchAssignDrawerModel::MatchAssignDrawerModel(QObject* parent) : QObject(parent), _rows(this) {}

void MatchAssignDrawerModel::setSquad(const MatchAssignSquad& squad) {
    // Equality compares the shared pointer, not the content: a new snapshot with identical players
    // still rebuilds, while two empty squads are equal.
    if (squad == _squad) {
        return;
    }
    _squad = squad;
    rebuild();
    Q_EMIT squadChanged();
    // The selected id is untouched here, but canSubmit also depends on the slot's player, which
    // the new squad may have changed.
    Q_EMIT selectionChanged();
}

void MatchAssignDrawerModel::setSearch(const QString& search) {
    // The raw text is compared and kept. Trimming and lower-casing happen in visiblePlayers(), so
    // "ann" followed by "ann " rebuilds to the same matches.
    if (search.toStdString() == _query.search) {
        return;
    }
    _query.search = search.toStdString();
    rebuild();
    Q_EMIT queryChanged();
}

QString MatchAssignDrawerModel::filter() const {
    switch (_query.filter) {
        case MatchSquadFilter::unassigned:
            return QStringLiteral("unassigned");
        case MatchSquadFilter::onField:
            return QStringLiteral("onField");
        case MatchSquadFilter::squad:
            break;
    }
    return QStringLiteral("squad");
}

void MatchAssignDrawerModel::setFilter(const QString& filter) {
    // An unknown name falls back to the whole squad.
    const MatchSquadFilter next = filter == QLatin1String("unassigned") ? MatchSquadFilter::unassigned
                                  : filter == QLatin1String("onField")  ? MatchSquadFilter::onField
                                                                        : MatchSquadFilter::squad;
    if (next == _query.filter) {
        return;
    }
    _query.filter = next;
    rebuild();
    Q_EMIT queryChanged();
}

void MatchAssignDrawerModel::setPositionCode(const QString& code) {
    // An empty code becomes nullopt, meaning any position. Kept as an empty string, it would match
    // only players whose code is empty.
    std::optional<std::string> next = code.isEmpty() ? std::nullopt : std::optional(code.toStdString());
    if (next == _query.positionCode) {
        return;
    }
    _query.positionCode = std::move(next);
    rebuild();
    Q_EMIT queryChanged();
}

QStringList MatchAssignDrawerModel::positionChoices() const {
    QStringList choices;
    // The codes come from the whole squad, not the visible rows, so the menu does not shrink as
    // the filters narrow.
    for (const std::string& code : MatchAssignRules::positionChoices(_squad.data().players)) {
        choices.push_back(QString::fromStdString(code));
    }
    return choices;
}

bool MatchAssignDrawerModel::canSubmit() const {
    return MatchAssignRules::canSubmit(_selectedId, currentIdOf(_squad));
}

QString MatchAssignDrawerModel::currentCaption() const {
    const auto& current = _squad.data().currentPlayer;
    if (!current) {
        return {};
    }
    std::string caption = MatchAssignRules::positionCaption(current->primaryPositionCode);
    // For code "CM" and shirt number 8 the caption ends in " · #8"; without a number that part is
    // left out.
    if (current->shirtNumber) {
        caption += " · #" + std::to_string(*current->shirtNumber);
    }
    return QString::fromStdString(caption);
}

void MatchAssignDrawerModel::select(const QString& playerId) {
    const std::string id = playerId.toStdString();
    const auto& rows = _rows.rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.player.id == id; });
    // The lookup covers visible rows only, so a player hidden by the query cannot be selected.
    // Choosing the selected player again emits nothing.
    if (row == rows.end() || !row->enabled || _selectedId == id) {
        return;
    }
    _selectedId = id;
    rebuild();
    Q_EMIT selectionChanged();
}

void MatchAssignDrawerModel::componentComplete() {
    // QML calls this after the initial property values are set, so the squad is known by now.
    // Whatever was selected before is replaced, by nothing if the slot is empty.
    _selectedId = currentIdOf(_squad);
    rebuild();
    Q_EMIT selectionChanged();
}

void MatchAssignDrawerModel::rebuild() {
    const MatchAssignSquad::Data& squad = _squad.data();
    const std::optional<std::string> currentId = currentIdOf(_squad);
    std::vector<MatchAssignRows::Row> rows;
    // visiblePlayers() returns copies that live as long as the loop, which is why a player can be
    // moved out of them below without touching the squad.
    for (db::Player& player :
         MatchAssignRules::visiblePlayers(squad.players, squad.assignedPlayerIds, _query)) {
        const MatchPlayerFieldStatus status =
            MatchPresentation::playerStatus(squad.assignedPlayerIds, currentId, player.id);
        MatchAssignRows::Row row;
        row.caption = MatchAssignRules::positionCaption(player.primaryPositionCode);
        row.status = statusName(status);
        // With no selection the optional is empty and equals no id, so no row is marked.
        row.selected = _selectedId == player.id;
        row.enabled = status != MatchPlayerFieldStatus::current;
        // The move comes last because the caption, status and marks above still read the player.
        row.player = std::move(player);
        rows.push_back(std::move(row));
    }
    _rows.setRows(std::move(rows));
}

}  // namespace corvane::matches

#include "moc_match_assign_drawer_model.cpp"

/*
 * Derives what the roster screen shows from the latest roster and one view state. User actions
 * copy the state, change the copy and hand it to `setState`, which signals the changed fields and
 * calls `rebuild`; the roster listener and the linked, write and online flags lead there too.
 * `rebuild` works out rows, effective selection, empty state, texts and hero figures, and signals
 * just what differs. Removals are asynchronous writes that leave the rows alone: these change when
 * the listener delivers a new roster.
 */
#include "features/roster/presentation/roster_screen_model.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <set>

#include "features/roster/data/player_repository.h"
#include "features/roster/domain/roster_summary.h"
#include "features/roster/presentation/write_outcome.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::roster {

int RosterPlayerListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant RosterPlayerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case PlayerIdRole:
            return QString::fromStdString(row.playerId);
        case NameRole:
            return QString::fromStdString(row.name);
        case MetaRole:
            return QString::fromStdString(row.meta);
        case ShirtNumberRole:
            return row.shirtNumber;
        case PositionLabelRole:
            return QString::fromStdString(row.positionLabel);
        case SelectedRole:
            return row.selected;
        case PhotoRole:
            return row.photo;
        case ArchivedRole:
            return row.archived;
        default:
            return {};
    }
}

QHash<int, QByteArray> RosterPlayerListModel::roleNames() const {
    return {{PlayerIdRole, "playerId"},
            {NameRole, "name"},
            {MetaRole, "meta"},
            {ShirtNumberRole, "shirtNumber"},
            {PositionLabelRole, "positionLabel"},
            {SelectedRole, "selected"},
            {PhotoRole, "photo"},
            {ArchivedRole, "archived"}};
}

void RosterPlayerListModel::setRows(std::vector<Row> rows) {
    // `rebuild` hands over a full set of rows on each run, so equal ones stop here and the views
    // see no change.
    if (rows == _rows) {
        return;
    }
    // Has to be worked out before `applyRows`, which takes the new rows by move and updates
    // `_rows`.
    const bool countChanges = rows.size() != _rows.size();
    // The player id serves as the row's key, since a name or shirt number can be edited or occur
    // twice.
    applyRows(_rows, std::move(rows), [](const Row& row) { return row.playerId; });
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

RosterScreenModel::RosterScreenModel(Options options, QObject* parent)
    : QObject(parent)
    , _repository(std::move(options.repository))
    , _sportId(std::move(options.sportId))
    , _localizations(options.localizations)
    , _archiveTeam(std::move(options.archiveTeam))
    , _deleteTeam(std::move(options.deleteTeam)) {
    // Each delivery replaces the whole roster. The callback captures `this`, so it must not run
    // once the model is gone.
    _subscription = options.roster.listen([this](const std::vector<db::Player>& players) {
        _roster = players;
        rebuild();
    });
    // Fills the titles and empty texts even if `listen` has not delivered a roster yet. If it has,
    // this second run finds nothing different and emits nothing.
    rebuild();
}

void RosterScreenModel::setQuery(const QString& query) {
    // The change is made on a copy because `setState` compares the old state with the new one;
    // editing `_state` in place would leave `queryChanged` unsent.
    RosterViewState next = _state;
    next.query = query.toStdString();
    setState(std::move(next));
}

void RosterScreenModel::setSort(const QString& sort) {
    RosterViewState next = _state;
    next.sort = sort.toStdString();
    setState(std::move(next));
}

void RosterScreenModel::setLinked(bool linked) {
    if (linked != _linked) {
        _linked = linked;
        Q_EMIT linkedChanged();
        // The flag picks the message and the action of an empty squad, so those texts must be
        // derived again.
        rebuild();
    }
}

void RosterScreenModel::setCanWrite(bool canWrite) {
    if (canWrite != _canWrite) {
        _canWrite = canWrite;
        Q_EMIT canWriteChanged();
        // Without the right to write, an empty squad shows its message but offers no action.
        rebuild();
    }
}

void RosterScreenModel::setOnline(bool online) {
    if (online != _online) {
        _online = online;
        Q_EMIT onlineChanged();
        rebuild();
    }
}

void RosterScreenModel::setTeamName(const QString& name) {
    if (name != _teamName) {
        _teamName = name;
        Q_EMIT teamNameChanged();
    }
}

void RosterScreenModel::setTeamKind(const QString& kind) {
    if (kind != _teamKind) {
        _teamKind = kind;
        // `heroBadge` works its text out from the kind when it is read, so the signal is enough
        // and no rebuild is needed.
        Q_EMIT heroChanged();
    }
}

void RosterScreenModel::setTeamLook(const QString& logo, const QString& kitColor) {
    // Logo and kit colour are compared together, so a change of both sends one signal, after both
    // are stored.
    if (logo != _teamLogo || kitColor != _teamKitColor) {
        _teamLogo = logo;
        _teamKitColor = kitColor;
        Q_EMIT heroChanged();
    }
}

void RosterScreenModel::setImporting(bool importing) {
    if (importing != _importing) {
        _importing = importing;
        Q_EMIT importingChanged();
    }
}

void RosterScreenModel::setTeamFound(bool found) {
    if (found != _teamFound) {
        _teamFound = found;
        Q_EMIT teamFoundChanged();
    }
}

RosterScreenModel::SelectionTexts RosterScreenModel::selectionTexts(
    const std::vector<db::Player>& visiblePlayers) const {
    if (_localizations == nullptr) {
        return {};
    }
    SelectionTexts texts;
    // Comparing sizes is enough as long as `_effective` holds only listed players, so `rebuild`
    // must set it before calling this. With 3 listed and 3 selected the text clears the selection;
    // with 2 selected, or an empty list, it selects all.
    const bool everyListedSelected = !visiblePlayers.empty() && _effective.size() == visiblePlayers.size();
    texts.selectAll =
        everyListedSelected ? _localizations->commonClearSelection() : _localizations->commonSelectAll();
    // One selected player is named; several are counted.
    std::string label = _localizations->rosterPlayersCount(static_cast<std::int64_t>(_effective.size()));
    // If the one id is not among the listed players, the counted label stays as the fallback.
    if (_effective.size() == 1) {
        for (const db::Player& player : visiblePlayers) {
            if (player.id == _effective.front()) {
                label = player.displayName;
            }
        }
    }
    texts.removalTitle =
        _effective.size() == 1 ? _localizations->rosterDeletePlayer() : _localizations->rosterDeletePlayers();
    texts.removalMessage = _localizations->rosterRemoveFromSquad(label);
    return texts;
}

void RosterScreenModel::removeTeam(const std::function<QFuture<void>()>& write) {
    // An empty function ends here: nothing is written, and neither an error nor `teamRemoved`
    // follows.
    if (!write) {
        return;
    }
    // The write can finish after the model is destroyed. The guard is null by then and the outcome
    // is dropped, but nothing here cancels the write.
    QPointer<RosterScreenModel> guard(this);
    outcomeOfWrite(write()).then(QCoreApplication::instance(), [guard](const std::exception_ptr& error) {
        if (!guard) {
            return;
        }
        if (error) {
            guard->showError(error);
        } else {
            Q_EMIT guard->teamRemoved();
        }
    });
}

QString RosterScreenModel::heroBadge() const {
    if (_localizations == nullptr) {
        return {};
    }
    // Only "opponent" gets its own badge; any other kind, an empty one included, reads as a club.
    const std::string_view text =
        _teamKind == "opponent" ? _localizations->rosterKindOpponent() : _localizations->commonClub();
    return QString::fromStdString(std::string(text)).toUpper();
}

QString RosterScreenModel::squadCountLabel() const {
    if (_localizations == nullptr) {
        return {};
    }
    // An empty roster gets its own wording rather than a count of 0. The total covers the whole
    // roster, not just the players the filter and search leave.
    return QString::fromStdString(_summaryTotal == 0 ? std::string(_localizations->rosterNoPlayersYet())
                                                     : _localizations->rosterPlayersCount(_summaryTotal));
}

QString RosterScreenModel::squadOverview() const {
    if (_localizations == nullptr) {
        return {};
    }
    return QString::fromStdString(_localizations->rosterSquadOverview(squadCountLabel().toStdString()));
}

RosterScreenModel::EmptyTexts RosterScreenModel::emptyTexts() const {
    // Default texts, with an empty action, stand for "nothing to show"; `rebuild` compares them
    // like any others.
    if (_localizations == nullptr || _emptyKind == RosterEmptyKind::none) {
        return {};
    }
    const AppLocalizations& l = *_localizations;
    EmptyTexts texts;
    switch (_emptyKind) {
        case RosterEmptyKind::buildSquad:
            texts.title = l.rosterBuildTitle();
            // An unlinked team gets the manual message whether online or not. A linked one gets
            // the import message online and the offline message otherwise.
            texts.message = !_linked  ? std::string(l.rosterBuildManualMessage())
                            : _online ? std::string(l.rosterBuildImportMessage())
                                      : l.rosterBuildOfflineMessage(l.onlineRequiredMessage());
            if (_canWrite) {
                // Import needs both a link and a connection; a linked but offline team is offered
                // "add" instead. The key and its label are chosen by the same flag, so they cannot
                // disagree.
                const bool canImport = _linked && _online;
                texts.action = canImport ? "import" : "add";
                texts.actionLabel = canImport ? l.rosterImportSquad() : l.rosterAddFirstPlayer();
            }
            break;
        case RosterEmptyKind::filterHidesAll:
            texts.title = CatalogLabels::rosterEmptyTitle(l);
            texts.message = CatalogLabels::rosterEmptyMessage(l, _state.filter.lineId(),
                                                              _state.filter.positionCode(), _sportId);
            texts.action = "clearFilter";
            texts.actionLabel = l.rosterClearFilter();
            break;
        case RosterEmptyKind::searchHidesAll:
            texts.title = CatalogLabels::rosterEmptyTitle(l);
            // The action stays empty here, unlike for a filter, which can be cleared from the
            // empty state.
            texts.message = l.rosterNoSearchMatch();
            break;
        case RosterEmptyKind::none:
            break;
    }
    return texts;
}

void RosterScreenModel::setFilter(RosterPositionFilter filter) {
    RosterViewState next = _state;
    next.filter = std::move(filter);
    setState(std::move(next));
}

int RosterScreenModel::resultCountOf(const RosterPositionFilter& filter) const {
    // Takes the filter from the caller but the search text from the current state, so the sheet
    // can count a pending filter before it is applied.
    return static_cast<int>(RosterView::resultCount(_roster, filter, _state.query, _sportId));
}

RosterFilterSheetModel* RosterScreenModel::openFilterSheet() {
    std::vector<std::string> codes;
    for (const db::Player& player : _roster) {
        codes.push_back(player.primaryPositionCode);
    }
    // Opening again discards the former sheet with its pending choice; pointers to that sheet are
    // invalid from here on.
    delete _filterSheet.data();
    // The draft counts through this model, so the model owns it.
    _filterSheet = new RosterFilterSheetModel(
        RosterFilterSheetDraft(_state.filter, _state.sort, RosterSummary::forSport(_sportId, codes), _sportId,
                               [this](const RosterPositionFilter& filter) { return resultCountOf(filter); }),
        *_localizations, this);
    RosterFilterSheetModel* sheet = _filterSheet.data();
    // Keeps the QML engine from garbage-collecting the sheet, whose lifetime belongs to this
    // model.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::CppOwnership);
    // Filter and sort go in through one `setState`, so the rows are rebuilt once. The rest comes
    // from the state at this moment, so a query or selection changed while the sheet was open is
    // kept.
    connect(sheet, &RosterFilterSheetModel::applied, this, [this, sheet] {
        const RosterFilterSelection chosen = sheet->draft().selection();
        RosterViewState next = _state;
        next.filter = chosen.filter;
        next.sort = chosen.sort;
        setState(std::move(next));
    });
    return sheet;
}

void RosterScreenModel::startSelection() {
    RosterViewState next = _state;
    next.selecting = true;
    setState(std::move(next));
}

void RosterScreenModel::longPress(const QString& playerId) {
    RosterViewState next = _state;
    next.selecting = true;
    // Inserts rather than toggles: a long press on a player already selected leaves it selected.
    next.selectedIds.insert(playerId.toStdString());
    setState(std::move(next));
}

void RosterScreenModel::toggleSelected(const QString& playerId) {
    // Outside selection mode a toggle is ignored; `startSelection` or `longPress` has to come
    // first.
    if (!_state.selecting) {
        return;
    }
    RosterViewState next = _state;
    const std::string id = playerId.toStdString();
    // `erase` returns how many ids it removed, so 0 means the player was not selected and is
    // added. From {a, b}, toggling b gives {a}, and toggling it again gives {a, b}.
    if (next.selectedIds.erase(id) == 0) {
        next.selectedIds.insert(id);
    }
    setState(std::move(next));
}

void RosterScreenModel::toggleSelectAll() {
    RosterViewState next = _state;
    // The visible players are computed from `_state` while the ids are moved out of the copy, so
    // the order in which the arguments are evaluated does not matter.
    next.selectedIds = RosterView::toggledSelectAll(RosterView::visible(_roster, _state, _sportId),
                                                    std::move(next.selectedIds));
    setState(std::move(next));
}

void RosterScreenModel::exitSelection() {
    setState(RosterView::exitedSelection(_state));
}

bool RosterScreenModel::interceptBack() {
    // The result tells the caller whether the press was used up: the first one leaves selection
    // mode, the next returns false and is the caller's to handle.
    if (!_state.selecting) {
        return false;
    }
    exitSelection();
    return true;
}

void RosterScreenModel::removePlayer(const QString& playerId) {
    QPointer<RosterScreenModel> guard(this);
    // The application as the continuation's context: Qt 6.4 cannot take one that dies first.
    outcomeOfWrite(_repository->archive(playerId.toStdString()))
        .then(QCoreApplication::instance(), [guard, playerId](const std::exception_ptr& error) {
            if (!guard) {
                return;
            }
            if (error) {
                guard->showError(error);
            }
            // Follows success and failure alike, with true for success, so whoever waits for this
            // player's removal gets an answer. On failure the error has been shown first.
            Q_EMIT guard->removalFinished(playerId, !error);
        });
}

void RosterScreenModel::removeSelection() {
    if (_effective.empty()) {
        return;
    }
    QPointer<RosterScreenModel> guard(this);
    // Writes the selection as the last rebuild derived it from the listed players, not the raw
    // `selectedIds`, so it matches the count in the title.
    outcomeOfWrite(_repository->archiveMany(_effective))
        .then(QCoreApplication::instance(), [guard](const std::exception_ptr& error) {
            if (!guard) {
                return;
            }
            if (error) {
                guard->showError(error);
            } else {
                // Selection mode ends only on success; after a failure the selection stays and the
                // removal can be tried again.
                guard->exitSelection();
            }
        });
}

void RosterScreenModel::showError(const std::exception_ptr& error) {
    Q_EMIT errorShown(QString::fromStdString(CatalogLabels::uiError(*_localizations, error)));
}

void RosterScreenModel::setState(RosterViewState state) {
    // The new state is in place before any signal goes out, so a handler that reads a property
    // back gets the new value. The old one is kept just for the comparisons.
    const RosterViewState previous = std::exchange(_state, std::move(state));
    if (previous.query != _state.query) {
        Q_EMIT queryChanged();
    }
    if (previous.sort != _state.sort) {
        Q_EMIT sortChanged();
    }
    if (previous.selecting != _state.selecting) {
        Q_EMIT selectingChanged();
    }
    // Runs even when none of the three fields changed, because a new filter or selection has no
    // signal above and reaches the screen only through here.
    rebuild();
}

void RosterScreenModel::rebuild() {
    const std::vector<db::Player> shown = RosterView::visible(_roster, _state, _sportId);
    const std::vector<std::string> effective = RosterView::effectiveSelection(shown, _state.selectedIds);
    const RosterEmptyKind empty = RosterView::emptyKind(_roster, shown, _state);
    std::vector<RosterPlayerListModel::Row> rows;
    rows.reserve(shown.size());
    // A set, because it is searched once for each row below.
    const std::set<std::string> selected(effective.begin(), effective.end());
    for (const db::Player& player : shown) {
        RosterPlayerListModel::Row row;
        row.playerId = player.id;
        row.name = player.displayName;
        row.positionLabel =
            _localizations != nullptr
                ? CatalogLabels::positionAbbreviation(*_localizations, player.primaryPositionCode, _sportId)
                : player.primaryPositionCode;
        // -1 stands for no shirt number, which keeps a real number 0 distinct.
        row.shirtNumber = player.shirtNumber ? static_cast<int>(*player.shirtNumber) : -1;
        // Number 7 with the label "CB" gives "#7 · CB"; without a number the label stands alone.
        row.meta = player.shirtNumber ? "#" + std::to_string(*player.shirtNumber) + " · " + row.positionLabel
                                      : row.positionLabel;
        row.selected = selected.count(player.id) != 0;
        row.photo = teams::teamImageSource(player.localPhotoPath, player.photoPath);
        row.archived = player.isArchived;
        rows.push_back(std::move(row));
    }
    // Both comparisons need the old members, so they come before the assignments. Only the size
    // counts here: swapping one selected player for another sends no `selectedCountChanged`, but
    // shows in the rows and the removal message.
    const bool countChanges = effective.size() != _effective.size();
    const bool emptyChanges = empty != _emptyKind;
    // Both members must be set before the rows and signals go out, and before `emptyTexts` and
    // `selectionTexts`, which read them.
    _effective = effective;
    _emptyKind = empty;
    _players.setRows(std::move(rows));
    if (countChanges) {
        Q_EMIT selectedCountChanged();
    }
    if (emptyChanges) {
        Q_EMIT emptyKindChanged();
    }
    EmptyTexts texts = emptyTexts();
    // Compared apart from the kind, since the texts can change while the kind stays: an empty
    // linked squad going offline swaps its message and action.
    if (!(texts == _emptyTexts)) {
        _emptyTexts = std::move(texts);
        Q_EMIT emptyTextsChanged();
    }
    std::string title;
    if (_localizations != nullptr) {
        title = _state.selecting
                    ? _localizations->commonSelectedCount(static_cast<std::int64_t>(_effective.size()))
                    : std::string(_localizations->rosterSquadTitle());
    }
    SelectionTexts selection = selectionTexts(shown);
    // One signal covers the title and the selection texts. Selecting a different single player
    // leaves the counted title as it was but changes the name in the removal message, so both are
    // compared.
    if (title != _title || !(selection == _selectionTexts)) {
        _title = std::move(title);
        _selectionTexts = std::move(selection);
        Q_EMIT titleChanged();
    }
    std::vector<std::string> codes;
    // Counts the whole roster, not the rows shown, so searching or filtering does not shrink the
    // hero's figures.
    for (const db::Player& player : _roster) {
        codes.push_back(player.primaryPositionCode);
    }
    const RosterSummary summary = RosterSummary::forSport(_sportId, codes);
    QList<RosterLineMetricValue> metrics;
    for (const PositionCount& line : summary.lines) {
        metrics.push_back({QString::fromStdString(line.code), QString::fromStdString(line.label), line.count,
                           _state.filter.isLineSelected(line.code)});
    }
    QList<RosterPositionChipValue> chips;
    for (const PositionCount& position : summary.positions) {
        const std::string abbreviation =
            _localizations != nullptr
                ? CatalogLabels::positionAbbreviation(*_localizations, position.code, _sportId)
                : position.code;
        const std::string name = _localizations != nullptr
                                     ? CatalogLabels::position(*_localizations, position.code, _sportId)
                                     : position.code;
        // Three centre-backs might give "CB  3" as the second field and "3 Centre-back" as the
        // last.
        chips.push_back({QString::fromStdString(position.code),
                         QString::fromStdString(abbreviation + "  " + std::to_string(position.count)),
                         _state.filter.isPositionSelected(position.code),
                         QString::fromStdString(std::to_string(position.count) + " " + name)});
    }
    // The selected flags are part of the compared values, so a filter change that leaves each
    // count alone still updates the hero.
    if (summary.total != _summaryTotal || metrics != _lineMetrics || chips != _positionChips) {
        _summaryTotal = summary.total;
        _lineMetrics = std::move(metrics);
        _positionChips = std::move(chips);
        Q_EMIT heroChanged();
    }
}

}  // namespace corvane::roster

#include "moc_roster_screen_model.cpp"

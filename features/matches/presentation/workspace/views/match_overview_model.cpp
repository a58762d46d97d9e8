/*
 * Derives the overlay's two tile lists and its type counts from the listing, the current tactic's
 * id and the strings. Each input setter ignores an equal value, then stores, rebuilds and only
 * then signals, so a handler already reads the new rows. open() picks the type and category from
 * the board's tactic, and the choice methods replace them later; all of these end in rebuild().
 * Until open() has run, a rebuild refreshes the counts alone.
 */
#include "features/matches/presentation/workspace/views/match_overview_model.h"

#include <algorithm>

#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::matches {

namespace {

// A tactic without a play type, or with one other than defense, counts as attack, so each tactic
// lands in exactly one of the two counts.
std::string overviewTypeOf(const MatchBoardListing& listing, const db::MatchTactic& tactic) {
    const std::optional<std::string> type = listing.playTypeOf()(tactic);
    return type && *type == MatchPresentation::kDefense ? MatchPresentation::kDefense
                                                        : MatchPresentation::kAttack;
}

}  // namespace

QVariant MatchOverviewTiles::data(const QModelIndex& index, int role) const {
    const Tile* tile = rowAt(index);
    if (tile == nullptr) {
        return {};
    }
    switch (role) {
        case IdRole:
            return tile->id;
        case LabelRole:
            return tile->label;
        case SelectedRole:
            return tile->selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> MatchOverviewTiles::roleNames() const {
    return {{IdRole, "tileId"}, {LabelRole, "label"}, {SelectedRole, "selected"}};
}

void MatchOverviewTiles::setTiles(std::vector<Tile> tiles) {
    // Tiles are matched by id, so a moved selection or a new label updates the rows in place. The
    // count signal follows a model reset, which a mere reordering also causes.
    if (replaceRows(std::move(tiles), [](const Tile& a, const Tile& b) { return a.id == b.id; })) {
        Q_EMIT countChanged();
    }
}

MatchOverviewModel::MatchOverviewModel(QObject* parent)
    : QObject(parent), _categories(this), _tactics(this) {}

void MatchOverviewModel::setListing(const MatchBoardListing& listing) {
    if (listing == _listing) {
        return;
    }
    _listing = listing;
    rebuild();
    Q_EMIT listingChanged();
}

void MatchOverviewModel::setCurrentTacticId(const QString& id) {
    if (id == _currentTacticId) {
        return;
    }
    _currentTacticId = id;
    // Only the selected tile is affected: the shown type and category stay as the user left them,
    // even if the new tactic belongs elsewhere.
    rebuild();
    Q_EMIT currentTacticIdChanged();
}

void MatchOverviewModel::setStrings(AppStrings* strings) {
    if (strings == _strings) {
        return;
    }
    _strings = strings;
    rebuild();
    Q_EMIT stringsChanged();
}

void MatchOverviewModel::componentComplete() {
    // QML calls this after the initial property values are set, so the choice does not depend on
    // the order in which the listing and the id arrive.
    open();
}

void MatchOverviewModel::open() {
    const std::vector<db::MatchTactic> all = _listing.index().tacticsInOrder();
    const std::string currentId = _currentTacticId.toStdString();
    const auto current = std::find_if(all.begin(), all.end(),
                                      [&](const db::MatchTactic& tactic) { return tactic.id == currentId; });
    // An id that is not in the listing, such as the empty one, opens on attack and passes no
    // category to start from.
    _playType = current != all.end() ? overviewTypeOf(_listing, *current) : MatchPresentation::kAttack;
    _categoryId = MatchPresentation::navigateCategoryId(
        _playType, _listing.playTypeOf(),
        current != all.end() ? std::optional<std::string>(current->category) : std::nullopt, all,
        _listing.taxonomy());
    // Must be set before the rebuild, which would otherwise stop after the counts and leave both
    // lists unfilled.
    _opened = true;
    rebuild();
    Q_EMIT choiceChanged();
}

void MatchOverviewModel::setPlayType(const QString& playType) {
    // Every text other than "defense" selects attack.
    _playType =
        playType == QLatin1String("defense") ? MatchPresentation::kDefense : MatchPresentation::kAttack;
    // The category is worked out again for the new type, starting from the one shown. The type has
    // to be assigned first because this call reads it.
    _categoryId =
        MatchPresentation::navigateCategoryId(_playType, _listing.playTypeOf(), _categoryId,
                                              _listing.index().tacticsInOrder(), _listing.taxonomy());
    rebuild();
    Q_EMIT choiceChanged();
}

void MatchOverviewModel::setCategory(const QString& categoryId) {
    // The id is taken as given; one outside the taxonomy leaves no category tile selected.
    _categoryId = categoryId.toStdString();
    rebuild();
    Q_EMIT choiceChanged();
}

void MatchOverviewModel::moveType(int offset) {
    setPlayType(QString::fromStdString(MatchPresentation::navigateTypeByOffset(_playType, offset)));
}

void MatchOverviewModel::moveCategory(int offset) {
    setCategory(QString::fromStdString(
        MatchPresentation::navigateCategoryByOffset(_categoryId, offset, _listing.taxonomy())));
}

void MatchOverviewModel::selectCurrent() {
    // Searches the tactics of the shown type and category, not the whole listing. With a and b
    // visible, a board tactic b is reported as b, while a board tactic c gives a. Only the signal
    // is sent; the model's own state does not change.
    const std::vector<db::MatchTactic> visible = visibleTactics();
    if (visible.empty()) {
        return;
    }
    const std::string currentId = _currentTacticId.toStdString();
    const auto current = std::find_if(visible.begin(), visible.end(),
                                      [&](const db::MatchTactic& tactic) { return tactic.id == currentId; });
    Q_EMIT selected(QString::fromStdString(current != visible.end() ? current->id : visible.front().id));
}

std::vector<db::MatchTactic> MatchOverviewModel::visibleTactics() const {
    return MatchPresentation::navigateTactics(_categoryId, _playType, _listing.playTypeOf(),
                                              _listing.index().tacticsInOrder());
}

void MatchOverviewModel::rebuild() {
    // Counts cover the whole listing whatever the shown category, and come before the check on
    // opening so that they are right even while the tiles wait.
    _attackCount = 0;
    _defenseCount = 0;
    for (const db::MatchTactic& tactic : _listing.index().tacticsInOrder()) {
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // member.
        ++(overviewTypeOf(_listing, tactic) == MatchPresentation::kDefense ? _defenseCount : _attackCount);
    }
    if (!_opened) {
        return;
    }
    std::vector<MatchOverviewTiles::Tile> categories;
    for (const sports::TacticCatalogOption& option : _listing.taxonomy().categories) {
        const QString label =
            _strings
                ? QString::fromStdString(CatalogLabels::tacticCategory(_strings->localizations(), option.id))
                : QString::fromStdString(option.label);
        categories.push_back({QString::fromStdString(option.id), label, option.id == _categoryId});
    }
    _categories.setTiles(std::move(categories));
    std::vector<MatchOverviewTiles::Tile> tactics;
    // Reads the stored type and category, so callers assign both before they rebuild.
    for (const db::MatchTactic& tactic : visibleTactics()) {
        const QString id = QString::fromStdString(tactic.id);
        tactics.push_back({id, QString::fromStdString(tactic.name), id == _currentTacticId});
    }
    _tactics.setTiles(std::move(tactics));
}

}  // namespace corvane::matches

#include "moc_match_overview_model.cpp"

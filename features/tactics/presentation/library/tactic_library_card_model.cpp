/*
 * Serves the library's cards to QML as a flat list, one row per tactic, keyed by tactic id. A row
 * holds its shared item and a cell, the card's finished data, which data() builds at the first
 * read and setItems drops when something it was built from changes. setItems applies a plan of row
 * changes, then either tells all rows to read again, when the common context changed, or reports
 * just the rows and roles that differ. setSharers sends no signal itself, so it must come before
 * the setItems that is to show its effect.
 */
#include "features/tactics/presentation/library/tactic_library_card_model.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <utility>

namespace corvane::tactics {

namespace detail_card_model {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace detail_card_model

TacticLibraryCardModel::TacticLibraryCardModel(std::shared_ptr<const AppLocalizations> localizations,
                                               QObject* parent)
    : KeyedListModel(parent), _localizations(std::move(localizations)) {
    // The base class works within the same bounds that planItems plans with, so a plan and its
    // application agree.
    _maxRuns = kBounds.maxRuns;
    _maxInsertedRuns = kBounds.maxInsertedRuns;
    _rewriteInPlace = kBounds.rewritesInPlace;
}

int TacticLibraryCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

// An invalid index, a row past the end or missing localizations give an empty value. The id is
// answered before the cell is looked at, so asking for it builds no card.
QVariant TacticLibraryCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || !_localizations) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    const TacticLibraryItem& item = *row.item;
    if (role == IdRole) {
        return detail_card_model::qt(item.tactic.id);
    }
    // The cell is a cache filled through a const row: the first role read builds the whole card,
    // and the other roles then read from it. A row never read costs no build.
    std::unique_ptr<TacticLibraryCardData>& cell = row.cell;
    if (!cell) {
        // The list's context is copied and made to fit this row: row 0 of the first rail is
        // highlighted, and a tactic with a known sharer counts as shared even when the list does
        // not. Being shared then takes edit rights away, whatever the list's context says.
        TacticLibraryCardContext context = _context;
        context.highlighted = _firstRail && index.row() == 0;
        context.selected = _selectedIds.contains(item.tactic.id);
        if (_sharers.contains(item.tactic.id)) {
            context.shared = true;
        }
        context.canEdit = context.canEdit && !context.shared;
        ++_builtCells;
        cell = std::make_unique<TacticLibraryCardData>(TacticLibraryCard::data(*_localizations, item, context, _now));
    }
    const TacticLibraryCardData& card = *cell;
    using detail_card_model::qt;
    switch (role) {
        case TitleRole:
            return qt(card.title);
        case EditAgeRole:
            return qt(card.editAge);
        case UsageRole:
            return qt(card.usage);
        case UsedRole:
            return card.used;
        case FacetsRole: {
            QStringList facets;
            for (const std::string& facet : card.facets) {
                facets.append(qt(facet));
            }
            return facets;
        }
        case TypeBadgeRole:
            return qt(card.typeBadge);
        case PlayTypeRole:
            return qt(card.playType);
        case CategoryBadgeRole:
            return qt(card.categoryBadge);
        case FavoriteRole:
            return card.favorite;
        case FavoriteTooltipRole:
            return qt(card.favoriteTooltip);
        case HighlightedRole:
            return card.highlighted;
        case SelectedRole:
            // Read from the set and not from the cell, so a turned tick needs only a signal and
            // the cell stays.
            return _selectedIds.contains(item.tactic.id);
        case ShowsSelectionBoxRole:
            return card.showsSelectionBox;
        case ShowsOverflowRole:
            return card.showsOverflow;
        case SwipesRole:
            return card.swipes;
        case FormRole:
            return static_cast<int>(card.form);
        case ShowsFavoriteRole:
            return card.showsFavorite;
        case ShowsChevronRole:
            return card.showsChevron;
        case LongPressSelectsRole:
            return card.longPressSelects;
        case SharedRole:
            // Same rule as in the build above: the whole list is shared, or this tactic has a
            // sharer. The two must stay alike, or the flag and the card's menu would disagree.
            return _context.shared || _sharers.contains(item.tactic.id);
        case SharedByNameRole:
        case SharedByNicknameRole: {
            const auto sharer = _sharers.find(item.tactic.id);
            // A card shared through the list's context alone has no sharer entry, so its name and
            // nickname are empty.
            if (sharer == _sharers.end()) {
                return QString();
            }
            return qt(role == SharedByNameRole ? sharer->second.displayName : sharer->second.nickname);
        }
        // Ids and labels come from one menu in one order, so the entry at a position in one list
        // belongs to the same position in the other.
        case MenuIdsRole:
        case MenuLabelsRole: {
            QStringList texts;
            for (const TacticLibraryMenuEntry& entry : card.menu) {
                texts.append(qt(role == MenuIdsRole ? entry.id : entry.label));
            }
            return texts;
        }
        default:
            return {};
    }
}

// QML reaches a role only by its name here, so a role added to data() needs an entry too.
QHash<int, QByteArray> TacticLibraryCardModel::roleNames() const {
    return {{IdRole, "tacticId"},
            {TitleRole, "title"},
            {EditAgeRole, "editAge"},
            {UsageRole, "usage"},
            {UsedRole, "used"},
            {FacetsRole, "facets"},
            {TypeBadgeRole, "typeBadge"},
            {CategoryBadgeRole, "categoryBadge"},
            {FavoriteRole, "favorite"},
            {FavoriteTooltipRole, "favoriteTooltip"},
            {HighlightedRole, "highlighted"},
            {SelectedRole, "selected"},
            {ShowsSelectionBoxRole, "showsSelectionBox"},
            {ShowsOverflowRole, "showsOverflow"},
            {SwipesRole, "swipes"},
            {FormRole, "form"},
            {ShowsFavoriteRole, "showsFavorite"},
            {ShowsChevronRole, "showsChevron"},
            {LongPressSelectsRole, "longPressSelects"},
            {MenuIdsRole, "menuIds"},
            {MenuLabelsRole, "menuLabels"},
            {SharedRole, "shared"},
            {SharedByNameRole, "sharedByName"},
            {SharedByNicknameRole, "sharedByNickname"},
            {PlayTypeRole, "playType"}};
}

// Null for a row out of range. The row owns the item, so the pointer may dangle after the next
// setItems, which can replace even an item with equal values.
const TacticLibraryItem* TacticLibraryCardModel::itemAt(int row) const {
    return row >= 0 && row < count() ? _rows[static_cast<std::size_t>(row)].item.get() : nullptr;
}

void TacticLibraryCardModel::setKits(const TacticPreviewKits& kits) {
    if (kits == _kits) {
        return;
    }
    _kits = kits;
    // No cell is built from the kits, so the cells stay; without a role list the signal makes
    // views read each row again.
    if (!_rows.empty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1));
    }
}

// Walks the rows from the front; -1 when no row shows the tactic.
int TacticLibraryCardModel::rowOf(const std::string& tacticId) const {
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (_rows[i].item->tactic.id == tacticId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares by value what a card is built from, so a reloaded but unchanged item keeps its row's
// cell. A field missing here would leave a stale card on screen when only that field changed.
bool TacticLibraryCardModel::sameCard(const TacticLibraryItem& a, const TacticLibraryItem& b) {
    // Equal handles, two empty ones included, match at once; otherwise both must be set and hold
    // equal values, so one set and one empty differ.
    const auto same = [](const auto& x, const auto& y) {
        return x == y || (x && y && *x == *y);
    };
    return a.tactic == b.tactic && same(a.previewView, b.previewView) && a.sportId == b.sportId &&
           a.tags == b.tags && a.usageCount == b.usageCount && a.isFavorite == b.isFavorite &&
           (a.taxonomy == b.taxonomy || a.sportId == b.sportId);
}

// Each item gets a new pointer here, which can't equal one already shown, so whether a card
// changed is left to sameCard's comparison of values.
void TacticLibraryCardModel::setItems(std::vector<TacticLibraryItem> items, TacticLibraryCardContext context,
                                      bool firstRail, std::unordered_set<std::string> selectedIds,
                                      Timestamp now) {
    std::vector<std::shared_ptr<const TacticLibraryItem>> shared;
    shared.reserve(items.size());
    for (TacticLibraryItem& item : items) {
        shared.push_back(std::make_shared<const TacticLibraryItem>(std::move(item)));
    }
    setItems(std::move(shared), std::move(context), firstRail, std::move(selectedIds), now);
}

// The flag makes the next setItems count the context as changed and drop each cell, since a sharer
// alters a card's menu, gestures and edit rights.
void TacticLibraryCardModel::setSharers(TacticLibrarySharers sharers) {
    if (sharers != _sharers) {
        _sharers = std::move(sharers);
        _sharersChanged = true;
    }
}

// Rows are matched by tactic id, and a matched pair counts as differing when the pointers differ,
// without looking at the values. It reads nothing but its arguments and the bounds, so a plan can
// be made ahead of setItems and passed in.
KeyedListPlan TacticLibraryCardModel::planItems(const std::vector<std::shared_ptr<const TacticLibraryItem>>& shown,
                                                const std::vector<std::shared_ptr<const TacticLibraryItem>>& next) {
    return KeyedListPlan::of(
        shown.size(), [&](std::size_t i) -> const std::string& { return shown[i]->tactic.id; }, next.size(),
        [&](std::size_t i) -> const std::string& { return next[i]->tactic.id; },
        [&](std::size_t s, std::size_t n) { return shown[s] != next[n]; }, kBounds);
}

void TacticLibraryCardModel::setItems(std::vector<std::shared_ptr<const TacticLibraryItem>> items,
                                      TacticLibraryCardContext context, bool firstRail,
                                      std::unordered_set<std::string> selectedIds, Timestamp now,
                                      const KeyedListPlan* plan) {
    const int before = count();
    // What every card reads: when it changes, every card is built again. The edit ages count whole
    // minutes, so a build within the minute keeps the time the cards were built at. The ticks are
    // no part of a card's build: a change of them alone tells only the rows whose tick turned.
    const bool sameNow = std::chrono::abs(now - _now) < std::chrono::minutes(1);
    const bool sameContext = context == _context && firstRail == _firstRail && sameNow && !_sharersChanged;
    std::unordered_set<std::string> turned;
    // Gathers the ids in just one of the two sets: going from A, B to B, C turns C and A. With a
    // changed context this is skipped, as all rows are told anyway.
    if (sameContext && selectedIds != _selectedIds) {
        for (const std::string& id : selectedIds) {
            if (!_selectedIds.contains(id)) {
                turned.insert(id);
            }
        }
        for (const std::string& id : _selectedIds) {
            if (!selectedIds.contains(id)) {
                turned.insert(id);
            }
        }
    }
    // Copied before the plan runs, because the first row may move or go; the highlight step below
    // needs to know which card had it.
    const std::string firstId = _rows.empty() ? std::string() : _rows.front().item->tactic.id;
    // The comparisons with the old state are done by now. The new state goes in before the rows
    // change, so a cell built from here on already reads it.
    _context = context;
    _firstRail = firstRail;
    _selectedIds = std::move(selectedIds);
    _sharersChanged = false;
    if (!sameNow) {
        _now = now;
    }
    // A plan made from other rows (or none) is worked out here, over the rows shown now.
    KeyedListPlan local;
    // Only the sizes are compared, so a caller that passes a plan must have made it from the rows
    // shown now and from these items in this order.
    if (plan == nullptr || plan->shownSize != _rows.size() || plan->nextSize != items.size()) {
        std::vector<std::shared_ptr<const TacticLibraryItem>> shown;
        shown.reserve(_rows.size());
        for (const Row& row : _rows) {
            shown.push_back(row.item);
        }
        local = planItems(shown, items);
        plan = &local;
    }
    ChangedRuns changed = applyPlan(
        _rows, *plan, [&](std::size_t i) { return Row{std::move(items[i]), nullptr}; },
        [&](Row& shown, std::size_t i) {
            std::shared_ptr<const TacticLibraryItem>& item = items[i];
            // Three outcomes: the same pointer leaves the row alone; equal values take over the
            // new pointer and keep the cell; anything else starts a row with an empty cell and is
            // reported as changed.
            if (shown.item == item) {
                return false;
            }
            if (sameCard(*shown.item, *item)) {
                // The new build's shared values, so the kept item never outlives them.
                shown.item = std::move(item);
                return false;
            }
            shown = Row{std::move(item), nullptr};
            return true;
        });
    // Counts builds afresh from here, ahead of the signals below that make views read.
    _builtCells = 0;
    // The runs in `changed` are not reported in this branch, since one signal over all rows covers
    // them.
    if (!sameContext) {
        // Every card reads again, once.
        for (Row& row : _rows) {
            row.cell.reset();
        }
        if (!_rows.empty()) {
            Q_EMIT dataChanged(index(0), index(count() - 1));
        }
    } else {
        if (firstRail && !_rows.empty() && _rows.front().item->tactic.id != firstId) {
            // The highlight moves with the first card.
            for (int row : {0, rowOf(firstId)}) {
                if (row >= 0) {
                    _rows[static_cast<std::size_t>(row)].cell.reset();
                    addChanged(changed, row);
                }
            }
        }
        // Another tactic in a card of the same context changes only what follows the tactic; a card
        // shown as shared differs in its menu and gestures too.
        static const QList<int> tacticRoles{IdRole,         TitleRole,        EditAgeRole,   UsageRole,
                                            UsedRole,       FacetsRole,       TypeBadgeRole, PlayTypeRole,
                                            CategoryBadgeRole, FavoriteRole,    FavoriteTooltipRole, HighlightedRole,
                                            SelectedRole};
        // To Qt an empty role list means that any role may have changed.
        reportChanged(changed, _sharers.empty() && !_context.shared ? tacticRoles : QList<int>{});
        if (!turned.empty()) {
            // One signal per run of rows whose tick turned, for that role only.
            int first = -1;
            // Runs one step past the last row so that a run reaching the end is closed too. With
            // rows 1, 2 and 4 of five turned, it signals 1 to 2, then 4 alone.
            for (int row = 0; row <= count(); ++row) {
                const bool turns =
                    row < count() && turned.contains(_rows[static_cast<std::size_t>(row)].item->tactic.id);
                if (turns && first < 0) {
                    first = row;
                } else if (!turns && first >= 0) {
                    Q_EMIT dataChanged(index(first), index(row - 1), {SelectedRole});
                    first = -1;
                }
            }
        }
    }
    // Comes last, when rows and cells are settled. One card swapped for another leaves the count
    // equal and sends nothing.
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_library_card_model.cpp"

#include "features/tactics/presentation/library/tactic_library_rails_model.h"

#include <algorithm>

#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/l10n/labels/label_tables.h"

namespace corvane::tactics {

TacticLibraryRailsModel::TacticLibraryRailsModel(std::shared_ptr<const AppLocalizations> localizations,
                                                 QObject* parent)
    : KeyedListModel(parent), _localizations(std::move(localizations)) {
    // Another tab's rails are written over the shown ones, place by place (see `setRails`).
    _rewriteInPlace = kBounds.rewritesInPlace;
}

int TacticLibraryRailsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TacticLibraryRailsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const Row& row = _rails[static_cast<std::size_t>(index.row())];
    switch (role) {
        case RailIdRole:
            return QString::fromStdString(row.id);
        case HeaderRole:
            return QString::fromStdString(row.header);
        case LabelRole:
            return QString::fromStdString(row.label);
        case ItemCountRole:
            return row.itemCount;
        case CardsRole:
            return QVariant::fromValue(static_cast<QObject*>(row.cards.get()));
        default:
            return {};
    }
}

QHash<int, QByteArray> TacticLibraryRailsModel::roleNames() const {
    return {{RailIdRole, "railId"},
            {HeaderRole, "header"},
            {LabelRole, "label"},
            {ItemCountRole, "itemCount"},
            {CardsRole, "cards"}};
}

namespace {

// The sport's own English label in English, the catalog's label of the category in other languages.
std::string railLabel(const AppLocalizations& l, const std::string& label, const std::string& categoryId) {
    return labels::upperCase(l,
                             l.localeName() == "en" ? label : CatalogLabels::tacticCategory(l, categoryId));
}

std::string railHeader(const AppLocalizations& l, const std::string& label, const std::string& categoryId,
                       std::size_t count) {
    return railLabel(l, label, categoryId) + "  \u00B7  " + l.tacticsCount(static_cast<std::int64_t>(count));
}

}  // namespace

std::string TacticLibraryRailsModel::headerText(const AppLocalizations& l, const TacticLibraryRail& rail) {
    return railHeader(l, rail.label, rail.categoryId, rail.items.size());
}

std::string TacticLibraryRailsModel::headerText(const AppLocalizations& l,
                                                const TacticLibraryScreenRail& rail) {
    return railHeader(l, rail.label, rail.categoryId, rail.items.size());
}

TacticLibraryRailsPlan TacticLibraryRailsModel::plan(const std::vector<TacticLibraryScreenRail>& shown,
                                                    const std::vector<TacticLibraryScreenRail>& next,
                                                    std::uint64_t from) {
    TacticLibraryRailsPlan plan;
    plan.from = from;
    plan.rails = KeyedListPlan::of(
        shown.size(), [&](std::size_t i) -> const std::string& { return shown[i].categoryId; }, next.size(),
        [&](std::size_t i) -> const std::string& { return next[i].categoryId; },
        [](std::size_t, std::size_t) { return true; }, kBounds);
    // A rail's cards are those of the shown rail of its category, or, where the rails are written
    // over, those of the rail that stood at its place.
    const bool byPlace = plan.rails.kind == KeyedListPlan::Kind::reset;
    static const std::vector<std::shared_ptr<const TacticLibraryItem>> none;
    plan.cards.reserve(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        const auto kept = byPlace ? (i < shown.size() ? shown.begin() + static_cast<std::ptrdiff_t>(i) : shown.end())
                                  : std::find_if(shown.begin(), shown.end(), [&](const TacticLibraryScreenRail& s) {
                                        return s.categoryId == next[i].categoryId;
                                    });
        plan.cards.push_back(TacticLibraryCardModel::planItems(kept != shown.end() ? kept->items : none, next[i].items));
    }
    return plan;
}

void TacticLibraryRailsModel::setRails(const std::vector<TacticLibraryScreenRail>& rails,
                                       const TacticLibraryCardContext& context,
                                       const std::unordered_set<std::string>& selectedIds, Timestamp now,
                                       std::uint64_t build, const TacticLibraryRailsPlan* plan) {
    const int before = count();
    const bool sameBuild = build != 0 && build == _shownBuild;
    if (plan != nullptr && (plan->from != _shownBuild || plan->from == 0 || plan->cards.size() != rails.size())) {
        plan = nullptr;
    }
    KeyedListPlan local;
    const KeyedListPlan* railsPlan = plan != nullptr ? &plan->rails : nullptr;
    if (railsPlan == nullptr) {
        local = KeyedListPlan::of(
            _rails.size(), [&](std::size_t i) -> const std::string& { return _rails[i].id; }, rails.size(),
            [&](std::size_t i) -> const std::string& { return rails[i].categoryId; },
            [](std::size_t, std::size_t) { return true; }, kBounds);
        railsPlan = &local;
    }
    _shownBuild = build;
    // A rail that stays keeps its cards; only a new one makes a card model. Rails written over the
    // shown ones (another tab's, sharing none of their categories) each keep the card model of the
    // place: the view keeps the rail and the cards it made there and fills them with the new tactics.
    const bool byPlace = railsPlan->kind == KeyedListPlan::Kind::reset;
    const ChangedRuns changed = applyPlan(
        _rails, *railsPlan,
        [&](std::size_t i) {
            const TacticLibraryScreenRail& rail = rails[i];
            Row row;
            row.id = rail.categoryId;
            row.header = headerText(*_localizations, rail);
            row.label = railLabel(*_localizations, rail.label, rail.categoryId);
            row.itemCount = static_cast<int>(rail.items.size());
            if (byPlace && i < _rails.size() && _rails[i].cards) {
                row.cards = std::move(_rails[i].cards);
            } else {
                row.cards = std::make_unique<TacticLibraryCardModel>(_localizations);
                row.cards->setKits(_kits);
            }
            return row;
        },
        [&](Row& shown, std::size_t i) {
            const TacticLibraryScreenRail& rail = rails[i];
            std::string header = headerText(*_localizations, rail);
            std::string label = railLabel(*_localizations, rail.label, rail.categoryId);
            const int itemCount = static_cast<int>(rail.items.size());
            const bool differs = shown.header != header || shown.label != label || shown.itemCount != itemCount;
            shown.header = std::move(header);
            shown.label = std::move(label);
            shown.itemCount = itemCount;
            return differs;
        });
    // A rail written over with another category changes every role; a kept one only its texts.
    reportChanged(changed, byPlace ? QList<int>{} : QList<int>{HeaderRole, LabelRole, ItemCountRole});
    // The rails' plan stands only for the rows it was made from: a fallback above rebuilt them.
    const bool cardsPlanned = plan != nullptr && railsPlan == &plan->rails;
    for (std::size_t i = 0; i < rails.size(); ++i) {
        Row& row = _rails[i];
        // Each rail holds the ticks of its own cards only, not the whole selection.
        std::unordered_set<std::string> ticked;
        if (!selectedIds.empty()) {
            for (const auto& item : rails[i].items) {
                if (selectedIds.contains(item->tactic.id)) {
                    ticked.insert(item->tactic.id);
                }
            }
        }
        row.cards->setSharers(_sharers);
        // The same build's cards are the same objects: nothing to match.
        KeyedListPlan same;
        same.shownSize = rails[i].items.size();
        same.nextSize = same.shownSize;
        const KeyedListPlan* cards = sameBuild ? &same : cardsPlanned ? &plan->cards[i] : nullptr;
        row.cards->setItems(rails[i].items, context, i == 0, std::move(ticked), now, cards);
    }
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

void TacticLibraryRailsModel::setKits(const TacticPreviewKits& kits) {
    _kits = kits;
    for (Row& row : _rails) {
        row.cards->setKits(kits);
    }
}

TacticLibraryCardModel* TacticLibraryRailsModel::cardsAt(int row) const {
    return row >= 0 && row < count() ? _rails[static_cast<std::size_t>(row)].cards.get() : nullptr;
}

const TacticLibraryItem* TacticLibraryRailsModel::find(const std::string& tacticId) const {
    for (const Row& row : _rails) {
        const int found = row.cards->rowOf(tacticId);
        if (found >= 0) {
            return row.cards->itemAt(found);
        }
    }
    return nullptr;
}

}  // namespace corvane::tactics

#include "moc_tactic_library_rails_model.cpp"

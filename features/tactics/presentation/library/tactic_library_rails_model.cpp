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
    _rewriteInPlace = true;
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

void TacticLibraryRailsModel::setRails(const std::vector<TacticLibraryScreenRail>& rails,
                                       const TacticLibraryCardContext& context,
                                       const std::unordered_set<std::string>& selectedIds, Timestamp now) {
    const int before = count();
    std::vector<Row> next;
    next.reserve(rails.size());
    for (const TacticLibraryScreenRail& rail : rails) {
        Row row;
        row.id = rail.categoryId;
        row.header = headerText(*_localizations, rail);
        row.label = railLabel(*_localizations, rail.label, rail.categoryId);
        row.itemCount = static_cast<int>(rail.items.size());
        // Used only by a rail that is new; one that stays keeps its cards.
        row.cards = std::make_unique<TacticLibraryCardModel>(_localizations);
        row.cards->setKits(_kits);
        next.push_back(std::move(row));
    }
    // Another tab's rails share none of the shown ones: each place keeps its card model, so the
    // view keeps the rail and the cards it made there and fills them with the new tactics.
    const bool keepsNone = std::none_of(next.begin(), next.end(), [this](const Row& row) {
        return std::any_of(_rails.begin(), _rails.end(), [&](const Row& shown) { return shown.id == row.id; });
    });
    if (keepsNone) {
        for (std::size_t i = 0; i < std::min(next.size(), _rails.size()); ++i) {
            next[i].cards = std::move(_rails[i].cards);
        }
    }
    applyRows(
        _rails, std::move(next), [](const Row& row) -> const std::string& { return row.id; },
        [](Row& shown, Row&& row) {
            const bool changed =
                shown.header != row.header || shown.label != row.label || shown.itemCount != row.itemCount;
            shown.header = std::move(row.header);
            shown.label = std::move(row.label);
            shown.itemCount = row.itemCount;
            return changed;
        });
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
        row.cards->setItems(rails[i].items, context, i == 0, std::move(ticked), now);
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

#include "features/tactics/presentation/library/tactic_library_card_model.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace corvane::tactics {

namespace detail_card_model {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace detail_card_model

TacticLibraryCardModel::TacticLibraryCardModel(std::shared_ptr<const AppLocalizations> localizations,
                                               QObject* parent)
    : QAbstractListModel(parent), _localizations(std::move(localizations)) {}

int TacticLibraryCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TacticLibraryCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || !_localizations) {
        return {};
    }
    const TacticLibraryItem& item = _items[static_cast<std::size_t>(index.row())];
    if (role == IdRole) {
        return detail_card_model::qt(item.tactic.id);
    }
    std::optional<TacticLibraryCardData>& cell = _cells[static_cast<std::size_t>(index.row())];
    if (!cell) {
        TacticLibraryCardContext context = _context;
        context.highlighted = _firstRail && index.row() == 0;
        context.selected = _selectedIds.contains(item.tactic.id);
        if (_sharers.contains(item.tactic.id)) {
            context.shared = true;
        }
        context.canEdit = context.canEdit && !context.shared;
        ++_builtCells;
        cell = TacticLibraryCard::data(*_localizations, item, context, _now);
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
        case CategoryBadgeRole:
            return qt(card.categoryBadge);
        case FavoriteRole:
            return card.favorite;
        case FavoriteTooltipRole:
            return qt(card.favoriteTooltip);
        case HighlightedRole:
            return card.highlighted;
        case SelectedRole:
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
            return _context.shared || _sharers.contains(item.tactic.id);
        case SharedByNameRole:
        case SharedByNicknameRole: {
            const auto sharer = _sharers.find(item.tactic.id);
            if (sharer == _sharers.end()) {
                return QString();
            }
            return qt(role == SharedByNameRole ? sharer->second.displayName : sharer->second.nickname);
        }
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
            {SharedByNicknameRole, "sharedByNickname"}};
}

const TacticLibraryItem* TacticLibraryCardModel::itemAt(int row) const {
    return row >= 0 && row < count() ? &_items[static_cast<std::size_t>(row)] : nullptr;
}

void TacticLibraryCardModel::setKits(const TacticPreviewKits& kits) {
    if (kits == _kits) {
        return;
    }
    _kits = kits;
    if (!_items.empty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1));
    }
}

int TacticLibraryCardModel::rowOf(const std::string& tacticId) const {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].tactic.id == tacticId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TacticLibraryCardModel::setItems(std::vector<TacticLibraryItem> items, TacticLibraryCardContext context,
                                      bool firstRail, std::unordered_set<std::string> selectedIds,
                                      Timestamp now) {
    const int before = count();
    // The same cards in the same order keep their delegates: only their values change.
    const bool sameCards = std::equal(
        items.begin(), items.end(), _items.begin(), _items.end(),
        [](const TacticLibraryItem& a, const TacticLibraryItem& b) { return a.tactic.id == b.tactic.id; });
    if (!sameCards) {
        beginResetModel();
    }
    _items = std::move(items);
    _context = context;
    _firstRail = firstRail;
    _selectedIds = std::move(selectedIds);
    _now = now;
    _cells.assign(_items.size(), std::nullopt);
    _builtCells = 0;
    if (!sameCards) {
        endResetModel();
    } else if (!_items.empty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1));
    }
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_library_card_model.cpp"

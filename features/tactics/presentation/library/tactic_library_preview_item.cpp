#include "features/tactics/presentation/library/tactic_library_preview_item.h"

#include <QAbstractItemModel>

#include "features/tactics/presentation/library/tactic_library_card_model.h"

namespace corvane::tactics {

TacticLibraryPreviewItem::TacticLibraryPreviewItem(QQuickItem* parent) : TacticCachedPreviewItem(parent) {}

TacticLibraryPreviewItem::~TacticLibraryPreviewItem() = default;

void TacticLibraryPreviewItem::setCards(QObject* cards) {
    if (cards == _cards) {
        return;
    }
    if (_cards) {
        disconnect(_cards, nullptr, this, nullptr);
    }
    _cards = cards;
    if (auto* model = qobject_cast<QAbstractItemModel*>(cards)) {
        // Only a change of this card's row can change its picture; the rows around it come and go
        // through `row`.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last) {
                    if (_row >= first.row() && _row <= last.row()) {
                        refreshSoon();
                    }
                });
        connect(model, &QAbstractItemModel::modelReset, this, &TacticLibraryPreviewItem::refreshSoon);
    }
    refreshSoon();
}

void TacticLibraryPreviewItem::setRow(int row) {
    if (row == _row) {
        return;
    }
    _row = row;
    refreshSoon();
}

void TacticLibraryPreviewItem::refreshSoon() {
    // A card filled anew changes its row's data and its row in one go: the picture is worked out
    // once, when the frame is laid out.
    if (window() != nullptr && isComponentComplete()) {
        polish();
    } else {
        refresh();
    }
}

void TacticLibraryPreviewItem::updatePolish() {
    refresh();
}

TacticPreviewKits TacticLibraryPreviewItem::shownKits() const {
    const auto* cards = qobject_cast<const TacticLibraryCardModel*>(_cards.data());
    return cards == nullptr ? TacticPreviewKits{} : cards->kits();
}

const TacticLibraryItem* TacticLibraryPreviewItem::shownItem() const {
    const auto* cards = qobject_cast<const TacticLibraryCardModel*>(_cards.data());
    return cards == nullptr ? nullptr : cards->itemAt(_row);
}

}  // namespace corvane::tactics

#include "moc_tactic_library_preview_item.cpp"

/*
 * Feeds one card's preview with its item, board and kits, and asks for a new picture when one of
 * them may have changed. Changes of model, row, row data or board all lead to one refresh path,
 * which waits for the window's polish step where there is one. The board is held by tactic id in
 * the engine's shared boards, and moving to another tactic or destroying the item releases it.
 */
#include "features/tactics/presentation/library/tactic_library_preview_item.h"

#include <QAbstractItemModel>
#include <QQmlEngine>

#include "features/tactics/presentation/library/tactic_library_card_model.h"
#include "features/tactics/presentation/library/tactic_library_screens.h"

namespace corvane::tactics {

TacticLibraryPreviewItem::TacticLibraryPreviewItem(QQuickItem* parent) : TacticCachedPreviewItem(parent) {}

// Gives back the hold on the board, which would otherwise outlive the card.
TacticLibraryPreviewItem::~TacticLibraryPreviewItem() {
    holdBoard({});
}

void TacticLibraryPreviewItem::setCards(QObject* cards) {
    if (cards == _cards) {
        return;
    }
    // The old model's connections must go first, or its row changes would keep refreshing a card
    // that shows another model.
    if (_cards) {
        disconnect(_cards, nullptr, this, nullptr);
    }
    _cards = cards;
    // An object that is not an item model is still stored but sends no row changes. The getters
    // below cast to the card model and treat anything else as no cards.
    if (auto* model = qobject_cast<QAbstractItemModel*>(cards)) {
        // Only a change of this card's row can change its picture; the rows around it come and go
        // through `row`.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last) {
                    // The range includes both ends: with row 4, a change of rows 3 to 5 refreshes
                    // and one of rows 5 to 9 does not.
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

void TacticLibraryPreviewItem::aboutToShow(const TacticLibraryItem* item) {
    // The boards are looked up on the first real item rather than in the constructor. If there is
    // no engine or no screens singleton, `_boards` stays null and the next call tries again, so
    // the signal is connected only once the boards are found.
    if (!_boards && item != nullptr) {
        QQmlEngine* engine = qmlEngine(this);
        TacticLibraryScreens* screens = engine != nullptr ? engineSingleton<TacticLibraryScreens>(engine) : nullptr;
        if (screens != nullptr) {
            _boards = &screens->previewBoards();
            connect(_boards, &TacticLibraryBoards::boardChanged, this, [this](const QString& tacticId) {
                // The boards are shared between cards, so news about other tactics is ignored.
                if (!_heldId.empty() && tacticId == QString::fromStdString(_heldId)) {
                    refreshSoon();
                }
            });
        }
    }
    holdBoard(item != nullptr ? item->tactic.id : std::string());
}

void TacticLibraryPreviewItem::holdBoard(const std::string& tacticId) {
    // Showing the same tactic again must not take a second hold, since only one release follows.
    if (tacticId == _heldId) {
        return;
    }
    if (_boards) {
        if (!_heldId.empty()) {
            _boards->release(_heldId);
        }
        if (!tacticId.empty()) {
            _boards->hold(tacticId);
        }
    }
    // Without boards nothing was held, so the id stays empty. Recording it would make the early
    // return above skip the real hold once boards are found.
    _heldId = _boards ? tacticId : std::string();
}

std::optional<TacticLibraryBoard> TacticLibraryPreviewItem::shownBoard() const {
    if (!_boards) {
        // No engine to read with (a bare component): the pitch alone.
        return TacticLibraryBoard{};
    }
    const TacticLibraryBoard* held = _boards->board(_heldId);
    // No value means the board is not there yet, which differs from the empty board above, which
    // is drawn as a bare pitch.
    if (held == nullptr) {
        return std::nullopt;
    }
    // Works on a copy, because clearing the placements in the held board would remove the players
    // for other cards showing it.
    TacticLibraryBoard drawn = *held;
    const auto* cards = qobject_cast<const TacticLibraryCardModel*>(_cards.data());
    if (cards != nullptr && !cards->drawsPlayers()) {
        drawn.placements.clear();
    }
    return drawn;
}

}  // namespace corvane::tactics

#include "moc_tactic_library_preview_item.cpp"

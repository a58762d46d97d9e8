#pragma once

// The preview of one library card for QML: the card model and its row in, the painted picture out.
// The card's board is read for it while it shows the tactic (the engine's preview boards), and the
// picture comes from the engine's preview cache, painted on a worker; until both are ready the box
// shows the pitch's colour. A change of another row of the rail, or a change that draws the same,
// leaves the picture as it is.
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <optional>
#include <string>

#include "features/tactics/presentation/library/tactic_cached_preview_item.h"
#include "features/tactics/presentation/library/tactic_library_boards.h"

namespace corvane::tactics {

/// Its base is named in full: the QML type registrar finds a base class only by its full name.
class TacticLibraryPreviewItem : public corvane::tactics::TacticCachedPreviewItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TacticLibraryPreview)
    Q_PROPERTY(QObject* cards READ cards WRITE setCards NOTIFY sourceChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY sourceChanged)

public:
    explicit TacticLibraryPreviewItem(QQuickItem* parent = nullptr);
    ~TacticLibraryPreviewItem() override;

    QObject* cards() const { return _cards; }
    void setCards(QObject* cards);
    int row() const { return _row; }
    void setRow(int row);
    const TacticLibraryItem* shownItem() const override;
    std::optional<TacticLibraryBoard> shownBoard() const override;
    TacticPreviewKits shownKits() const override;

protected:
    void updatePolish() override;
    void aboutToShow(const TacticLibraryItem* item) override;

private:
    /// Works the picture out at the next layout of the window (at once outside one).
    void refreshSoon();
    /// Holds the board of `tacticId` (empty: none) in place of the one held.
    void holdBoard(const std::string& tacticId);

    QPointer<QObject> _cards;
    int _row = -1;
    QPointer<TacticLibraryBoards> _boards;
    /// The tactic whose board this card holds.
    std::string _heldId;
};

}  // namespace corvane::tactics

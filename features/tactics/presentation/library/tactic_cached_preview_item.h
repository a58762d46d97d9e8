#pragma once

// A board preview drawn from the engine's preview cache: the item and its board in, the picture
// painted on a worker out. Until the board is read and the picture ready the box shows the pitch's
// colour; a change that draws the same leaves the picture as it is. Each form says which item,
// board and kits it shows.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <optional>
#include <string>

#include "features/tactics/presentation/library/tactic_preview_cache.h"

namespace corvane::tactics {

class TacticCachedPreviewItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    /// The markers' keys, in paint order, for tests.
    Q_PROPERTY(QStringList markerKeys READ markerKeys NOTIFY sourceChanged)
    /// The board is being read or the picture painted: the box shows the pitch's colour meanwhile.
    Q_PROPERTY(bool painting READ painting NOTIFY paintingChanged)

public:
    explicit TacticCachedPreviewItem(QQuickItem* parent = nullptr);
    ~TacticCachedPreviewItem() override;

    QStringList markerKeys() const;
    bool painting() const { return !_waitingFor.empty() || _waitingBoard; }
    /// What the preview shows now; null for nothing.
    virtual const TacticLibraryItem* shownItem() const { return nullptr; }
    /// What the shown item's picture draws besides the item; none while it is read.
    virtual std::optional<TacticLibraryBoard> shownBoard() const { return TacticLibraryBoard{}; }
    virtual TacticPreviewKits shownKits() const { return {}; }

Q_SIGNALS:
    void sourceChanged();
    void paintingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    /// Works out the picture of the shown item and size, and takes it from the cache or asks for it.
    void refresh();
    /// Called by each refresh with the item about to be shown (null: none), before its board is asked.
    virtual void aboutToShow(const TacticLibraryItem* /*item*/) {}

private:
    void show(const TacticPreviewKey& key, QImage image);
    void stopWaiting();
    void useCacheOf(QQuickWindow* window);

    QPointer<TacticPreviewCache> _cache;
    /// The picture shown, and the one asked for while it is painted (empty: none).
    TacticPreviewKey _shownKey{};
    TacticPreviewKey _waitingFor{};
    std::string _shownTacticId;
    QImage _image;
    /// The pitch's colour, shown while the picture is painted.
    QColor _placeholder;
    bool _hasPicture = false;
    bool _imageChanged = false;
    bool _waitingBoard = false;
};

}  // namespace corvane::tactics

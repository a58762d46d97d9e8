#pragma once

// The preview of one library card for QML: the card model and its row in, the painted picture out.
// The picture comes from the engine's preview cache, painted on a worker; until it is ready the box
// shows the pitch's colour. A change of another row of the rail, or a change that draws the same,
// leaves the picture as it is.
#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <string>

#include "features/tactics/presentation/library/tactic_preview_cache.h"

namespace corvane::tactics {

class TacticLibraryPreviewItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TacticLibraryPreview)
    Q_PROPERTY(QObject* cards READ cards WRITE setCards NOTIFY sourceChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY sourceChanged)
    /// The markers' keys, in paint order, for tests.
    Q_PROPERTY(QStringList markerKeys READ markerKeys NOTIFY sourceChanged)
    /// The picture is being painted: the box shows the pitch's colour meanwhile.
    Q_PROPERTY(bool painting READ painting NOTIFY paintingChanged)

public:
    explicit TacticLibraryPreviewItem(QQuickItem* parent = nullptr);
    ~TacticLibraryPreviewItem() override;

    QObject* cards() const { return _cards; }
    void setCards(QObject* cards);
    int row() const { return _row; }
    void setRow(int row);
    QStringList markerKeys() const;
    bool painting() const { return !_waitingFor.empty(); }

Q_SIGNALS:
    void sourceChanged();
    void paintingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    const TacticLibraryItem* item() const;
    TacticPreviewKits kits() const;
    /// Works out the picture of the current row and size, and takes it from the cache or asks for it.
    void refresh();
    void show(const TacticPreviewKey& key, QImage image);
    void stopWaiting();
    void useCacheOf(QQuickWindow* window);

    QPointer<QObject> _cards;
    int _row = -1;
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
};

}  // namespace corvane::tactics

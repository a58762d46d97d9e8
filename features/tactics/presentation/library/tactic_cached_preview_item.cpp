/*
 * Keeps one preview picture in step with its item, board, size and pixel ratio. Each such change
 * leads to refresh(), which clears the box, waits for the board, or makes a key from the plan and
 * takes that picture from the cache or requests it. A requested picture arrives later through the
 * cache's painted signal. The members set on the way are then read by updatePaintNode(), which
 * builds the scene graph node.
 */
#include "features/tactics/presentation/library/tactic_cached_preview_item.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <utility>

#include "features/tactics/presentation/library/tactic_library_screens.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::tactics {

TacticCachedPreviewItem::TacticCachedPreviewItem(QQuickItem* parent) : QQuickItem(parent) {
    // Qt Quick calls updatePaintNode() only for items that carry this flag.
    setFlag(ItemHasContents);
}

TacticCachedPreviewItem::~TacticCachedPreviewItem() {
    stopWaiting();
}

void TacticCachedPreviewItem::componentComplete() {
    // The base call comes first: isComponentComplete() turns true in it, and refresh() returns
    // early until then.
    QQuickItem::componentComplete();
    useCacheOf(window());
    refresh();
}

void TacticCachedPreviewItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        useCacheOf(value.window);
        refresh();
    } else if (change == ItemDevicePixelRatioHasChanged) {
        refresh();
    }
}

void TacticCachedPreviewItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no new picture, so scrolling a list does not plan its previews again.
    if (newGeometry.size() != oldGeometry.size()) {
        refresh();
    }
}

void TacticCachedPreviewItem::useCacheOf(QQuickWindow* window) {
    // The first cache found is kept while it lives, even if the item changes windows, so the
    // signal is not connected twice.
    if (_cache || window == nullptr) {
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    TacticLibraryScreens* screens =
        engine != nullptr ? engineSingleton<TacticLibraryScreens>(engine) : nullptr;
    if (screens == nullptr) {
        return;
    }
    _cache = &screens->previewCache();
    connect(_cache, &TacticPreviewCache::painted, this, [this](const TacticPreviewKey& key) {
        // The cache is shared, so the signal also reports pictures other items asked for; only the
        // awaited key is taken.
        if (key != _waitingFor || !_cache) {
            return;
        }
        if (std::optional<QImage> image = _cache->find(key)) {
            // Cleared before the signal below, so that its listeners already read painting() as
            // false.
            _waitingFor = {};
            show(key, std::move(*image));
            Q_EMIT paintingChanged();
        }
    });
}

void TacticCachedPreviewItem::refresh() {
    if (!isComponentComplete()) {
        return;
    }
    const TacticLibraryItem* shown = shownItem();
    const QSizeF box = size();
    // Runs before shownBoard() is asked, and gets null for an empty box too, since nothing would
    // be visible.
    aboutToShow(box.isEmpty() ? nullptr : shown);
    if (shown == nullptr || box.isEmpty()) {
        stopWaiting();
        if (std::exchange(_waitingBoard, false)) {
            Q_EMIT paintingChanged();
        }
        if (_hasPicture || _placeholder.isValid()) {
            _hasPicture = false;
            _shownKey = {};
            _shownTacticId.clear();
            _image = {};
            _placeholder = QColor();
            _imageChanged = true;
            update();
        }
        Q_EMIT sourceChanged();
        return;
    }
    // The ratio goes to both the key and the painter. Outside a window it is 1.0; entering one
    // refreshes again through ItemSceneChange.
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const std::optional<TacticLibraryBoard> drawn = shownBoard();
    if (!drawn) {
        // The board is read: the pitch's colour until it comes, or the tactic's last picture, never
        // another tactic's picture.
        const bool wasPainting = painting();
        stopWaiting();
        const QColor pitch = QColor::fromRgba(board::sportPitchFill(TacticLibraryPreview::sportOf(*shown)));
        // With a picture up, only a change of tactic clears it; without one, only a new colour
        // needs a repaint.
        if (_hasPicture ? shown->tactic.id != _shownTacticId : pitch != _placeholder) {
            _hasPicture = false;
            _shownKey = {};
            _image = {};
            _placeholder = pitch;
            _imageChanged = true;
            update();
        }
        _shownTacticId = shown->tactic.id;
        _waitingBoard = true;
        Q_EMIT sourceChanged();
        if (!wasPainting) {
            Q_EMIT paintingChanged();
        }
        return;
    }
    const bool wasReading = std::exchange(_waitingBoard, false);
    const TacticPreviewPlan plan =
        TacticLibraryPreview::plan(*shown, *drawn, shownKits(), {box.width(), box.height()});
    const TacticPreviewKey key = TacticPreviewKey::of(plan, box, ratio);
    if ((_hasPicture && key == _shownKey) || key == _waitingFor) {
        // The awaited board draws the picture already up. No request is open here, as
        // stopWaiting() ran when the reading began, so painting() has just turned false.
        if (wasReading) {
            Q_EMIT sourceChanged();
            Q_EMIT paintingChanged();
        }
        return;
    }
    Q_EMIT sourceChanged();
    if (!_cache) {
        // No engine to share with (a bare component): painted here.
        _shownTacticId = shown->tactic.id;
        show(key, TacticPreviewCache::paint(plan, box, ratio));
        return;
    }
    if (std::optional<QImage> image = _cache->find(key)) {
        // Read before stopWaiting() clears the awaited key. wasReading is added because
        // _waitingBoard was already reset above.
        const bool wasPainting = wasReading || painting();
        stopWaiting();
        _shownTacticId = shown->tactic.id;
        show(key, std::move(*image));
        if (wasPainting) {
            Q_EMIT paintingChanged();
        }
        return;
    }
    const bool wasPainting = wasReading || painting();
    stopWaiting();
    // Until the new picture is ready: the tactic's last picture at this size (a player moved), else
    // the pitch's colour, never another tactic's picture (this delegate may have shown another row).
    _placeholder = QColor::fromRgba(board::sportPitchFill(plan.sportId));
    if (!_hasPicture || shown->tactic.id != _shownTacticId || _shownKey.width != key.width ||
        _shownKey.height != key.height) {
        _hasPicture = false;
        _shownKey = {};
        _image = {};
        _imageChanged = true;
        update();
    }
    _shownTacticId = shown->tactic.id;
    // Set before the request, so a painted signal is recognised however early it comes.
    _waitingFor = key;
    _cache->request(key, plan, box, ratio);
    if (!wasPainting) {
        Q_EMIT paintingChanged();
    }
}

// Takes over the picture and schedules a repaint. A null image leaves _hasPicture false, so the
// placeholder is drawn instead. It emits nothing: signalling paintingChanged is left to the
// callers.
void TacticCachedPreviewItem::show(const TacticPreviewKey& key, QImage image) {
    _shownKey = key;
    _image = std::move(image);
    _hasPicture = !_image.isNull();
    _imageChanged = true;
    update();
}

// Drops the open request, if there is one, and forgets its key even when the cache is gone. It
// emits nothing, so a caller that reports the change must read painting() beforehand.
void TacticCachedPreviewItem::stopWaiting() {
    if (!_waitingFor.empty()) {
        if (_cache) {
            _cache->drop(_waitingFor);
        }
        _waitingFor = {};
    }
}

// Plans the board anew on each read instead of using the picture, so the keys are there before
// painting ends; the list is empty while the board is read.
QStringList TacticCachedPreviewItem::markerKeys() const {
    QStringList keys;
    const TacticLibraryItem* shown = shownItem();
    const std::optional<TacticLibraryBoard> drawn = shown != nullptr ? shownBoard() : std::nullopt;
    if (shown != nullptr && drawn) {
        const TacticPreviewPlan plan = TacticLibraryPreview::plan(*shown, *drawn, shownKits(), {width(), height()});
        for (const TacticPreviewMarker& marker : plan.markers) {
            keys.append(QString::fromStdString(TacticLibraryPreview::markerKey(marker)));
        }
    }
    return keys;
}

// Qt runs this on the render thread while the GUI thread is blocked, which is why the members can
// be read here without a lock. A picture 301 pixels wide at ratio 2 is laid out 150.5 units wide.
QSGNode* TacticCachedPreviewItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    // With neither picture nor colour, returning null after the delete takes the item out of the
    // scene graph.
    if (!_hasPicture && !_placeholder.isValid()) {
        delete node;
        return nullptr;
    }
    if (node == nullptr || _imageChanged) {
        // A new node owns its new texture; the old one takes its texture with it.
        delete node;
        QImage source = _image;
        if (!_hasPicture) {
            // One pixel of the pitch's colour is enough: the node's rectangle stretches it over
            // the whole box.
            source = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            source.fill(_placeholder);
        }
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(source));
        node->setFiltering(QSGTexture::Linear);
        // Reset only once the texture is made; later calls reuse the node and set just its
        // rectangle.
        _imageChanged = false;
    }
    // The picture at its own pixels, so nothing scales it: a box of a fractional width gets the
    // part of a pixel more that the picture was painted with (the card clips it).
    node->setRect(_hasPicture ? QRectF(QPointF(0, 0), QSizeF(_image.size()) / _image.devicePixelRatio())
                              : boundingRect());
    return node;
}

}  // namespace corvane::tactics

#include "moc_tactic_cached_preview_item.cpp"

#pragma once

// The frost of a glass panel: its part of a blurred copy (the texture of a `GlassBackdrop`), drawn
// in the panel's rounded shape. The corners are cut by the geometry and the scene graph's own
// texture material draws it: opaque, every panel that samples one copy joins one draw call, where a
// ShaderEffect per panel was a draw of its own and a distance sum per pixel. (Blended, the shadow
// of each panel lies between one frost and the next and keeps them apart.) The edge is hard: the
// tint's antialiased border lies over it.
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "shared/widgets/scene_moves.h"

class QSGTextureProvider;

namespace corvane::widgets {

struct FrostVertex {
    float x;
    float y;
    float u;
    float v;
};

/// A rounded rectangle of `size` as an indexed triangle list, top to bottom in rows of two
/// vertices; `texture` is what (0, 0) and the far corner sample. The corners' chords stay within a
/// quarter pixel of the arc.
struct FrostMesh {
    std::vector<FrostVertex> vertices;
    std::vector<quint16> indices;
};
FrostMesh roundedFrostMesh(QSizeF size, qreal radius, const QRectF& texture);

class GlassFrost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// A texture provider: the blurred ShaderEffectSource of a backdrop.
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY sourceChanged)
    /// The part of `source` that the item shows, in its normalised coordinates (y down).
    Q_PROPERTY(QRectF sourceRect READ sourceRect WRITE setSourceRect NOTIFY sourceRectChanged)
    /// The item that `source` is a copy of. Given, the item works out `sourceRect` itself from where
    /// it lies on it, and follows its own and its ancestors' moves (a panel in a row that a sibling's
    /// new width shifts), which a binding on its own position would miss.
    Q_PROPERTY(QQuickItem* behind READ behind WRITE setBehind NOTIFY behindChanged)
    /// The part of `behind` that `source` holds, in `behind`'s coordinates; empty for all of it.
    Q_PROPERTY(QRectF behindPart READ behindPart WRITE setBehindPart NOTIFY behindPartChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    /// The copy has no transparent parts: at full opacity it is drawn without blending, in the
    /// opaque pass, where it also hides what lies under it from the rasteriser.
    Q_PROPERTY(bool opaque READ opaque WRITE setOpaque NOTIFY opaqueChanged)

public:
    explicit GlassFrost(QQuickItem* parent = nullptr);

    QQuickItem* source() const { return _source; }
    void setSource(QQuickItem* source);
    QRectF sourceRect() const { return _sourceRect; }
    void setSourceRect(const QRectF& rect);
    qreal radius() const { return _radius; }
    void setRadius(qreal radius);
    bool opaque() const { return _opaque; }
    void setOpaque(bool opaque);
    QQuickItem* behind() const { return _behind; }
    void setBehind(QQuickItem* behind);
    QRectF behindPart() const { return _behindPart; }
    void setBehindPart(const QRectF& part);

Q_SIGNALS:
    void sourceChanged();
    void sourceRectChanged();
    void radiusChanged();
    void opaqueChanged();
    void behindChanged();
    void behindPartChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    /// `sourceRect` from where the item lies on `behind`.
    void follow();

    QPointer<QQuickItem> _source;
    QPointer<QQuickItem> _behind;
    QRectF _behindPart;
    SceneMoves _moves{this, [this] { follow(); }};
    SceneMoves _behindMoves{this, [this] { follow(); }};
    // Read on the render thread only.
    QPointer<QSGTextureProvider> _provider;
    QRectF _sourceRect{0, 0, 1, 1};
    qreal _radius = 0;
    bool _opaque = false;
    bool _shapeChanged = true;
};

}  // namespace corvane::widgets

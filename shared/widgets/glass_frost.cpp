/*
 * Draws a rounded cut-out of another item's texture. The setters store a value and request an
 * update; updatePaintNode() then fetches the source's current texture, hands it to a FrostNode and
 * rebuilds the mesh if the shape or texture changed. With an item behind, follow() derives the
 * source rectangle from the relative position, and the move watchers and size changes lead there.
 * _shapeChanged carries the need for a new mesh from the setters to the next sync.
 */
#include "shared/widgets/glass_frost.h"

#include <QSGDynamicTexture>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>
#include <QSGTextureProvider>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::widgets {

namespace {

constexpr qreal kChordTolerance = 0.25;
constexpr int kMostSegments = 32;

/// How many chords draw a quarter circle of `radius` with none more than the tolerance inside it.
int cornerSegments(qreal radius) {
    // So small a corner is left square, which also keeps a zero radius out of the division below.
    if (radius <= kChordTolerance) {
        return 0;
    }
    // A chord over angle s lies radius * (1 - cos(s / 2)) inside the arc; this solves that for s.
    // Radius 16 gives a step of about 0.354, so a quarter circle needs 4.44 chords, rounded up to
    // 5.
    const qreal step = 2 * std::acos(1 - kChordTolerance / radius);
    return std::clamp(static_cast<int>(std::ceil((std::numbers::pi / 2) / step)), 1, kMostSegments);
}

class FrostNode : public QSGGeometryNode {
public:
    FrostNode()
        : _geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0, QSGGeometry::UnsignedShortType) {
        _geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        // Geometry and materials are members, so the node must not get the flags that make it
        // delete them.
        setGeometry(&_geometry);
        // The copy is an eighth of the size it is drawn at.
        _material.setFiltering(QSGTexture::Linear);
        _opaqueMaterial.setFiltering(QSGTexture::Linear);
        setMaterial(&_material);
        // The renderer prefers this material at full inherited opacity and takes the blended one
        // otherwise, so both are kept on the same texture.
        setOpaqueMaterial(&_opaqueMaterial);
        // Without this flag the renderer would not call preprocess().
        setFlag(UsePreprocess);
    }

    QSGTexture* texture() const { return _material.texture(); }
    bool opaque() const { return _opaque; }
    void setTexture(QSGTexture* texture, bool opaque) {
        _opaque = opaque;
        _material.setTexture(texture);
        _opaqueMaterial.setTexture(texture);
        // The material blends whenever the texture has an alpha channel, which a layer always has.
        if (opaque) {
            // Has to follow setTexture(), which sets the flag again from the texture's alpha
            // channel.
            _opaqueMaterial.setFlag(QSGMaterial::Blending, false);
        }
        markDirty(DirtyMaterial);
    }

    void setMesh(const FrostMesh& mesh) {
        _geometry.allocate(static_cast<int>(mesh.vertices.size()), static_cast<int>(mesh.indices.size()));
        auto* points = _geometry.vertexDataAsTexturedPoint2D();
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const FrostVertex& v = mesh.vertices[i];
            points[i].set(v.x, v.y, v.u, v.v);
        }
        std::copy(mesh.indices.begin(), mesh.indices.end(), _geometry.indexDataAsUShort());
        markDirty(DirtyGeometry);
    }

    // The backdrop's copy is hidden: nothing else renders it when the scene behind changes.
    void preprocess() override {
        if (auto* dynamic = qobject_cast<QSGDynamicTexture*>(texture())) {
            dynamic->updateTexture();
        }
    }

private:
    QSGGeometry _geometry;
    QSGTextureMaterial _material;
    QSGOpaqueTextureMaterial _opaqueMaterial;
    bool _opaque = false;
};

}  // namespace

FrostMesh roundedFrostMesh(QSizeF size, qreal radius, const QRectF& texture) {
    FrostMesh mesh;
    const qreal w = size.width();
    const qreal h = size.height();
    if (w <= 0 || h <= 0) {
        return mesh;
    }
    // Half the shorter side is the limit, so opposite arcs never overlap; a larger radius gives a
    // pill shape.
    const qreal r = std::clamp(radius, qreal(0), std::min(w, h) / 2);
    const int segments = cornerSegments(r);
    const auto add = [&](qreal x, qreal y) {
        mesh.vertices.push_back({static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(texture.x() + texture.width() * x / w),
                                 static_cast<float>(texture.y() + texture.height() * y / h)});
    };
    const auto row = [&](qreal inset, qreal y) {
        add(inset, y);
        add(w - inset, y);
    };
    // Top arc from the top edge down, then the bottom arc from its start down to the bottom edge.
    for (int i = 0; i <= segments; ++i) {
        // The angle falls from a quarter turn to 0: with r 16 the first row is inset 16 at y 0,
        // the last inset 0 at y 16. No segments would mean dividing by zero.
        const qreal angle = segments == 0 ? 0 : (std::numbers::pi / 2) * (segments - i) / segments;
        row(r * (1 - std::cos(angle)), r * (1 - std::sin(angle)));
    }
    for (int i = 0; i <= segments; ++i) {
        const qreal angle = segments == 0 ? 0 : (std::numbers::pi / 2) * i / segments;
        row(r * (1 - std::cos(angle)), h - r * (1 - std::sin(angle)));
    }
    // Two triangles between each row and the next, all turning the same way.
    constexpr int kBand[] = {0, 1, 2, 1, 3, 2};
    const int rows = static_cast<int>(mesh.vertices.size() / 2);
    // Band k uses vertices 2k to 2k + 3; band 1 makes the triangles 2, 3, 4 and 3, 5, 4.
    for (int k = 0; k + 1 < rows; ++k) {
        for (const int corner : kBand) {
            // The segment cap allows at most 66 rows, so 132 vertices, well within 16 bits.
            mesh.indices.push_back(static_cast<quint16>(2 * k + corner));
        }
    }
    return mesh;
}

GlassFrost::GlassFrost(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    _moves.watch(this);
}

void GlassFrost::setBehind(QQuickItem* behind) {
    if (_behind == behind) {
        return;
    }
    _behind = behind;
    _behindMoves.watch(behind);
    follow();
    Q_EMIT behindChanged();
}

void GlassFrost::setBehindPart(const QRectF& part) {
    if (_behindPart == part) {
        return;
    }
    _behindPart = part;
    follow();
    Q_EMIT behindPartChanged();
}

void GlassFrost::follow() {
    if (!_behind) {
        return;
    }
    const QRectF part = _behindPart.isEmpty() ? QRectF(0, 0, _behind->width(), _behind->height()) : _behindPart;
    // At least 1, so an item behind that has no size yet does not cause a division by zero.
    const qreal w = std::max<qreal>(1, part.width());
    const qreal h = std::max<qreal>(1, part.height());
    const QPointF at = mapToItem(_behind, QPointF(0, 0));
    // For a part at (100, 0) of 400 by 200, an item of 100 by 100 at (200, 50) gets (0.25, 0.25,
    // 0.25, 0.5).
    setSourceRect(QRectF((at.x() - part.x()) / w, (at.y() - part.y()) / h, width() / w, height() / h));
}

void GlassFrost::setSource(QQuickItem* source) {
    if (_source == source) {
        return;
    }
    if (_source) {
        disconnect(_source, nullptr, this, nullptr);
    }
    _source = source;
    if (_source) {
        // A source that goes takes its texture along: the node lets go of it on the next sync.
        connect(_source, &QObject::destroyed, this, &QQuickItem::update);
    }
    update();
    Q_EMIT sourceChanged();
}

// follow() writes here too, so with an item behind, a value set from outside lasts only until the
// next follow(). The equality check spares a new mesh when nothing moved.
void GlassFrost::setSourceRect(const QRectF& rect) {
    if (_sourceRect == rect) {
        return;
    }
    _sourceRect = rect;
    _shapeChanged = true;
    update();
    Q_EMIT sourceRectChanged();
}

void GlassFrost::setRadius(qreal radius) {
    if (qFuzzyCompare(_radius, radius)) {
        return;
    }
    _radius = radius;
    _shapeChanged = true;
    update();
    Q_EMIT radiusChanged();
}

void GlassFrost::setOpaque(bool opaque) {
    if (_opaque == opaque) {
        return;
    }
    _opaque = opaque;
    update();
    Q_EMIT opaqueChanged();
}

void GlassFrost::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        _shapeChanged = true;
        update();
    }
    follow();
}

// Runs on the render thread while the GUI thread waits, which is why it may read the item's
// fields.
QSGNode* GlassFrost::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    QSGTextureProvider* provider =
        _source && _source->isTextureProvider() ? _source->textureProvider() : nullptr;
    if (provider != _provider) {
        if (_provider) {
            disconnect(_provider, nullptr, this, nullptr);
        }
        _provider = provider;
        if (_provider) {
            // The provider lives on the render thread; the update is queued to this item's.
            connect(_provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update);
        }
    }
    QSGTexture* texture = provider ? provider->texture() : nullptr;
    if (!texture || width() <= 0 || height() <= 0) {
        // Returning null does not free the old node, so it is deleted here; a later texture starts
        // with a new one.
        delete old;
        return nullptr;
    }
    auto* node = static_cast<FrostNode*>(old);
    if (!node) {
        node = new FrostNode;
        _shapeChanged = true;
    }
    if (node->texture() != texture || node->opaque() != _opaque) {
        node->setTexture(texture, _opaque);
        // Another texture may hold the copy at another place, so the mesh's texture coordinates
        // are worked out again.
        _shapeChanged = true;
    }
    if (_shapeChanged) {
        // Where the copy lies in its texture (it may be stored upside down).
        const QRectF held = texture->normalizedTextureSubRect();
        // Upside down, held is (0, 1, 1, -1): a source y of 0.25 and height of 0.5 become 0.75 and
        // -0.5, which flips the sampling.
        const QRectF part(held.x() + _sourceRect.x() * held.width(),
                          held.y() + _sourceRect.y() * held.height(), _sourceRect.width() * held.width(),
                          _sourceRect.height() * held.height());
        node->setMesh(roundedFrostMesh(size(), _radius, part));
        _shapeChanged = false;
    }
    return node;
}

}  // namespace corvane::widgets

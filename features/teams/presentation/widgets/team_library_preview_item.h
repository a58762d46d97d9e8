#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QStringList>
#include <memory>

#include "shared/widgets/board/pitch_picture_cache.h"
#include "team_library_preview_painter.h"
#include "team_preview_value.h"

namespace corvane::teams {

/// The formation preview of a team card. The pitch is kept as a picture and painted afresh only when
/// the sport, the size or the camera changes; the tokens are cheap and drawn on every paint.
class TeamLibraryPreviewItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamLibraryPreview)
    Q_PROPERTY(corvane::teams::TeamPreviewValue preview READ preview WRITE setPreview NOTIFY previewChanged)
    /// The keys of the drawn tokens, "team-preview-marker-" and the marker's index, in marker order.
    Q_PROPERTY(QStringList markerKeys READ markerKeys NOTIFY previewChanged)

public:
    explicit TeamLibraryPreviewItem(QQuickItem* parent = nullptr);

    TeamPreviewValue preview() const { return _preview; }
    void setPreview(const TeamPreviewValue& preview);
    QStringList markerKeys() const;
    /// The square of the drawn token with that key, in item coordinates; empty when none is drawn.
    Q_INVOKABLE QRectF markerRect(const QString& key) const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void previewChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    /// The painter of the current preview and size, made when either changes.
    const TeamLibraryPreviewPainter& painter() const;

    TeamPreviewValue _preview;
    mutable std::unique_ptr<TeamLibraryPreviewPainter> _painter;
    board::PitchPictureCache _pitch;
};

}  // namespace corvane::teams

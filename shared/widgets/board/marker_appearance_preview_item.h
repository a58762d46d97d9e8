#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>

#include "core/painting/kit_look.h"
#include "shared/widgets/board/marker_appearance_value.h"
#include "shared/widgets/board/player_marker_painter.h"

namespace corvane::board {

/// The settings' sample marker: a two-word player with number 10 in the given kit, drawn with the
/// appearance being edited, scaled down to fit a 132-px pitch-green panel.
class MarkerAppearancePreviewItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarkerAppearancePreview)
    Q_PROPERTY(
        corvane::board::MarkerAppearanceValue appearance READ appearance WRITE setAppearance NOTIFY changed)
    Q_PROPERTY(QColor kitPrimary READ kitPrimary WRITE setKitPrimary NOTIFY changed)
    Q_PROPERTY(QColor accent MEMBER _accent NOTIFY changed)

public:
    explicit MarkerAppearancePreviewItem(QQuickItem* parent = nullptr);

    MarkerAppearanceValue appearance() const { return _appearance; }
    void setAppearance(const MarkerAppearanceValue& appearance);
    QColor kitPrimary() const { return QColor::fromRgba(_kit.primary); }
    void setKitPrimary(const QColor& color);

    /// The sample marker as the preview draws it.
    PlayerMarkerPainter marker() const;
    /// The marker's box before it is scaled into the panel.
    QSizeF markerBox() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    MarkerAppearanceValue _appearance;
    teams::KitLook _kit = teams::KitLook::plainOf(0xFF2563EB);
    QColor _accent = QColor::fromRgba(0xFFD97706);
};

}  // namespace corvane::board

#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

#include "core/painting/arrow_slot.h"
#include "core/painting/player_foot_anchors.h"
#include "shared/theme/app_theme.h"

namespace corvane::board {

/// One anchor marker of the board: a player's source handle, a destination seat or a score target.
struct PlayerAnchorHandle {
    tactics::ArrowSlot slot = tactics::ArrowSlot::movement;
    /// The slot already holds an arrow, or the seat is the stored end of the selected pass.
    bool selected = false;
    /// A destination seat rather than a source handle.
    bool target = false;
    /// Engaged by the running gesture or the current choice.
    bool active = false;
    std::optional<tactics::PlayerFoot> foot{};

    friend bool operator==(const PlayerAnchorHandle&, const PlayerAnchorHandle&) = default;
};

/// Paints an anchor marker: a 22 px disc in the slot's colour with its icon and shadows, scaled up
/// when active. It takes no pointer input; the canvas hit-tests the seats.
class PlayerAnchorHandlePainter {
public:
    static constexpr double kSide = 22.0;
    static constexpr double kIconSide = 12.76;
    static constexpr double kActiveScale = 1.12;
    /// The fade-in starts from this scale and opacity.
    static constexpr double kFadeFrom = 0.82;

    PlayerAnchorHandlePainter(PlayerAnchorHandle handle, Brightness brightness)
        : _handle(handle), _brightness(brightness) {}

    const PlayerAnchorHandle& handle() const { return _handle; }
    QColor slotColor() const;
    /// The ink on a filled disc.
    QColor contrastColor() const;
    QColor fillColor() const;
    QColor iconColor() const;
    double borderWidth() const;
    /// How long the marker takes to come in, milliseconds.
    int fadeInMs() const { return _handle.target ? 100 : 120; }
    /// The scale and opacity of the fade-in after `elapsedMs`, eased out, 0.82 to 1.
    double fadeIn(double elapsedMs) const;

    /// Paints the marker centred on `centre` at full scale and opacity (the active scale included).
    void paint(QPainter& painter, QPointF centre) const;
    /// Where `paint` paints about `centre`: the disc with its shadows and glow.
    QRectF extent(QPointF centre) const;
    /// "Movement", "Ball action, left" … "Pass target"; a source handle is announced as a button.
    QString accessibleLabel() const;
    bool isButton() const { return !_handle.target; }

private:
    PlayerAnchorHandle _handle;
    Brightness _brightness;
};

}  // namespace corvane::board

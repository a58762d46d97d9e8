#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <map>
#include <optional>
#include <utility>

#include "core/painting/kit_look.h"
#include "shared/models/marker_appearance.h"

namespace corvane::board {

/// The token of a player marker: a painted shirt, a round avatar the marker's size (roster screens),
/// or the board's photo marker, a round avatar of 80 % of the size.
enum class PlayerMarkerShape { jersey, circle, portrait };

/// The theme's colours a marker uses.
struct MarkerColors {
    /// The selection accent.
    QColor accent = QColor::fromRgba(0xFFFFB547);
    /// The board label's fill and text.
    QColor labelFill = QColor::fromRgba(0xE607111E);
    QColor labelText = QColor::fromRgba(0xFFF5F8FC);
    /// The theme's primary colour: a player without a kit wears it.
    QColor primary = QColor::fromRgba(0xFF2563EB);
    /// An archived player's neutral colour, and the initials on it.
    QColor surfaceContainer = QColor::fromRgba(0xFF1B2430);
    QColor onSurface = QColor::fromRgba(0xFFE6EAF0);
};

/// Everything one player marker shows.
struct PlayerMarkerLook {
    QString name{};
    std::optional<int> shirtNumber{};
    std::optional<teams::KitLook> kitLook{};
    bool selected = false;
    bool focused = false;
    bool lifted = false;
    bool showShadow = false;
    bool archived = false;
    bool showName = true;
    std::optional<QString> heightLabel{};
    PlayerMarkerShape shape = PlayerMarkerShape::jersey;
    /// Logical pixels; 40 when absent.
    std::optional<double> size{};
    bool longSleeves = false;
    models::MarkerAppearance appearance{};
    /// The decoded photo; the initials show until it is there.
    std::optional<QImage> photo{};
};

/// The first letters of the trimmed name's first and last words (one word: its first letter; none:
/// "?"), upper-cased; letters are user-perceived characters, not code units.
QString playerInitials(const QString& name);

/// The widest caption of a player in pixels: the last name's and, when present and not blank, the
/// height label's text widths + 8, + 2 more when selected.
double captionWidth(const models::MarkerAppearance& appearance, const QString& name,
                    const std::optional<QString>& heightLabel, bool selected = false);

/// Where a marker's parts stand, from the top left of its box; `parts` is keyed by the parts'
/// automation keys ("player-name-tag", "player-height-tag", "player-shirt-number",
/// "player-selection-halo", "player-photo-initials"), holding only the parts that show.
struct PlayerMarkerLayout {
    /// The marker size after lifting, and the badge's scale.
    double markerSize = 40.0;
    double badgeScale = 1.0;
    /// The token square.
    QRectF token;
    std::map<QString, QRectF> parts;
    /// The outside number's colour, when an outside number shows.
    std::optional<QColor> outsideNumberColor;
};

/// Paints one player marker: its token (shirt, photo or initials), the name and height captions
/// below, the number (on the shirt, in a badge or outlined below the captions), the ground halo, and
/// the looks of a selected, focused, dragged or archived player.
class PlayerMarkerPainter {
public:
    PlayerMarkerPainter(PlayerMarkerLook look, MarkerColors colors)
        : _look(std::move(look)), _colors(colors) {}

    const PlayerMarkerLook& look() const { return _look; }

    /// The size of the box the marker needs: the larger of its size and its captions' width, and
    /// its size plus the room its captions take below.
    QSizeF preferredSize() const;
    PlayerMarkerLayout layout(QSizeF box) const;
    /// Paints from a sprite kept by this painter when the canvas only moves and scales, so a board
    /// that repaints a still marker (or one that only moves) draws one image; otherwise paints afresh.
    void paint(QPainter& canvas, QSizeF box) const;
    /// The marker in `box` rasterised at `scale` device pixels a logical pixel, over `extent(box)`:
    /// the picture `paint` draws.
    QImage picture(QSizeF box, double scale) const;
    /// Paints the marker's parts straight onto the canvas, keeping no picture.
    void paintParts(QPainter& canvas, QSizeF box) const;
    /// Where the marker paints, relative to its box: everything it draws with room for the blurred
    /// halo and shadows.
    QRectF extent(QSizeF box) const;

    /// The accessibility label: the name, "number N", the height, "selected", "archived".
    QString accessibleLabel() const;

    /// The kit the marker wears: a plain kit in the base colour for an archived player or one without
    /// a kit.
    teams::KitLook kitWorn() const;
    QColor baseColor() const;

private:
    void paintJerseyToken(QPainter& canvas, const PlayerMarkerLayout& layout) const;
    void paintCircleToken(QPainter& canvas, const QRectF& circle) const;
    void paintBadge(QPainter& canvas, const PlayerMarkerLayout& layout) const;
    void paintCaption(QPainter& canvas, const QRectF& box, const QString& text) const;
    void paintOutsideNumber(QPainter& canvas, const PlayerMarkerLayout& layout) const;

    PlayerMarkerLook _look;
    MarkerColors _colors;
    struct Sprite {
        QImage image;
        QSizeF box;
        double scale = 0;
        QRectF extent;
    };
    mutable std::optional<Sprite> _sprite;
    mutable std::optional<std::pair<QSizeF, QRectF>> _extent;
};

}  // namespace corvane::board

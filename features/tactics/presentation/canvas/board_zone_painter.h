#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace corvane::tactics {

/// Where a blocked lane drawn from its player opens, and where its label sits: the lane fades from
/// its first point (the player) to its mouth.
namespace BlockedLaneFade {

/// The midpoint of the second and third points; the last point for fewer than three.
QPointF mouthOf(std::span<const QPointF> points);
/// 35 % of the way from the first point to the mouth.
QPointF labelAnchorOf(std::span<const QPointF> points);

}  // namespace BlockedLaneFade

/// One instruction zone as the board paints it, in local pixels.
struct BoardInstructionZone {
    std::vector<QPointF> outline;
    /// The note's stored paper colour, alpha included.
    QColor fill;
    QString label;
    QColor ink;
    bool selected = false;
    std::optional<QColor> peer{};
    /// A blocked lane from its player, without vertices of its own.
    bool fade = false;
};

/// Fills the zone (faded towards a lane's mouth), strokes its outline and draws its label with a
/// soft shadow. Fewer than three outline points paint nothing.
void paintInstructionZone(QPainter& canvas, const BoardInstructionZone& zone);

}  // namespace corvane::tactics

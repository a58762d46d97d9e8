#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <vector>

#include "core/mapping/field_projection.h"
#include "shared/widgets/board/plan/ground_shadows.h"

namespace corvane::board {

/// Paints, over the pitch rectangle, a soft shadow under every subject and a facing chevron in front
/// of each player that shows its direction.
class BoardGroundShadowPainter {
public:
    BoardGroundShadowPainter(std::shared_ptr<const mapping::FieldProjection> projection, double pitchWidthM,
                             double pitchLengthM, std::vector<GroundSubject> subjects)
        : _projection(std::move(projection))
        , _pitchWidthM(pitchWidthM)
        , _pitchLengthM(pitchLengthM)
        , _subjects(std::move(subjects)) {}
    /// The shapes already worked out for the box it paints.
    explicit BoardGroundShadowPainter(std::vector<GroundShadowShape> shapes) : _shapes(std::move(shapes)) {}

    /// Under a clip, only the shapes that reach into it.
    void paint(QPainter& canvas, QSizeF size) const;
    /// Subjects move with every frame, so a new painter always repaints.
    bool shouldRepaint(const BoardGroundShadowPainter&) const { return true; }

    /// Where a shape paints, in the pixels of its box: its outline with the blur's reach, its chevron.
    static QRectF extentOf(const GroundShadowShape& shape);

private:
    std::shared_ptr<const mapping::FieldProjection> _projection;
    double _pitchWidthM = 0.0;
    double _pitchLengthM = 0.0;
    std::vector<GroundSubject> _subjects;
    std::optional<std::vector<GroundShadowShape>> _shapes;
};

}  // namespace corvane::board

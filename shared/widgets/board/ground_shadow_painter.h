#pragma once

#include <QPainter>
#include <QSizeF>
#include <memory>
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

    void paint(QPainter& canvas, QSizeF size) const;
    /// Subjects move with every frame, so a new painter always repaints.
    bool shouldRepaint(const BoardGroundShadowPainter&) const { return true; }

private:
    std::shared_ptr<const mapping::FieldProjection> _projection;
    double _pitchWidthM;
    double _pitchLengthM;
    std::vector<GroundSubject> _subjects;
};

}  // namespace corvane::board

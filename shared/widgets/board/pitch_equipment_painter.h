#pragma once

#include <QPainter>
#include <QSizeF>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "shared/widgets/board/plan/pitch_equipment.h"

namespace corvane::board {

/// Paints a run of equipment pieces through a camera, in list order (the caller sorts them).
class PitchEquipmentPainter {
public:
    PitchEquipmentPainter(geometry::PitchCamera camera, std::vector<PitchEquipmentPiece> pieces)
        : _camera(camera), _pieces(std::move(pieces)) {}

    void paint(QPainter& canvas, QSizeF size) const;
    /// Pieces move with the camera and the net motions, so a repaint is never skipped.
    bool shouldRepaint(const PitchEquipmentPainter&) const { return true; }

private:
    geometry::PitchCamera _camera;
    std::vector<PitchEquipmentPiece> _pieces;
};

/// The pieces sorted far to near under the camera (larger view depth first).
std::vector<PitchEquipmentPiece> sortedFarToNear(std::vector<PitchEquipmentPiece> pieces,
                                                 const geometry::PitchCamera& camera);

}  // namespace corvane::board

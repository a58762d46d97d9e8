#pragma once

#include <QPainter>
#include <QPainterPath>

#include "features/tactics/domain/arrows/vector_path.h"
#include "features/tactics/domain/painting/illustration_stroke.h"
#include "features/tactics/domain/painting/stroke_render.h"

namespace corvane::tactics {

/// The vector path as a QPainterPath, for drawing only (measuring stays with `ContourMeasure`).
QPainterPath toQPainterPath(const VectorPath& path);

/// Paints one arrow in the illustration look: its layers (`illustrationStrokeLayers`) in order,
/// the shadow stroked along `shadowPath` when one is given.
void paintIllustrationStroke(QPainter& canvas, const IllustrationStroke& stroke, const VectorPath* shadowPath,
                             const StrokeRender& render);

}  // namespace corvane::tactics

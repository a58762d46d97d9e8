#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace corvane::tactics {

/// Gives assistive technology one child per announced item of a board canvas (players, the ball,
/// notes, coach references, anchor markers, peers' cursors) at the item's box. Installed once.
void installFieldCanvasAccessibility();

}  // namespace corvane::tactics

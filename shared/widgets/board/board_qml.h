#pragma once

namespace corvane::board {

/// Registers the QML module "Corvane.Board" (the board's painted items, the camera controls and
/// gestures) and loads the note fonts; safe to call more than once.
void registerBoardQmlTypes();

}  // namespace corvane::board

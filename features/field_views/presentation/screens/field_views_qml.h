#pragma once

namespace corvane::field_views {

/// Registers the QML module "Corvane.FieldViews" and the board types it uses, once per process:
/// its screens and the camera widgets other screens place (the tactic editor's phone camera).
void registerFieldViewsQmlTypes();

}  // namespace corvane::field_views

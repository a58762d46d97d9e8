#pragma once

namespace corvane::teams {

/// Registers the QML module "Corvane.Teams" and the board module it builds on; safe to call more
/// than once.
void registerTeamsQmlTypes();

}  // namespace corvane::teams

#pragma once

class QQmlEngine;

namespace corvane {
class ProviderContainer;
}

namespace corvane::playsage {

/// Registers the QML module "Corvane.Playsage"; safe to call more than once.
void registerPlaysageQmlTypes();

/// Registers the module and gives `engine` the container's coach as its `PlaysageCoach` singleton,
/// so the editor screen can place the open panel.
void installPlaysageCoach(QQmlEngine& engine, ProviderContainer& container);

}  // namespace corvane::playsage

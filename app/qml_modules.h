#pragma once

namespace corvane {

/// Registers the app's QML modules ("Corvane.Routing", "Corvane.App"); safe to call often.
void registerAppQmlModules();

}  // namespace corvane

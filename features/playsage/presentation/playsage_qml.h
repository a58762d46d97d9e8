#pragma once

namespace corvane::playsage {

/// Registers the QML module "Corvane.Playsage"; safe to call more than once.
void registerPlaysageQmlTypes();

}  // namespace corvane::playsage

#pragma once

#include "runner/windows/view_controller.h"

namespace corvane::runner {

/// Registers the program's platform plugins with the engine, each with the registrar of its own name,
/// in this order: deep links, connectivity, file selection, Firebase core, secure storage, sharing,
/// speech to text, URL launching.
void RegisterPlugins(ViewController& engine);

}  // namespace corvane::runner

#pragma once

// The engine library, a load-time import of the program: Windows refuses to start the program when
// the library is missing.
#include "app/engine_api.h"

extern "C" __declspec(dllimport) const CorvaneEngineApi* CorvaneGetEngineApi(void);

namespace corvane::runner {

/// The engine library's function table; null when the library speaks another version of the boundary
/// (its table may then be shorter than this one).
inline const CorvaneEngineApi* EngineLibrary() {
    const CorvaneEngineApi* api = CorvaneGetEngineApi();
    return api != nullptr && api->version == CORVANE_ENGINE_API_VERSION ? api : nullptr;
}

}  // namespace corvane::runner

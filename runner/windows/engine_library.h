#pragma once

// The engine library, a load-time import of the program: Windows refuses to start the program when
// the library is missing, so its function table is always there.
#include "app/engine_api.h"

extern "C" __declspec(dllimport) const CorvaneEngineApi* CorvaneGetEngineApi(void);

namespace corvane::runner {

inline const CorvaneEngineApi& EngineLibrary() {
    return *CorvaneGetEngineApi();
}

}  // namespace corvane::runner

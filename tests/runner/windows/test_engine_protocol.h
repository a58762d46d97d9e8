#pragma once

// What the test engine and the tests agree on.
#include <windows.h>

/// A top-level window message that the test engine consumes, answering `kTestEngineConsumedResult`.
inline constexpr UINT kTestEngineConsumedMessage = WM_APP + 7;
inline constexpr LRESULT kTestEngineConsumedResult = 90;

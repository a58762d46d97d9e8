#pragma once

// The editor's timers (live flush, camera save, live drag, comments poll) come from one factory, so
// that tests run them on a fake clock.
#include "core/async/timers.h"

namespace corvane::tactics {

using EditorTimer = ::corvane::Timer;
using EditorTimerFactory = ::corvane::TimerFactory;

}  // namespace corvane::tactics

#pragma once

#include <functional>

namespace corvane::tactics {

/// Runs `paint` on a thread of Qt's global pool and waits for it; right here when this thread is
/// one of the pool's already or no pool thread is free. This Qt hands every fill of more than 96
/// spans to that pool, unless the painting thread belongs to it: over a board of many small shapes
/// the hand-overs and wake-ups cost more than the fills themselves.
void paintOnPoolThread(const std::function<void()>& paint);

}  // namespace corvane::tactics

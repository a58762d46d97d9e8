#pragma once

#include <functional>

namespace corvane {

/// The process-wide function the write path calls after every committed write of a writer without a
/// change function of its own. Absent until the sync scheduler starts; touched only on the UI thread.
const std::function<void()>& localChangeHook();
void setLocalChangeHook(std::function<void()> hook);

}  // namespace corvane

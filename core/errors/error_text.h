#pragma once

#include <exception>
#include <string>

namespace corvane {

/// The text form of any caught error: an exception's `what()`, or a generic description for values
/// that are not exceptions. Used for diagnostics and as the last fallback of error labels.
std::string describeError(const std::exception_ptr& error);

}  // namespace corvane

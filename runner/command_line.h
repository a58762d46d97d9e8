#pragma once

#include <string>
#include <vector>

namespace corvane::runner {

/// The process's arguments without the program path. An argument that is not valid UTF-8 is passed
/// on as an empty string.
std::vector<std::string> GetCommandLineArguments(int argc, const char* const* argv);

}  // namespace corvane::runner

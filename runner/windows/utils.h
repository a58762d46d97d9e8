#pragma once

#include <string>
#include <vector>

namespace corvane::runner {

/// Opens a console of its own and points standard output and error at it (the program's streams and
/// the engine library's).
void CreateAndAttachConsole();

/// The process's command-line arguments without the program path, as UTF-8. An argument that is not
/// valid UTF-16 becomes an empty string.
std::vector<std::string> GetCommandLineArguments();

/// The UTF-8 form of a NUL-terminated UTF-16 string; empty for null and for text that is not valid
/// UTF-16 (an unpaired surrogate).
std::string Utf8FromUtf16(const wchar_t* utf16);

}  // namespace corvane::runner

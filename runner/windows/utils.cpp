/*
 * Console and text helpers around the Win32 API, which speaks UTF-16 while the rest of the runner
 * passes UTF-8 strings.
 */
#include "runner/windows/utils.h"

// shellapi.h needs the definitions of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

#include "runner/windows/engine_library.h"

namespace corvane::runner {

void CreateAndAttachConsole() {
    // Fails when the process already has a console; the streams then stay as they are.
    if (::AllocConsole() == 0) {
        return;
    }
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    if (const CorvaneEngineApi* engine = EngineLibrary()) {
        engine->resync_output_streams();
    }
}

std::vector<std::string> GetCommandLineArguments() {
    int argc = 0;
    // One allocated block holds the array and its strings, so a single LocalFree releases it,
    // after the last argument has been converted.
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr) {
        return {};
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Utf8FromUtf16(argv[i]));
    }
    ::LocalFree(argv);
    return arguments;
}

std::string Utf8FromUtf16(const wchar_t* utf16) {
    if (utf16 == nullptr) {
        return {};
    }
    // The size includes the terminating NUL; it is 0 when the input is not valid UTF-16.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr);
    // For "Zoë", 3 UTF-16 units, the size is 5 bytes with the NUL and the length 4. Empty text
    // gives 0 and invalid text -1, so both return here.
    const int length = size - 1;
    if (length <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    // The explicit input length keeps the NUL out of the output, which has room for exactly
    // `length` bytes.
    const int converted =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, static_cast<int>(std::wcslen(utf16)),
                              utf8.data(), length, nullptr, nullptr);
    if (converted == 0) {
        return {};
    }
    return utf8;
}

}  // namespace corvane::runner

/*
 * Starts the runner: console first, then COM, project and window, then a message loop that lasts
 * until the window closes. The project is filled in completely before the window object receives
 * it.
 */
#include <objbase.h>
#include <windows.h>

#include "runner/windows/engine_window.h"
#include "runner/windows/utils.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    using namespace corvane::runner;
    // Started from a console, write into it; under a debugger, into a console of our own.
    if (::AttachConsole(ATTACH_PARENT_PROCESS) == 0 && ::IsDebuggerPresent() != 0) {
        CreateAndAttachConsole();
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project = EngineProject::FromDataFolder(L"data");
    project.entrypointArguments = GetCommandLineArguments();

    EngineWindow window(project);
    if (!window.Create(L"Corvane", Win32Window::Point{10, 10}, Win32Window::Size{1280, 720})) {
        return EXIT_FAILURE;
    }
    window.SetQuitOnClose(true);

    MSG message;
    // GetMessageW returns 0 for WM_QUIT, which the window posts when destroyed because of
    // SetQuitOnClose, and -1 on an error; both end the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::CoUninitialize();
    return EXIT_SUCCESS;
}

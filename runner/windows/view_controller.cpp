/*
 * Wraps the engine library's table of C functions in an object that owns one view controller. The
 * constructor obtains the table, then the controller, then the view, and each step runs only if
 * the one before it gave something. The other methods pass the controller to the matching function
 * without checking for null, so callers test `engine()` or `view()` first.
 */
#include "runner/windows/view_controller.h"

#include <cstdio>
#include <string>
#include <vector>

#include "runner/windows/engine_library.h"
#include "runner/windows/utils.h"

namespace corvane::runner {

ViewController::ViewController(int width, int height, const EngineProject& project) {
    // The C structure below holds bare pointers, so these strings are named locals that live until
    // create_view_controller has returned. The argument pointers likewise point into `project`.
    const std::string assets = Utf8FromUtf16(project.assetsPath.c_str());
    const std::string icuData = Utf8FromUtf16(project.icuDataPath.c_str());
    const std::string library = Utf8FromUtf16(project.libraryPath.c_str());
    std::vector<const char*> arguments;
    for (const std::string& argument : project.entrypointArguments) {
        arguments.push_back(argument.c_str());
    }
    const CorvaneEngineProject engineProject{assets.c_str(),
                                             icuData.c_str(),
                                             library.c_str(),
                                             project.entrypoint.c_str(),
                                             static_cast<int>(arguments.size()),
                                             arguments.data()};
    _engine = EngineLibrary();
    if (_engine != nullptr) {
        _controller = _engine->create_view_controller(&engineProject, width, height);
    }
    if (_controller != nullptr) {
        _view = static_cast<HWND>(_engine->get_view(_controller));
    }
    // Covers three cases at once: no library, no controller, or a controller without a view.
    if (_view == nullptr) {
        std::fputs("Failed to create view controller.\n", stderr);
        std::fflush(stderr);
    }
}

ViewController::~ViewController() {
    // A controller exists only if the function table was found, so this one test covers both
    // pointers.
    if (_controller != nullptr) {
        _engine->release(_controller);
    }
}

std::optional<LRESULT> ViewController::HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                LPARAM lparam) {
    intptr_t result = 0;
    // `result` counts only when the call returns nonzero; otherwise the empty optional tells the
    // caller to handle the message itself.
    if (_engine->handle_window_message(_controller, window, message, wparam, lparam, &result) != 0) {
        return static_cast<LRESULT>(result);
    }
    return std::nullopt;
}

void ViewController::ForceRedraw() {
    _engine->force_redraw(_controller);
}

void ViewController::ReloadSystemFonts() {
    _engine->reload_system_fonts(_controller);
}

void ViewController::SetNextFrameCallback(CorvaneCallback callback, void* userData) {
    _engine->on_next_frame(_controller, callback, userData);
}

CorvanePluginRegistrar* ViewController::GetRegistrarForPlugin(const char* name) {
    return _engine->get_registrar(_controller, name);
}

}  // namespace corvane::runner

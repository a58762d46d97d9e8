#pragma once

#include <windows.h>

#include <optional>

#include "app/engine_api.h"
#include "runner/windows/engine_project.h"

namespace corvane::runner {

/// The engine library's view controller: it owns the engine, which runs the application, and the
/// view, a native child window. Releasing it shuts both down.
class ViewController {
public:
    /// Creates the engine and its view, `width` x `height` physical pixels, for `project`. Writes
    /// "Failed to create view controller." to standard error when the library cannot.
    ViewController(int width, int height, const EngineProject& project);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    /// The engine; null when it could not be created. The other operations need one.
    CorvaneViewController* engine() const { return _controller; }
    /// The view's native window; null when there is none.
    HWND view() const { return _view; }

    /// Offers a top-level window message to the engine first; its result when the engine consumed it.
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void ForceRedraw();
    void ReloadSystemFonts();
    /// Runs `callback(userData)` once, at the engine's next frame.
    void SetNextFrameCallback(CorvaneCallback callback, void* userData);
    CorvanePluginRegistrar* GetRegistrarForPlugin(const char* name);

private:
    const CorvaneEngineApi* _engine = nullptr;
    CorvaneViewController* _controller = nullptr;
    HWND _view = nullptr;
};

}  // namespace corvane::runner

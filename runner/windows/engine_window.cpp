/*
 * Ties the engine's view controller to the life of a Win32 window. OnCreate builds it once the
 * base window exists, MessageHandler offers it messages before the base class sees them, and
 * OnDestroy releases it before the base class finishes. A null _viewController marks the time
 * before and after, when messages go straight to the base.
 */
#include "runner/windows/engine_window.h"

#include "runner/windows/plugin_registrant.h"

namespace corvane::runner {

EngineWindow::EngineWindow(const EngineProject& project) : _project(project) {}

EngineWindow::~EngineWindow() {
    // unique_ptr clears its pointer before deleting the object, so a message arriving during the
    // teardown finds null and skips the engine.
    _viewController.reset();
}

bool EngineWindow::OnCreate() {
    // The base goes first because the client area below is that of the window it creates.
    if (!Win32Window::OnCreate()) {
        return false;
    }
    const RECT frame = GetClientArea();
    _viewController.reset();
    _viewController =
        std::make_unique<ViewController>(frame.right - frame.left, frame.bottom - frame.top, _project);
    if (_viewController->engine() == nullptr || _viewController->view() == nullptr) {
        return false;
    }
    RegisterPlugins(*_viewController);
    SetChildContent(_viewController->view());
    // The window stays hidden until the application has drawn its first frame.
    _viewController->SetNextFrameCallback([](void* self) { static_cast<EngineWindow*>(self)->Show(); }, this);
    // Comes after the callback is registered, so that a frame it brings about finds the callback
    // in place.
    _viewController->ForceRedraw();
    return true;
}

void EngineWindow::OnDestroy() {
    _viewController.reset();
    Win32Window::OnDestroy();
}

LRESULT EngineWindow::MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (_viewController) {
        if (const std::optional<LRESULT> result =
                _viewController->HandleTopLevelWindowProc(window, message, wparam, lparam)) {
            // A result from the engine ends the handling, so neither the font reload nor the base
            // class sees that message.
            return *result;
        }
    }
    // The pointer is tested again because this line is also reached when there is no controller.
    if (message == WM_FONTCHANGE && _viewController) {
        _viewController->ReloadSystemFonts();
    }
    return Win32Window::MessageHandler(window, message, wparam, lparam);
}

}  // namespace corvane::runner

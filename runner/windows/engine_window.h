#pragma once

#include <memory>

#include "runner/windows/engine_project.h"
#include "runner/windows/view_controller.h"
#include "runner/windows/win32_window.h"

namespace corvane::runner {

/// The program's top-level window: it hosts the engine's view as its child content, shows itself at
/// the engine's first frame and gives the engine the first look at every window message.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    LRESULT MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool OnCreate() override;
    void OnDestroy() override;

private:
    EngineProject _project;
    std::unique_ptr<ViewController> _viewController;
};

}  // namespace corvane::runner

#pragma once

#include <string>

#include "app/engine_api.h"
#include "runner/engine_project.h"

namespace corvane::runner {

/// The top-level window that hosts the application library's view. It stays hidden until the
/// application has something to draw.
class EngineWindow {
public:
    explicit EngineWindow(EngineProject project);
    ~EngineWindow();
    EngineWindow(const EngineWindow&) = delete;
    EngineWindow& operator=(const EngineWindow&) = delete;

    /// Loads the library, creates the engine and its view with the title, origin and size (logical
    /// pixels) and starts the application. False, after "Failed to create view controller." on
    /// standard error, when the library or its view cannot be created.
    bool Create(const std::string& title, int x, int y, int width, int height);

    /// Runs the message loop until the window is closed; returns the process exit code: 0 after a
    /// normal close, 1 when the application reported that its start-up failed.
    int Run();

    bool bootstrapFailed() const { return _bootstrapFailed; }

private:
    bool OnCreate(int width, int height);

    EngineProject _project;
    void* _library = nullptr;
    const CorvaneEngineApi* _api = nullptr;
    CorvaneViewController* _controller = nullptr;
    bool _bootstrapFailed = false;
};

}  // namespace corvane::runner

/*
 * Loads the application library at run time and drives its window through the function table the
 * library returns. Create must succeed before Run, since OnCreate is what fills _api and
 * _controller. Two callbacks receive this object's address: one records a failed start for Run to
 * report, the other shows the window.
 */
#include "runner/engine_window.h"

#include <dlfcn.h>

#include <cstdio>
#include <vector>

namespace corvane::runner {

namespace {

constexpr const char* kCreateFailed = "Failed to create view controller.";

}  // namespace

EngineWindow::EngineWindow(EngineProject project) : _project(std::move(project)) {}

EngineWindow::~EngineWindow() {
    if (_controller != nullptr) {
        _api->release(_controller);
        _controller = nullptr;
    }
    // The library stays mapped: Qt's threads and atexit handlers may still run code from it.
}

bool EngineWindow::Create(const std::string& title, int x, int y, int width, int height) {
    if (!OnCreate(width, height)) {
        return false;
    }
    _api->set_window_frame(_controller, title.c_str(), x, y, width, height);
    // The lambdas capture nothing so that they convert to plain function pointers; the object
    // travels as the last argument and must stay at the same address while the callbacks can fire.
    _api->on_bootstrap_failed(
        _controller,
        [](const char* message, void* self) {
            // Only records the failure; the loop is not stopped here, and Run turns the flag into
            // the exit code once the loop returns.
            static_cast<EngineWindow*>(self)->_bootstrapFailed = true;
            std::fprintf(stderr, "Corvane could not start: bootstrap failed: %s\n", message);
            std::fflush(stderr);
        },
        this);
    // The window becomes visible only once the application has something to draw.
    _api->on_next_frame(
        _controller,
        [](void* self) {
            auto* window = static_cast<EngineWindow*>(self);
            window->_api->show(window->_controller);
        },
        this);
    return true;
}

bool EngineWindow::OnCreate(int width, int height) {
    // RTLD_NOW resolves the library's functions at load, so an unresolved one fails here and not
    // in the middle of a run. RTLD_LOCAL keeps its symbols out of the lookup for libraries loaded
    // later.
    _library = dlopen(_project.libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (_library != nullptr) {
        const auto getApi =
            reinterpret_cast<CorvaneGetEngineApiFunction>(dlsym(_library, CORVANE_ENGINE_API_SYMBOL));
        _api = getApi != nullptr ? getApi() : nullptr;
    }
    // The version is compared before any function in the table is called, because another version
    // may lay the table out differently.
    if (_api != nullptr && _api->version == CORVANE_ENGINE_API_VERSION) {
        // Holds pointers into the strings of _project, which outlive the call below; the array
        // itself lasts only until this block ends.
        std::vector<const char*> arguments;
        for (const std::string& argument : _project.entrypointArguments) {
            arguments.push_back(argument.c_str());
        }
        const CorvaneEngineProject project{_project.assetsPath.c_str(),        _project.icuDataPath.c_str(),
                                           _project.libraryPath.c_str(),       _project.entrypoint.c_str(),
                                           static_cast<int>(arguments.size()), arguments.data()};
        _controller = _api->create_view_controller(&project, width, height);
    }
    // The order matters: without a usable table no controller was created, so the first test ends
    // the condition before _api is dereferenced.
    if (_controller == nullptr || _api->get_view(_controller) == nullptr) {
        std::fprintf(stderr, "%s\n", kCreateFailed);
        std::fflush(stderr);
        _api = nullptr;
        return false;
    }
    return true;
}

int EngineWindow::Run() {
    const int loopResult = _api->run(_controller);
    // Either cause gives 1: a loop that ended normally still counts as failed when the bootstrap
    // callback has fired.
    return _bootstrapFailed || loopResult != 0 ? 1 : 0;
}

}  // namespace corvane::runner

// The exported side of the runner boundary (see engine_api.h).
#include "app/engine_api.h"

#include <QQuickView>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/view_controller.h"
#include "core/errors/error_text.h"
#include "features/authentication/data/auth_link_channel.h"

struct CorvanePluginRegistrar {
    std::string name;
};

struct CorvaneViewController {
    std::unique_ptr<corvane::ViewController> controller;
    std::map<std::string, std::unique_ptr<CorvanePluginRegistrar>, std::less<>> registrars;
};

namespace {

CorvaneViewController* createViewController(const CorvaneEngineProject* project, int width, int height) {
    // The data folder's contents are linked in; of the arguments only the kit's gallery switch and a
    // sign-in callback link are read.
    try {
        if (!corvane::ensureGuiApplication()) {
            return nullptr;
        }
        corvane::ViewControllerOptions options = corvane::ViewControllerOptions::fromEnvironment();
        for (int i = 0; project != nullptr && i < project->argument_count; ++i) {
            if (project->arguments[i] != nullptr && std::string_view(project->arguments[i]) == "--gallery") {
                options.gallery = true;
            }
        }
        std::vector<std::string> arguments;
        for (int i = 0; project != nullptr && i < project->argument_count; ++i) {
            if (project->arguments[i] != nullptr) {
                arguments.emplace_back(project->arguments[i]);
            }
        }
        options.authLink = corvane::AuthLinkChannel::linkArgument(arguments);
        auto* handle = new CorvaneViewController();
        handle->controller = std::make_unique<corvane::ViewController>(width, height, std::move(options));
        return handle;
    } catch (...) {
        std::fprintf(stderr, "%s\n", corvane::describeError(std::current_exception()).c_str());
        return nullptr;
    }
}

void* getView(CorvaneViewController* handle) {
    return handle->controller->view();
}

void setWindowFrame(CorvaneViewController* handle, const char* title, int x, int y, int width, int height) {
    handle->controller->setWindowFrame(QString::fromUtf8(title), x, y, width, height);
}

void onNextFrame(CorvaneViewController* handle, CorvaneCallback callback, void* userData) {
    handle->controller->onNextFrame([callback, userData] { callback(userData); });
}

void onBootstrapFailed(CorvaneViewController* handle, CorvaneFailureCallback callback, void* userData) {
    handle->controller->onBootstrapFailed(
        [callback, userData](const QString& message) { callback(message.toUtf8().constData(), userData); });
}

void show(CorvaneViewController* handle) {
    handle->controller->show();
}

int run(CorvaneViewController* handle) {
    try {
        return handle->controller->run();
    } catch (...) {
        std::fprintf(stderr, "%s\n", corvane::describeError(std::current_exception()).c_str());
        return 1;
    }
}

void release(CorvaneViewController* handle) {
    delete handle;
}

// Qt owns the Linux window and its events: the runner has no window messages to offer.
int handleWindowMessage(CorvaneViewController*, void*, unsigned int, uintptr_t, intptr_t, intptr_t*) {
    return 0;
}

void forceRedraw(CorvaneViewController* handle) {
    handle->controller->view()->update();
}

// Qt reads the system's fonts (fontconfig) once per process and has no way to read them again.
void reloadSystemFonts(CorvaneViewController*) {}

CorvanePluginRegistrar* getRegistrar(CorvaneViewController* handle, const char* name) {
    auto& registrar = handle->registrars[name != nullptr ? name : ""];
    if (!registrar) {
        registrar =
            std::make_unique<CorvanePluginRegistrar>(CorvanePluginRegistrar{name != nullptr ? name : ""});
    }
    return registrar.get();
}

// Qt scales the window to its screen itself, so the runner works in logical pixels.
unsigned int dpiForMonitor(void*) {
    return 96;
}

// The library shares the process's C library and its streams.
void resyncOutputStreams() {}

const CorvaneEngineApi kApi = {
    CORVANE_ENGINE_API_VERSION,
    createViewController,
    getView,
    setWindowFrame,
    onNextFrame,
    onBootstrapFailed,
    show,
    run,
    release,
    handleWindowMessage,
    forceRedraw,
    reloadSystemFonts,
    getRegistrar,
    dpiForMonitor,
    resyncOutputStreams,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CorvaneEngineApi* CorvaneGetEngineApi(void) {
    return &kApi;
}

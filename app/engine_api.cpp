// The exported side of the runner boundary (see engine_api.h).
#include "app/engine_api.h"

#include <QQuickView>
#include <cstdio>
#include <exception>
#include <string_view>

#include "app/view_controller.h"
#include "core/errors/error_text.h"

struct CorvaneViewController {
    std::unique_ptr<corvane::ViewController> controller;
};

namespace {

CorvaneViewController* createViewController(const CorvaneEngineProject* project, int width, int height) {
    // The data folder's contents are linked in; of the arguments only the kit's gallery switch is read.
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
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CorvaneEngineApi* CorvaneGetEngineApi(void) {
    return &kApi;
}

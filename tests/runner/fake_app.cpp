// A stand-in for the application library. FAKE_APP_MODE chooses what it does: "ok" (the default) runs
// and closes at once, "fail-bootstrap" reports a failed start-up, "no-view" cannot create its view.
// FAKE_APP_ARGUMENTS names a file that receives the arguments, one per line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/engine_api.h"

// State behind the handle that the API functions pass around. The callbacks are stored with their
// user data and called from run, so both must be registered before run is called.
struct CorvaneViewController {
    CorvaneCallback frame = nullptr;
    void* frameData = nullptr;
    CorvaneFailureCallback failed = nullptr;
    void* failedData = nullptr;
    // Only the address of this member is used: it gives the caller a view pointer that is not
    // null.
    int view = 1;
};

namespace {

// A std::string cannot be built from a null pointer, so an unset variable is turned into "ok"
// here. The variable is read again on each call.
std::string mode() {
    const char* value = std::getenv("FAKE_APP_MODE");
    return value != nullptr ? value : "ok";
}

CorvaneViewController* create(const CorvaneEngineProject* project, int, int) {
    // This comes before the argument file is written, so "no-view" leaves no such file behind.
    if (mode() == "no-view") {
        return nullptr;
    }
    if (const char* file = std::getenv("FAKE_APP_ARGUMENTS")) {
        // Opening with "w" drops the lines of an earlier run. With no arguments the file is still
        // created and stays empty, which differs from a file that was never written.
        if (FILE* out = std::fopen(file, "w")) {
            for (int i = 0; i < project->argument_count; ++i) {
                std::fprintf(out, "%s\n", project->arguments[i]);
            }
            std::fclose(out);
        }
    }
    return new CorvaneViewController();
}

void* view(CorvaneViewController* c) {
    return &c->view;
}
void frame(CorvaneViewController*, const char*, int, int, int, int) {}
void nextFrame(CorvaneViewController* c, CorvaneCallback callback, void* data) {
    c->frame = callback;
    c->frameData = data;
}
void failed(CorvaneViewController* c, CorvaneFailureCallback callback, void* data) {
    c->failed = callback;
    c->failedData = data;
}
void show(CorvaneViewController*) {
    std::printf("shown\n");
}
// The frame callback follows in both modes, after the failure callback if there is one. The result
// is 0 even for a failed start-up, so the caller learns of the failure through the callback alone.
int run(CorvaneViewController* c) {
    if (mode() == "fail-bootstrap") {
        c->failed("the preferences store cannot be opened", c->failedData);
    }
    c->frame(c->frameData);
    return 0;
}
void release(CorvaneViewController* c) {
    delete c;
}

int message(CorvaneViewController*, void*, unsigned int, uintptr_t, intptr_t, intptr_t*) {
    return 0;
}
void redraw(CorvaneViewController*) {}
void fonts(CorvaneViewController*) {}
CorvanePluginRegistrar* registrar(CorvaneViewController*, const char*) {
    return nullptr;
}
unsigned int dpi(void*) {
    return 96;
}
void resync() {}

// The entries are matched by position, so they must stay in the member order of CorvaneEngineApi.
const CorvaneEngineApi kApi = {CORVANE_ENGINE_API_VERSION,
                               create,
                               view,
                               frame,
                               nextFrame,
                               failed,
                               show,
                               run,
                               release,
                               message,
                               redraw,
                               fonts,
                               registrar,
                               dpi,
                               resync};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// that name at run time.
extern "C" __attribute__((visibility("default"))) const CorvaneEngineApi* CorvaneGetEngineApi(void) {
    return &kApi;
}

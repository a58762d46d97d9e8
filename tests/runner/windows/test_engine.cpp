// The engine library that the Windows runner is tested against, built as corvane_engine.dll (no
// Windows build of Qt exists here). It writes what it sees, one line each, to the file named by
// CORVANE_TEST_ENGINE_LOG. Its view is a child window that draws its first frame once the runner has
// forced a redraw; at that frame it looks at the top-level window, sends it a few messages and then
// resizes and closes it, unless CORVANE_TEST_ENGINE_STAY is set (for a look at the window).
// CORVANE_TEST_ENGINE_FAIL set to "engine" or "view" makes creation fail at that point; set to
// "version", the library speaks an older boundary. Relative project paths are resolved against the
// folder of the executable.
#include <shellscalingapi.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_api.h"
#include "tests/runner/windows/test_engine_protocol.h"

// Owned by the controller's map; callers hold a plain pointer to it.
struct CorvanePluginRegistrar {
    std::string name;
};

// Belongs to the caller from createViewController until release. The view stays null when creation
// is told to fail at "view", and getView then returns that null.
struct CorvaneViewController {
    HWND view = nullptr;
    HMODULE application = nullptr;
    // Callbacks waiting for the first frame, each called with its own user data.
    std::vector<std::pair<CorvaneCallback, void*>> nextFrame;
    std::map<std::string, std::unique_ptr<CorvanePluginRegistrar>> registrars;
};

namespace {

constexpr wchar_t kViewClass[] = L"CORVANE_TEST_ENGINE_VIEW";
constexpr UINT_PTR kFrameTimer = 1;

// Gives an empty string both for an unset variable and for a value that does not fit. On success
// the call returns the length without the terminator, but for a short buffer it returns the size
// needed, so 511 characters pass and a longer value is refused.
std::string environment(const char* name) {
    char value[512];
    const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value, length) : std::string();
}

// The file is opened and closed for each line, so earlier lines are already written if the process
// ends abruptly. Binary append mode keeps the line end a single byte. Without a log path, or if
// the file cannot be opened, the line is dropped silently.
void log(const char* format, ...) {
    const std::string path = environment("CORVANE_TEST_ENGINE_LOG");
    if (path.empty()) {
        return;
    }
    FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return;
    }
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputc('\n', file);
    std::fclose(file);
}

// A length of -1 makes the size include the terminator, so the string is made one shorter: "ab"
// gives size 3 and a string of 2. The second call puts its terminator where the string already
// keeps its own.
std::wstring wide(const char* utf8) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), size);
    return text;
}

// The reverse of wide, with the same allowance for the terminator.
std::string narrow(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The data folder lives beside the program, whatever the working directory.
std::wstring resolve(const char* path) {
    std::wstring resolved = wide(path);
    // A colon in second place marks a path with a drive, which is used as it is. Otherwise
    // data\app.so beside C:\p\run.exe becomes C:\p\data\app.so.
    if (resolved.size() > 1 && resolved[1] == L':') {
        return resolved;
    }
    wchar_t program[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder(program, length);
    // Adding 1 keeps the last separator, so the relative path can be appended directly.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + resolved;
}

// Logs left, top, width and height, in screen coordinates or, when relativeTo is given, in the
// client coordinates of that window. The rectangle is mapped as its two corner points.
void logRect(const char* what, HWND window, HWND relativeTo) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    if (relativeTo != nullptr) {
        ::MapWindowPoints(HWND_DESKTOP, relativeTo, reinterpret_cast<POINT*>(&rect), 2);
    }
    log("%s %ld %ld %ld %ld", what, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void logClient(const char* what, HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    log("%s %ld %ld", what, rect.right - rect.left, rect.bottom - rect.top);
}

// Runs from the frame timer. The visibility is logged before and after the callbacks, so the log
// shows whether they made the window visible; the state of the window is read only after that.
void drawFirstFrame(CorvaneViewController* controller) {
    HWND top = ::GetAncestor(controller->view, GA_ROOT);
    log("frame visible=%d", ::IsWindowVisible(top) ? 1 : 0);
    // The list is moved out before the loop, so a callback that registers another one does not
    // change the vector being walked.
    auto callbacks = std::move(controller->nextFrame);
    for (const auto& [callback, userData] : callbacks) {
        callback(userData);
    }
    log("after-frame visible=%d", ::IsWindowVisible(top) ? 1 : 0);

    wchar_t text[64] = {};
    ::GetWindowTextW(top, text, 64);
    wchar_t className[64] = {};
    ::GetClassNameW(top, className, 64);
    log("title %s class %s", narrow(text).c_str(), narrow(className).c_str());
    // The context is an opaque handle; this turns it into a number, where 0 is unaware, 1 is
    // system aware and 2 is aware per monitor.
    log("awareness %d",
        static_cast<int>(::GetAwarenessFromDpiAwarenessContext(::GetThreadDpiAwarenessContext())));
    logRect("window", top, nullptr);
    logClient("client", top);
    logRect("view", controller->view, top);
    log("focus-on-view %d", ::GetFocus() == controller->view ? 1 : 0);

    ::SendMessageW(top, WM_FONTCHANGE, 0, 0);
    // SendMessageW returns once the window procedure has answered. The logged value is
    // kTestEngineConsumedResult only if the runner offers the message to handleWindowMessage and
    // returns the result it was given.
    log("consumed-result %lld",
        static_cast<long long>(::SendMessageW(top, kTestEngineConsumedMessage, 0, 0)));
    if (!environment("CORVANE_TEST_ENGINE_STAY").empty()) {
        return;
    }
    ::SetWindowPos(top, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    // SetWindowPos delivers the size messages before it returns, so the runner has already had its
    // chance to fit the view. The 800 by 600 is the outer size, so a window with a frame has a
    // smaller client area.
    logClient("resized-client", top);
    // The close message that follows is posted, not sent, so it is handled only after this
    // function has finished with the controller and its view.
    logRect("resized-view", controller->view, top);
    ::PostMessageW(top, WM_CLOSE, 0, 0);
}

// The controller is attached after CreateWindowExW returns, so messages that arrive during
// creation find a null pointer here and must not rely on it.
LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* controller = reinterpret_cast<CorvaneViewController*>(::GetWindowLongPtrW(view, GWLP_USERDATA));
    // A window timer repeats until it is killed. It is stopped before the drawing so that the
    // frame runs once for each forced redraw.
    if (message == WM_TIMER && wparam == kFrameTimer && controller != nullptr) {
        ::KillTimer(view, kFrameTimer);
        drawFirstFrame(controller);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = ::BeginPaint(view, &paint);
        HBRUSH brush = ::CreateSolidBrush(RGB(0x0f, 0x1a, 0x14));
        ::FillRect(dc, &paint.rcPaint, brush);
        ::DeleteObject(brush);
        ::EndPaint(view, &paint);
        return 0;
    }
    return ::DefWindowProcW(view, message, wparam, lparam);
}

// Returns null if the engine is told to fail or the library cannot be loaded, and a controller
// without a view for "view". The size and the arguments are logged first, so they appear in the
// log in those cases too.
CorvaneViewController* createViewController(const CorvaneEngineProject* project, int width, int height) {
    log("create %d %d", width, height);
    for (int i = 0; i < project->argument_count; ++i) {
        log("argument [%s]", project->arguments[i]);
    }
    const std::string fail = environment("CORVANE_TEST_ENGINE_FAIL");
    if (fail == "engine") {
        return nullptr;
    }
    const std::wstring library = resolve(project->library_path);
    log("library %s", narrow(library).c_str());
    // The unique_ptr frees the controller on the early return below; release() passes it to the
    // caller on the other paths.
    auto controller = std::make_unique<CorvaneViewController>();
    controller->application = ::LoadLibraryW(library.c_str());
    if (controller->application == nullptr) {
        log("library not loaded");
        return nullptr;
    }
    if (fail == "view") {
        return controller.release();
    }
    // A class name can be registered only once per process, so the static runs the registration
    // for the first controller and later ones reuse it.
    static const ATOM viewClass = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = viewProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kViewClass;
        return ::RegisterClassW(&windowClass);
    }();
    (void)viewClass;
    // The view starts under the message-only parent, where it cannot be seen. It has to be moved
    // into the runner's window before the first frame, because drawFirstFrame takes the root of
    // the view as the top-level window.
    controller->view = ::CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                         HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(controller->view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller.get()));
    return controller.release();
}

void* getView(CorvaneViewController* controller) {
    return controller->view;
}

void setWindowFrame(CorvaneViewController*, const char*, int, int, int, int) {}

void onNextFrame(CorvaneViewController* controller, CorvaneCallback callback, void* userData) {
    controller->nextFrame.emplace_back(callback, userData);
}

void onBootstrapFailed(CorvaneViewController*, CorvaneFailureCallback, void*) {}

void show(CorvaneViewController*) {}

int run(CorvaneViewController*) {
    return 0;
}

void release(CorvaneViewController* controller) {
    log("released");
    // Destroying a parent window destroys its children too, so the view may already be gone by
    // now. It is also null when creation stopped at "view".
    if (controller->view != nullptr && ::IsWindow(controller->view)) {
        ::DestroyWindow(controller->view);
    }
    if (controller->application != nullptr) {
        ::FreeLibrary(controller->application);
    }
    delete controller;
}

// A return of 1 means the message was consumed and the result was written; on 0 the result is left
// untouched.
int handleWindowMessage(CorvaneViewController*, void*, unsigned int message, uintptr_t, intptr_t,
                        intptr_t* result) {
    if (message != kTestEngineConsumedMessage) {
        return 0;
    }
    *result = kTestEngineConsumedResult;
    return 1;
}

// Draws nothing itself. The 10 ms timer brings the frame in through the message loop, after the
// caller has returned. Calling this again before it fires restarts the same timer, so there is
// still one frame.
void forceRedraw(CorvaneViewController* controller) {
    log("redraw");
    ::InvalidateRect(controller->view, nullptr, FALSE);
    ::SetTimer(controller->view, kFrameTimer, 10, nullptr);
}

void reloadSystemFonts(CorvaneViewController*) {
    log("fonts reloaded");
}

CorvanePluginRegistrar* getRegistrar(CorvaneViewController* controller, const char* name) {
    log("registrar %s", name);
    // Indexing adds an empty entry for a new name, which is filled just below. Asking for the same
    // name again returns the same pointer, valid until the controller is released.
    auto& registrar = controller->registrars[name];
    if (!registrar) {
        registrar = std::make_unique<CorvanePluginRegistrar>(CorvanePluginRegistrar{name});
    }
    return registrar.get();
}

// 96 is the DPI at 100 percent scaling and the answer when the query fails; a monitor at 150
// percent gives 144.
unsigned int dpiForMonitor(void* monitor) {
    UINT x = 96;
    UINT y = 96;
    if (::GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y) != S_OK) {
        return 96;
    }
    return x;
}

void resyncOutputStreams() {}

// Designated initializers must follow the declaration order of the members in CorvaneEngineApi.
const CorvaneEngineApi kTestEngineApi = {
    .version = CORVANE_ENGINE_API_VERSION,
    .create_view_controller = createViewController,
    .get_view = getView,
    .set_window_frame = setWindowFrame,
    .on_next_frame = onNextFrame,
    .on_bootstrap_failed = onBootstrapFailed,
    .show = show,
    .run = run,
    .release = release,
    .handle_window_message = handleWindowMessage,
    .force_redraw = forceRedraw,
    .reload_system_fonts = reloadSystemFonts,
    .get_registrar = getRegistrar,
    .get_dpi_for_monitor = dpiForMonitor,
    .resync_output_streams = resyncOutputStreams,
};

}  // namespace

extern "C" __declspec(dllexport) const CorvaneEngineApi* CorvaneGetEngineApi(void) {
    // An engine of another boundary version: the same table under an older number.
    static const CorvaneEngineApi olderApi = [] {
        // A full copy, so the two tables differ in the version number alone.
        CorvaneEngineApi api = kTestEngineApi;
        api.version = CORVANE_ENGINE_API_VERSION - 1;
        return api;
    }();
    // Both tables are static, so the returned pointer outlives this call and stays usable while
    // the library is loaded.
    return environment("CORVANE_TEST_ENGINE_FAIL") == "version" ? &olderApi : &kTestEngineApi;
}

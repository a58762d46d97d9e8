/*
 * Implements a top-level window as a C++ object bound to a native handle. Create passes the object
 * to CreateWindowExW, WndProc stores it in the window's user data at WM_NCCREATE, and later
 * messages go from there to the virtual MessageHandler. Destruction can start from either side, by
 * Destroy or by Windows sending WM_DESTROY, and both paths meet in Destroy. A count of live
 * objects decides when the shared window class is unregistered.
 */
#include "runner/windows/win32_window.h"

#include <dwmapi.h>

#include "runner/windows/engine_library.h"
#include "runner/windows/resources/resource.h"

namespace corvane::runner {

namespace {

// Named in the Windows 10 SDKs from build 19041 on; older mingw-w64 headers lack it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr const wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// Touched only on the thread that runs the message loop.
int liveRunnerWindows = 0;

// Remembers whether the window class is registered, so that windows share one registration. The
// procedure passed to Get matters only to the call that registers; after Unregister the next Get
// registers again.
class RunnerWindowClass {
public:
    static RunnerWindowClass& Instance() {
        static RunnerWindowClass instance;
        return instance;
    }

    const wchar_t* Get(WNDPROC procedure) {
        if (!_registered) {
            WNDCLASSW windowClass{};
            windowClass.style = CS_HREDRAW | CS_VREDRAW;
            windowClass.lpfnWndProc = procedure;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
            windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpszClassName = kRunnerWindowClassName;
            ::RegisterClassW(&windowClass);
            _registered = true;
        }
        return kRunnerWindowClassName;
    }

    void Unregister() {
        ::UnregisterClassW(kRunnerWindowClassName, ::GetModuleHandleW(nullptr));
        _registered = false;
    }

private:
    bool _registered = false;
};

// At 144 DPI the scale is 1.5 and 1280 becomes 1920; at 120 DPI it is 1.25 and 10 becomes 12, from
// 12.5.
int ScaleToDpi(unsigned int logical, double scale) {
    return static_cast<int>(logical * scale);  // truncated toward zero
}

// Scales the title bar and borders with the monitor's DPI; systems before Windows 10 1607 lack it.
void EnableFullDpiSupportIfAvailable(HWND window) {
    // The function is looked up at run time because a direct import would keep the program from
    // starting on systems without it. FreeLibrary only gives back the reference taken here.
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (user32 == nullptr) {
        return;
    }
    using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
    // Through the generic function type, which GCC accepts as a cast between function types.
    const auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
        reinterpret_cast<void (*)()>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr) {
        enable(window);
    }
    ::FreeLibrary(user32);
}

}  // namespace

std::optional<bool> DarkTitleBarPreferred() {
    DWORD light = 0;
    DWORD size = sizeof(light);
    if (::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr,
                       &light, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return light == 0;
}

Win32Window::Win32Window() {
    ++liveRunnerWindows;
}

Win32Window::~Win32Window() {
    // Counted down before Destroy, so that the last object finds 0 there and unregisters the
    // class. During this destructor virtual calls reach Win32Window's own versions, so a derived
    // OnDestroy no longer runs from here.
    --liveRunnerWindows;
    Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size) {
    // Drops the window of an earlier Create, so one object never holds two.
    Destroy();
    const wchar_t* windowClass = RunnerWindowClass::Instance().Get(WndProc);

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const CorvaneEngineApi* engine = EngineLibrary();
    // Without the engine library the scale is 1.0. With it, a monitor at 144 DPI gives 1.5, and a
    // 1280 x 720 request creates a window of 1920 x 1080 physical pixels, frame included.
    const double scale = (engine != nullptr ? engine->get_dpi_for_monitor(monitor) : 96) / 96.0;

    // The last argument, `this`, comes back in WM_NCCREATE, which arrives before this call
    // returns; `_window` is therefore set by WndProc and not here.
    HWND window = ::CreateWindowExW(0, windowClass, title.c_str(), WS_OVERLAPPEDWINDOW,
                                    ScaleToDpi(origin.x, scale), ScaleToDpi(origin.y, scale),
                                    ScaleToDpi(size.width, scale), ScaleToDpi(size.height, scale), nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        return false;
    }
    UpdateTheme(window);
    // If OnCreate returns false, the native window still exists until Destroy or the destructor
    // removes it.
    return OnCreate();
}

bool Win32Window::Show() {
    return ::ShowWindow(_window, SW_SHOWNORMAL) != 0;
}

// DestroyWindow sends WM_DESTROY before it returns, and MessageHandler answers that with a nested
// call of this method. OnDestroy can thus run more than once, and also before the first window
// exists, so overrides must accept having nothing to release.
void Win32Window::Destroy() {
    OnDestroy();
    if (_window != nullptr) {
        ::DestroyWindow(_window);
        _window = nullptr;
    }
    if (liveRunnerWindows == 0) {
        RunnerWindowClass::Instance().Unregister();
    }
}

// Needs an existing window. The child is sized here because WM_SIZE adjusts it only at later size
// changes.
void Win32Window::SetChildContent(HWND content) {
    _childContent = content;
    ::SetParent(content, _window);
    const RECT frame = GetClientArea();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    ::SetFocus(_childContent);
}

RECT Win32Window::GetClientArea() const {
    RECT frame{};
    ::GetClientRect(_window, &frame);
    return frame;
}

LRESULT CALLBACK Win32Window::WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    // Messages sent earlier than this one, such as WM_GETMINMAXINFO, find no object in the user
    // data and get the default handling below. `_window` is set here so that handlers running
    // during creation can already use it.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableFullDpiSupportIfAvailable(window);
        self->_window = window;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return self->MessageHandler(window, message, wparam, lparam);
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            // Cleared first, so that the nested Destroy does not call DestroyWindow on a window
            // that is already going away.
            _window = nullptr;
            Destroy();
            if (_quitOnClose) {
                ::PostQuitMessage(0);
            }
            return 0;
        case WM_DPICHANGED: {
            // Windows suggests a rectangle that suits the new DPI. Applying it changes the
            // window's size, and the resulting WM_SIZE fits the child content.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE:
            if (_childContent != nullptr) {
                const RECT frame = GetClientArea();
                ::MoveWindow(_childContent, frame.left, frame.top, frame.right - frame.left,
                             frame.bottom - frame.top, TRUE);
            }
            return 0;
        case WM_ACTIVATE:
            // Keyboard input belongs to the child, so focus is handed on from the top-level
            // window.
            if (_childContent != nullptr) {
                ::SetFocus(_childContent);
            }
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            UpdateTheme(window);
            return 0;
        default:
            // Messages after WM_DESTROY (WM_NCDESTROY) still need the default handling of their window.
            return ::DefWindowProcW(_window != nullptr ? _window : window, message, wparam, lparam);
    }
}

void Win32Window::UpdateTheme(HWND window) {
    // An unreadable setting skips the call, and the title bar keeps its present look. Runs after
    // creation and again on colour changes, so a switch of scheme reaches an open window.
    if (const std::optional<bool> dark = DarkTitleBarPreferred()) {
        const BOOL enabled = *dark ? TRUE : FALSE;
        ::DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &enabled, sizeof(enabled));
    }
}

}  // namespace corvane::runner

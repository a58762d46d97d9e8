#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace corvane::runner {

/// The name under which the runner registers its top-level window class.
inline constexpr wchar_t kRunnerWindowClassName[] = L"CORVANE_RUNNER_WINDOW";

/// A DPI-aware, resizable top-level window whose client area one child content window fills. The
/// window class is registered on first use and unregistered when the last window object is gone.
class Win32Window {
public:
    /// In logical pixels (96 dots per inch).
    struct Point {
        unsigned int x = 0;
        unsigned int y = 0;
    };
    /// In logical pixels (96 dots per inch).
    struct Size {
        unsigned int width = 0;
        unsigned int height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    /// Creates the window, hidden, scaled to the DPI of the monitor nearest to `origin`. False when
    /// the window cannot be created or `OnCreate` fails.
    bool Create(const std::wstring& title, const Point& origin, const Size& size);
    /// Shows the window; returns whether it was visible before.
    bool Show();
    /// Runs `OnDestroy`, destroys the window and, when no window object is left, unregisters the class.
    void Destroy();
    /// Hosts `content` as the child that fills the client area and has the keyboard focus.
    void SetChildContent(HWND content);
    HWND GetHandle() const { return _window; }
    /// Whether destroying the window ends the message loop.
    void SetQuitOnClose(bool quitOnClose) { _quitOnClose = quitOnClose; }
    RECT GetClientArea() const;

protected:
    virtual LRESULT MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    /// Runs once the window exists; false makes `Create` fail.
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}

private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    /// Gives the title bar the user's app colour scheme: dark, light, or unchanged when unknown.
    static void UpdateTheme(HWND window);

    bool _quitOnClose = false;
    HWND _window = nullptr;
    HWND _childContent = nullptr;
};

/// Whether the user's app colour scheme asks for a dark title bar ("AppsUseLightTheme" at 0); none
/// when the value cannot be read.
std::optional<bool> DarkTitleBarPreferred();

}  // namespace corvane::runner

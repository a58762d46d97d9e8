// Runs under wine: the window base, the text helpers and the program's resources, in process.
#include "runner/windows/win32_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runner/windows/engine_project.h"
#include "runner/windows/utils.h"

namespace corvane::runner {
namespace {

std::wstring besideThisProgram(const std::wstring& name) {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

bool classRegistered() {
    WNDCLASSW windowClass{};
    return ::GetClassInfoW(::GetModuleHandleW(nullptr), kRunnerWindowClassName, &windowClass) != 0;
}

// Drains the calling thread's whole queue without dispatching anything, so it doubles as a reset:
// after it returns, no earlier WM_QUIT can be mistaken for a new one.
bool quitPosted() {
    MSG message;
    bool quit = false;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        quit = quit || message.message == WM_QUIT;
    }
    return quit;
}

// GetWindowRect answers in screen coordinates. The mapping treats the RECT as two POINTs, top left
// and bottom right, which gives a rectangle comparable with the parent's client area.
RECT windowRectIn(HWND window, HWND parent) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// RECT has no equality operator. Comparing edge by edge also makes a failure name the edge that is
// off.
void expectSameRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// A child window that is not yet anybody's.
HWND makeChild() {
    // WS_CHILD demands a parent, so the message-only parent stands in until SetChildContent moves
    // the child. At 10 by 10 it cannot match the client area of a test window unless it has been
    // resized.
    return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{640, 360};

// Lets a test choose what the creation hook answers and count how often the destruction hook runs.
class RecordingWindow : public Win32Window {
public:
    explicit RecordingWindow(bool createSucceeds = true) : _createSucceeds(createSucceeds) {}
    // Destroy must run here and not be left to the base destructor: by then virtual calls no
    // longer reach this class, and OnDestroy would not be counted.
    ~RecordingWindow() override { Destroy(); }
    // May already be above zero after Create, so compare it with a value taken beforehand and not
    // with a fixed number.
    int destroyed = 0;

protected:
    bool OnCreate() override { return _createSucceeds; }
    void OnDestroy() override { ++destroyed; }

private:
    bool _createSucceeds;
};

TEST(Utf8FromUtf16, ConvertsValidTextAndEmptiesTheRest) {
    // One unpaired surrogate empties the whole result; the valid text around it is not kept. The
    // pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, four bytes in UTF-8. The literal
    // with DC00 is split because the b after it is a hex digit and would be read as part of the
    // escape.
    const struct {
        const wchar_t* input;
        std::string expected;
    } cases[] = {
        {nullptr, ""},
        {L"", ""},
        {L"b c", "b c"},
        {L"caf\u00e9", "caf\xC3\xA9"},
        {L"\u4e2d", "\xE4\xB8\xAD"},
        {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // a pair: one code point
        {L"\xD800", ""},
        {L"a\xDC00"
         L"b",
         ""},
        {L"ab\xD83D", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Utf8FromUtf16(c.input), c.expected);
    }
}

TEST(EngineProject, NamesThePathsInsideTheDataFolder) {
    const EngineProject project = EngineProject::FromDataFolder(L"data");
    EXPECT_EQ(project.assetsPath, L"data\\assets");
    EXPECT_EQ(project.icuDataPath, L"data\\icudtl.dat");
    EXPECT_EQ(project.libraryPath, L"data\\app.so");
    EXPECT_TRUE(project.entrypoint.empty());
    EXPECT_TRUE(project.entrypointArguments.empty());
}

TEST(Win32Window, StaysHiddenUntilShownAndTellsWhetherItWasVisible) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(L"Corvane", kOrigin, kSize));
    EXPECT_FALSE(::IsWindowVisible(window.GetHandle()));
    // Show returns the visibility from before the call, as ShowWindow does: false the first time,
    // although the window is visible right afterwards, and true the second time.
    EXPECT_FALSE(window.Show());
    EXPECT_TRUE(::IsWindowVisible(window.GetHandle()));
    EXPECT_TRUE(window.Show());
}

TEST(Win32Window, AFailedCreationHookFailsCreation) {
    RecordingWindow window(false);
    EXPECT_FALSE(window.Create(L"Corvane", kOrigin, kSize));
}

TEST(Win32Window, TheClassLivesAsLongAsTheLastWindowObject) {
    // The window class is shared by the whole process, so this holds only if no earlier test left
    // a window object alive.
    ASSERT_FALSE(classRegistered());
    {
        RecordingWindow first;
        {
            RecordingWindow second;
            ASSERT_TRUE(first.Create(L"first", kOrigin, kSize));
            ASSERT_TRUE(second.Create(L"second", kOrigin, kSize));
            EXPECT_TRUE(classRegistered());
            // The destructor calls Destroy once more at the end of this scope, so Destroy has to
            // accept a window that is already gone.
            second.Destroy();
        }
        EXPECT_TRUE(classRegistered()) << "one window object is still alive";
        ::DestroyWindow(first.GetHandle());  // as closing it does
        EXPECT_EQ(first.GetHandle(), nullptr);
        EXPECT_TRUE(classRegistered()) << "the object outlives its window";
        // An object whose window was closed can create another one, which needs the class to be
        // still registered.
        ASSERT_TRUE(first.Create(L"again", kOrigin, kSize));
    }
    EXPECT_FALSE(classRegistered());
}

TEST(Win32Window, ClosingEndsTheMessageLoopOnlyWhenAsked) {
    for (const bool quitOnClose : {true, false}) {
        SCOPED_TRACE(quitOnClose);
        // Discards what the previous pass or an earlier test left in the queue, so the check at
        // the end sees only this window's quit message.
        quitPosted();
        RecordingWindow window;
        ASSERT_TRUE(window.Create(L"Corvane", kOrigin, kSize));
        window.SetQuitOnClose(quitOnClose);
        const int destroyedBefore = window.destroyed;  // creating runs the hook for any earlier window
        ::DestroyWindow(window.GetHandle());
        // DestroyWindow sends WM_DESTROY synchronously, so the hook has run by now without a
        // message loop.
        EXPECT_EQ(window.destroyed, destroyedBefore + 1);
        EXPECT_EQ(quitPosted(), quitOnClose);
    }
}

TEST(Win32Window, TheChildContentCoversTheClientAreaAndHasTheFocus) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(L"Corvane", kOrigin, kSize));
    HWND child = makeChild();
    ASSERT_NE(child, nullptr);
    window.SetChildContent(child);
    EXPECT_EQ(::GetParent(child), window.GetHandle());
    // Both rectangles are relative to the parent's client area, so equality means the child fills
    // it from the top left corner.
    expectSameRect(windowRectIn(child, window.GetHandle()), window.GetClientArea());
    EXPECT_EQ(::GetFocus(), child);

    ::SetWindowPos(window.GetHandle(), nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
    // SetWindowPos delivers the size messages before it returns, so the child must already have
    // followed.
    expectSameRect(windowRectIn(child, window.GetHandle()), window.GetClientArea());
    // Guards against both rectangles being equally stale. The outer width of 900 loses the frame
    // and its padding on both sides: with a frame of 4 and no padding, 892 remains.
    EXPECT_EQ(window.GetClientArea().right,
              900 - (::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER)) * 2)
        << "resized to the new client area";

    ::SetFocus(nullptr);
    ::SendMessageW(window.GetHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
    // The focus was taken away first, so only the handling of WM_ACTIVATE can have brought it back
    // to the child.
    EXPECT_EQ(::GetFocus(), child);
}

TEST(Win32Window, ADpiChangeTakesTheSuggestedRectangleAndTheChildFollows) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(L"Corvane", kOrigin, kSize));
    HWND child = makeChild();
    window.SetChildContent(child);
    // Written as origin plus size: left 30, top 40, right 990, bottom 580. WM_DPICHANGED carries a
    // pointer to it, and a local will do because SendMessageW returns only after the message is
    // handled.
    RECT suggested{30, 40, 30 + 960, 40 + 540};
    ::SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    RECT actual{};
    ::GetWindowRect(window.GetHandle(), &actual);
    expectSameRect(actual, suggested);
    expectSameRect(windowRectIn(child, window.GetHandle()), window.GetClientArea());
}

class ThemeSetting : public ::testing::Test {
protected:
    static constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    // Runs even when an assertion ends the test early, so no theme value stays behind in the
    // user's registry.
    void TearDown() override { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme"); }
};

TEST_F(ThemeSetting, DecidesTheTitleBarFromTheRegistryValue) {
    const DWORD dark = 0;
    const DWORD light = 1;
    // The registry value says whether apps use the light theme, so 0 means dark and gives true.
    // The text row is L"0" with its terminator, 4 bytes like a DWORD, so only its type tells it
    // from a number. An unusable value gives nullopt, not false.
    const struct {
        const char* name;
        DWORD type;
        const void* data;
        DWORD size;
        std::optional<bool> expected;
    } cases[] = {
        {"dark", REG_DWORD, &dark, sizeof(dark), true},
        {"light", REG_DWORD, &light, sizeof(light), false},
        {"missing", REG_NONE, nullptr, 0, std::nullopt},
        {"not a number", REG_SZ, L"0", 2 * sizeof(wchar_t), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme");
        // Null data marks the missing case: the value has just been deleted and is not written
        // again.
        if (c.data != nullptr) {
            ASSERT_EQ(
                ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", c.type, c.data, c.size),
                ERROR_SUCCESS);
        }
        EXPECT_EQ(DarkTitleBarPreferred(), c.expected);
        // A colour-scheme change reads the value again; the window keeps working either way.
        RecordingWindow window;
        ASSERT_TRUE(window.Create(L"Corvane", kOrigin, kSize));
        EXPECT_EQ(::SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
    }
}

// The program's resources: icon 101, the manifest and the version block.
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        // Mapped as data only: none of the program's code runs and its imported libraries are not
        // loaded.
        _program = ::LoadLibraryExW(besideThisProgram(L"corvanes.exe").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(_program, nullptr);
    }
    void TearDown() override { ::FreeLibrary(_program); }

    // Copies by explicit size, since resources contain zero bytes. A missing resource gives an
    // empty string, which the callers' size or content checks then report.
    std::string resource(LPCWSTR name, LPCWSTR type) const {
        HRSRC found = ::FindResourceW(_program, name, type);
        if (found == nullptr) {
            return {};
        }
        const auto* data = static_cast<const char*>(::LockResource(::LoadResource(_program, found)));
        return std::string(data, ::SizeofResource(_program, found));
    }

    HMODULE _program = nullptr;
};

#pragma pack(push, 2)
// Mirrors the 14-byte entry stored in the resource. Without the packing to 2, the DWORD's
// alignment would pad the struct to 16 bytes and the size check below would fail.
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitsPerPixel;
    DWORD size;
    WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResources, TheIconIsOne256PixelPng) {
    const std::string group = resource(MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    // A 6-byte header plus one 14-byte entry makes 20 bytes; a second image in the group would
    // make it 34.
    ASSERT_EQ(group.size(), 6 + sizeof(IconGroupEntry));
    IconGroupEntry entry;
    std::memcpy(&entry, group.data() + 6, sizeof(entry));
    EXPECT_EQ(entry.width, 0) << "0 stands for 256";
    EXPECT_EQ(entry.height, 0);
    const std::string image = resource(MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));  // RT_ICON
    // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
    // each. Width and height follow as bytes 16 to 23.
    ASSERT_GE(image.size(), 24u);
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // PNG numbers are big-endian, so 0 0 1 0 is 256. The explicit length is needed because the
    // literal would otherwise end at its first zero.
    EXPECT_EQ(image.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8)) << "256 x 256";
}

TEST_F(ProgramResources, TheManifestAsksForNoElevationAndPerMonitorDpi) {
    const std::string manifest = resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    // Plain substring search, so the attribute order and spacing in the manifest matter as well as
    // the values.
    for (const char* part : {"level=\"asInvoker\" uiAccess=\"false\"", ">PerMonitorV2<",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

TEST(ProgramImage, IsAWindowsGuiProgram) {
    std::ifstream file(besideThisProgram(L"corvanes.exe").c_str(), std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(&dos), sizeof(dos)));
    IMAGE_NT_HEADERS64 nt{};
    // The DOS header stores the file offset of the NT headers, which varies between programs.
    file.seekg(dos.e_lfanew);
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(&nt), sizeof(nt)));
    EXPECT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI) << "no console of its own";
}

TEST(ProgramVersion, NamesTheProductAndItsVersion) {
    const std::wstring program = besideThisProgram(L"corvanes.exe");
    // The size is 0 when the file has no version block, which the next check catches.
    std::vector<char> block(::GetFileVersionInfoSizeW(program.c_str(), nullptr));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(::GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    // Points into the block after the query, as the strings below do, so the block must outlive
    // them all.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 58u);
    EXPECT_EQ(fixed->dwProductVersionLS, 58u);
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } strings[] = {{L"FileDescription", L"Corvane"}, {L"ProductName", L"Corvane"},
                   {L"InternalName", L"corvanes"},   {L"OriginalFilename", L"corvanes.exe"},
                   {L"FileVersion", L"1.0.0+58"},    {L"ProductVersion", L"1.0.0+58"}};
    for (const auto& s : strings) {
        wchar_t* value = nullptr;
        // The strings sit under a language and code page written in hex; a resource built with
        // another pair is not found here.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + s.name;
        ASSERT_TRUE(::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << Utf8FromUtf16(s.name);
        EXPECT_EQ(std::wstring(value), s.value) << Utf8FromUtf16(s.name);
    }
}

// A file that cannot be opened reads as empty text. Binary mode keeps line ends as written, which
// the search for \n relies on.
std::string readWhole(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Wine hands a Linux process's arguments over as valid text, so the unpaired surrogate is put on the
// command line from here.
TEST(CommandLine, TheProgramGetsItsArgumentsAsUtf8WithoutItsPathAndBadTextEmptied) {
    wchar_t temporary[MAX_PATH];
    const DWORD length = ::GetTempPathW(MAX_PATH, temporary);
    // The temporary path already ends in a backslash. An old log is deleted first so it cannot
    // pass for this run's, and the child learns the name through the environment it inherits.
    const std::wstring log = std::wstring(temporary, length) + L"corvane-runner-arguments.log";
    ::DeleteFileW(log.c_str());
    ::SetEnvironmentVariableW(L"CORVANE_TEST_ENGINE_LOG", log.c_str());
    const std::wstring program = besideThisProgram(L"corvanes.exe");
    // The program path is quoted because it may contain spaces, and the quotes around b c make it
    // one argument. The buffer must be writable, since CreateProcessW may modify it.
    std::wstring commandLine = L"\"" + program + L"\" a \"b c\" bad\xD800 \u00e9";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process));
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    // Starts at a value other than 0 so that a failed query cannot look like success.
    DWORD exitCode = 99;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::SetEnvironmentVariableW(L"CORVANE_TEST_ENGINE_LOG", nullptr);
    EXPECT_EQ(exitCode, 0u);
    const std::string text = readWhole(log);
    // The argument with the lone surrogate arrives empty but keeps its place. The library line
    // right after the last argument shows that no further one follows.
    EXPECT_NE(text.find("argument [a]\nargument [b c]\nargument []\nargument [\xC3\xA9]\nlibrary"),
              std::string::npos)
        << text;
    ::DeleteFileW(log.c_str());
}

}  // namespace
}  // namespace corvane::runner

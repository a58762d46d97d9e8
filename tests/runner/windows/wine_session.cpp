#include "tests/runner/windows/wine_session.h"

#include <QDir>
#include <QFileInfo>

#include "tests/support/qt_wait.h"

namespace corvane::testing {

namespace {

// Only a hang fails a program: wine on a busy machine is slow.
const int kProgramTimeoutMs = hangBoundMs();
// Making a prefix runs wine's whole first-start set-up.
const int kPrefixTimeoutMs = 3 * hangBoundMs();

}  // namespace

WineSession::WineSession(const QString& prefix) : _prefix(prefix) {
    // Xvfb picks a free display and writes its number on descriptor 1.
    _xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "2560x1600x24", "-nolisten", "tcp"});
    if (!_xvfb.waitForStarted(kProgramTimeoutMs) || !_xvfb.waitForReadyRead(kProgramTimeoutMs)) {
        _failure = "Xvfb did not start";
        return;
    }
    _display = ":" + QString::fromLatin1(_xvfb.readLine()).trimmed();

    // Stays up while the tests run and a little after the last program.
    QDir().mkpath(_prefix);
    if (!tool("wineserver", {"-p30"}, kProgramTimeoutMs)) {
        _failure = "wineserver did not start";
        return;
    }
    if (!QFileInfo::exists(_prefix + "/system.reg") && !tool("wineboot", {"-i"}, kPrefixTimeoutMs)) {
        _failure = "wineboot could not make the prefix " + _prefix;
        return;
    }
    // Every program on wine's own virtual desktop: without a window manager, wine would wait for one
    // each time a window is shown.
    if (!useDesktop("Default")) {
        _failure = "wine took no virtual desktop";
    }
}

bool WineSession::useDesktop(const QString& name) const {
    return tool("wine", {"reg", "add", "HKCU\\Software\\Wine\\Explorer\\Desktops", "/v", name, "/d", "2560x1600", "/f"},
                kProgramTimeoutMs) &&
           tool("wine", {"reg", "add", "HKCU\\Software\\Wine\\Explorer", "/v", "Desktop", "/d", name, "/f"},
                kProgramTimeoutMs);
}

WineSession::~WineSession() {
    if (!_display.isEmpty()) {
        tool("wineserver", {"-k"}, kProgramTimeoutMs);
    }
    _xvfb.terminate();
    _xvfb.waitForFinished(5000);
}

QProcessEnvironment WineSession::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("WINEPREFIX", _prefix);
    environment.insert("WINEDEBUG", "-all");
    // No downloads of wine's .NET and HTML engines when the prefix is made.
    environment.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
    environment.insert("DISPLAY", _display);
    // Wine is not built with the sanitizers of the test process.
    environment.remove("ASAN_OPTIONS");
    environment.remove("UBSAN_OPTIONS");
    environment.remove("LSAN_OPTIONS");
    return environment;
}

bool WineSession::tool(const QString& program, const QStringList& arguments, int timeoutMs) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

WineOutcome WineSession::run(const QString& program, const QStringList& arguments,
                             const QMap<QString, QString>& extra, const QString& workingDirectory) const {
    QProcess process;
    QProcessEnvironment env = environment();
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        env.insert(it.key(), it.value());
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDirectory);
    process.start("wine", QStringList{program} + arguments);
    if (!process.waitForFinished(kProgramTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, "timed out"};
    }
    // The C library writes text streams with Windows line ends.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace("\r\n", "\n");
    };
    return {process.exitCode(), text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

bool WineSession::setUserDword(const QString& key, const QString& name,
                               std::optional<unsigned int> value) const {
    const QString fullKey = "HKCU\\" + key;
    if (value) {
        return tool("wine",
                    {"reg", "add", fullKey, "/v", name, "/t", "REG_DWORD", "/d", QString::number(*value), "/f"},
                    kProgramTimeoutMs);
    }
    return tool("wine", {"reg", "delete", fullKey, "/v", name, "/f"}, kProgramTimeoutMs);
}

QString WineSession::windowsPath(const QString& linuxPath) {
    return "Z:" + QDir::toNativeSeparators(QDir::cleanPath(linuxPath)).replace('/', '\\');
}

}  // namespace corvane::testing

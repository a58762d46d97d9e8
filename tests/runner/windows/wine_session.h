#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvane::testing {

/// What a Windows program run under wine left behind.
struct WineOutcome {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Windows programs under wine on a virtual display of their own: one Xvfb, one wine prefix (made
/// once per build folder) and one wineserver that stays up for the whole session, so that each
/// program starts in a fraction of a second. Programs show their windows on wine's virtual desktop,
/// which needs no window manager.
class WineSession {
public:
    explicit WineSession(const QString& prefix);
    ~WineSession();
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    /// Empty once the session runs; otherwise what went wrong.
    const QString& failure() const { return _failure; }

    /// Runs `program` (a Linux path) with `arguments` from the working directory `workingDirectory`.
    WineOutcome run(const QString& program, const QStringList& arguments,
                    const QMap<QString, QString>& environment = {},
                    const QString& workingDirectory = "/") const;
    /// Sets (or, with none, deletes) a DWORD value under HKEY_CURRENT_USER; whether wine did.
    bool setUserDword(const QString& key, const QString& name, std::optional<unsigned int> value) const;
    /// Shows the programs that start from now on on wine's virtual desktop `name`, 2560 × 1600; whether
    /// wine took it. A desktop reads the monitor's DPI once, when it starts, and may outlive the last
    /// program on it for a while: a new name starts a new desktop.
    bool useDesktop(const QString& name) const;

    /// The Windows form of a Linux path (wine's drive Z: is the Linux root).
    static QString windowsPath(const QString& linuxPath);

private:
    QProcessEnvironment environment() const;
    bool tool(const QString& program, const QStringList& arguments, int timeoutMs) const;

    QString _prefix;
    QString _display;
    QProcess _xvfb;
    QString _failure;
};

}  // namespace corvane::testing

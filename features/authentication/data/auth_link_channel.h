#pragma once

// How a callback link reaches the app. The link arrives as a program argument; when the app is
// already running, the new process hands the link to it over a local socket of the user and quits.
// Whatever arrives here only acts through `AuthRepository::handleCallbackLink`, which redeems a code
// for a pending browser sign-in and ignores everything else.
#include <QLocalServer>
#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class AuthLinkChannel : public QObject {
    Q_OBJECT

public:
    /// The longest link taken from a peer; callback links are far shorter.
    static constexpr qint64 kMaxLinkBytes = 8192;

    explicit AuthLinkChannel(QObject* parent = nullptr) : QObject(parent) {}

    /// The socket's name, one per user.
    static QString serverName();
    /// The first argument with the app's link scheme; none when there is none.
    static std::optional<std::string> linkArgument(const std::vector<std::string>& arguments);
    /// Gives `link` to a running process; true when one took it (this process may then quit).
    static bool handOver(const std::string& link, int timeoutMs = 2000, const QString& name = serverName());

    /// Listens for the links of later processes, each handed to `deliver`; false when another
    /// process listens already.
    bool listen(std::function<void(std::string link)> deliver, const QString& name = serverName());

private:
    QLocalServer _server;
    std::function<void(std::string)> _deliver;
};

}  // namespace corvane

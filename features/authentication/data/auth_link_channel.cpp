/*
 * Passes a callback link from a newly started process to the one already running, over a local
 * socket named after the user id. The sender picks the link from its arguments with linkArgument
 * and writes it as one line with handOver; the receiver, set up by listen, reads the line, closes
 * the connection and calls the stored callback. The close doubles as the receipt that handOver
 * waits for.
 */
#include "features/authentication/data/auth_link_channel.h"

#include <QLocalSocket>
#include <unistd.h>

#include "features/authentication/data/auth_redirect.h"

namespace corvane {

QString AuthLinkChannel::serverName() {
    return QStringLiteral("corvanes-auth-%1").arg(static_cast<qulonglong>(::getuid()));
}

std::optional<std::string> AuthLinkChannel::linkArgument(const std::vector<std::string>& arguments) {
    const std::string prefix = AuthRedirect::callbackScheme() + "://";
    for (const std::string& argument : arguments) {
        // The argument must be longer than the prefix, so a bare scheme with nothing behind it is
        // passed over.
        if (argument.size() > prefix.size() &&
            QString::fromStdString(argument.substr(0, prefix.size())).compare(QString::fromStdString(prefix),
                                                                              Qt::CaseInsensitive) == 0) {
            return argument;
        }
    }
    return std::nullopt;
}

bool AuthLinkChannel::handOver(const std::string& link, int timeoutMs, const QString& name) {
    QLocalSocket socket;
    // Each of the three waits below has its own timeout, so a call can block for up to three times
    // timeoutMs, six seconds by default.
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    // The newline ends the message: the listener does not act until a whole line is there.
    socket.write(QByteArray::fromStdString(link) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    // The listener closes once it has read the line: then the link has arrived.
    socket.waitForDisconnected(timeoutMs);
    return true;
}

bool AuthLinkChannel::listen(std::function<void(std::string)> deliver, const QString& name) {
    _deliver = std::move(deliver);
    // Asked first: listening with access options would replace a live socket of the same name.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            return false;
        }
    }
    // What is left is a socket of a process that crashed.
    QLocalServer::removeServer(name);
    // Must be set before listening, as the access rights are applied when the socket is created.
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server.listen(name)) {
        return false;
    }
    connect(&_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket* peer = _server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                // A link may arrive in pieces. Until its newline is there this returns and waits
                // for the next signal, and a peer that sends more than kMaxLinkBytes without one
                // is cut off.
                if (!peer->canReadLine()) {
                    if (peer->bytesAvailable() > kMaxLinkBytes) {
                        peer->abort();
                    }
                    return;
                }
                const QByteArray line = peer->readLine(kMaxLinkBytes).trimmed();
                peer->disconnectFromServer();
                if (_deliver && !line.isEmpty()) {
                    _deliver(line.toStdString());
                }
            });
        }
    });
    return true;
}

}  // namespace corvane

#include "moc_auth_link_channel.cpp"

/*
 * Gathers the bytes of each accepted socket until a whole request has arrived, takes the matching
 * reply off the scripted list and writes it back. This all happens in Qt signal handlers, so a
 * request is answered only while the event loop of the server's thread runs. The connections share
 * the scripted replies and the recorded requests without a lock, so both stay on that thread.
 */
#include "tests/support/scripted_http_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace corvane::testing {

ScriptedHttpServer::ScriptedHttpServer() {
    // Port 0 lets the system pick a free port, so `url` can name it only after this call.
    _server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            serve(socket);
        }
    });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    _server.close();
}

std::string ScriptedHttpServer::url() const {
    return "http://127.0.0.1:" + std::to_string(_server.serverPort());
}

void ScriptedHttpServer::script(const std::string& prefix, Reply reply) {
    _replies.emplace_back(prefix, std::move(reply));
}

ScriptedHttpServer::Reply ScriptedHttpServer::take(const std::string& target) {
    for (auto it = _replies.begin(); it != _replies.end(); ++it) {
        // The earliest scripted match wins and is used up: with "/a" then "/a/b" scripted, a first
        // request for "/a/b" takes the "/a" reply and a second one the "/a/b" reply.
        if (target.rfind(it->first, 0) == 0) {
            Reply reply = std::move(it->second);
            _replies.erase(it);
            return reply;
        }
    }
    return Reply{404, R"({"message":"not scripted"})"};
}

void ScriptedHttpServer::serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<std::string>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll().toStdString();
        const std::size_t headerEnd = buffer->find("\r\n\r\n");
        if (headerEnd == std::string::npos) {
            return;
        }
        Request request;
        std::size_t lineStart = 0;
        bool first = true;
        while (lineStart < headerEnd) {
            const std::size_t lineEnd = buffer->find("\r\n", lineStart);
            const std::string line = buffer->substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 2;
            if (first) {
                first = false;
                const std::size_t space = line.find(' ');
                request.method = line.substr(0, space);
                // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
                // characters from 4.
                request.target = line.substr(space + 1, line.rfind(' ') - space - 1);
                continue;
            }
            const std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        const auto length =
            request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
        // Part of the body is still to come: the buffer keeps its bytes and the next readyRead
        // parses them again from the start.
        if (buffer->size() < headerEnd + 4 + length) {
            return;
        }
        request.body = buffer->substr(headerEnd + 4, length);
        buffer->clear();
        const Reply reply = take(request.target);
        // Moved only after `take` has read the target, and recorded before any answer, so a
        // dropped or unscripted request is listed too.
        _requests.push_back(std::move(request));
        const auto answer = [socket, reply] {
            if (reply.drop) {
                socket->abort();
                return;
            }
            const std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                                     " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                     reply.body;
            socket->write(text.data(), static_cast<qint64>(text.size()));
            // Closes once the pending bytes are written; `disconnected` then deletes the socket.
            socket->disconnectFromHost();
        };
        if (reply.delayMs > 0) {
            // With the socket as context, the answer is not run if the socket is deleted during
            // the delay.
            QTimer::singleShot(reply.delayMs, socket, answer);
        } else {
            answer();
        }
    });
}

}  // namespace corvane::testing

#pragma once

// A small HTTP server on a loopback port that answers from canned replies and records every
// request, so that a client's wire forms (headers, paths, queries, bodies) can be checked. One
// request per connection; the reply closes it.
#include <QTcpServer>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace corvane::testing {

class ScriptedHttpServer {
public:
    struct Request {
        std::string method;
        /// The path with its query, as sent.
        std::string target;
        /// Header names in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        /// Waits this long before answering (a slow backend).
        int delayMs = 0;
        /// Closes the connection without answering.
        bool drop = false;
    };

    ScriptedHttpServer();
    ~ScriptedHttpServer();

    /// "http://127.0.0.1:<port>".
    std::string url() const;
    /// Answers the next request whose target starts with `prefix` (in order of scripting);
    /// requests without a scripted reply get 404.
    void script(const std::string& prefix, Reply reply);
    const std::vector<Request>& requests() const { return _requests; }

private:
    void serve(QTcpSocket* socket);
    Reply take(const std::string& target);

    QTcpServer _server;
    std::vector<std::pair<std::string, Reply>> _replies;
    std::vector<Request> _requests;
};

}  // namespace corvane::testing

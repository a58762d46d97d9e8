#pragma once

// The backend stand-in that the CTest fixture started for this run (CORVANE_STANDIN_INFO names its
// info file), reached synchronously: requests as a user or anonymously, and the loopback admin API
// through which each test makes its own users, workspaces and members, so tests run in parallel.
#include <QByteArray>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/qt_wait.h"

class QNetworkAccessManager;

namespace corvane::testing {

struct StandInReply {
    int status = 0;  // 0 when no HTTP reply came (dropped, timed out)
    int networkError = 0;
    QByteArray body;
    std::map<std::string, std::string> headers;  // names in lower case

    /// The body as JSON; discarded (is_discarded) when it is none.
    nlohmann::json json() const;
    std::string header(const std::string& name) const;
};

struct StandInUser {
    std::string id;
    std::string email;
    std::string password;
    std::string accessToken;
    std::string refreshToken;
};

class StandInClient {
public:
    /// The run's stand-in; fails the calling test when the fixture did not start one. The test
    /// environment owns it and ends it after the last test, while the application still runs, so no
    /// transfer of it is left at exit; a later repeat of the tests makes a new one.
    static StandInClient& shared();

    StandInClient(const StandInClient&) = delete;
    StandInClient& operator=(const StandInClient&) = delete;
    ~StandInClient();

    StandInReply send(const std::string& method, const std::string& path, const QByteArray& body = {},
                      const std::map<std::string, std::string>& headers = {}, int timeoutMs = hangBoundMs());
    /// With the publishable key and the user's bearer token.
    StandInReply asUser(const StandInUser& user, const std::string& method, const std::string& path,
                        const nlohmann::json& body = nullptr,
                        std::map<std::string, std::string> headers = {});
    /// rpc/<name> as the user.
    StandInReply rpc(const StandInUser& user, const std::string& name, const nlohmann::json& arguments);
    /// The admin API (its token and the loopback address); fails the test when it refuses.
    nlohmann::json admin(const std::string& method, const std::string& path, const nlohmann::json& body = {});
    /// The admin API's reply as it came, refusals included.
    StandInReply adminReply(const std::string& method, const std::string& path,
                            const nlohmann::json& body = {});

    /// Waits until the stand-in has ended the work of every request the user sent, those of a client
    /// that gave up waiting or died included; false when work is still running after `timeoutMs`.
    bool waitUntilIdle(const StandInUser& user, int timeoutMs = hangBoundMs());

    /// A fresh user with a unique e-mail and a session.
    StandInUser createUser(const std::string& label = "coach", const std::string& nickname = {});
    /// A workspace owned by `owner`, with further members as (user, role, status).
    std::string createWorkspace(
        const StandInUser& owner,
        const std::vector<std::tuple<const StandInUser*, std::string, std::string>>& members = {},
        bool personal = false);

    const std::string& url() const { return _url; }
    const std::string& publishableKey() const { return _publishableKey; }

private:
    friend class StandInClientEnvironment;
    StandInClient();

    std::unique_ptr<QNetworkAccessManager> _network;
    bool _sent = false;
    std::string _url;
    std::string _publishableKey;
    std::string _adminToken;
};

}  // namespace corvane::testing

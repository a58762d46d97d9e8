#pragma once

// Backend clients signed in as fresh stand-in users over one device's secure storage, and reads of
// the users' key rows as the stand-in holds them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/backend/backend_client.h"
#include "core/secure_storage/secure_storage.h"
#include "features/import/data/sports_api_key_store.h"
#include "tests/support/qt_wait.h"
#include "tests/support/scripted_secure_store.h"
#include "tests/support/standin_client.h"

namespace corvane::import::testing {

using ::corvane::testing::await;
using ::corvane::testing::StandInClient;
using ::corvane::testing::StandInUser;

inline std::shared_ptr<BackendClient> signedInClient(const StandInUser& user) {
    StandInClient& standIn = StandInClient::shared();
    auto client = std::make_shared<BackendClient>(
        BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
    await(client->signInWithPassword(user.email, user.password));
    return client;
}

/// The user's `api_key` as the stand-in holds it; none without a row.
inline std::optional<std::string> backendKey(const StandInUser& user) {
    const nlohmann::json rows =
        StandInClient::shared().asUser(user, "GET", "/rest/v1/user_sports_credentials?select=api_key").json();
    if (!rows.is_array() || rows.empty()) {
        return std::nullopt;
    }
    return rows[0]["api_key"].get<std::string>();
}

inline void putBackendKey(const StandInUser& user, const std::string& key) {
    const auto reply = StandInClient::shared().asUser(user, "POST", "/rest/v1/user_sports_credentials",
                                                      {{"user_id", user.id}, {"api_key", key}},
                                                      {{"Prefer", "resolution=merge-duplicates"}});
    ASSERT_LT(reply.status, 300) << reply.body.toStdString();
}

/// One device: its secure storage, shared by every user who signs in on it.
struct Device {
    std::shared_ptr<::corvane::testing::ScriptedSecureStore> secure =
        std::make_shared<::corvane::testing::ScriptedSecureStore>();
    std::shared_ptr<SecureStorage> storage =
        std::make_shared<SecureStorage>(secure, std::vector<std::shared_ptr<SecureStore>>{});

    std::shared_ptr<SportsApiKeyStore> store(std::shared_ptr<BackendClient> client) const {
        return std::make_shared<SportsApiKeyStore>(SportsApiKeyStore::Options{storage, std::move(client)});
    }
    std::optional<std::string> localKey() const { return secure->peek(kSportsApiKeySecureKey); }
    std::optional<std::string> localOwner() const { return secure->peek(SportsApiKeyStore::kOwnerSecureKey); }
};

}  // namespace corvane::import::testing

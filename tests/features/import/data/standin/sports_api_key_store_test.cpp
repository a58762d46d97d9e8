/*
 * Checks how SportsApiKeyStore keeps a user's key in two places, the secure storage of a device
 * and a row in the backend. The tests create new users through the shared StandInClient, give each
 * test or case a new Device, and then compare the results with the device entry, its recorded
 * owner and the backend row. A device outlives the stores made on it, so several users or sign-in
 * states can meet the same entry. Order matters within a test, since a read can write the backend
 * key to the device and so change what the next call finds.
 */
#include "core/backend/backend_errors.h"
#include "tests/features/import/data/standin/import_standin_support.h"

namespace corvane::import::testing {
namespace {

// Counts the logged requests of one user to the key table. Setting up a test already sends some,
// so a caller compares a count taken before the step with one taken after it.
std::size_t credentialReads(const StandInUser& user) {
    return StandInClient::shared()
        .admin("GET", "log?user=" + user.id + "&path=/rest/v1/user_sports_credentials")
        .size();
}

// The user's next request of that method to the key table is answered with the status.
void refuseNextCredentialWrite(const StandInUser& user, const char* method, int status) {
    // The fault is tied to one user and one method and is used up by a single request, so a
    // repeated call goes through.
    StandInClient::shared().admin("POST", "faults",
                                  {{"kind", "status"},
                                   {"path", "/rest/v1/user_sports_credentials"},
                                   {"method", method},
                                   {"user", user.id},
                                   {"status", status},
                                   {"body", R"({"code":"XX000","message":"refused"})"},
                                   {"count", 1}});
}

TEST(SportsApiKeyStoreTest, ABackendKeyIsReadOnlyWithoutAUsableLocalOneAndIsCachedTrimmed) {
    struct Case {
        const char* name;
        std::optional<std::string> local;
        std::optional<std::string> remote;
        std::optional<std::string> read;
        std::optional<std::string> localAfter;
    };
    // The key is trimmed before use: a blank one counts as none in either place, and a padded one
    // is returned and stored without its spaces.
    const std::vector<Case> cases{
        {"local blank, backend padded", "   ", "  remote-key-1  ", "remote-key-1", "remote-key-1"},
        {"no local entry, backend key", std::nullopt, "remote-key-2", "remote-key-2", "remote-key-2"},
        {"backend key blank", std::nullopt, "   ", std::nullopt, std::nullopt},
        {"no key anywhere", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user for each case, so no key row is left over from the case before.
        const StandInUser user = StandInClient::shared().createUser("keys");
        if (c.remote) {
            putBackendKey(user, *c.remote);
        }
        Device device;
        if (c.local) {
            // Written straight to the storage and not through the store, so the entry has no
            // recorded owner.
            await(device.storage->writeSecureValue(kSportsApiKeySecureKey, *c.local));
        }
        const auto store = device.store(signedInClient(user));
        EXPECT_EQ(await(store->read()), c.read);
        EXPECT_EQ(await(store->hasKey()), c.read.has_value());
        // Where no key is found, the device entry must be as it was before the read.
        EXPECT_EQ(device.localKey(), c.localAfter ? c.localAfter : c.local);
        if (c.localAfter) {
            // A key fetched from the backend is stored together with the user it belongs to.
            EXPECT_EQ(device.localOwner(), user.id);
        }
    }
}

TEST(SportsApiKeyStoreTest, TheUsersOwnLocalKeyWinsWithoutAskingTheBackend) {
    const StandInUser user = StandInClient::shared().createUser("keys");
    Device device;
    const auto store = device.store(signedInClient(user));
    await(store->write("  device-key  "));
    // The store's own write also filled the row. A different value there would show in the result
    // if the read took the backend's key.
    putBackendKey(user, "other-device-key");
    // Taken after the row was changed, so that request is not counted against the read.
    const std::size_t before = credentialReads(user);

    EXPECT_EQ(await(store->read()), "device-key");
    EXPECT_EQ(credentialReads(user), before);
    EXPECT_EQ(device.localKey(), "device-key");
    EXPECT_EQ(backendKey(user), "other-device-key");
}

TEST(SportsApiKeyStoreTest, AnotherUsersKeyOnTheDeviceCountsAsNone) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser first = standIn.createUser("keys");
    const StandInUser second = standIn.createUser("keys");
    Device device;
    // This write fills both the device entry and the first user's backend row; the last read of
    // the test depends on that row.
    await(device.store(signedInClient(first))->write("first-users-key"));

    // The second user on the same device has no key of their own: the gate must not pass, the
    // settings must not show the first user's key, and clearing leaves the first user's entry.
    const auto secondStore = device.store(signedInClient(second));
    EXPECT_EQ(await(secondStore->read()), std::nullopt);
    EXPECT_FALSE(await(secondStore->hasKey()));
    await(secondStore->clear());
    EXPECT_EQ(device.localKey(), "first-users-key");
    EXPECT_EQ(device.localOwner(), first.id);

    // With a backend key of their own, that key takes the entry over for them.
    putBackendKey(second, "second-users-key");
    // The read replaces both the key and its owner, since the device holds one entry and not one
    // per user.
    EXPECT_EQ(await(secondStore->read()), "second-users-key");
    EXPECT_EQ(device.localOwner(), second.id);
    // The first user, back on the device, gets their key from the backend again.
    EXPECT_EQ(await(device.store(signedInClient(first))->read()), "first-users-key");
    EXPECT_EQ(device.localOwner(), first.id);
}

TEST(SportsApiKeyStoreTest, LocalModeAndSignedOutUseTheDeviceEntryAlone) {
    Device device;
    // A store without a backend client works in local mode.
    const auto local = device.store(nullptr);
    await(local->write(" local-key "));
    EXPECT_EQ(device.localKey(), "local-key");
    // Without a signed-in user there is no owner to record, and such an entry can be read by both
    // stores of this test.
    EXPECT_EQ(device.localOwner(), std::nullopt);
    EXPECT_EQ(await(local->read()), "local-key");

    // Signed out with a backend configured: an unowned entry serves, nothing reaches the backend.
    StandInClient& standIn = StandInClient::shared();
    const auto signedOut = device.store(std::make_shared<BackendClient>(
        BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())}));
    EXPECT_EQ(await(signedOut->read()), "local-key");
    await(signedOut->clear());
    EXPECT_EQ(device.localKey(), std::nullopt);
    // Both stores use the same device storage, so what one clears is gone for the other.
    EXPECT_EQ(await(local->read()), std::nullopt);
}

TEST(SportsApiKeyStoreTest, WriteUpsertsOneRowAndClearDeletesLocallyFirst) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser("keys");
    Device device;
    const auto store = device.store(signedInClient(user));
    await(store->write("key-one"));
    await(store->write(" key-two "));
    const nlohmann::json rows =
        standIn.asUser(user, "GET", "/rest/v1/user_sports_credentials?select=api_key,updated_at").json();
    // An assertion that ends the test, because the next line reads the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["api_key"], "key-two");

    // A refused backend delete is reported; the device entry is gone already, so the next read
    // fetches the backend key again.
    refuseNextCredentialWrite(user, "DELETE", 503);
    // With the device entry deleted first, a failed backend delete leaves only the row, and the
    // key comes back with the next read.
    EXPECT_THROW(await(store->clear()), PostgrestError);
    EXPECT_EQ(device.localKey(), std::nullopt);
    EXPECT_EQ(await(store->read()), "key-two");

    // The fault is used up and the read above has put the key back on the device, so this call has
    // both places to clear.
    await(store->clear());
    EXPECT_EQ(device.localKey(), std::nullopt);
    EXPECT_EQ(backendKey(user), std::nullopt);
    EXPECT_EQ(await(store->read()), std::nullopt);
}

TEST(SportsApiKeyStoreTest, AFailedUpsertKeepsTheNewKeyOnTheDeviceAndNeverNamesIt) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser("keys");
    Device device;
    const auto store = device.store(signedInClient(user));
    refuseNextCredentialWrite(user, "POST", 500);
    try {
        await(store->write("secret-key-123"));
        // Reached only if the write does not throw. It records a failure without throwing, so the
        // handler below is not entered.
        ADD_FAILURE() << "the upsert should fail";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()).find("secret-key-123"), std::string::npos);
    }
    // The device entry is written before the upsert and is not taken back when the upsert fails.
    EXPECT_EQ(device.localKey(), "secret-key-123");
    EXPECT_EQ(backendKey(user), std::nullopt);
}

}  // namespace
}  // namespace corvane::import::testing

/*
 * Checks storage that reads from a current store and falls back to older ones, moving what it
 * finds forward. Scripted stores take the place of the platform's: a test seeds them directly,
 * goes through the storage object, then peeks into each store to see what was moved, kept or
 * removed. The later tests make stores fail, to separate a missing entitlement, which counts as
 * empty, from errors the caller must see.
 */
#include "core/secure_storage/secure_storage.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_secure_store.h"

namespace corvane {
namespace {

using testing::ScriptedSecureStore;

constexpr const char* kKey = kSportsApiKeySecureKey;

template <typename T>
T await(QFuture<T> future) {
    // Waiting rethrows an exception stored in the future, which is what the throw checks below
    // rely on.
    future.waitForFinished();
    // A void future has no result to return, so that branch must be dropped at compile time.
    if constexpr (!std::is_void_v<T>) {
        return future.result();
    }
}

/// Three distinct stores, as on Apple platforms.
struct Stores {
    std::shared_ptr<ScriptedSecureStore> current = std::make_shared<ScriptedSecureStore>("current");
    std::shared_ptr<ScriptedSecureStore> legacy1 = std::make_shared<ScriptedSecureStore>("legacy1");
    std::shared_ptr<ScriptedSecureStore> legacy2 = std::make_shared<ScriptedSecureStore>("legacy2");
    // Members are initialised in declaration order, so this has to stay below the three stores it
    // is built from.
    SecureStorage storage{current, {legacy1, legacy2}};
};

TEST(SecureStorage, ValueOnlyInTheOldestStoreMovesToTheCurrentOne) {
    Stores s;
    await(s.legacy2->write(kKey, "key-2"));
    EXPECT_EQ(await(s.storage.readSecureValue(kKey)), "key-2");
    EXPECT_EQ(s.current->peek(kKey), "key-2");
    EXPECT_EQ(s.legacy2->peek(kKey), std::nullopt);
    // The old store is empty by now, so this read is answered from the current one.
    EXPECT_EQ(await(s.storage.readSecureValue(kKey)), "key-2");
}

TEST(SecureStorage, FirstLegacyStoreWinsAndTheNextWriteClearsBoth) {
    Stores s;
    await(s.legacy1->write(kKey, "one"));
    await(s.legacy2->write(kKey, "two"));
    EXPECT_EQ(await(s.storage.readSecureValue(kKey)), "one");
    // The search stops at the first hit, so only that store is emptied and "two" stays behind for
    // now.
    EXPECT_EQ(s.legacy1->peek(kKey), std::nullopt);
    EXPECT_EQ(s.legacy2->peek(kKey), "two");
    await(s.storage.writeSecureValue(kKey, "three"));
    EXPECT_EQ(s.current->peek(kKey), "three");
    // A write clears the older stores as well, so no outdated value is left for a later read to
    // find.
    EXPECT_EQ(s.legacy2->peek(kKey), std::nullopt);
}

TEST(SecureStorage, EmptyCurrentValueDoesNotStopTheSearch) {
    Stores s;
    await(s.current->write(kKey, ""));
    // With nothing better in the older stores, the empty string itself is returned. A key that was
    // never written gives nullopt instead.
    EXPECT_EQ(await(s.storage.readSecureValue(kKey)), "");
    await(s.legacy1->write(kKey, "old"));
    EXPECT_EQ(await(s.storage.readSecureValue(kKey)), "old");
    EXPECT_EQ(await(s.storage.readSecureValue("corvanes.other.v1")), std::nullopt);
}

TEST(SecureStorage, ConfigurationsOfOneStoreAreOneStore) {
    // Windows and Linux: the legacy configurations address the store just written. Deleting the key
    // from them after the write would delete the value itself.
    auto current = std::make_shared<ScriptedSecureStore>("keychain:Corvane");
    SecureStorage storage(current, {current->sameStore(), current->sameStore()});
    // Both older entries are recognised as the current store and dropped from the list.
    EXPECT_TRUE(storage.distinctLegacy().empty());
    await(storage.writeSecureValue(kKey, "secret"));
    EXPECT_EQ(await(storage.readSecureValue(kKey)), "secret");
    EXPECT_EQ(current->removeCount(), 0);
    await(storage.deleteSecureValue(kKey));
    EXPECT_EQ(await(storage.readSecureValue(kKey)), std::nullopt);
}

TEST(SecureStorage, MissingEntitlementCountsAsAnEmptyStore) {
    Stores s;
    // The error is recognised in two forms: by its code field, or by the number inside the message
    // when no code is given.
    for (const auto& failure : {SecureStoreError("denied", "-34018"), SecureStoreError("OSStatus -34018: no entitlement")}) {
        s.current->failWith(failure);
        s.legacy1->failWith(failure);
        s.legacy2->failWith(failure);
        EXPECT_EQ(await(s.storage.readSecureValue(kKey)), std::nullopt);
        EXPECT_NO_THROW(await(s.storage.writeSecureValue(kKey, "x")));
        EXPECT_NO_THROW(await(s.storage.deleteSecureValue(kKey)));
    }
}

TEST(SecureStorage, MigrationWithoutKeychainAccessStillReturnsTheValue) {
    Stores s;
    await(s.legacy1->write(kKey, "kept"));
    // Set after seeding, so the value is found in the older store but cannot be copied to the
    // current one.
    s.current->failWith(SecureStoreError("denied", "-34018"));
    EXPECT_EQ(await(s.storage.readSecureValue(kKey)), "kept");
    EXPECT_EQ(s.legacy1->peek(kKey), "kept");  // the deletion is skipped with the failed write
}

TEST(SecureStorage, OtherPlatformErrorsReachTheCaller) {
    Stores s;
    // This code does not mean a missing entitlement, so the error is passed on instead of being
    // treated as an empty store.
    s.current->failWith(SecureStoreError("locked", "5"));
    EXPECT_THROW(await(s.storage.readSecureValue(kKey)), SecureStoreError);
    EXPECT_THROW(await(s.storage.writeSecureValue(kKey, "x")), SecureStoreError);
    EXPECT_THROW(await(s.storage.deleteSecureValue(kKey)), SecureStoreError);
}

}  // namespace
}  // namespace corvane

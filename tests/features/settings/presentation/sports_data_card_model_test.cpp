/*
 * Checks the sports key card against an in-memory key store whose state a test can change between
 * steps. The card reaches the store only through callbacks, so flipping a flag or setting a
 * failure takes effect on its next call without building a new card. Tests that need a settled
 * result hold the returned future and wait for it, while fire-and-forget actions are followed by
 * draining the event loop.
 */
#include "features/settings/presentation/sports_data_card_model.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <QSignalSpy>

#include "core/errors/app_exception.h"
#include "tests/features/settings/presentation/settings_test_support.h"
#include "tests/support/qt_wait.h"

namespace corvane::settings {
namespace {

using corvane::testing::waitUntil;

/// A key store in memory, with the online condition and the session the card reads.
struct KeyStoreDouble {
    std::optional<std::string> stored;
    std::vector<std::string> writes;
    int invalidations = 0;
    bool online = true;
    bool localMode = false;
    std::exception_ptr writeFailure;
    // When set, read() hands out this promise's future instead of a ready one, so a test decides
    // when loading ends. The test must call start() and later finish() on it.
    std::shared_ptr<QPromise<std::optional<std::string>>> heldRead;

    // The callbacks capture this object's address, so it must stay in place and outlive each card
    // built from them.
    SportsDataCardModel::Ports ports() {
        SportsDataCardModel::Ports p;
        p.read = [this] {
            return heldRead ? heldRead->future() : QtFuture::makeReadyFuture(stored);
        };
        p.write = [this](std::string key) {
            // The failure is checked before anything is recorded, so a failed write leaves both
            // the stored key and the write list as they were.
            if (writeFailure) {
                return QtFuture::makeExceptionalFuture(writeFailure);
            }
            writes.push_back(key);
            stored = key;
            return QtFuture::makeReadyFuture();
        };
        p.clear = [this] {
            stored.reset();
            return QtFuture::makeReadyFuture();
        };
        p.invalidateKey = [this] {
            ++invalidations;
        };
        // An empty result lets the action go on. Otherwise the result is a message key, which the
        // offline test expects to see as its English text in the snackbar.
        p.ensureAvailable = [this]() -> std::optional<std::string> {
            return online ? std::nullopt : std::optional<std::string>("onlineRequiredMessage");
        };
        p.cloudAvailable = [this] {
            return online;
        };
        p.localMode = [this] {
            return localMode;
        };
        return p;
    }
};

class SportsDataCardModelTest : public ::testing::Test {
protected:
    std::unique_ptr<SportsDataCardModel> make() {
        auto card = std::make_unique<SportsDataCardModel>(texts, store.ports());
        // Loading finishes through the event loop even when the read is ready at once, so events
        // are drained before the test looks at the card.
        corvane::testing::drainEvents();
        return card;
    }

    testing::EnglishTexts texts;
    KeyStoreDouble store;
};

TEST_F(SportsDataCardModelTest, KeysAreTrimmedAndMustKeepEightCharacters) {
    const auto card = make();
    QSignalSpy snackbar(card.get(), &SportsDataCardModel::snackbar);
    // Eleven characters are typed but seven remain after trimming, one below the limit. Counting
    // the spaces would wrongly accept this key.
    card->setKey(QStringLiteral("  1234567  "));
    card->save();
    corvane::testing::drainEvents();
    EXPECT_EQ(card->error(), "That key looks too short.");
    EXPECT_TRUE(store.writes.empty());

    card->setKey(QStringLiteral("  12345678  "));
    QFuture<void> saved = card->saveFlow();
    ASSERT_TRUE(waitUntil([&] { return saved.isFinished(); }));
    // Eight characters after trimming is the shortest key that passes. The store gets the trimmed
    // text, while the field keeps the spaces as typed.
    EXPECT_EQ(store.writes, std::vector<std::string>{"12345678"});
    EXPECT_EQ(card->key(), "  12345678  ");
    EXPECT_EQ(card->error(), "");
    EXPECT_EQ(store.invalidations, 1);
    ASSERT_EQ(snackbar.count(), 1);
    EXPECT_EQ(snackbar.front().front().toString(), "API-Sports key saved.");
}

TEST_F(SportsDataCardModelTest, ControlsWaitForTheStoredKeyAndStayOffInLocalMode) {
    store.heldRead = std::make_shared<QPromise<std::optional<std::string>>>();
    store.heldRead->start();
    const auto card = make();
    EXPECT_FALSE(card->enabled());
    store.heldRead->addResult(std::optional<std::string>("stored-key-1"));
    store.heldRead->finish();
    ASSERT_TRUE(waitUntil([&] { return card->loaded(); }));
    EXPECT_TRUE(card->enabled());
    EXPECT_EQ(card->key(), "stored-key-1");

    // Assigning in place keeps the address that the first card's callbacks hold, and it also drops
    // the held promise, so the next card loads without waiting.
    store = {};
    store.localMode = true;
    const auto local = make();
    EXPECT_FALSE(local->enabled());
    EXPECT_EQ(local->explanation(), "Team and player search needs a signed-in cloud session.");
}

TEST_F(SportsDataCardModelTest, TheEyeShowsTheKeyAndClearEmptiesTheField) {
    store.stored = "stored-key-1";
    const auto card = make();
    EXPECT_TRUE(card->obscured());
    EXPECT_EQ(card->eyeTooltip(), "Show key");
    card->toggleObscured();
    EXPECT_EQ(card->eyeTooltip(), "Hide key");
    card->toggleObscured();
    EXPECT_TRUE(card->obscured());

    QFuture<void> cleared = card->clearFlow();
    ASSERT_TRUE(waitUntil([&] { return cleared.isFinished(); }));
    EXPECT_EQ(card->key(), "");
    EXPECT_EQ(store.stored, std::nullopt);
    EXPECT_EQ(store.invalidations, 1);
}

TEST_F(SportsDataCardModelTest, OfflineActionsStopWithTheSnackbarAndFailedSavesKeepTheText) {
    store.online = false;
    const auto card = make();
    QSignalSpy snackbar(card.get(), &SportsDataCardModel::snackbar);
    card->setKey(QStringLiteral("12345678"));
    card->save();
    corvane::testing::drainEvents();
    EXPECT_TRUE(store.writes.empty());
    ASSERT_EQ(snackbar.count(), 1);
    EXPECT_EQ(snackbar.front().front().toString(), "Connect to the internet to use this.");

    store.online = true;
    // The earlier offline attempt wrote nothing, so the same text is saved again here. After the
    // failure the field must still hold it and saving() must be false, so the user can retry
    // without typing the key again.
    store.writeFailure = std::make_exception_ptr(AppException("keychain locked", "secure_storage"));
    QFuture<void> failed = card->saveFlow();
    ASSERT_TRUE(waitUntil([&] { return failed.isFinished(); }));
    EXPECT_FALSE(card->error().isEmpty());
    EXPECT_EQ(card->key(), "12345678");
    EXPECT_FALSE(card->saving());
}

}  // namespace
}  // namespace corvane::settings

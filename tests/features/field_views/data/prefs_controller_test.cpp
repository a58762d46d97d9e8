/*
 * Exercises the preferences controller over an in-memory store and over one backed by a JSON file
 * that can be made to fail. Stored keys are filled before a controller is built, because
 * construction is when its state is read. From there the tests follow a change to the listeners,
 * then to the store, and to the caller waiting on the result.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/errors/app_exception.h"
#include "features/field_views/data/field_view_library_prefs_controller.h"

namespace corvane::field_views {
namespace {

using Ids = std::vector<std::string>;
using Controller = FieldViewLibraryPrefsController;

TEST(FieldViewLibraryPrefsController, ReadsTheStoredValuesOnce) {
    auto store = SharedPreferences::inMemory();
    EXPECT_EQ(Controller(store).state(), FieldViewLibraryPrefs{});
    // The repeated id is dropped and the first occurrence keeps its place: b, a, b is read as b, a
    // and is not sorted.
    store->setStringList(Controller::kFavoritesKey, {"b", "a", "b"});
    store->setString(Controller::kLastSelectedKey, "a");
    const Controller controller(store);
    EXPECT_EQ(controller.state().favoriteIds, (Ids{"b", "a"}));
    EXPECT_EQ(controller.state().lastSelectedId, "a");
}

TEST(FieldViewLibraryPrefsController, PublishesBeforeStoringInOrder) {
    auto store = SharedPreferences::inMemory();
    store->setStringList(Controller::kFavoritesKey, {"a"});
    Controller controller(store);
    std::vector<Ids> storedWhenHeard;
    auto listening = controller.listen([&](const FieldViewLibraryPrefs&) {
        // Reading the store inside the callback is what shows the order; a check after
        // waitForFinished would see the new list either way.
        storedWhenHeard.push_back(store->getStringList(Controller::kFavoritesKey).value_or(Ids{}));
    });
    controller.toggleFavorite("b").waitForFinished();
    EXPECT_EQ(store->getStringList(Controller::kFavoritesKey), (Ids{"a", "b"}));
    controller.toggleFavorite("b").waitForFinished();
    EXPECT_EQ(store->getStringList(Controller::kFavoritesKey), (Ids{"a"}));
    // Each listener heard the new state while the store still held the old one.
    EXPECT_EQ(storedWhenHeard, (std::vector<Ids>{{"a"}, {"a", "b"}}));

    controller.setLastSelected("v1").waitForFinished();
    EXPECT_EQ(store->getString(Controller::kLastSelectedKey), "v1");
    // Two toggles and this selection make three notifications.
    EXPECT_EQ(storedWhenHeard.size(), 3U);
}

TEST(FieldViewLibraryPrefsController, AFailedStoreReachesTheCallerAndTheSameIdWritesNothing) {
    QTemporaryDir folder;
    auto store = SharedPreferences::open(folder.filePath("preferences.json").toStdString());
    store->setString(Controller::kLastSelectedKey, "v1");
    Controller controller(store);
    int heard = 0;
    auto listening = controller.listen([&](const FieldViewLibraryPrefs&) { ++heard; });
    folder.remove();  // nothing can be saved any more

    // The current id neither publishes nor writes, so it cannot fail.
    controller.setLastSelected("v1").waitForFinished();
    EXPECT_EQ(heard, 0);

    EXPECT_THROW(controller.setLastSelected("v2").waitForFinished(), AppException);
    // A failed save is not rolled back: the state keeps v2, and both failed changes are heard,
    // which gives the count of 2.
    EXPECT_EQ(controller.state().lastSelectedId, "v2");
    EXPECT_THROW(controller.toggleFavorite("v2").waitForFinished(), AppException);
    EXPECT_EQ(controller.state().favoriteIds, (Ids{"v2"}));
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace corvane::field_views

/*
 * Checks how the favorites controller loads, toggles and stores its list, and what listeners see.
 * Some tests use an in-memory store; the others open a real JSON file, where opening the same path
 * again shows what reached the disk.
 */
#include "features/tactics/data/library_prefs/tactic_library_prefs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/errors/app_exception.h"

namespace corvane::tactics {
namespace {

using Favorites = std::vector<std::string>;

TEST(TacticLibraryPrefsTest, AFreshInstallationHasNoFavorites) {
    TacticLibraryPrefsController controller(SharedPreferences::inMemory());
    EXPECT_TRUE(controller.state().favorites.empty());
}

TEST(TacticLibraryPrefsTest, TogglingTwiceRestoresTheSetAndStoresItAgain) {
    auto store = SharedPreferences::inMemory();
    store->setStringList(TacticLibraryPrefsController::kFavoritesKey, {"a"});
    TacticLibraryPrefsController controller(store);
    std::vector<Favorites> seen;
    // Listening starts after construction, and only the two toggles are recorded, not the loaded
    // `{"a"}`.
    auto listening = controller.listen([&](const TacticLibraryPrefs& prefs) { seen.push_back(prefs.favorites); });
    controller.toggleFavorite("b").waitForFinished();
    EXPECT_EQ(store->getStringList(TacticLibraryPrefsController::kFavoritesKey), (Favorites{"a", "b"}));
    controller.toggleFavorite("b").waitForFinished();
    EXPECT_EQ(store->getStringList(TacticLibraryPrefsController::kFavoritesKey), (Favorites{"a"}));
    EXPECT_EQ(seen, (std::vector<Favorites>{{"a", "b"}, {"a"}}));
}

TEST(TacticLibraryPrefsTest, ARepeatedStoredIdCountsOnceAndIsDroppedOnTheNextWrite) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("preferences.json").toStdString();
    auto store = SharedPreferences::open(path);
    store->setStringList(TacticLibraryPrefsController::kFavoritesKey, {"a", "b", "a"});
    // The controller gets its own store on the same path, so it reads the duplicate from the file:
    // `a, b, a` becomes `a, b`, with the first position kept.
    TacticLibraryPrefsController controller(SharedPreferences::open(path));
    EXPECT_EQ(controller.state().favorites, (Favorites{"a", "b"}));
    controller.toggleFavorite("c").waitForFinished();
    EXPECT_EQ(SharedPreferences::open(path)->getStringList(TacticLibraryPrefsController::kFavoritesKey),
              (Favorites{"a", "b", "c"}));
}

TEST(TacticLibraryPrefsTest, AFailedWriteFailsTheToggleButKeepsTheNewSet) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("preferences.json").toStdString();
    auto store = SharedPreferences::open(path);
    // This write happens while the folder still exists; the toggle below is the first one after
    // its removal.
    store->setStringList("other", {"x"});
    TacticLibraryPrefsController controller(store);
    folder.remove();  // the file cannot be saved any more
    auto toggled = controller.toggleFavorite("a");
    EXPECT_THROW(toggled.waitForFinished(), AppException);
    // The new set is not rolled back when saving fails, so state and file may differ.
    EXPECT_EQ(controller.state().favorites, (Favorites{"a"}));
}

}  // namespace
}  // namespace corvane::tactics

/*
 * Exercises a key-value store kept in a JSON file, using real files in temporary folders, plus the
 * provider that hands the store to the application. Writes go through setters that report success
 * as a bool, and reopening the same path shows what truly reached the disk. The failure tests
 * cover an unreadable file, a folder that can't be made and a disk write that is cut short. After
 * a failed write, memory and file must both still hold the previous state.
 */
#include "core/storage/shared_preferences.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/errors/app_exception.h"
#include "tests/support/file_size_limit.h"

namespace corvane {
namespace {

std::string pathIn(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(name).toStdString();
}

TEST(SharedPreferences, KeepsTypedValuesAcrossOpens) {
    QTemporaryDir dir;
    // Neither folder exists yet, so the store has to create both.
    const std::string file = pathIn(dir, "nested/folder/preferences.json");
    {
        // The block drops this handle before the file is opened again, so the values below are
        // read through a fresh store.
        auto store = SharedPreferences::open(file);
        EXPECT_TRUE(store->setString("theme_mode", "dark"));
        EXPECT_TRUE(store->setBool("flag", true));
        EXPECT_TRUE(store->setInt("count", 3));
        EXPECT_TRUE(store->setDouble("speed", 1.5));
        EXPECT_TRUE(store->setStringList("tactic_library_favorites", {"a", "b"}));
        EXPECT_TRUE(store->setString("gone", "x"));
        EXPECT_TRUE(store->remove("gone"));
    }
    auto reopened = SharedPreferences::open(file);
    EXPECT_EQ(reopened->getString("theme_mode"), "dark");
    EXPECT_EQ(reopened->getBool("flag"), true);
    EXPECT_EQ(reopened->getInt("count"), 3);
    EXPECT_EQ(reopened->getDouble("speed"), 1.5);
    EXPECT_EQ(reopened->getStringList("tactic_library_favorites"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(reopened->containsKey("gone"));
    // A value of another type reads as nothing.
    EXPECT_EQ(reopened->getInt("theme_mode"), std::nullopt);
}

TEST(SharedPreferences, SetsAsideAFileItCannotParse) {
    QTemporaryDir dir;
    const std::string file = pathIn(dir, "preferences.json");
    {
        // The block closes the file, which flushes the text before the store reads it.
        QFile broken(QString::fromStdString(file));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("{ not json");
    }
    auto store = SharedPreferences::open(file);
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file + ".corrupt"))) << "the old bytes are kept";
}

TEST(SharedPreferences, FailsWhenTheFolderCannotBeMade) {
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so no path beneath it can be created.
    const std::string blocker = pathIn(dir, "blocker");
    {
        QFile file(QString::fromStdString(blocker));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(SharedPreferences::open(blocker + "/preferences.json"), AppException);
}

// A file that can't be opened gives the same empty result as an empty file.
QByteArray bytesOf(const std::string& file) {
    QFile read(QString::fromStdString(file));
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

TEST(SharedPreferences, AWriteThatCannotReachTheDiskKeepsTheOldFileAndTheOldValue) {
    QTemporaryDir dir;
    const std::string file = pathIn(dir, "preferences.json");
    auto store = SharedPreferences::open(file);
    ASSERT_TRUE(store->setString("theme_mode", "dark"));
    ASSERT_TRUE(store->setString("locale_code", "de"));
    const QByteArray saved = bytesOf(file);
    {
        // The cap equals the present file size. Changing "de" to "pt_BR" adds three bytes, just
        // enough to make the write fail. The cap must be lifted before the last write of this
        // test.
        const testing::FileSizeLimit limit(static_cast<rlim_t>(saved.size()));
        EXPECT_FALSE(store->setString("locale_code", "pt_BR")) << "a longer file does not fit";
        // This key is new, so a failed write must leave it absent rather than empty.
        EXPECT_FALSE(store->setStringList("favorites", {std::string(500, 'x')}));
    }
    EXPECT_EQ(store->getString("locale_code"), "de");
    EXPECT_EQ(store->getString("theme_mode"), "dark");
    EXPECT_FALSE(store->containsKey("favorites"));
    EXPECT_EQ(store->lastWriteFailure().code(), "preferences.not_saved");
    EXPECT_EQ(bytesOf(file), saved) << "the old file is whole";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"preferences.json"})
        << "no file is left beside it";

    // A second store reads the disk, while the checks above read the first store's memory.
    const auto reopened = SharedPreferences::open(file);
    EXPECT_EQ(reopened->getString("locale_code"), "de");
    EXPECT_EQ(reopened->getString("theme_mode"), "dark");
    EXPECT_TRUE(store->setString("locale_code", "pt_BR")) << "with room again, it saves";
}

TEST(SharedPreferences, RefusesNonFiniteReals) {
    auto store = SharedPreferences::inMemory();
    // JSON has no number for infinity, so the value is refused before it is stored.
    EXPECT_FALSE(store->setDouble("speed", std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(store->containsKey("speed"));
}

TEST(SharedPreferences, ProviderFailsUntilOverridden) {
    ProviderContainer bare;
    try {
        bare.read(sharedPreferencesProvider);
        // Reached only if the read doesn't throw. An exception of another type escapes the catch
        // and fails the test too.
        FAIL();
    } catch (const UnimplementedError& error) {
        EXPECT_STREQ(error.what(), "SharedPreferences must be overridden");
    }
    auto store = SharedPreferences::inMemory();
    ProviderContainer container(
        {sharedPreferencesProvider.overrideWith([store](ProviderRef&) { return store; })});
    // Compares the handles, so the container must return this very store and not an equal one.
    EXPECT_EQ(container.read(sharedPreferencesProvider), store);
}

}  // namespace
}  // namespace corvane

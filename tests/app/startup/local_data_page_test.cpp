// A database that cannot be opened, read or written, through the app's real start: the page that
// says why over every page, the file left as it is, and Try again once the cause is gone. And the
// notice after a rebuild kept an old file aside.
#include <gtest/gtest.h>

#include <QDir>
#include <chrono>
#include <thread>

#include "app/startup/launch_progress.h"
#include "tests/app/app_start.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"
#include "tests/core/database/schema_fixtures.h"
#include "tests/core/database/unusable_files.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::waitUntil;

/// A start in light or dark, on the desktop or a phone, whose shots carry both in their names.
struct Look {
    const char* form;
    QSize size;
    bool dark;
    std::string name(const std::string& shot) const {
        return shot + "-" + form + (dark ? "-dark" : "-light");
    }
};

std::vector<Look> looks() {
    std::vector<Look> all{{"desktop", {1280, 720}, false}};
    if (testing::shotsWanted()) {
        all = {{"desktop", {1280, 720}, false}, {"desktop", {1280, 720}, true},
               {"phone", {390, 844}, false}, {"phone", {390, 844}, true}};
    }
    return all;
}

std::function<void(ProviderContainer&)> themed(bool dark) {
    return [dark](ProviderContainer& container) {
        container.read(sharedPreferencesProvider)->setString("theme_mode", dark ? "dark" : "light");
    };
}

bool pageShown(AppStart& app) {
    QQuickItem* page = app.item(QStringLiteral("local-data-page"));
    return page != nullptr && page->isVisible();
}

/// A file the first start made: football chosen, so the next start opens on the matches.
void firstStart(const std::string& path) {
    AppStart app(path);
    testing::CoachRoad(app).chooseFootball();
}

class ShortLocks : public ::testing::Test {
protected:
    void SetUp() override { AppStart::busyTimeoutMs = 300; }
    void TearDown() override { AppStart::busyTimeoutMs = db::SqliteConnection::kBusyTimeoutMs; }
};

using LocalDataPage = ShortLocks;

// Each cause shows its own text over the start, never an empty first run; the file keeps every
// byte; Try again opens it without a restart once the cause is gone, and shows the page again while
// it stays.
TEST_F(LocalDataPage, EachCauseShowsWhyAndTryAgainOpensTheFileOnceTheCauseIsGone) {
    const struct {
        db::DatabaseFailure cause;
        const char* text;
    } texts[] = {
        {db::DatabaseFailure::damaged, "The database file is damaged"},
        {db::DatabaseFailure::notADatabase, "is not a database"},
        {db::DatabaseFailure::locked, "Another program is using the database file"},
        {db::DatabaseFailure::cannotOpen, "not allowed to open or change"},
        {db::DatabaseFailure::diskFull, "storage is full"},
    };
    for (const testing::UnusableFile& file : testing::unusableFiles()) {
        const std::string expected = std::find_if(std::begin(texts), std::end(texts), [&](const auto& t) {
                                         return t.cause == file.cause;
                                     })->text;
        for (const Look& look : looks()) {
            SCOPED_TRACE(std::string(file.name) + ", " + look.name(""));
            testing::TempDatabase temp;
            ASSERT_NO_FATAL_FAILURE(firstStart(temp.path()));
            std::shared_ptr<void> cause = file.make(temp.path());
            const std::string before = testing::fileBytes(temp.path());

            AppStart app(temp.path(), look.size, {}, {}, themed(look.dark));
            ASSERT_TRUE(waitUntil([&] { return pageShown(app); }));
            EXPECT_NE(app.textOf(QStringLiteral("local-data-message")).toStdString().find(expected), std::string::npos)
                << app.textOf(QStringLiteral("local-data-message")).toStdString();
            EXPECT_EQ(app.textOf(QStringLiteral("local-data-title")), QStringLiteral("Your library could not be opened"));
            EXPECT_EQ(app.textOf(QStringLiteral("local-data-file")).toStdString(),
                      QFileInfo(QString::fromStdString(temp.path())).absoluteFilePath().toStdString());
            app.saveShot(look.name(std::string("local-data-") + std::string(db::databaseFailureCode(file.cause)).substr(9)));
            if (look.size.width() < 1000) {
                continue;  // the retry is the desktop's road; the phone is for the shots
            }

            cause.reset();
            EXPECT_EQ(testing::fileBytes(temp.path()), before);
            ASSERT_TRUE(app.clickKey(QStringLiteral("local-data-retry")));
            if (file.causeCanGo) {
                // The coach's workspace is read from the reopened file: the matches, not a first run.
                ASSERT_TRUE(waitUntil([&] { return !pageShown(app) && app.router().location() == "/matches"; }))
                    << app.router().location();
                ASSERT_TRUE(testing::CoachRoad(app).waitFor(QStringLiteral("nav-tactics")));
            } else {
                ASSERT_TRUE(waitUntil([&] {
                    return pageShown(app) && !app.container().read(startupDataProvider)->state().retrying;
                }));
                EXPECT_EQ(testing::fileBytes(temp.path()), before);
            }
        }
    }
}

// The first screen after a rebuild says that the older data was kept aside and where; OK puts it
// away.
TEST_F(LocalDataPage, TheFirstScreenAfterARebuildSaysWhereTheOlderDataWasKept) {
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name(""));
        testing::TempDatabase temp;
        testing::writeLegacyFile(temp.path(), 32);
        AppStart app(temp.path(), look.size, {}, {}, themed(look.dark));
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* notice = app.item(QStringLiteral("kept-aside-notice"));
            return notice != nullptr && notice->isVisible() && app.router().location() != "/launch";
        }));
        const QString path = app.textOf(QStringLiteral("kept-aside-path"));
        EXPECT_TRUE(path.startsWith(QFileInfo(QString::fromStdString(temp.path())).absolutePath() + "/corvanes-v32-"))
            << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(testing::storedVersion(path.toStdString()), 32);
        EXPECT_EQ(app.textOf(QStringLiteral("kept-aside-title")), QStringLiteral("Older data kept aside"));
        app.saveShot(look.name("kept-aside"));
        ASSERT_TRUE(app.clickKey(QStringLiteral("kept-aside-ok")));
        ASSERT_TRUE(waitUntil([&] { return app.item(QStringLiteral("kept-aside-notice"), true) == nullptr; }));
    }
}

// A start torn down while its open waits for another program's lock, which goes a moment later:
// the close waits for the open, and what the start had queued is answered after the container has
// gone; nothing of it may read the freed container (the address sanitizer watches).
TEST_F(LocalDataPage, AStartEndedWhileItsOpenWaitsLeavesNothingThatReadsTheContainer) {
    testing::TempDatabase temp;
    ASSERT_NO_FATAL_FAILURE(firstStart(temp.path()));
    AppStart::busyTimeoutMs = 10000;
    auto lock = std::make_shared<testing::ExclusiveLock>(temp.path());
    std::thread releaser;
    {
        AppStart app(temp.path());
        // The hydration has started: its first step waits for the open.
        ASSERT_TRUE(waitUntil([&] {
            return app.container().read(launchProgressProvider)->state().phase == LaunchPhase::openingWorkspace;
        }));
        // Let go while the container goes: the close waits for the open, which then succeeds.
        releaser = std::thread([lock]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            lock.reset();
        });
        lock.reset();
    }
    releaser.join();
    testing::drainEvents();
}

}  // namespace
}  // namespace corvane

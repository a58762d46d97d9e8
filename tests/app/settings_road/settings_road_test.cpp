// The settings road through the whole application over one database file, on the desktop and on a
// phone held either way: the language switched to German in the settings, then the tactics library,
// a tactic's editor and the teams library opened in turn with no English text left on them, and the
// switch back to English.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <set>

#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::CoachRoad;
using testing::kRoadWaitMs;
using testing::waitUntil;

QJsonObject catalogOf(const char* language) {
    QFile file(QStringLiteral(CORVANE_L10N_DATA "/%1.json").arg(QLatin1String(language)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language;
    return QJsonDocument::fromJson(file.readAll()).object();
}

/// The English texts that German says otherwise, without placeholders: any of them on a German
/// screen was left behind.
std::set<QString> englishOnly() {
    const QJsonObject en = catalogOf("en");
    const QJsonObject de = catalogOf("de");
    // A key German lacks is the same in every language (a name, "3D"); a text German uses
    // somewhere is German as well.
    std::set<QString> german;
    for (auto it = de.begin(); it != de.end(); ++it) {
        german.insert(it.value().toString());
    }
    std::set<QString> texts;
    for (auto it = en.begin(); it != en.end(); ++it) {
        const QString text = it.value().toString();
        if (it.key().startsWith('@') || text.isEmpty() || text.contains('{') ||
            !de.contains(it.key()) || de.value(it.key()).toString() == text || german.contains(text)) {
            continue;
        }
        texts.insert(text);
    }
    return texts;
}

/// Every shown Text item below `item` whose text is in `english`.
void englishShown(QQuickItem* item, const std::set<QString>& english, QStringList& found) {
    if (item == nullptr || !item->isVisible() || item->opacity() == 0) {
        return;
    }
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        if (english.contains(text)) {
            found.append(text);
        }
    }
    for (QQuickItem* child : item->childItems()) {
        englishShown(child, english, found);
    }
}

class SettingsRoad : public ::testing::TestWithParam<QSize> {
protected:
    ::corvane::testing::TempDatabase file;
};

TEST_P(SettingsRoad, GermanLeavesNoEnglishOnTheLibraryTheEditorAndTheTeams) {
    const QSize size = GetParam();
    const testing::RoadPlatform platform(size);
    AppStart app(file.path(), size, {}, {}, testing::darkWhenShotsAre);
    CoachRoad road(app);
    // The language pane beside the sections on wide screens, its section's sheet on phones.
    const auto openLanguages = [&] {
        ASSERT_TRUE(waitUntil(
            [&] { return road.find("settings-pane-language") != nullptr || road.find("settings-language") != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(
            road.press(road.find("settings-pane-language") != nullptr ? "settings-pane-language" : "settings-language"));
    };
    // Phones show the settings as a page above the shell, left by its back arrow.
    const auto leaveSettings = [&] {
        road.nextFrame();
        if (road.find("settings-back") != nullptr) {
            ASSERT_NO_FATAL_FAILURE(road.press("settings-back"));
        }
    };
    const std::set<QString> english = englishOnly();
    ASSERT_GT(english.size(), 500U);
    const auto englishOnScreen = [&] {
        road.nextFrame();
        QStringList found;
        englishShown(app.window().contentItem(), english, found);
        return found;
    };

    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    const std::string tacticId = road.createInLibrary(QStringLiteral("Hohes Pressing"));
    ASSERT_FALSE(tacticId.empty());
    ASSERT_NO_FATAL_FAILURE(road.press("editor-back"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/tactics"; }));

    // German from the language pane of the settings.
    ASSERT_NO_FATAL_FAILURE(road.press("nav-settings"));
    ASSERT_NO_FATAL_FAILURE(openLanguages());
    road.shot("settings", "languages");
    ASSERT_NO_FATAL_FAILURE(road.press("language-option-de"));
    ASSERT_TRUE(waitUntil([&] { return englishOnScreen().isEmpty(); }))
        << englishOnScreen().join(" | ").toStdString();
    road.shot("settings", "german");

    // The library, the tactic's editor and the teams, each without an English text.
    const struct {
        const char* step;
        std::function<void()> open;
    } screens[] = {
        {"library",
         [&] {
             ASSERT_NO_FATAL_FAILURE(leaveSettings());
             ASSERT_NO_FATAL_FAILURE(road.press("nav-tactics"));
         }},
        {"editor",
         [&] {
             ASSERT_NO_FATAL_FAILURE(road.press(QString::fromStdString("tactic-card-" + tacticId)));
             ASSERT_TRUE(road.waitFor("editor-canvas"));
             // The longer German labels of the pitch view cluster keep clear of the selection bar.
             QQuickItem* cluster = road.find("pitch-view-cluster");
             QQuickItem* bar = road.find("editor-bottom-panel");
             if (cluster != nullptr && bar != nullptr && cluster->isVisible() && bar->isVisible()) {
                 road.nextFrame();
                 const auto box = [](QQuickItem* item) {
                     return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                 };
                 EXPECT_FALSE(box(cluster).intersects(box(bar)));
             }
         }},
        {"teams",
         [&] {
             ASSERT_NO_FATAL_FAILURE(road.press("editor-back"));
             ASSERT_NO_FATAL_FAILURE(road.press("nav-teams"));
             ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/teams"; }));
         }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.step);
        ASSERT_NO_FATAL_FAILURE(screen.open());
        // Let its rows arrive, then nothing English may show.
        road.nextFrame();
        testing::drainEvents();
        EXPECT_TRUE(waitUntil([&] { return englishOnScreen().isEmpty(); }))
            << englishOnScreen().join(" | ").toStdString();
        road.shot("settings", std::string("german-") + screen.step);
    }

    // Back to English: the library speaks English again at once.
    ASSERT_NO_FATAL_FAILURE(road.press("nav-settings"));
    ASSERT_NO_FATAL_FAILURE(openLanguages());
    ASSERT_NO_FATAL_FAILURE(road.press("language-option-en"));
    ASSERT_NO_FATAL_FAILURE(leaveSettings());
    ASSERT_NO_FATAL_FAILURE(road.press("nav-tactics"));
    ASSERT_TRUE(waitUntil([&] { return road.find("nav-tactics") != nullptr && !englishOnScreen().isEmpty(); }));
    road.shot("settings", "english-library");
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsRoad, ::testing::Values(QSize(1440, 900), QSize(390, 844), QSize(844, 390)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace corvane

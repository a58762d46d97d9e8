// The squad road through the whole application, over one database file and two starts, on the
// desktop, an upright phone and a phone held sideways: the club and an opponent made in the teams
// library's dialogs, the club's squad opened, three players added with their numbers and positions,
// a fourth refused for a number in use, one edited and one deleted, the system back to the library;
// then a restart that finds the squad as it was left.
#include <gtest/gtest.h>

#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::kRoadWaitMs;
using testing::waitUntil;

/// The squad's rows as comparable lines: name, number, position and whether archived.
std::vector<std::string> squadOf(AppDatabase& database, const std::string& teamId) {
    std::vector<std::string> lines;
    for (const auto& row : await(database.customSelect(
             "SELECT display_name || ' ' || ifnull(shirt_number, '-') || ' ' || primary_position_code || "
             "(CASE WHEN is_archived THEN ' archived' ELSE '' END) AS line FROM players WHERE team_id = ? AND NOT is_token",
             {teamId}))) {
        lines.push_back(row.text("line"));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string teamNamed(AppDatabase& database, const std::string& name, const std::string& kind) {
    const auto rows = await(database.customSelect(
        "SELECT id FROM teams WHERE name = ? AND kind = ? AND deleted_at IS NULL", {name, kind}));
    return rows.empty() ? std::string() : rows.front().text("id");
}

std::string playerNamed(AppDatabase& database, const std::string& teamId, const std::string& name) {
    const auto rows =
        await(database.customSelect("SELECT id FROM players WHERE team_id = ? AND display_name = ?", {teamId, name}));
    return rows.empty() ? std::string() : rows.front().text("id");
}

/// The text of the first Text item below `item` (a menu row's label).
QString labelOf(QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
        if (child->inherits("QQuickText")) {
            return child->property("text").toString();
        }
        const QString inner = labelOf(child);
        if (!inner.isEmpty()) {
            return inner;
        }
    }
    return {};
}

class SquadRoad : public ::testing::TestWithParam<QSize> {
protected:
    ::corvane::testing::TempDatabase file;
};

/// The road's steps on one start.
struct Steps {
    AppStart& app;
    CoachRoad road;
    std::string shotsName;

    explicit Steps(AppStart& start) : app(start), road(start) {
        const QSize size = start.window().size();
        phonePage = size.width() < 600 || size.height() < 600;
    }
    std::shared_ptr<AppDatabase> database() { return road.database(); }
    /// Whether the player editor is a page of its own (phones) rather than a sheet.
    bool phonePage = false;

    void press(const QString& name) { road.press(name); }
    void type(const QString& name, const QString& text) {
        ASSERT_TRUE(road.waitFor(name)) << name.toStdString();
        ASSERT_TRUE(road.scrollTo(name)) << name.toStdString() << " lies outside the window";
        ASSERT_TRUE(road.typeInto(name, text)) << name.toStdString();
    }

    /// A team of `kind` ("club" or "opponent") made blank from the library's dialogs; its id.
    void createTeam(const char* kind, const QString& name, std::string& id) {
        ASSERT_NO_FATAL_FAILURE(press("teams-new"));
        // The kind is asked only while the workspace has no club.
        ASSERT_TRUE(waitUntil([&] { return road.find("teams-kind-club") != nullptr || road.find("teams-create-blank") != nullptr; }));
        if (road.find("teams-kind-club") != nullptr) {
            ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("teams-kind-") + kind));
        }
        ASSERT_TRUE(road.waitFor("teams-create-blank"));
        road.shot("squad", std::string("choice-") + kind);
        ASSERT_NO_FATAL_FAILURE(press("teams-create-blank"));
        ASSERT_NO_FATAL_FAILURE(type("teams-create-name", name));
        road.shot("squad", std::string("create-") + kind);
        ASSERT_NO_FATAL_FAILURE(press("team-create-confirm"));
        ASSERT_TRUE(waitUntil([&] { return !(id = teamNamed(*database(), name.toStdString(), kind)).empty(); }));
        ASSERT_TRUE(road.waitFor(QString::fromStdString("team-open-" + id)));
    }

    /// The editor's form, a sheet or a page, shown.
    void waitForEditor() {
        ASSERT_TRUE(road.waitFor("player-name-field"));
        if (phonePage) {
            ASSERT_TRUE(waitUntil([&] { return app.router().location().find("/players/") != std::string::npos; }));
        }
    }
    void pickPosition(const QString& abbreviation) {
        ASSERT_NO_FATAL_FAILURE(press("player-position-field"));
        ASSERT_TRUE(road.waitFor("menu-item-0"));
        road.shot("squad", "positions-" + abbreviation.toStdString());
        for (int index = 0; index < 40; ++index) {
            const QString key = QStringLiteral("menu-item-%1").arg(index);
            QQuickItem* item = road.find(key);
            if (item != nullptr && labelOf(item).startsWith(abbreviation + QStringLiteral(" · "))) {
                ASSERT_NO_FATAL_FAILURE(press(key));
                ASSERT_TRUE(waitUntil([&] { return road.find("dropdown-menu") == nullptr; }));
                return;
            }
        }
        FAIL() << "no position " << abbreviation.toStdString();
    }
    void save() { ASSERT_NO_FATAL_FAILURE(press(phonePage ? "player-editor-save" : "player-editor-sheet-save")); }
    /// The editor closed and the roster shown again.
    void waitForRoster(const std::string& teamId) {
        ASSERT_TRUE(waitUntil(
            [&] {
                return road.find("player-name-field") == nullptr && app.router().location() == "/teams/" + teamId;
            }));
        ASSERT_TRUE(road.waitFor("roster-screen"));
    }
    void addPlayer(const std::string& teamId, const QString& name, const QString& number, const QString& position) {
        ASSERT_NO_FATAL_FAILURE(press("roster-add-player"));
        ASSERT_NO_FATAL_FAILURE(waitForEditor());
        ASSERT_NO_FATAL_FAILURE(type("player-name-field", name));
        ASSERT_NO_FATAL_FAILURE(type("player-number-field", number));
        ASSERT_NO_FATAL_FAILURE(pickPosition(position));
        ASSERT_NO_FATAL_FAILURE(save());
        ASSERT_NO_FATAL_FAILURE(waitForRoster(teamId));
    }
};

TEST_P(SquadRoad, TheSquadIsMadeEditedAndFoundAgainAfterARestart) {
    const QSize size = GetParam();
    std::string club;
    std::string opponent;
    std::vector<std::string> left;
    const testing::RoadPlatform platform(size);
    {
        AppStart first(file.path(), size, {}, {}, testing::darkWhenShotsAre);
        Steps steps(first);
        CoachRoad& road = steps.road;
        ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
        road.shot("squad", "start");
        ASSERT_NO_FATAL_FAILURE(steps.press("nav-teams"));
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/teams"; }));

        // The club and an opponent, each made blank from the dialogs.
        ASSERT_NO_FATAL_FAILURE(steps.createTeam("club", QStringLiteral("Riverside FC"), club));
        ASSERT_NO_FATAL_FAILURE(steps.createTeam("opponent", QStringLiteral("Harbour Town"), opponent));
        road.shot("squad", "teams");
        // Beside the navigation, the filter bar still shows its layout toggle whole (sideways a count stands there).
        if (size.height() >= 600 || size.width() < 600) {
            EXPECT_TRUE(road.insideWindow("library-layout-toggle"));
        }

        // The club's squad from its card.
        const QString openSquad = QString::fromStdString("team-open-squad-" + club);
        ASSERT_NO_FATAL_FAILURE(
            steps.press(road.find(openSquad) != nullptr ? openSquad : QString::fromStdString("team-open-" + club)));
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/teams/" + club; }));
        ASSERT_TRUE(road.waitFor("roster-empty"));
        road.shot("squad", "roster-empty");

        // Three players with their numbers and positions.
        const struct {
            const char* name;
            const char* number;
            const char* position;
        } players[] = {{"Ada Keeper", "1", "GK"}, {"Ben Stopper", "4", "CB"}, {"Cal Striker", "9", "ST"}};
        std::vector<std::string> expected;
        for (const auto& player : players) {
            SCOPED_TRACE(player.name);
            ASSERT_NO_FATAL_FAILURE(steps.addPlayer(club, QString::fromLatin1(player.name),
                                                    QString::fromLatin1(player.number),
                                                    QString::fromLatin1(player.position)));
            expected.push_back(std::string(player.name) + " " + player.number + " " + player.position);
            std::sort(expected.begin(), expected.end());
            ASSERT_TRUE(waitUntil([&] { return squadOf(*steps.database(), club) == expected; }))
                << ::testing::PrintToString(squadOf(*steps.database(), club));
        }
        road.shot("squad", "roster");

        // A fourth with a number in use is refused in the error line; leaving writes nothing.
        ASSERT_NO_FATAL_FAILURE(steps.press("roster-add-player"));
        ASSERT_NO_FATAL_FAILURE(steps.waitForEditor());
        road.shot("squad", "editor");
        ASSERT_NO_FATAL_FAILURE(steps.type("player-name-field", QStringLiteral("Dan Double")));
        ASSERT_NO_FATAL_FAILURE(steps.type("player-number-field", QStringLiteral("9")));
        ASSERT_NO_FATAL_FAILURE(steps.save());
        ASSERT_TRUE(road.waitFor("player-editor-error"));
        EXPECT_EQ(road.find("player-editor-error")->property("text").toString(),
                  QStringLiteral("That shirt number is already used on this team."));
        road.shot("squad", "duplicate-number");
        // The sheet leaves with Escape, the page with the system back.
        road.pressKey(steps.phonePage ? Qt::Key_Back : Qt::Key_Escape);
        ASSERT_NO_FATAL_FAILURE(steps.waitForRoster(club));
        EXPECT_EQ(squadOf(*steps.database(), club), expected) << "the refused player is not written";

        // One edited from its card: the striker takes number 10.
        const std::string striker = playerNamed(*steps.database(), club, "Cal Striker");
        ASSERT_NO_FATAL_FAILURE(steps.press(QString::fromStdString("player-card-" + striker)));
        ASSERT_NO_FATAL_FAILURE(steps.waitForEditor());
        ASSERT_TRUE(waitUntil(
            [&] { return road.find("player-number-field")->property("text").toString() == QStringLiteral("9"); }));
        ASSERT_NO_FATAL_FAILURE(steps.type("player-number-field", QStringLiteral("10")));
        ASSERT_NO_FATAL_FAILURE(steps.save());
        ASSERT_NO_FATAL_FAILURE(steps.waitForRoster(club));
        expected = {"Ada Keeper 1 GK", "Ben Stopper 4 CB", "Cal Striker 10 ST"};
        ASSERT_TRUE(waitUntil([&] { return squadOf(*steps.database(), club) == expected; }))
            << ::testing::PrintToString(squadOf(*steps.database(), club));

        // One deleted from its editor, after the confirmation.
        const std::string stopper = playerNamed(*steps.database(), club, "Ben Stopper");
        ASSERT_NO_FATAL_FAILURE(steps.press(QString::fromStdString("player-card-" + stopper)));
        ASSERT_NO_FATAL_FAILURE(steps.waitForEditor());
        ASSERT_NO_FATAL_FAILURE(steps.press("player-editor-delete"));
        ASSERT_NO_FATAL_FAILURE(steps.press("player-editor-delete-confirm"));
        ASSERT_NO_FATAL_FAILURE(steps.waitForRoster(club));
        expected = {"Ada Keeper 1 GK", "Ben Stopper 4 CB archived", "Cal Striker 10 ST"};
        ASSERT_TRUE(waitUntil([&] { return squadOf(*steps.database(), club) == expected; }))
            << ::testing::PrintToString(squadOf(*steps.database(), club));
        ASSERT_TRUE(waitUntil([&] { return road.find(QString::fromStdString("player-card-" + stopper)) == nullptr; }));
        road.shot("squad", "edited");

        // The system back leaves the squad for the library.
        road.pressKey(Qt::Key_Back);
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/teams"; }));
        left = squadOf(*steps.database(), club);
        EXPECT_TRUE(first.warnings.empty()) << first.warnings.front();
    }
    {
        AppStart second(file.path(), size, {}, {}, testing::darkWhenShotsAre);
        Steps steps(second);
        CoachRoad& road = steps.road;
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/matches"; }));
        ASSERT_NO_FATAL_FAILURE(steps.press("nav-teams"));
        ASSERT_NO_FATAL_FAILURE(steps.press(QString::fromStdString("team-open-" + club)));
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/teams/" + club; }));
        for (const char* name : {"Ada Keeper", "Cal Striker"}) {
            const std::string id = playerNamed(*steps.database(), club, name);
            EXPECT_TRUE(road.waitFor(QString::fromStdString("player-card-" + id))) << name;
        }
        EXPECT_EQ(squadOf(*steps.database(), club), left);
        EXPECT_FALSE(teamNamed(*steps.database(), "Harbour Town", "opponent").empty());
        EXPECT_TRUE(second.warnings.empty()) << second.warnings.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SquadRoad, ::testing::Values(QSize(1440, 900), QSize(390, 844), QSize(844, 390)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace corvane

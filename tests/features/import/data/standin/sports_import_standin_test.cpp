#include <QPromise>
#include <chrono>

#include "core/database/tables/all_tables.h"
#include "core/sync/mutation_writer.h"
#include "features/import/data/sports_import_service.h"
#include "features/import/data/sports_proxy_client.h"
#include "features/roster/data/player_repository.h"
#include "tests/core/database/database_test_support.h"
#include "tests/features/import/data/standin/import_standin_support.h"
#include "tests/support/manual_clock.h"

namespace corvane::import::testing {
namespace {

using namespace std::chrono;

const Timestamp kNow = Timestamp{sys_days{year{2026} / 12 / 15}} + hours{12};

// Turns the outcome of an action into one comparable text, "code: message", with "(none)" for an
// AppException that has no code. Its handler stands first because handlers are tried in order and
// a more general one could catch it and lose the code. An action that does not throw gives "(no
// failure)", so a missing error fails the comparison too.
std::string failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const AppException& error) {
        return error.code().value_or("(none)") + ": " + error.message();
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    }
    return "(no failure)";
}

// A signed-in stand-in user with a key, the proxy client over the real backend client, and a player
// repository over a real database file with one team.
class SportsImportStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = StandInClient::shared().createUser("import");
        putBackendKey(user, "key-" + user.id);
        backend = signedInClient(user);
        keys = device.store(backend);
        // The key check is a callback, run when the client asks, so clearing the key store in the
        // middle of a test takes effect without building a new client.
        client = std::make_shared<SportsProxyClient>(SportsProxyClient::Options{
            SportsProxyClient::invokeThrough(backend), [this] { return keys->hasKey(); }, clock});
        database = temp.open(std::nullopt, clock);
        // Operation ids count up as op-1, op-2 and so on, and the wait callback returns a finished
        // future, so a pause the writer asks for takes no real time.
        writer = std::make_shared<MutationWriter>(MutationWriter::Options{
            database, [] {}, clock, [this] { return "op-" + std::to_string(++operations); },
            [](milliseconds) {
                return QtFuture::makeReadyFuture();
            }});
        players = std::make_shared<roster::PlayerRepository>(roster::PlayerRepository::Options{
            database, writer, [this] { return "p" + std::to_string(++ids); }, clock});
        db::TeamsCompanion team = db::TeamsCompanion::insert("t1", "football", "Rovers", kNow, kNow);
        team.workspaceId = std::string("w1");
        await(database->insert(team));
        service = makeService(client);
    }

    std::shared_ptr<SportsImportService> makeService(std::shared_ptr<SportsProxyClient> proxy) {
        return std::make_shared<SportsImportService>(SportsImportService::Options{
            players, std::move(proxy), [this](std::optional<std::string> address) {
                cachedAddresses.push_back(address.value_or("(none)"));
                // The faked cache path keeps what follows the last slash:
                // ".../media/v1/player-90012.png" becomes "/cache/player-90012.png". With no
                // slash, npos + 1 wraps to 0 and the whole text is kept.
                return QtFuture::makeReadyFuture(
                    std::optional<std::string>("/cache/" + address->substr(address->rfind('/') + 1)));
            }});
    }

    /// The proxy calls the user made so far, as the stand-in logged them.
    std::vector<std::string> proxyPaths() const {
        std::vector<std::string> paths;
        // The path collected is the one inside the request body, such as
        // "players/squads?team=9003", not the URL of the function, which only serves as a filter.
        for (const nlohmann::json& entry : StandInClient::shared().admin(
                 "GET", "log?user=" + user.id + "&path=/functions/v1/sports-proxy")) {
            paths.push_back(entry["body"]["path"].get<std::string>());
        }
        return paths;
    }
    void clearLog() const { StandInClient::shared().admin("DELETE", "log?user=" + user.id); }
    // The fault is taken by value and narrowed to this user and the proxy endpoint, so calls to
    // other endpoints go through untouched. Callers add the kind, the status and how many calls it
    // hits.
    void fault(nlohmann::json switched) const {
        switched["user"] = user.id;
        switched["path"] = "/functions/v1/sports-proxy";
        StandInClient::shared().admin("POST", "faults", switched);
    }

    // Has no filter on archived players, so its size also reveals a duplicate that stands beside
    // an archived row. Ids sort as text, which puts p10 before p2.
    std::vector<db::Player> roster() {
        return await(database->select(db::Query<db::PlayersTable>().orderBy(db::PlayersTable::id.asc())));
    }

    // Leaves height and photo empty. With a client present, importing such an item triggers a
    // profile request, so tests that want none must fill in both.
    static SportsCatalogItem playerItem(std::string id, std::string name, std::optional<std::int64_t> number,
                                        std::string sport = "football") {
        SportsCatalogItem item;
        item.sportId = std::move(sport);
        item.level = SportsCatalogLevel::player;
        item.externalId = std::move(id);
        item.name = std::move(name);
        item.shirtNumber = number;
        return item;
    }

    StandInUser user;
    Device device;
    std::shared_ptr<BackendClient> backend;
    std::shared_ptr<SportsApiKeyStore> keys;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kNow);
    std::shared_ptr<SportsProxyClient> client;
    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<roster::PlayerRepository> players;
    std::shared_ptr<SportsImportService> service;
    std::vector<std::string> cachedAddresses;
    int operations = 0;
    int ids = 0;
};

TEST_F(SportsImportStandInTest, ASquadIsReadThroughThePlanRetryAndAtMostEightPages) {
    // Valley Athletic: 40 players, two a page (20 pages), a plan from 2021 to 2023; in December
    // 2026 the default season is 2026.
    const std::vector<SportsCatalogItem> squad = await(client->teamSquad(std::nullopt, "football", "9003"));
    // The request for 2026 is refused because of the plan; the client then takes the newest season
    // the refusal allows, 2023, and asks again.
    std::vector<std::string> expected{"players/squads?team=9003", "players?team=9003&season=2026",
                                      "players?team=9003&season=2023"};
    // The first page carries no page parameter, so pages 2 to 8 add seven requests, ten in all.
    for (int page = 2; page <= 8; ++page) {
        expected.push_back("players?team=9003&season=2023&page=" + std::to_string(page));
    }
    EXPECT_EQ(proxyPaths(), expected);
    // All 40 come from the single squad request. The eight season pages cover 8 x 2 = 16 of them,
    // and the other 24 stay without a season.
    ASSERT_EQ(squad.size(), 40u);
    EXPECT_EQ(squad.front().name, "Vic Player01");
    EXPECT_EQ(squad.front().season, 2023);         // merged from the season list
    EXPECT_EQ(squad.back().season, std::nullopt);  // beyond the eighth page
    EXPECT_EQ(squad.front().logoUrl, StandInClient::shared().url() + "/media/v1/crest-9003.png");

    const auto crest = StandInClient::shared().send("GET", "/media/v1/crest-9003.png");
    EXPECT_EQ(crest.status, 200);
    EXPECT_EQ(crest.header("content-type"), "image/png");
    // The hex escape ends before P, which is no hex digit, so the text is the byte 0x89 followed
    // by PNG, the start of the PNG signature.
    EXPECT_TRUE(crest.body.startsWith("\x89PNG"));
}

TEST_F(SportsImportStandInTest, TheProxysRefusalsBecomeCodedErrors) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string failure;
    };
    const std::vector<Case> cases{
        {"no backend key behind a local one",
         [&] {
             // Only the backend row goes; the local key stays, so the client's own check passes
             // and the refusal comes from the other side.
             StandInClient::shared().asUser(user, "DELETE",
                                            "/rest/v1/user_sports_credentials?user_id=eq." + user.id);
         },
         "api_key_required: api_key_required"},
        {"a key the service rejects, at 200", [&] { putBackendKey(user, "rejected-" + user.id); },
         "api_key_rejected: Error/Missing application key. Go to the dashboard to get your API application "
         "key."},
        {"a server error",
         [&] {
             fault({{"kind", "status"}, {"status", 502}, {"count", 1}});
         },
         "(none): The function sports-proxy failed (HTTP 502)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Key and owner are written anew in each round, so the local check passes whatever the
        // round before left behind.
        await(device.storage->writeSecureValue(kSportsApiKeySecureKey, "local-key"));
        await(device.storage->writeSecureValue(SportsApiKeyStore::kOwnerSecureKey, user.id));
        c.arrange();
        EXPECT_EQ(failureOf([&] { await(client->countries("football")); }), c.failure);
        // Puts back the working backend key that the round may have deleted or replaced.
        putBackendKey(user, "key-" + user.id);
    }
    // Without any key nothing is sent.
    await(keys->clear());
    // Emptied so that the empty path list below proves the refusal came from the client itself.
    // Its message differs from the backend's for the same code.
    clearLog();
    EXPECT_EQ(failureOf([&] { await(client->countries("football")); }),
              "api_key_required: Add your API-Sports key in Settings.");
    EXPECT_TRUE(proxyPaths().empty());
}

TEST_F(SportsImportStandInTest, ImportingASquadTwiceRefreshesThePlayersAndBringsBackTheArchived) {
    const std::vector<SportsCatalogItem> squad = await(client->teamSquad(2024, "football", "9001"));
    ASSERT_EQ(squad.size(), 4u);
    const std::vector<db::Player> first = await(service->importPlayers(squad, "t1"));
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].displayName, "Alex Keeper");
    EXPECT_EQ(first[0].primaryPositionCode, "GK");
    EXPECT_EQ(first[3].primaryPositionCode, "ST");
    EXPECT_EQ(first[1].shirtNumber, 4);
    EXPECT_EQ(first[1].heightCm, 186);
    EXPECT_EQ(first[1].externalSource, "api-sports");
    EXPECT_EQ(first[1].externalId, "90012");
    EXPECT_EQ(first[1].photoPath, StandInClient::shared().url() + "/media/v1/player-90012.png");
    EXPECT_EQ(first[1].localPhotoPath, "/cache/player-90012.png");
    EXPECT_EQ(first[1].photoVersion, 0);  // a remote photo needs no upload

    // One player is archived and another renamed by hand, to see what a second import of the same
    // items restores, overwrites or leaves.
    await(players->archive(first[2].id));
    db::Player renamed = first[0];
    renamed.displayName = "Our Keeper";
    renamed.nickname = std::string("Wall");
    await(players->update(renamed));

    // Existing players are found again rather than inserted: the ids match the first run and four
    // rows remain. The catalogue name replaces the local one, while the nickname survives.
    const std::vector<db::Player> second = await(service->importPlayers(squad, "t1"));
    EXPECT_EQ(roster().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(second[i].id, first[i].id);
        EXPECT_FALSE(second[i].isArchived);
    }
    EXPECT_EQ(second[0].displayName, "Alex Keeper");
    EXPECT_EQ(second[0].nickname, "Wall");
}

TEST_F(SportsImportStandInTest, ANumberTakenOnTheTeamIsDroppedOnlyForNewPlayers) {
    std::vector<SportsCatalogItem> items{playerItem("9901", "First Seven", 7),
                                         playerItem("9902", "Second Seven", 7)};
    // Height and photo are filled in so that no profile request takes part in this test.
    for (SportsCatalogItem& item : items) {
        item.heightCm = 180;
        item.photoUrl = "https://img.example/" + item.externalId + ".png";
    }
    const std::vector<db::Player> stored = await(service->importPlayers(items, "t1"));
    EXPECT_EQ(stored[0].shirtNumber, 7);
    EXPECT_EQ(stored[1].shirtNumber, std::nullopt);

    // Refreshing the second with the taken number is refused, not absorbed.
    EXPECT_EQ(failureOf([&] { await(service->importPlayer(items[1], "t1")); }),
              "duplicate_number: That shirt number is already used on this team.");
}

TEST_F(SportsImportStandInTest, OnlyItemsWithoutHeightOrPhotoAskForTheProfile) {
    SportsCatalogItem complete = playerItem("90013", "C. Swift", 8);
    complete.heightCm = 176;
    complete.photoUrl = "https://img.example/90013.png";
    SportsCatalogItem bare = playerItem("90014", "D. Arrow", std::nullopt);
    // Has neither height nor photo, so its import asks for the profile and runs into the fault set
    // below. The position is filled in to show that the item's own values are used then.
    SportsCatalogItem failing = playerItem("90011", "A. Keeper", std::nullopt);
    failing.positionCode = "GK";

    clearLog();
    const db::Player kept = await(service->importPlayer(complete, "t1"));
    EXPECT_TRUE(proxyPaths().empty());
    EXPECT_EQ(kept.heightCm, 176);

    const db::Player enriched = await(service->importPlayer(bare, "t1"));
    EXPECT_EQ(proxyPaths(), std::vector<std::string>{"players/profiles?player=90014"});
    EXPECT_EQ(enriched.displayName, "Dan Arrow");
    EXPECT_EQ(enriched.heightCm, 181);
    EXPECT_EQ(enriched.primaryPositionCode, "ST");

    fault({{"kind", "status"}, {"status", 500}, {"count", 1}});
    const db::Player fromItem = await(service->importPlayer(failing, "t1"));
    EXPECT_EQ(fromItem.displayName, "A. Keeper");
    EXPECT_EQ(fromItem.heightCm, std::nullopt);
    EXPECT_EQ(fromItem.primaryPositionCode, "GK");
}

TEST_F(SportsImportStandInTest, WithoutAClientItemsAreStoredAsTheyCameAndFixturesAreNone) {
    const auto offline = makeService(nullptr);
    const db::Player basket =
        await(offline->importPlayer(playerItem("7001", "Tall Guard", 5, "basketball"), "t1"));
    // Neither the item nor a profile gives a position, and ST is stored even for basketball.
    EXPECT_EQ(basket.primaryPositionCode, "ST");
    EXPECT_EQ(basket.photoPath, std::nullopt);

    db::Team linked =
        await(database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals("t1"))));
    EXPECT_TRUE(await(offline->upcomingFixturesFor(linked)).empty());
    EXPECT_TRUE(await(service->upcomingFixturesFor(linked)).empty());  // not linked
    clearLog();
    // Changes only the copy in memory. The spaces around the id are dropped before the request,
    // which asks for team=9002.
    linked.externalId = std::string(" 9002 ");
    const std::vector<SportsFixtureItem> fixtures = await(service->upcomingFixturesFor(linked));
    EXPECT_EQ(proxyPaths(), std::vector<std::string>{"fixtures?team=9002&next=12"});
    ASSERT_EQ(fixtures.size(), 3u);
    EXPECT_EQ(fixtures[0].away.externalId, "9001");
}

}  // namespace
}  // namespace corvane::import::testing

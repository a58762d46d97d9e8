/*
 * Checks what the repository's writes leave in the teams, players and outbox tables, and that a
 * refused write leaves all three as they were. A typical test seeds rows, awaits a call and reads
 * the row back. Refusal checks take a snapshot with stored(), compare the failure code and then
 * compare the snapshot again. Time moves only when a test advances the manual clock, so timestamps
 * can be compared exactly. Settings such as the home club are outside that snapshot and are read
 * separately.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/sync/image/synced_image.h"
#include "features/teams/domain/team_kit_looks.h"
#include "tests/features/teams/data/team_fixture.h"

namespace corvane::teams::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(TeamRepositoryTest, CreateWritesTheTeamAndItsTokenPlayerAsTwoQueuedRoots) {
    for (const char* kind : {"club", "opponent"}) {
        SCOPED_TRACE(kind);
        // Counted again in each pass, because the token player of the first pass is still there in
        // the second.
        const std::size_t before = stored().players.size();
        TeamRepository::NewTeam options;
        options.shortCode = " rov ";
        options.venue = " Park ";
        const db::Team created = await(repository->create(kind, "  North Shore  ", options));
        // The returned team must equal the stored row in every column, so callers need not read it
        // again after a create.
        EXPECT_EQ(created, team(created.id));
        // The name is trimmed, unlike the short code and the venue below.
        EXPECT_EQ(created.name, "North Shore");
        EXPECT_EQ(created.shortCode, " rov ");  // stored as given
        EXPECT_EQ(created.venue, " Park ");
        EXPECT_EQ(created.kind, kind);
        EXPECT_EQ(created.workspaceId, "w1");
        EXPECT_EQ(created.createdBy, "u1");
        EXPECT_EQ(created.sportId, "football");
        EXPECT_EQ(created.preferredFormation, "4-3-3");
        EXPECT_EQ(created.logoVersion, 0);
        EXPECT_EQ(created.kitColor, 0xFF0A66D8);
        EXPECT_EQ(created.oppositionKitColor, 0xFFE10600);
        EXPECT_EQ(created.gkKitColor, 0xFFF5C400);
        EXPECT_FALSE(created.isArchived);
        EXPECT_TRUE(created.isDirty);
        EXPECT_EQ(created.createdAt, kStart);

        const std::vector<db::Player> players = stored().players;
        ASSERT_EQ(players.size(), before + 1);
        // Players come sorted by id and the ids count upwards, so the last one belongs to this
        // pass as long as the counter stays below ten.
        const db::Player& token = players.back();
        EXPECT_EQ(token.teamId, created.id);
        EXPECT_EQ(token.workspaceId, "w1");
        // The token gets this name for a club just as for an opponent.
        EXPECT_EQ(token.displayName, "Opposition");
        EXPECT_EQ(token.primaryPositionCode, "ST");
        EXPECT_TRUE(token.isToken);
        EXPECT_EQ(token.createdAt, kStart);

        // The outbox still holds the rows of the earlier pass, so only those of this team and its
        // token are collected.
        std::vector<std::string> queued;
        for (const db::SyncOutboxData& row : outbox()) {
            if (row.rootId == created.id || row.rootId == token.id) {
                queued.push_back(row.rootTable + "/" + row.kind + "/" + row.status);
            }
        }
        // One row per root. The team comes first because outbox() sorts by root id and the team's
        // id sorts before the token's.
        EXPECT_EQ(queued, (std::vector<std::string>{"teams/upsert/pending", "players/upsert/pending"}));
    }
}

TEST_F(TeamRepositoryTest, CreateRefusalsWriteNothing) {
    addTeam("archived", "Old Club", "club", {.isArchived = true});
    addTeam("deleted", "Gone Club", "club", {.deletedAt = std::optional(kStart)});
    addTeam("elsewhere", "Other Club", "club", {.workspaceId = std::string("w2")});
    // Archived, deleted and other workspaces' clubs do not count.
    const db::Team club = await(repository->create("club", "Rovers"));

    struct Case {
        const char* name;
        // A function and not a future, so each create starts inside the loop, after the snapshot,
        // and its failure belongs to the traced case.
        std::function<QFuture<db::Team>()> create;
        const char* code;
    };
    const auto withSport = [](const char* sport) {
        TeamRepository::NewTeam options;
        options.sportId = sport;
        return options;
    };
    // The third case breaks two rules at once and fixes their order: the missing workspace is
    // reported before the wrong sport.
    const std::vector<Case> cases = {
        {"a second club", [&] { return repository->create("club", "Second"); }, "club_exists"},
        {"another sport", [&] { return repository->create("opponent", "X", withSport("futsal")); },
         "workspace_sport_mismatch"},
        {"no workspace, even with a wrong sport",
         [&] {
             return repositoryFor(std::string("u1"), std::nullopt, "football")
                 ->create("opponent", "X", withSport("rugby"));
         },
         "Sign in to create a team."},
        {"no user",
         [&] { return repositoryFor(std::nullopt, std::string("w1"), "football")->create("opponent", "X"); },
         "Sign in to create a team."},
    };
    // Taken after the first club was created, so that club with its token and queued rows is part
    // of what must stay unchanged.
    const StoredTeams before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureCode(c.create()), c.code);
        EXPECT_EQ(stored(), before);
    }
    // The same repository object is used again: changing the stored role is enough to make its
    // writes fail.
    setRole("viewer");
    EXPECT_EQ(failureCode(repository->create("opponent", "X")), "workspace_read_only");
    EXPECT_EQ(stored(), before);
    // Needed for the create below, which would otherwise be refused as read only.
    setRole("owner");

    // The workspace sport is stored whether it was given or not; opponents are never checked.
    const db::Team opponent = await(repository->create("opponent", "United", withSport("football")));
    EXPECT_EQ(opponent.sportId, "football");
    EXPECT_NE(club.id, opponent.id);
}

TEST_F(TeamRepositoryTest, TheClubRuleIsReadAgainInsideTheWrite) {
    // Both creations pass the read before the write; only the first transaction may insert.
    QFuture<db::Team> first = repository->create("club", "Rovers");
    // Started before the first is awaited. Awaiting in between would let the early read see the
    // first club, and the check inside the transaction would go untested.
    QFuture<db::Team> second = repository->create("club", "Wanderers");
    await(first);
    EXPECT_EQ(failureCode(second), "club_exists");
    EXPECT_EQ(stored().teams.size(), 1U);
    // The refused creation leaves no token player behind either, since team and player are written
    // together or not at all.
    EXPECT_EQ(stored().players.size(), 1U);
}

TEST_F(TeamRepositoryTest, CreateQueuesALogoPickedOnThisDeviceOnly) {
    TeamRepository::NewTeam picked;
    // This file lies in the team-logos folder, which sets it apart from the cached crest further
    // down.
    picked.localLogoPath = kPickedLogo;
    picked.logoPath = "not a url";
    const db::Team withLogo = await(repository->create("opponent", "Picked", picked));
    // Queuing the upload raises the version from 0 to 1, and the same number goes into the object
    // path and the payload.
    EXPECT_EQ(withLogo.logoVersion, 1);
    EXPECT_EQ(withLogo.logoPath, std::nullopt);  // neither a URL nor an object path
    ASSERT_EQ(uploads().size(), 1U);
    const auto payload = nlohmann::json::parse(uploads()[0].payload.value());
    // Built from workspace, team id, version and the extension of the local file.
    EXPECT_EQ(payload["object_path"], "w1/" + withLogo.id + "/logo_v1.png");
    EXPECT_EQ(payload["local_path"], kPickedLogo);
    EXPECT_EQ(payload["logo_version"], 1);

    // An imported crest: a cached file outside the team-logos folder and its URL.
    TeamRepository::NewTeam imported;
    imported.localLogoPath = "/home/coach/.cache/corvane/remote/abc.png";
    imported.logoPath = "https://media.example/teams/33.png";
    const db::Team crest = await(repository->create("opponent", "Imported", imported));
    EXPECT_EQ(crest.logoVersion, 0);
    EXPECT_EQ(crest.logoPath, imported.logoPath);
    // Still the one upload from the first team: the imported crest keeps its URL and queues
    // nothing.
    EXPECT_EQ(uploads().size(), 1U);
}

TEST_F(TeamRepositoryTest, IdentityNormalisesTheShortCode) {
    addTeam("t1", "Rovers", "club", {.shortCode = std::string("OLD")});
    struct Case {
        const char* code;
        std::optional<std::string> stored;
    };
    // Codes are trimmed and put in capitals, eight characters are still accepted, and a blank code
    // is stored as null, not as an empty string.
    const Case cases[] = {{"  rov ", "ROV"}, {"abcdefgh", "ABCDEFGH"}, {"   ", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Moves the time on in each pass, so a write that forgot updatedAt would keep the earlier
        // time and fail the check.
        clock->advance(1s);
        await(repository->updateIdentity("t1", "  Rovers FC ", c.code));
        const db::Team row = team("t1");
        EXPECT_EQ(row.shortCode, c.stored);
        EXPECT_EQ(row.name, "Rovers FC");
        EXPECT_EQ(row.updatedAt, clock->now());
        EXPECT_TRUE(row.isDirty);
    }
    const StoredTeams before = stored();
    // Nine letters, one more than the longest code accepted above. The name in the same call is
    // not written either.
    EXPECT_EQ(failureCode(repository->updateIdentity("t1", "Rovers", "abcdefghi")), "invalid_short_code");
    EXPECT_EQ(stored(), before);
}

TEST_F(TeamRepositoryTest, KitWritesChangeOnlyTheirColumns) {
    addTeam("t1", "Rovers", "club");
    // Read once and deliberately not refreshed, so it goes stale after the first kit write.
    const db::Team held = team("t1");
    // Two quick edits from the same held copy: the second must not undo the first.
    await(repository->updateMainKit(held, KitLook{KitStyle::stripes, 0xFF112233, 0xFF445566, 0xFF000001, 0}));
    await(repository->updateGkKit(held, KitLook{KitStyle::sash, 0xFF00FF00, 0xFF000000, 0, 0xFF0000FF}));
    // This third write also starts from the stale copy, so saving the whole row from it would
    // bring back the old main and goalkeeper kits.
    await(repository->updateOppositionKit(held, KitLook::plainOf(0xFF101010)));
    const db::Team row = team("t1");
    EXPECT_EQ(mainKitOf(row), (KitLook{KitStyle::stripes, 0xFF112233, 0xFF445566, 0xFF000001, 0}));
    EXPECT_EQ(goalkeeperKitOf(row), (KitLook{KitStyle::sash, 0xFF00FF00, 0xFF000000, 0, 0xFF0000FF}));
    EXPECT_EQ(oppositionKitOf(row), KitLook::plainOf(0xFF101010));
    EXPECT_EQ(row.name, "Rovers");

    // The groups are main, opposition and goalkeeper kit, in that order. Distinct small numbers
    // make a swapped column visible: 12 is the last value of the goalkeeper group and must end up
    // as its outside number colour.
    await(repository->updateKit("t1", {0xFF000000, "HOOPS", 1, 2, 3}, {5, "halves", 6, 7, 8},
                                {9, "sash", 10, 11, 12}));
    const db::Team all = team("t1");
    EXPECT_EQ(all.kitStyle, "plain");  // not one of the five names
    EXPECT_EQ(all.oppositionKitStyle, "halves");
    EXPECT_EQ(all.gkKitOutsideNumberColor, 12);
    EXPECT_EQ(all.kitColor, 0xFF000000);
}

TEST_F(TeamRepositoryTest, LogoUpdatesRaiseTheVersionEveryTime) {
    // Starts at version 1 with the object path and local file that a finished upload would leave,
    // written past the repository so that the outbox is empty.
    addTeam("t1", "Rovers", "club",
            {.logoPath = std::string("w1/t1/logo_v1.png"),
             .logoVersion = std::int64_t{1},
             .localLogoPath = std::string(kPickedLogo)});
    // The same local file again: no upload, but the version still rises.
    await(repository->updateLogo("t1", kPickedLogo));
    // The version goes from 1 to 2 although the file is the same.
    EXPECT_EQ(team("t1").logoVersion, 2);
    EXPECT_TRUE(uploads().empty());

    // A different local file needs an upload even though the remote path is an object path.
    const std::string other = "/home/coach/.local/share/corvane/team-logos/new.jpg";
    await(repository->updateLogo("t1", other));
    db::Team row = team("t1");
    EXPECT_EQ(row.logoVersion, 3);
    // The row keeps pointing at the old object while the upload is only queued; the new object
    // path is in the payload alone.
    EXPECT_EQ(row.logoPath, "w1/t1/logo_v1.png");
    EXPECT_EQ(row.localLogoPath, other);
    ASSERT_EQ(uploads().size(), 1U);
    // Takes the raised version 3 and the extension of the new file, jpg, not those of the stored
    // png.
    EXPECT_EQ(nlohmann::json::parse(uploads()[0].payload.value())["object_path"], "w1/t1/logo_v3.jpg");

    // A remote path that is neither URL nor object path is cleared when an upload is queued.
    addTeam("t2", "United", "opponent", {.logoPath = std::string("garbage")});
    await(repository->updateLogo("t2", kPickedLogo));
    // An object path such as the one of t1 above survives the same call; this text does not.
    EXPECT_EQ(team("t2").logoPath, std::nullopt);
    EXPECT_EQ(failureCode(repository->updateLogo("missing", kPickedLogo)), "team_not_found");
}

TEST_F(TeamRepositoryTest, FormationsAndSportAlignment) {
    // Differs from the workspace in sport and has an empty formation, so aligning it has both
    // columns to change.
    addTeam("t1", "Rovers", "club",
            {.sportId = std::string("handball"), .preferredFormation = std::string("")});
    addTeam("t2", "United", "opponent", {.preferredFormation = std::string("4-4-2")});
    const StoredTeams before = stored();
    EXPECT_EQ(failureCode(repository->setPreferredFormation("6-0", "t2")), "invalid_formation");
    // The leading space is enough for a refusal: formations are matched as given, without the
    // trimming that names get.
    EXPECT_EQ(failureCode(repository->setPreferredFormation(" 4-4-2", "t2")), "invalid_formation");
    // The formation itself is valid here, so the failure comes from the unknown id.
    EXPECT_EQ(failureCode(repository->setPreferredFormation("4-4-2", "missing")), "team_not_found");
    EXPECT_EQ(stored(), before);

    // Already a football team: the call returns false and writes nothing, so no needless row is
    // queued for syncing.
    EXPECT_FALSE(await(repository->alignToWorkspaceSport(team("t2"))));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(await(repository->alignToWorkspaceSport(team("t1"))));
    EXPECT_EQ(team("t1").sportId, "football");
    // An empty formation gets the same default that a newly created football team has.
    EXPECT_EQ(team("t1").preferredFormation, "4-3-3");

    await(repository->setPreferredFormation("3-5-2", "t2"));
    EXPECT_EQ(team("t2").preferredFormation, "3-5-2");
}

TEST_F(TeamRepositoryTest, CatalogLinkKeepsWhatIsNotGivenAndRefreshClearsIt) {
    addTeam("t1", "Rovers", "club",
            {.shortCode = std::string("ROV"),
             .venue = std::string("Park"),
             .logoPath = std::string("https://a/l.png"),
             .externalSeason = std::int64_t{2023}});
    // Optional fields set to nullopt mean that the catalog gave no value. linkCatalog and
    // updateCatalog receive the same struct but treat such gaps differently.
    TeamRepository::CatalogClub club{.externalId = "541",
                                     .season = std::nullopt,
                                     .teamId = "t1",
                                     .localLogoPath = std::nullopt,
                                     .remoteLogoUrl = std::nullopt,
                                     .name = " Real Rovers ",
                                     .shortCode = std::nullopt,
                                     .sportId = "football",
                                     .venue = std::nullopt};
    const db::Team linked = await(repository->linkCatalog(club));
    // Given as " Real Rovers ", so the name is trimmed here too.
    EXPECT_EQ(linked.name, "Real Rovers");
    EXPECT_EQ(linked.shortCode, "ROV");
    EXPECT_EQ(linked.venue, "Park");
    EXPECT_EQ(linked.logoPath, "https://a/l.png");
    EXPECT_EQ(linked.externalSource, "api-sports");
    EXPECT_EQ(linked.externalId, "541");
    EXPECT_EQ(linked.externalSeason, std::nullopt);  // none clears the season

    club.season = 2024;
    // Apart from the season, this is the same struct as before. Short code, venue and logo are
    // still nullopt, and this time that erases the stored values.
    const db::Team refreshed = await(repository->updateCatalog(club));
    EXPECT_EQ(refreshed.shortCode, std::nullopt);
    EXPECT_EQ(refreshed.venue, std::nullopt);
    EXPECT_EQ(refreshed.logoPath, std::nullopt);
    EXPECT_EQ(refreshed.externalId, "541");
    EXPECT_EQ(refreshed.externalSeason, 2024);

    club.sportId = "rugby";
    const StoredTeams before = stored();
    EXPECT_EQ(failureCode(repository->linkCatalog(club)), "workspace_sport_mismatch");
    EXPECT_EQ(failureCode(repository->updateCatalog(club)), "workspace_sport_mismatch");
    EXPECT_EQ(stored(), before);

    // The unique index refuses a second live team with the same external id.
    TeamRepository::NewTeam duplicate;
    // Source and id are the pair that t1 now carries after being linked.
    duplicate.externalSource = "api-sports";
    duplicate.externalId = "541";
    // Checks only that the call fails, because the error comes from the database index and not
    // from a rule with its own code.
    EXPECT_NE(failureCode(repository->create("opponent", "Copy", duplicate)), "(no failure)");
    // The snapshot covers players and outbox as well, so the token player and the queued rows of
    // the failed create must be gone too.
    EXPECT_EQ(stored(), before);
}

TEST_F(TeamRepositoryTest, ArchiveAndDeleteTouchOnlyTheTeam) {
    const db::Team club = await(repository->create("club", "Rovers"));
    // Stores the id as home club and as active team; both are read back at the end.
    await(repository->setHomeClub(club.id));
    const std::vector<db::Player> players = stored().players;
    // Separate steps give each write its own time: the archive falls at start plus 5 s and the
    // deletion at start plus 10 s, so the deletion must stamp the row again.
    clock->advance(5s);
    await(repository->archive(club.id));
    EXPECT_TRUE(team(club.id).isArchived);
    clock->advance(5s);
    await(repository->deleteTeam(club.id));
    // Deleting sets a time on the row and does not remove it, so it can still be read by id.
    const db::Team row = team(club.id);
    EXPECT_EQ(row.deletedAt, clock->now());
    EXPECT_EQ(row.updatedAt, clock->now());
    // Compares whole rows, so the token player is neither deleted nor given a new timestamp.
    EXPECT_EQ(stored().players, players);
    // Both settings go on naming a deleted club. Whoever reads them must expect an id that no
    // longer matches a listed team.
    EXPECT_EQ(await(repository->homeClubId()), club.id);
    EXPECT_EQ(await(repository->activeTeamId()), club.id);
}

TEST_F(TeamRepositoryTest, SettingsNeedAWorkspaceForTheHomeClub) {
    const auto loose = repositoryFor(std::string("u1"), std::nullopt, "football");
    // Succeeds without doing anything: with no workspace there is no home club key, and the active
    // id is left unset as well.
    await(loose->setHomeClub("t9"));
    EXPECT_EQ(await(database->setting("active_team_id")), std::nullopt);
    EXPECT_EQ(await(loose->homeClubId()), std::nullopt);

    await(repository->setHomeClub("t1"));
    // The workspace id is part of the key, so each workspace keeps its own home club.
    EXPECT_EQ(await(database->setting("home_club_id:w1")), "t1");
    EXPECT_EQ(await(loose->activeTeamId()), "t1");  // one key for every workspace
    EXPECT_EQ(await(loose->homeClubId()), std::nullopt);
}

}  // namespace
}  // namespace corvane::teams::testing

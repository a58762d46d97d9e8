/*
 * Pins down what the repository writes on create, update and archive, and which failure code it
 * gives when it refuses. Most tests follow one pattern: seed rows directly, take a snapshot with
 * stored(), make the call, then compare the tables again to show that a refusal left the players
 * and the outbox alone. The photo tests also read the queued upload, whose payload must agree with
 * the version in the player row. The cases share one database within a test, so earlier rows count
 * for later cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/features/roster/data/player_fixture.h"

#include "core/json/json.h"

namespace corvane::roster::testing {
namespace {

using namespace std::chrono;

// Midnight UTC of the given day, the form in which the repository stores a birth date.
Timestamp day(int y, unsigned m, unsigned d) {
    return Timestamp{sys_days{year{y} / month{m} / d}};
}

TEST_F(PlayerRepositoryTest, CreateStoresTheNormalisedRowAndQueuesItsRoot) {
    PlayerRepository::NewPlayer input = newPlayer("  Ada Stone ", 9);
    input.primaryPositionCode = " cm ";
    // The position code comes back with its spaces and lower case intact, unlike the name and the
    // nickname, which create trims.
    input.nickname = "  Ace ";
    // Only the day is kept: ten in the morning on 3 April is stored as midnight of 3 April.
    input.dateOfBirth = std::string("1998-04-03T10:00:00Z");
    input.heightCm = 181;
    input.weightKg = 74;
    input.preferredFoot = "left";
    const db::Player created = await(repository->create(input));

    // Compares whole rows, so the returned player must match the stored one in each column,
    // including those not listed below.
    EXPECT_EQ(created, player("p1"));
    EXPECT_EQ(created.workspaceId, "w1");
    EXPECT_EQ(created.teamId, "t1");
    EXPECT_EQ(created.displayName, "Ada Stone");
    EXPECT_EQ(created.nickname, "Ace");
    EXPECT_EQ(created.primaryPositionCode, " cm ");
    EXPECT_EQ(created.shirtNumber, 9);
    EXPECT_EQ(created.dateOfBirth, day(1998, 4, 3));
    EXPECT_EQ(created.heightCm, 181);
    EXPECT_EQ(created.weightKg, 74);
    EXPECT_EQ(created.preferredFoot, "left");
    EXPECT_EQ(created.photoVersion, 0);
    EXPECT_FALSE(created.isArchived);
    EXPECT_FALSE(created.isToken);
    EXPECT_EQ(created.version, 1);
    EXPECT_EQ(created.createdAt, kStart);
    EXPECT_EQ(created.updatedAt, kStart);
    EXPECT_EQ(created.deletedAt, std::nullopt);
    EXPECT_TRUE(created.isDirty);

    // Without a picked photo a create queues a single row, the upsert of the player itself.
    const std::vector<db::SyncOutboxData> rows = outbox();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].rootTable, "players");
    EXPECT_EQ(rows[0].rootId, "p1");
    EXPECT_EQ(rows[0].kind, "upsert");
    EXPECT_EQ(rows[0].status, "pending");
}

TEST_F(PlayerRepositoryTest, MeasuresOutsideTheirRangesAndUnreadableDatesAreStoredAsNone) {
    struct Case {
        std::optional<std::int64_t> height, weight;
        const char* birth;
        std::optional<std::int64_t> storedHeight, storedWeight;
        std::optional<Timestamp> storedBirth;
    };
    // The limits are inclusive: heights 50 to 300 and weights 10 to 400 are kept, and one step
    // outside gives none. Month 13 is unreadable, but day 30 of February 2001 rolls over: that
    // month has 28 days, so the date becomes 2 March. An empty text and a date with slashes give
    // none.
    const std::vector<Case> cases = {
        {49, 9, "1998-13-03", std::nullopt, std::nullopt, std::nullopt},
        {50, 10, "2001-02-30", 50, 10, day(2001, 3, 2)},
        {300, 400, "", 300, 400, std::nullopt},
        {301, 401, "06/05/2001", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height.value_or(-1)));
        PlayerRepository::NewPlayer input = newPlayer("A");
        input.heightCm = c.height;
        input.weightKg = c.weight;
        input.dateOfBirth = std::string(c.birth);
        const db::Player created = await(repository->create(input));
        EXPECT_EQ(created.heightCm, c.storedHeight);
        EXPECT_EQ(created.weightKg, c.storedWeight);
        EXPECT_EQ(created.dateOfBirth, c.storedBirth);

        // An update re-applies the rules to what the caller passes.
        db::Player changed = created;
        // The raw measures are put back into the created row, so 301 and 401 reach update even
        // though create had already stored none for them.
        changed.heightCm = c.height;
        changed.weightKg = c.weight;
        await(repository->update(changed));
        EXPECT_EQ(player(created.id).heightCm, c.storedHeight);
        EXPECT_EQ(player(created.id).weightKg, c.storedWeight);
    }
}

TEST_F(PlayerRepositoryTest, AShirtNumberIsUniqueAmongTheTeamsActivePlayers) {
    addPlayer("active7", "t1", 7);
    addPlayer("archived8", "t1", 8, {.isArchived = true});
    addPlayer("deleted9", "t1", 9, {.deletedAt = std::optional(kStart)});
    addPlayer("other10", "t2", 10);
    struct Case {
        const char* name;
        std::optional<std::int64_t> number;
        // "(no failure)" is what failureCode gives for a call that succeeds.
        std::string code;
    };
    // Each success leaves another active player in t1, so a number that was free is taken
    // afterwards. That is why no number appears twice, while "no number" may repeat without a
    // clash.
    const std::vector<Case> cases = {
        {"worn by an active player", 7, "duplicate_number"},
        {"worn by an archived player", 8, "(no failure)"},
        {"worn by a deleted player", 9, "(no failure)"},
        {"worn on another team", 10, "(no failure)"},
        {"no number", std::nullopt, "(no failure)"},
        {"no number again", std::nullopt, "(no failure)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredPlayers before = stored();
        EXPECT_EQ(failureCode(repository->create(newPlayer("New", c.number))), c.code);
        // A successful create changes the tables, so only a refusal is compared with the snapshot.
        if (c.code != "(no failure)") {
            EXPECT_EQ(stored(), before);
        }
    }
}

TEST_F(PlayerRepositoryTest, AnUpdateKeepsItsOwnNumberAndCannotTakeAnothers) {
    addPlayer("a", "t1", 7);
    addPlayer("b", "t1", 8);
    db::Player a = player("a");
    a.displayName = " Renamed ";
    a.nickname = "  Spaced ";
    // Moves the clock so that updatedAt can be told apart from createdAt, which an update must
    // leave at kStart.
    clock->advance(seconds{30});
    await(repository->update(a));
    const db::Player updated = player("a");
    EXPECT_EQ(updated.displayName, "Renamed");
    // Update trims the display name but keeps the nickname's spaces, where create trims both.
    EXPECT_EQ(updated.nickname, "  Spaced ");
    EXPECT_EQ(updated.shirtNumber, 7);
    EXPECT_EQ(updated.updatedAt, kStart + seconds{30});
    EXPECT_EQ(updated.createdAt, kStart);
    EXPECT_TRUE(updated.isDirty);

    // The team, the workspace and the token flag stay as stored.
    db::Player moved = updated;
    moved.teamId = "t2";
    moved.workspaceId = "w9";
    moved.isToken = true;
    // The new number is saved by the same call, which proves that the update ran and left out the
    // team, the workspace and the token flag on purpose.
    moved.shirtNumber = 11;
    await(repository->update(moved));
    EXPECT_EQ(player("a").teamId, "t1");
    EXPECT_EQ(player("a").workspaceId, "w1");
    EXPECT_FALSE(player("a").isToken);
    EXPECT_EQ(player("a").shirtNumber, 11);

    const StoredPlayers before = stored();
    db::Player clash = player("a");
    // 8 is worn by b. Player a's own number does not count against it, as the first update with 7
    // showed.
    clash.shirtNumber = 8;
    EXPECT_EQ(failureCode(repository->update(clash)), "duplicate_number");
    db::Player missing = player("a");
    missing.id = "nobody";
    // The copy carries number 11, which a still wears. Clearing it keeps the number check from
    // answering before the lookup of the id.
    missing.shirtNumber = std::nullopt;
    EXPECT_EQ(failureCode(repository->update(missing)), "player_not_found");
    EXPECT_EQ(failureCode(repository->archive("nobody")), "player_not_found");
    EXPECT_EQ(stored(), before);
}

// Two saves in flight for the same team and number both pass the read before the write; the check
// inside the write lets only the first one in.
TEST_F(PlayerRepositoryTest, TwoSavesInFlightCannotBothTakeANumber) {
    // Both calls start before either is awaited; awaiting the first before starting the second
    // would test only the earlier read.
    QFuture<db::Player> first = repository->create(newPlayer("First", 5));
    QFuture<db::Player> second = repository->create(newPlayer("Second", 5));
    EXPECT_EQ(await(first).shirtNumber, 5);
    EXPECT_EQ(failureCode(second), "duplicate_number");
    EXPECT_EQ(stored().players.size(), 1U);
    // The refused save leaves no outbox row either, so nothing is queued for a player that was not
    // stored.
    EXPECT_EQ(outbox().size(), 1U);
}

TEST_F(PlayerRepositoryTest, AMissingTeamOrOneWithoutAWorkspaceIsRefused) {
    addTeam("empty", "");
    addTeam("blank", "   ");
    // An unknown team, an empty workspace id and one made only of spaces all end in the same code.
    for (const char* teamId : {"missing", "empty", "blank"}) {
        SCOPED_TRACE(teamId);
        const StoredPlayers before = stored();
        EXPECT_EQ(failureCode(repository->create(newPlayer("A", std::nullopt, teamId))),
                  "team_without_workspace");
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(PlayerRepositoryTest, ASecondLiveRowOfTheSameOutsideRecordFailsOnTheIndex) {
    // The player has no shirt number, so a repeated create gets past the number check and reaches
    // the insert.
    PlayerRepository::NewPlayer imported = newPlayer("Imported");
    imported.externalSource = PlayerRepository::kExternalSource;
    imported.externalId = "276";
    await(repository->create(imported));
    const StoredPlayers before = stored();
    // The repeated create has its own new id, so the clash comes from the outside record and not
    // from the player id. It surfaces as a general database failure, and the snapshot shows that
    // the outbox stayed unchanged too.
    EXPECT_EQ(failureCode(repository->create(imported)), "database.failed");
    EXPECT_EQ(stored(), before);
    // Another team may hold the same record.
    imported.teamId = "t2";
    EXPECT_EQ(failureCode(repository->create(imported)), "(no failure)");
}

TEST_F(PlayerRepositoryTest, AViewerIsRefusedByTheWritePathAfterTheChecks) {
    addPlayer("a", "t1", 7);
    setRole("viewer");
    const StoredPlayers before = stored();
    // The number and team checks answer before the role is looked at, so a viewer sees the same
    // codes as an editor. Only input that passes them, such as the free number 8, gets
    // workspace_read_only.
    EXPECT_EQ(failureCode(repository->create(newPlayer("A", 7))), "duplicate_number");
    EXPECT_EQ(failureCode(repository->create(newPlayer("A", std::nullopt, "missing"))),
              "team_without_workspace");
    EXPECT_EQ(failureCode(repository->create(newPlayer("A", 8))), "workspace_read_only");
    // Player a keeps its own number and clashes with nobody, so the archive gets as far as the
    // role check.
    EXPECT_EQ(failureCode(repository->archive("a")), "workspace_read_only");
    EXPECT_EQ(stored(), before);
}

TEST_F(PlayerRepositoryTest, APickedPhotoIsQueuedForUploadAfterTheRow) {
    struct Case {
        const char* name;
        std::string local;
        std::optional<std::string> remote;
        std::int64_t version;
        std::optional<std::string> storedRemote;
        std::optional<std::string> objectPath;
    };
    // An object path is workspace, team, player id and "profile_v" with the version, followed by
    // the file's extension in lower case: Face.PNG ends in ".png". The ids follow the order of the
    // cases, so moving a case changes the expected paths. A remote value that is neither a URL nor
    // an object path is dropped, while the imported photo keeps its URL, stays at version 0 and
    // queues nothing.
    const std::vector<Case> cases = {
        {"picked jpg", kPickedPhoto, std::nullopt, 1, std::nullopt, "w1/t1/p1/profile_v1.jpg"},
        {"picked PNG", "/app/player-photos/Face.PNG", std::nullopt, 1, std::nullopt,
         "w1/t1/p2/profile_v1.png"},
        {"picked, remote neither URL nor object", kPickedPhoto, "garbage", 1, std::nullopt,
         "w1/t1/p3/profile_v1.jpg"},
        {"imported photo", "/cache/images/276.png", "https://media.example/players/276.png", 0,
         "https://media.example/players/276.png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRepository::NewPlayer input = newPlayer("A");
        input.localPhotoPath = c.local;
        input.photoPath = c.remote;
        const db::Player created = await(repository->create(input));
        EXPECT_EQ(created.photoVersion, c.version);
        EXPECT_EQ(created.photoPath, c.storedRemote);
        EXPECT_EQ(created.localPhotoPath, c.local);
        // Uploads of earlier cases are still in the table, so the query is narrowed to this
        // player.
        const std::vector<db::SyncOutboxData> queued = await(database->select(
            db::Query<db::SyncOutboxTable>().where(db::SyncOutboxTable::kind.equals("upload") &&
                                                   db::SyncOutboxTable::rootId.equals(created.id))));
        if (!c.objectPath) {
            EXPECT_TRUE(queued.empty());
            continue;
        }
        ASSERT_EQ(queued.size(), 1U);
        const OrderedJson payload = OrderedJson::parse(queued[0].payload.value_or("{}"));
        EXPECT_EQ(payload["object_path"], *c.objectPath);
        EXPECT_EQ(payload["local_path"], c.local);
        EXPECT_EQ(payload["photo_version"], 1);
    }
}

TEST_F(PlayerRepositoryTest, AnUpdatePhotoRaisesTheVersionOnlyForANewPickedFile) {
    addPlayer("a", "t1", std::nullopt,
              {.photoPath = std::optional<std::string>("w1/t1/a/profile_v3.jpg"),
               .photoVersion = std::int64_t{3},
               .localPhotoPath = std::optional<std::string>("/app/player-photos/old.jpg")});

    // The same file, already uploaded: nothing queued.
    await(repository->update(player("a")));
    EXPECT_EQ(player("a").photoPath, "w1/t1/a/profile_v3.jpg");
    EXPECT_EQ(player("a").photoVersion, 3);
    EXPECT_TRUE(uploads().empty());

    // An imported photo: a photo path of none keeps the stored URL.
    addPlayer("imported", "t1", std::nullopt,
              {.photoPath = std::optional<std::string>("https://media.example/276.png"),
               .localPhotoPath = std::optional<std::string>("/cache/images/276.png")});
    db::Player withoutRemote = player("imported");
    withoutRemote.photoPath = std::nullopt;
    await(repository->update(withoutRemote));
    EXPECT_EQ(player("imported").photoPath, "https://media.example/276.png");
    EXPECT_EQ(player("imported").photoVersion, 0);
    EXPECT_TRUE(uploads().empty());

    db::Player repicked = player("a");
    repicked.localPhotoPath = "/app/player-photos/new.jpg";
    await(repository->update(repicked));
    // The version goes from 3 to 4 and the queued upload names v4, while the row still points at
    // the v3 object.
    EXPECT_EQ(player("a").photoVersion, 4);
    EXPECT_EQ(player("a").photoPath, "w1/t1/a/profile_v3.jpg");
    ASSERT_EQ(uploads().size(), 1U);
    EXPECT_EQ(OrderedJson::parse(*uploads()[0].payload)["object_path"], "w1/t1/a/profile_v4.jpg");

    // Not yet uploaded: every update raises the version again and replaces the queued upload.
    addPlayer("b", "t1", std::nullopt,
              {.photoPath = std::optional<std::string>("not/a/remote"),
               .localPhotoPath = std::optional<std::string>("/app/player-photos/b.jpg")});
    // "not/a/remote" does not count as an uploaded photo, so the unchanged local file is queued
    // again: version 0 becomes 1, then 2. The stored path is cleared to none.
    await(repository->update(player("b")));
    await(repository->update(player("b")));
    EXPECT_EQ(player("b").photoVersion, 2);
    EXPECT_EQ(player("b").photoPath, std::nullopt);
    // One upload belongs to a and one to b; the second update of b replaced its v1 entry and did
    // not add a third row.
    ASSERT_EQ(uploads().size(), 2U);
    EXPECT_EQ(OrderedJson::parse(*uploads()[1].payload)["object_path"], "w1/t1/b/profile_v2.jpg");
}

TEST_F(PlayerRepositoryTest, ArchivingIsAFullUpdateThatKeepsTheRow) {
    addPlayer("a", "t1", 7,
              {.externalSource = std::optional<std::string>("api-sports"),
               .externalId = std::optional<std::string>("276")});
    clock->advance(seconds{5});
    await(repository->archive("a"));
    const db::Player archived = player("a");
    EXPECT_TRUE(archived.isArchived);
    EXPECT_EQ(archived.updatedAt, kStart + seconds{5});
    EXPECT_EQ(archived.deletedAt, std::nullopt);
    // The lookup by outside id still finds an archived player; only the token and deleted rows are
    // left out of it.
    EXPECT_EQ(await(repository->findByExternal("276", "t1")), archived);
    // Archiving queues an ordinary upsert of the row, not a deletion.
    ASSERT_EQ(outbox().size(), 1U);
    EXPECT_EQ(outbox()[0].kind, "upsert");

    // An update with the flag cleared brings the player back.
    db::Player back = archived;
    back.isArchived = false;
    await(repository->update(back));
    EXPECT_FALSE(player("a").isArchived);

    // Rows merged from two devices may share a number; archiving one of them is refused until a
    // number is edited.
    addPlayer("twin", "t1", 7);
    EXPECT_EQ(failureCode(repository->archive("twin")), "duplicate_number");
    EXPECT_FALSE(player("twin").isArchived);
}

TEST_F(PlayerRepositoryTest, ArchivingSeveralStopsAtTheFirstFailure) {
    addPlayer("a", "t1", 1);
    addPlayer("b", "t1", 2);
    addPlayer("b-twin", "t1", 2);
    addPlayer("c", "t1", 3);
    // a is archived, b fails because b-twin also wears 2, and c is not reached. The work on a is
    // kept, so a caller must expect a partly archived list after a failure.
    EXPECT_EQ(failureCode(repository->archiveMany({"a", "b", "c"})), "duplicate_number");
    EXPECT_TRUE(player("a").isArchived);
    EXPECT_FALSE(player("b").isArchived);
    EXPECT_FALSE(player("c").isArchived);

    // An id given twice is archived once.
    await(repository->archiveMany({"c", "c"}));
    EXPECT_TRUE(player("c").isArchived);
}

}  // namespace
}  // namespace corvane::roster::testing

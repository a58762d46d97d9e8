/*
 * Checks how picked images travel to object storage and how cloud images come back to disk, both
 * by calling SyncedImageSync directly and through a SyncEngine's push and pull. Storage is kept in
 * memory and records its traffic, while the image files are real files in a temporary directory.
 * On the way up, a queued file is uploaded first, its object path and version are written into the
 * row, and the row is then pushed. On the way down, the path in a cloud row leads to a cached file
 * whose location is recorded in the local row. The engine and the directly used sync object share
 * one database, storage and image store.
 */
#include "core/sync/synced_image_sync.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <filesystem>

#include "core/backend/backend_errors.h"
#include "core/sync/remote_image_store.h"
#include "core/sync/sync_error_classifier.h"
#include "tests/core/sync/sync_engine_fixture.h"
#include "tests/support/scripted_http_server.h"

namespace corvane {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// Object storage in memory: what was stored, scripted failures, and uploads that wait for a test.
struct ScriptedStorage {
    struct Upload {
        std::string bucket;
        std::string objectPath;
        QByteArray bytes;
    };
    // Kept in upload order, which the backfill test compares.
    std::vector<Upload> uploads;
    std::map<std::string, QByteArray> objects;  // "bucket/path"
    std::vector<std::string> downloads;
    std::exception_ptr nextUploadError;
    // Stays null until an upload is actually held, so a test can wait on it to know that the
    // upload has begun.
    std::shared_ptr<QPromise<void>> heldUpload;
    bool holdNextUpload = false;

    SyncedImageIO io() {
        SyncedImageIO io;
        io.upload = [this](std::string bucket, std::string path, QByteArray bytes) -> QFuture<void> {
            // The exchange clears the error, so it fails a single upload. It returns before
            // anything is recorded, which means `uploads` lists only accepted ones.
            if (auto error = std::exchange(nextUploadError, nullptr)) {
                return QtFuture::makeExceptionalFuture(error);
            }
            uploads.push_back({bucket, path, bytes});
            objects[bucket + "/" + path] = bytes;
            // A held upload has already been recorded and its object stored; only the completion
            // is delayed.
            if (std::exchange(holdNextUpload, false)) {
                heldUpload = std::make_shared<QPromise<void>>();
                heldUpload->start();
                return heldUpload->future();
            }
            return QtFuture::makeReadyFuture();
        };
        io.download = [this](std::string bucket, std::string path) -> QFuture<QByteArray> {
            // Recorded before the lookup, so a download that ends in 404 counts as well.
            downloads.push_back(bucket + "/" + path);
            const auto found = objects.find(bucket + "/" + path);
            if (found == objects.end()) {
                return QtFuture::makeExceptionalFuture<QByteArray>(
                    std::make_exception_ptr(StorageError("404", "Object not found")));
            }
            return QtFuture::makeReadyFuture(found->second);
        };
        // Reading goes to the real disk, so missing and empty files in the tests are real cases
        // rather than scripted ones.
        io.readFile = &SyncedImageIO::readLocalFile;
        return io;
    }
};

// Builds an outbox row in memory without inserting it. Tests hand it straight to `pushUpload`, so
// whatever appears in the outbox afterwards was put there by the code under test.
db::SyncOutboxData uploadRow(const std::string& table, const std::string& id,
                             std::optional<std::string> payload) {
    return db::SyncOutboxData{table, id,         "upload",     "pending",    std::move(payload), "op",
                              0,     kSyncStart, std::nullopt, std::nullopt, kSyncStart,         kSyncStart};
}

// Extends the engine fixture with image folders and storage, and builds the engine and the sync
// object on first use. A test that needs only one of them never creates the other.
class SyncedImageSyncTest : public SyncEngineFixture {
protected:
    void SetUp() override {
        SyncEngineFixture::SetUp();
        picks = QDir(files.path()).filePath("app/team-logos").toStdString();
        QDir().mkpath(QString::fromStdString(picks));
        QDir().mkpath(QDir(files.path()).filePath("app/player-photos"));
        QDir().mkpath(QDir(files.path()).filePath("app/field-images"));
    }
    // Built on the first call and reused afterwards. Construction has an effect on `store`, so the
    // test about installing the download relies on choosing the moment of this call.
    SyncEngine& imageEngine() {
        if (!_imageEngine) {
            SyncEngine::Options o = options();
            o.imageIO = storage.io();
            o.imageStore = &store;
            _imageEngine = std::make_unique<SyncEngine>(std::move(o));
        }
        return *_imageEngine;
    }
    SyncedImageSync& imageSync() {
        if (!_sync) {
            _sync = std::make_unique<SyncedImageSync>(
                SyncedImageSync::Options{database, storage.io(), &store, clock, [this] {
                                             // Gives predictable ids, since the counter is raised
                                             // before it is used.
                                             return "new-" + std::to_string(++ids);
                                         }});
        }
        return *_sync;
    }
    /// A file picked on this device into the kind's folder.
    std::string pickFile(const std::string& relative, const QByteArray& bytes = "image-bytes") {
        const QString path = QDir(files.path()).filePath(QString::fromStdString(relative));
        QFile file(path);
        // QFile does not create folders, so the target folder must be one of those made in
        // `SetUp`.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }
    void sql(const std::string& statement, std::vector<db::SqlValue> args = {}) {
        await(database->customStatement(statement, std::move(args), {"teams", "players", "field_views"}));
    }
    db::ResultRow rowOf(const std::string& table, const std::string& id) {
        // The table name is joined into the statement because SQL cannot bind it; the id is bound.
        // If no row matches, the size check fails and `at(0)` then throws, ending the test.
        auto rows = await(database->customSelect("SELECT * FROM " + table + " WHERE id = ?", {id}));
        EXPECT_EQ(rows.size(), 1u);
        return rows.at(0);
    }
    // Looks only at rows of kind `upload`, since the same root can also have a row that queues its
    // upsert. The table is not compared, so ids should be unique across tables within a test.
    std::optional<db::SyncOutboxData> uploadRowOf(const std::string& id) {
        for (auto& row : outbox()) {
            if (row.rootId == id && row.kind == "upload") {
                return row;
            }
        }
        return std::nullopt;
    }
    void seedPlayer(const std::string& id, const std::string& teamId) {
        OrderedJson row = OrderedJson::object();
        row["id"] = id;
        row["workspace_id"] = "w";
        row["team_id"] = teamId;
        row["display_name"] = "Player " + id;
        row["primary_position_code"] = "CM";
        row["version"] = 1;
        row["updated_at"] = isoSeconds(0);
        row["deleted_at"] = nullptr;
        seed(SyncRootTable::players, row);
    }
    void seedFieldView(const std::string& id, std::optional<std::string> workspace) {
        // An absent workspace is bound as SQL NULL, which the backfill test uses for a view that
        // must not be uploaded.
        sql("INSERT INTO field_views (id, workspace_id, sport_id, name, created_at, updated_at) "
            "VALUES (?, ?, 'football', 'View', 0, 0)",
            {id, workspace ? db::SqlValue(*workspace) : db::SqlValue()});
    }

    QTemporaryDir files;
    std::string picks;
    ScriptedStorage storage;
    // Must stay below `files`: members are initialized in declaration order, and this initializer
    // reads the directory's path.
    RemoteImageStore store{RemoteImageStore::Options{QDir(files.path()).filePath("support")}};

private:
    // Declared after `storage` and `store` so that both objects are destroyed before the members
    // they point to.
    std::unique_ptr<SyncEngine> _imageEngine;
    std::unique_ptr<SyncedImageSync> _sync;
};

TEST_F(SyncedImageSyncTest, AQueuedPickIsUploadedBeforeTheUpsertThatCarriesItsPath) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    const std::string logo = pickFile("app/team-logos/crest.png", "crest-bytes");
    sql("UPDATE teams SET local_logo_path = ? WHERE id = 'team'", {logo});
    await(writer->enqueueUpload(SyncedImage::teamUploadPayload(logo, 1, "team", "w"),
                                SyncRoot{SyncRootTable::teams, "team"}));
    // Answers the pushed operations as applied with version 2, which the local row is expected to
    // take over below.
    answerEach([](const OrderedJson&) { return OrderedJson{{"status", "applied"}, {"version", 2}}; });

    await(imageEngine().push());
    ASSERT_EQ(storage.uploads.size(), 1u);
    EXPECT_EQ(storage.uploads[0].bucket, "team-logos");
    EXPECT_EQ(storage.uploads[0].objectPath, "w/team/logo_v1.png");
    EXPECT_EQ(storage.uploads[0].bytes, "crest-bytes");
    ASSERT_EQ(callsOf("push").size(), 1u);
    // The seeded team had no logo path, so finding it in the pushed row proves that the upload had
    // finished and updated the row before the upsert was built.
    const OrderedJson pushed = callsOf("push")[0].arguments.at("p_ops").at(0).at("row");
    EXPECT_EQ(pushed.at("logo_path"), "w/team/logo_v1.png");
    EXPECT_EQ(pushed.at("logo_version"), 1);
    const db::ResultRow team = rowOf("teams", "team");
    EXPECT_EQ(team.optionalText("local_logo_path"), logo);
    EXPECT_EQ(team.integer("version"), 2);
    // Recording an upload makes the row dirty; the applied upsert in the same push clears that
    // again and empties the outbox.
    EXPECT_FALSE(team.boolean("is_dirty"));
    EXPECT_TRUE(outbox().empty());
}

TEST_F(SyncedImageSyncTest, APlayerUploadRecordsPathAndVersionAndQueuesTheRoot) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    seedPlayer("p1", "team");
    const std::string photo = pickFile("app/player-photos/p1.jpg");
    sql("UPDATE players SET local_photo_path = ? WHERE id = 'p1'", {photo});
    struct Case {
        const char* name;
        OrderedJson version;
        std::int64_t stored;
    };
    // The version in a stored payload may have an unexpected type. The number 3 is kept, the text
    // "3" is not parsed and falls back to 1, and the real 4.9 is cut to 4.
    for (const Case& c : {Case{"a number", 3, 3}, Case{"a text", "3", 1}, Case{"a real", 4.9, 4}}) {
        SCOPED_TRACE(c.name);
        OrderedJson payload = SyncedImage::playerUploadPayload(photo, 3, "p1", "team", "w");
        // Only the version is overwritten. The object path was already built from version 3, so it
        // stays `profile_v3.jpg` in all three cases.
        payload["photo_version"] = c.version;
        // Moves the clock off its start so that the time written by the upload can be recognized
        // in `updated_at`.
        clock->set(kSyncStart + 50s);
        await(imageSync().pushUpload(uploadRow("players", "p1", json::compact(payload))));
        const db::ResultRow player = rowOf("players", "p1");
        EXPECT_EQ(player.optionalText("photo_path"), "w/team/p1/profile_v3.jpg");
        EXPECT_EQ(player.integer("photo_version"), c.stored);
        EXPECT_EQ(player.optionalText("local_photo_path"), photo);
        EXPECT_EQ(player.timestamp("updated_at"), kSyncStart + 50s);
        EXPECT_TRUE(player.boolean("is_dirty"));
        // The upload also queues the root itself, as the new path reaches the cloud only with a
        // later upsert.
        ASSERT_TRUE(outboxOf("p1"));
        EXPECT_EQ(outboxOf("p1")->status, "pending");
    }
    EXPECT_EQ(storage.uploads.back().bucket, "player-photos");
}

TEST_F(SyncedImageSyncTest, UploadRowsThatCannotSucceedFailWithoutTouchingTheDatabase) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    const std::string empty = pickFile("app/team-logos/empty.png", "");
    struct Case {
        const char* name;
        std::string table;
        std::optional<std::string> payload;
        std::string code;  // of the classified failure; empty for success
        std::string message;
    };
    // An empty `code` means the row completes without error, as for a table that has no images; an
    // empty `message` means the text is not compared. A missing object path is reported under its
    // own message and not as a file error, so that check comes before the file is read. The
    // payload with 100,000 nested brackets has to be refused for its depth with an ordinary error,
    // instead of exhausting the stack.
    const Case cases[] = {
        {"a table without images", "tactics", std::string(R"({"local_path":"x"})"), "", ""},
        {"no object path", "teams", std::string(R"({"local_path":"/app/team-logos/a.png"})"), "local",
         SyncedImageSync::kMissingPathMessage},
        {"null payload", "teams", std::nullopt, "local", SyncedImageSync::kMissingPathMessage},
        {"payload not an object", "teams", std::string("[1]"), "local", ""},
        {"payload not JSON", "teams", std::string("{"), "local", ""},
        {"payload nested too deep", "teams",
         R"({"local_path":)" + std::string(100'000, '[') + std::string(100'000, ']') +
             R"(,"object_path":"x"})",
         "local", "nests deeper"},
        {"empty file", "teams", json::compact(SyncedImage::teamUploadPayload(empty, 1, "team", "w")), "local",
         SyncedImageSync::kEmptyFileMessage},
        {"missing file", "teams",
         json::compact(SyncedImage::teamUploadPayload(picks + "/gone.png", 1, "team", "w")), "file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto done = imageSync().pushUpload(uploadRow(c.table, "team", c.payload));
        if (c.code.empty()) {
            EXPECT_NO_THROW(await(done));
            continue;
        }
        try {
            await(done);
            ADD_FAILURE() << "the upload succeeded";
        } catch (...) {
            const SyncFailure failure = SyncErrorClassifier::fromException(std::current_exception());
            // All failing cases are permanent, because trying the same row again would meet the
            // same payload or file. The code separates a bad row or empty file (`local`) from one
            // that cannot be read (`file`).
            EXPECT_EQ(failure.kind, SyncFailureKind::permanent);
            EXPECT_EQ(failure.code, std::optional<std::string>(c.code));
            if (!c.message.empty()) {
                EXPECT_NE(failure.message.find(c.message), std::string::npos) << failure.message;
            }
        }
        // Checked after each failing case, so a partial write is reported under the name of the
        // case that caused it.
        EXPECT_EQ(rowOf("teams", "team").optionalText("logo_path"), std::nullopt);
        EXPECT_FALSE(rowOf("teams", "team").boolean("is_dirty"));
    }
    EXPECT_TRUE(storage.uploads.empty());
    EXPECT_TRUE(outbox().empty());
}

TEST_F(SyncedImageSyncTest, APickMadeDuringTheUploadStaysQueuedAndGoesUpInTheNextPass) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    const std::string first = pickFile("app/team-logos/first.png", "first");
    const std::string second = pickFile("app/team-logos/second.png", "second");
    const SyncRoot root{SyncRootTable::teams, "team"};
    await(writer->enqueueUpload(SyncedImage::teamUploadPayload(first, 1, "team", "w"), root));
    answerEach([](const OrderedJson&) { return OrderedJson{{"status", "applied"}, {"version", 2}}; });

    // Keeps the first upload open so that the second pick lands while the pass is in the middle of
    // it.
    storage.holdNextUpload = true;
    auto pass = imageEngine().push();
    // Once this is set, the engine has already read the first file and is waiting for storage.
    ASSERT_TRUE(waitUntil([&] { return storage.heldUpload != nullptr; }));
    sql("UPDATE teams SET local_logo_path = ? WHERE id = 'team'", {second});
    // Queues the second pick for the same root during the upload. When the first upload completes,
    // cleaning up after it must spare this newer payload.
    await(writer->enqueueUpload(SyncedImage::teamUploadPayload(second, 2, "team", "w"), root));
    storage.heldUpload->finish();
    await(pass);

    const auto kept = uploadRowOf("team");
    ASSERT_TRUE(kept) << "the new pick's upload row was deleted";
    EXPECT_NE(kept->payload->find("second.png"), std::string::npos);
    // The finished upload is still recorded under its own version 1; the second pick takes over
    // only after the next pass.
    EXPECT_EQ(rowOf("teams", "team").optionalText("logo_path"), "w/team/logo_v1.png");

    await(imageEngine().push());
    ASSERT_EQ(storage.uploads.size(), 2u);
    EXPECT_EQ(storage.uploads[1].bytes, "second");
    EXPECT_EQ(rowOf("teams", "team").optionalText("logo_path"), "w/team/logo_v2.png");
    // With no newer pick made meanwhile, the upload row is now removed.
    EXPECT_FALSE(uploadRowOf("team"));
}

TEST_F(SyncedImageSyncTest, AFailedUploadKeepsItsRowUnderBackOffAndNothingElseChanges) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    const std::string logo = pickFile("app/team-logos/crest.jpg");
    sql("UPDATE teams SET local_logo_path = ? WHERE id = 'team'", {logo});
    await(writer->enqueueUpload(SyncedImage::teamUploadPayload(logo, 1, "team", "w"),
                                SyncRoot{SyncRootTable::teams, "team"}));
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::string status;
        std::optional<std::string> code;
    };
    // The server error and the time-out may pass, so the row stays pending under back-off. The 403
    // is an answer that a retry would not change, so the row is rejected.
    const Case cases[] = {
        {"server error", std::make_exception_ptr(StorageError("500", "boom")), "pending", "500"},
        {"time-out", std::make_exception_ptr(BackendNetworkError("late", true)), "pending", "network"},
        {"refused", std::make_exception_ptr(StorageError("403", "no")), "rejected", "403"},
    };
    int attempt = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the row waiting for its next attempt, so it is made due again.
        // The attempt count is not reset and therefore runs 1, 2, 3 across the cases.
        sql("UPDATE sync_outbox SET status = 'pending', next_attempt_at = ? WHERE kind = 'upload'",
            {time::toDatabaseSeconds(clock->now())});
        storage.nextUploadError = c.error;
        await(imageEngine().push());
        const auto row = uploadRowOf("team");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->status, c.status);
        EXPECT_EQ(row->lastErrorCode, c.code);
        // Raises `attempt` before the next check uses it, so the back-off is computed for the
        // attempt just made; the two checks must keep this order.
        EXPECT_EQ(row->attemptCount, ++attempt);
        // A rejected row gets no back-off: its due time is still the one written by the reset
        // above.
        EXPECT_EQ(row->nextAttemptAt, c.status == "pending"
                                          ? clock->now() + SyncErrorClassifier::backoff(attempt)
                                          : clock->now());
        EXPECT_EQ(rowOf("teams", "team").optionalText("logo_path"), std::nullopt);
        // No upsert may be queued for the team, since there is no uploaded path to send. This is
        // also why no push call is made at the end.
        EXPECT_FALSE(outboxOf("team"));
    }
    EXPECT_TRUE(callsOf("push").empty());
}

TEST_F(SyncedImageSyncTest, TheBackfillQueuesOnlyPicksThatWereNeverUploaded) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    seed(SyncRootTable::teams, cloudTeam("linked", "Linked", 1, 0));
    // Four players have a local photo, but only `fresh` qualifies. The others are ruled out below
    // by an existing cloud path, an existing upload row and a deletion.
    for (const char* id : {"uploaded", "queued", "gone", "fresh"}) {
        seedPlayer(id, "team");
        sql("UPDATE players SET local_photo_path = ? WHERE id = ?",
            {pickFile(std::string("app/player-photos/") + id + ".jpg"), std::string(id)});
    }
    sql("UPDATE players SET photo_path = 'w/team/uploaded/profile_v1.jpg' WHERE id = 'uploaded'");
    sql("UPDATE players SET deleted_at = 5 WHERE id = 'gone'");
    // The row is rejected rather than pending, to show that an upload that was turned down also
    // counts as queued.
    sql("INSERT INTO sync_outbox (root_table, root_id, kind, status, next_attempt_at, created_at, "
        "updated_at) "
        "VALUES ('players', 'queued', 'upload', 'rejected', 0, 0, 0)");
    // The next version is one above the stored one, so 4 becomes `logo_v5`. The upper-case
    // extension must come out as `.png` in the object path.
    sql("UPDATE teams SET logo_version = 4, local_logo_path = ? WHERE id = 'team'",
        {pickFile("app/team-logos/team.PNG")});
    // A logo linked from the web already fills `logo_path`, so its local copy is not taken for a
    // new pick.
    sql("UPDATE teams SET logo_path = 'https://cdn.example.org/x.png', local_logo_path = '/cache/x.png' "
        "WHERE id = 'linked'");
    seedFieldView("builtin", std::nullopt);
    seedFieldView("custom", std::string("w"));
    // Both views get the same picture, so the missing workspace is what keeps `builtin` from being
    // uploaded.
    sql("UPDATE field_views SET local_image_path = ?", {pickFile("app/field-images/pitch.jpg")});

    SyncEngine& engine = imageEngine();
    // The push runs the backfill itself before it sends uploads, so one call both queues and
    // uploads the picks.
    await(engine.push());
    std::vector<std::string> queued;
    for (const auto& row : outbox()) {
        if (row.kind == "upload" && row.status == "pending") {
            queued.push_back(row.rootTable + "/" + row.rootId + " " + row.payload.value_or(""));
        }
    }
    // Queued, then uploaded by the same push: the rows are gone, the objects are stored.
    EXPECT_TRUE(queued.empty());
    std::vector<std::string> stored;
    for (const auto& upload : storage.uploads) {
        stored.push_back(upload.bucket + "/" + upload.objectPath);
    }
    // The comparison depends on order: players, then teams, then field views. Neither the player
    // nor the view was seeded with a version, yet the player's first upload is v1 and the view's
    // is v2.
    EXPECT_EQ(stored, (std::vector<std::string>{"player-photos/w/team/fresh/profile_v1.jpg",
                                                "team-logos/w/team/logo_v5.png",
                                                "field-images/w/custom/field_v2.jpg"}));
    EXPECT_EQ(rowOf("teams", "team").integer("logo_version"), 5);
    // The backfill leaves the rejected row as it was and does not make it pending again.
    EXPECT_EQ(uploadRowOf("queued")->status, "rejected");

    // Once uploaded, nothing is queued again.
    storage.uploads.clear();
    await(engine.push());
    EXPECT_TRUE(storage.uploads.empty());
}

TEST_F(SyncedImageSyncTest, HydrationKeepsTheOwnPickOrCachesTheCloudImage) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    const std::string logo = pickFile("app/team-logos/crest.png", "mine");
    sql("UPDATE teams SET logo_path = 'w/team/logo_v2.png', local_logo_path = ? WHERE id = 'team'", {logo});
    // The object is available on purpose: the first hydration must skip the download because the
    // picked file exists, not because there is nothing to fetch.
    storage.objects["team-logos/w/team/logo_v2.png"] = "cloud";
    OrderedJson cloud = cloudTeam("team", "Club", 3, 10);
    cloud["logo_path"] = "w/team/logo_v2.png";

    await(imageSync().hydrateRow(SyncRootTable::teams, cloud));
    EXPECT_EQ(rowOf("teams", "team").optionalText("local_logo_path"), logo);
    EXPECT_TRUE(storage.downloads.empty());

    // The row still names the picked file, but the file is gone. The same call now has to fetch
    // the cloud image and replace the stale path.
    QFile::remove(QString::fromStdString(logo));
    await(imageSync().hydrateRow(SyncRootTable::teams, cloud));
    const auto cached = rowOf("teams", "team").optionalText("local_logo_path");
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, store.cachedFileSync("w/team/logo_v2.png"));
    QFile file(QString::fromStdString(*cached));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "cloud");

    // A second hydration finds the cached copy and downloads nothing.
    await(imageSync().hydrateRow(SyncRootTable::teams, cloud));
    EXPECT_EQ(storage.downloads.size(), 1u);
}

TEST_F(SyncedImageSyncTest, HydrationRecordsNothingItCannotFetchOrMustNotReplace) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    seedPlayer("p1", "team");
    seedFieldView("view", std::string("w"));
    sql("UPDATE players SET local_photo_path = '/old/cache.jpg'");
    sql("UPDATE field_views SET local_image_path = '/picked/field-images/v.jpg'");
    // The payload is empty because only the row's existence matters: an upload waiting for this
    // view marks its local image as a pick that must not be replaced.
    await(writer->enqueueUpload(OrderedJson::object(), SyncRoot{SyncRootTable::fieldViews, "view"}));
    storage.objects["field-images/w/view/field_v3.jpg"] = "cloud";
    storage.objects["player-photos/w/team/p1/profile_v9.jpg"] = "";

    // An absolute path written by another device is neither an object path nor a link, so no
    // download is tried for it.
    OrderedJson otherDevice = OrderedJson{{"id", "p1"}, {"photo_path", "/home/other/player-photos/p.jpg"}};
    await(imageSync().hydrateRow(SyncRootTable::players, otherDevice));
    // Version 8 is not in storage. The download fails with 404, and hydration completes without
    // passing the error on.
    OrderedJson missing = OrderedJson{{"id", "p1"}, {"photo_path", "w/team/p1/profile_v8.jpg"}};
    await(imageSync().hydrateRow(SyncRootTable::players, missing));
    // Version 9 exists but has no bytes. It is downloaded, then neither cached nor recorded in the
    // row.
    OrderedJson emptyObject = OrderedJson{{"id", "p1"}, {"photo_path", "w/team/p1/profile_v9.jpg"}};
    await(imageSync().hydrateRow(SyncRootTable::players, emptyObject));
    EXPECT_EQ(rowOf("players", "p1").optionalText("local_photo_path"), "/old/cache.jpg");

    await(imageSync().hydrateRow(SyncRootTable::fieldViews,
                                 OrderedJson{{"id", "view"}, {"asset_path", "w/view/field_v3.jpg"}}));
    // The cloud object for this view does exist, so only the queued upload keeps the local path in
    // place.
    EXPECT_EQ(rowOf("field_views", "view").optionalText("local_image_path"), "/picked/field-images/v.jpg");
    await(imageSync().hydrateRow(SyncRootTable::tactics, OrderedJson{{"id", "view"}}));
    // A row without an id names nothing to update, and the tactics row before it belongs to a
    // table without images; both complete without a download.
    await(
        imageSync().hydrateRow(SyncRootTable::players, OrderedJson{{"photo_path", "w/t/p/profile_v1.jpg"}}));
    // Of the six hydrations only those for versions 8 and 9 reached storage.
    EXPECT_EQ(storage.downloads.size(), 2u);
    EXPECT_EQ(store.cachedFileSync("w/team/p1/profile_v9.jpg"), std::nullopt);
}

TEST_F(SyncedImageSyncTest, AnImageLinkedFromOutsideIsCachedThroughTheImageCache) {
    seed(SyncRootTable::teams, cloudTeam("team", "Club", 1, 0));
    seedPlayer("p1", "team");
    ScriptedHttpServer web;
    web.script("/photos/p1.jpg", {200, "linked photo"});
    const std::string url = web.url() + "/photos/p1.jpg";
    await(imageSync().hydrateRow(SyncRootTable::players, OrderedJson{{"id", "p1"}, {"photo_path", url}}));
    const auto cached = rowOf("players", "p1").optionalText("local_photo_path");
    ASSERT_TRUE(cached);
    // The cache is keyed by whatever the row holds, here the full link, so the lookup uses the
    // link and not an object path.
    EXPECT_EQ(cached, store.cachedFileSync(url));
    EXPECT_EQ(web.requests().size(), 1u);
    // A web link is fetched over HTTP and must not be looked up in a storage bucket.
    EXPECT_TRUE(storage.downloads.empty());
}

TEST_F(SyncedImageSyncTest, PulledRowsAreHydratedAfterTheirPage) {
    // The team is not seeded: its row arrives with the pull, and hydration can record a local path
    // only once that row has been written.
    storage.objects["team-logos/w/team/logo_v1.png"] = "pulled";
    OrderedJson cloud = cloudTeam("team", "Club", 2, 10);
    cloud["logo_path"] = "w/team/logo_v1.png";
    cloud["logo_version"] = 1;
    memory.scriptReply("pull", page(OrderedJson::array({element("teams", cloud)}), 1));
    await(imageEngine().pull());
    const auto cached = rowOf("teams", "team").optionalText("local_logo_path");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached, store.cachedFileSync("w/team/logo_v1.png"));
    EXPECT_EQ(rowOf("teams", "team").optionalText("logo_path"), "w/team/logo_v1.png");
    // Recording the cached file must not mark the row dirty, or each pulled image would cause a
    // push of an unchanged row.
    EXPECT_FALSE(rowOf("teams", "team").boolean("is_dirty"));
}

TEST_F(SyncedImageSyncTest, TheEngineInstallsTheStorageDownloadOnlyWithATransport) {
    {
        // These options leave the engine without a transport. The scope ends before the second
        // engine is built, so the two never share the store at the same time.
        SyncEngine::Options o = options(false);
        o.imageIO = storage.io();
        o.imageStore = &store;
        SyncEngine local(std::move(o));
        EXPECT_FALSE(store.hasStorageDownload());
    }
    // Called only for its effect: constructing the engine installs the download in the store.
    imageEngine();
    EXPECT_TRUE(store.hasStorageDownload());
    storage.objects["field-images/w/v/field_v1.png"] = "view";
    // Only the object path is passed in, so the installed download has to work out the
    // `field-images` bucket from the path itself.
    const auto file = await(store.ensureCached("w/v/field_v1.png"));
    ASSERT_TRUE(file);
    EXPECT_EQ(storage.downloads, (std::vector<std::string>{"field-images/w/v/field_v1.png"}));
}

}  // namespace
}  // namespace corvane

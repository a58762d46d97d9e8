#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include "core/backend/backend_client.h"
#include "core/backend/backend_errors.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/remote_image_store.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/synced_image_io.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::await;
using testing::StandInClient;
using testing::StandInUser;

std::string freshImageId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

/// One device of a coach: its own database file, backend client, image cache and engine.
class Device {
public:
    // Leaves the device signed in and set to the workspace, but runs no sync pass. A test that
    // provokes a time-out passes a short limit instead of waiting out the default 10 seconds.
    Device(const StandInUser& user, const std::string& workspace, std::chrono::milliseconds timeout = 10s) {
        StandInClient& standIn = StandInClient::shared();
        BackendClient::Options options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())};
        options.transferTimeout = timeout;
        client = std::make_shared<BackendClient>(options);
        await(client->signInWithPassword(user.email, user.password));
        userId = user.id;
        database = temp.open();
        await(database->setSetting(setting_keys::kActiveWorkspaceId, workspace));
        // The callback is empty, which leaves it to the tests to start each pass with syncNow.
        writer = std::make_unique<MutationWriter>(MutationWriter::Options{database, [] {
                                                                          }});
        SyncEngine::Options o;
        o.database = database;
        o.transport = SyncTransport::supabase(client);
        o.isSignedIn = [c = client] {
            return c->currentSession().has_value();
        };
        o.documentsDirectory = [this] {
            return std::filesystem::path(files.path().toStdString());
        };
        o.imageIO = SyncedImageIO::supabase(client);
        // The engine gets a bare pointer. The Device keeps ownership, and as store is declared
        // before engine, it is destroyed only after the Device has let go of the engine.
        o.imageStore = &store;
        engine = std::make_shared<SyncEngine>(std::move(o));
    }

    /// A file the coach picked into the app's logo folder.
    std::string pick(const std::string& name, const QByteArray& bytes) {
        QDir().mkpath(QDir(files.path()).filePath("app/team-logos"));
        const QString path = QDir(files.path()).filePath(QString::fromStdString("app/team-logos/" + name));
        // Opening a file for writing creates no folders, hence the mkpath above. The buffer is
        // flushed when this object goes out of scope on return, so the caller finds the bytes on
        // disk.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }
    // Goes through the writer, so the new team is queued as an upsert and the next pass pushes it.
    void createTeam(const std::string& id, const std::string& workspace) {
        await(
            writer->write(SyncRoot{SyncRootTable::teams, id}, [id, workspace](db::DatabaseSession& session) {
                session.customStatement(
                    "INSERT INTO teams (id, workspace_id, sport_id, name, created_at, updated_at) "
                    "VALUES (?, ?, 'football', 'Club', strftime('%s', 'now'), strftime('%s', 'now'))",
                    {id, workspace}, {"teams"});
            }));
    }
    /// The coach picks a logo: the local column and an upload row, as the team screens do.
    void pickLogo(const std::string& teamId, const std::string& workspace, const std::string& file) {
        // This statement bypasses the writer, so a pick alone neither marks the team dirty nor
        // queues an upsert.
        await(database->customStatement("UPDATE teams SET local_logo_path = ? WHERE id = ?", {file, teamId},
                                        {"teams"}));
        // The payload carries the version after the stored one, and the stored one stays unchanged
        // here: a new team at 0 leads to logo_v1.
        const auto team = this->team(teamId);
        await(writer->enqueueUpload(
            SyncedImage::teamUploadPayload(file, team.logoVersion + 1, teamId, workspace),
            SyncRoot{SyncRootTable::teams, teamId}));
    }
    db::Team team(const std::string& id) {
        return await(
            database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals(id))));
    }
    // A team can have an upsert and an upload row at the same time, so the kind is needed to tell
    // them apart.
    std::optional<db::SyncOutboxData> outboxRow(const std::string& id, const std::string& kind) {
        return await(database->selectOptional(db::Query<db::SyncOutboxTable>().where(
            db::SyncOutboxTable::rootId.equals(id) && db::SyncOutboxTable::kind.equals(kind))));
    }
    // Zero lies before any real time, which ends the back-off of every queued row. The status is
    // left alone, so a rejected row becomes due but stays rejected.
    void makeDue() {
        await(database->customStatement("UPDATE sync_outbox SET next_attempt_at = 0", {}, {"sync_outbox"}));
    }
    /// This device's requests whose path starts with the prefix, oldest first, as "METHOD path".
    std::vector<std::string> requests(const std::string& prefix) const {
        // The log is filtered by user, not by device: two devices signed in as one user would see
        // each other's requests, so the two-device test gives each its own user.
        std::vector<std::string> out;
        for (const auto& entry :
             StandInClient::shared().admin("GET", "log?user=" + userId + "&path=" + prefix)) {
            out.push_back(entry.at("method").get<std::string>() + " " + entry.at("path").get<std::string>());
        }
        return out;
    }
    void fault(nlohmann::json fault) const {
        // Keeps the fault to this user's requests; the argument is a copy, so the caller's object
        // doesn't change.
        fault["user"] = userId;
        StandInClient::shared().admin("POST", "faults", fault);
    }

    QTemporaryDir files;
    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<BackendClient> client;
    // Its path lies inside files, which must therefore be declared earlier.
    RemoteImageStore store{RemoteImageStore::Options{QDir(files.path()).filePath("support")}};
    std::unique_ptr<MutationWriter> writer;
    std::shared_ptr<SyncEngine> engine;
    std::string userId;
};

struct Club {
    StandInUser owner = StandInClient::shared().createUser("owner");
    StandInUser editor = StandInClient::shared().createUser("editor");
    // Built from both users, so it has to be declared after them.
    std::string workspace = StandInClient::shared().createWorkspace(owner, {{&editor, "editor", "active"}});
};

QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // A file that can't be opened gives the same empty array as an empty file, so only a
    // comparison with non-empty bytes proves that it exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SyncedImagesAgainstTheStandIn, ALogoPickedOnOneDeviceShowsOnAnother) {
    const Club club;
    Device a(club.editor, club.workspace);
    Device b(club.owner, club.workspace);
    const std::string team = freshImageId();
    // Eight signature bytes and 16 bytes of text make 24; the explicit length leaves out the
    // terminating null.
    const QByteArray png("\x89PNG\r\n\x1a\nlogo of the club", 24);
    a.createTeam(team, club.workspace);
    a.pickLogo(team, club.workspace, a.pick("crest.png", png));
    await(a.engine->syncNow());

    // The name is made of the two ids, the version and the extension of the picked file; "crest"
    // doesn't appear in it.
    const std::string object = club.workspace + "/" + team + "/logo_v1.png";
    const auto sent = a.requests("/");
    const auto upload = std::find(sent.begin(), sent.end(), "POST /storage/v1/object/team-logos/" + object);
    const auto push = std::find(sent.begin(), sent.end(), "POST /rest/v1/rpc/sync_push");
    // Both requests must be found before their positions are compared, since a missing one is the
    // end iterator and would make the order meaningless.
    ASSERT_NE(upload, sent.end());
    ASSERT_NE(push, sent.end());
    EXPECT_LT(upload, push) << "the logo goes up before the team's upsert";
    const auto uploadEntry = StandInClient::shared().admin(
        "GET", "log?user=" + a.userId + "&path=/storage/v1/object/team-logos/" + object)[0];
    EXPECT_EQ(uploadEntry["headers"]["content-type"], "image/png");
    EXPECT_EQ(uploadEntry["headers"]["x-upsert"], "true");
    EXPECT_EQ(uploadEntry["headers"]["cache-control"], "3600");
    EXPECT_EQ(a.team(team).logoPath, object);
    EXPECT_FALSE(a.team(team).isDirty);
    EXPECT_FALSE(a.outboxRow(team, "upload"));

    // This device never had the picked file: its pass pulls the team, downloads the object into
    // its own cache and points the local path there.
    await(b.engine->syncNow());
    const db::Team pulled = b.team(team);
    EXPECT_EQ(pulled.logoPath, object);
    ASSERT_TRUE(pulled.localLogoPath);
    EXPECT_EQ(pulled.localLogoPath, b.store.cachedFileSync(object));
    EXPECT_EQ(fileBytes(*pulled.localLogoPath), png);
}

TEST(SyncedImagesAgainstTheStandIn, TheBackfillUploadsANeverUploadedPickOnce) {
    const Club club;
    Device a(club.owner, club.workspace);
    const std::string team = freshImageId();
    a.createTeam(team, club.workspace);
    // A pick recorded without its upload row (an older version of the app, a lost queue).
    await(a.database->customStatement("UPDATE teams SET local_logo_path = ?, logo_version = 2 WHERE id = ?",
                                      {a.pick("old.jpg", "jpeg bytes"), team}, {"teams"}));
    await(a.engine->syncNow());
    await(a.engine->syncNow());
    // The stored version 2 plus one gives v3, and the extension follows old.jpg.
    const std::string object = club.workspace + "/" + team + "/logo_v3.jpg";
    // The prefix matches requests of any method, so a second upload and a needless download of the
    // device's own logo would both fail here.
    EXPECT_EQ(a.requests("/storage/v1/object/"),
              (std::vector<std::string>{"POST /storage/v1/object/team-logos/" + object}));
    EXPECT_EQ(a.team(team).logoPath, object);
    EXPECT_EQ(a.team(team).logoVersion, 3);
}

TEST(SyncedImagesAgainstTheStandIn, FailedUploadsKeepTheirRowClassifiedAndAreRetriedAfterBackOff) {
    const Club club;
    Device a(club.editor, club.workspace, 1500ms);
    const std::string team = freshImageId();
    a.createTeam(team, club.workspace);
    // The team is pushed first, so that the upload is the only row left and a failed upload can be
    // seen to queue or dirty nothing else.
    await(a.engine->syncNow());
    a.pickLogo(team, club.workspace, a.pick("crest.png", "png bytes"));
    const std::string path = "/storage/v1/object/team-logos/";
    struct Case {
        const char* name;
        nlohmann::json fault;
        std::string code;
    };
    // Qt sends a request again when a kept-alive connection closes without a reply, and the client
    // retries a 401 after a refresh: those faults meet both attempts. A time-out is not sent again.
    const Case cases[] = {
        {"unauthorized", {{"kind", "status"}, {"status", 401}, {"count", 2}}, "401"},
        {"server error", {{"kind", "status"}, {"status", 500}, {"count", 1}}, "500"},
        {"time-out", {{"kind", "hold"}, {"delay_ms", 5000}, {"count", 1}}, "network"},
        {"dropped", {{"kind", "drop_before"}, {"count", 2}}, "network"},
    };
    // Runs on across the cases because they all fail the same row: the server error is attempt 2
    // and the dropped connection attempt 4, each with the back-off for its number.
    std::int64_t attempts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json fault = c.fault;
        // Limits the fault to logo transfers. Each count equals the requests its case uses up, so
        // no fault is left over for the next case.
        fault["path"] = path;
        a.fault(fault);
        // The previous failure moved the next attempt into the future; without this the pass would
        // skip the row and never meet the fault.
        a.makeDue();
        await(a.engine->syncNow());
        const auto row = a.outboxRow(team, "upload");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->status, "pending");
        EXPECT_EQ(row->lastErrorCode, c.code);
        EXPECT_EQ(row->attemptCount, ++attempts);
        // The difference of two stored times doesn't depend on when the test runs.
        EXPECT_EQ(row->nextAttemptAt - row->updatedAt,
                  SyncErrorClassifier::backoff(static_cast<int>(attempts)));
        EXPECT_EQ(a.team(team).logoPath, std::nullopt);
        EXPECT_FALSE(a.team(team).isDirty);
        EXPECT_FALSE(a.outboxRow(team, "upsert"));
    }
    // Not due yet: the next pass leaves it alone.
    const std::size_t tried = a.requests(path).size();
    await(a.engine->syncNow());
    EXPECT_EQ(a.requests(path).size(), tried);
    a.makeDue();
    await(a.engine->syncNow());
    EXPECT_FALSE(a.outboxRow(team, "upload"));
    // Still v1: the four failed attempts did not advance the version.
    EXPECT_EQ(a.team(team).logoPath, club.workspace + "/" + team + "/logo_v1.png");
}

TEST(SyncedImagesAgainstTheStandIn, AnEditorDemotedBeforeThePassIsRefusedForGood) {
    const Club club;
    Device a(club.editor, club.workspace);
    const std::string team = freshImageId();
    a.createTeam(team, club.workspace);
    // The team goes up while the user is still an editor, so that after the demotion only the logo
    // upload is left to be refused.
    await(a.engine->syncNow());
    a.pickLogo(team, club.workspace, a.pick("crest.png", "png bytes"));
    StandInClient::shared().admin(
        "POST", "members",
        {{"workspace_id", club.workspace}, {"user_id", club.editor.id}, {"role", "viewer"}});
    await(a.engine->syncNow());
    const auto row = a.outboxRow(team, "upload");
    ASSERT_TRUE(row);
    // Unlike the 401, 500 and network failures, which stay pending, a 403 ends the retries; the
    // row is kept with its code.
    EXPECT_EQ(row->status, "rejected");
    EXPECT_EQ(row->lastErrorCode, "403");
    EXPECT_EQ(a.team(team).logoPath, std::nullopt);
    const std::size_t tried = a.requests("/storage/").size();
    a.makeDue();
    await(a.engine->syncNow());
    EXPECT_EQ(a.requests("/storage/").size(), tried);
}

TEST(SyncedImagesAgainstTheStandIn, TheCacheDownloadsAnObjectOnceAndKeepsNothingOfAMissingOne) {
    const Club club;
    Device a(club.owner, club.workspace);
    const std::string object = club.workspace + "/" + freshImageId() + "/logo_v1.png";
    await(a.client->uploadObject("team-logos", object, "stored logo", "image/png"));
    // Both calls are made before either is awaited, and they must share one download: the log
    // below shows a single GET.
    auto first = a.store.ensureCached(object);
    auto second = a.store.ensureCached(object);
    const auto file = await(first);
    EXPECT_EQ(await(second), file);
    ASSERT_TRUE(file);
    EXPECT_EQ(fileBytes(*file), "stored logo");
    EXPECT_EQ(a.requests("/storage/v1/object/team-logos/" + object),
              (std::vector<std::string>{"POST /storage/v1/object/team-logos/" + object,
                                        "GET /storage/v1/object/team-logos/" + object}));

    // The upload replaces an object at the same path.
    await(a.client->uploadObject("team-logos", object, "replaced logo", "image/png"));
    // Asks the client directly, because the store already holds a file for this path.
    EXPECT_EQ(await(a.client->downloadObject("team-logos", object)), "replaced logo");

    const std::string missing = club.workspace + "/" + freshImageId() + "/logo_v1.png";
    // The store turns a missing object into nullopt, while the client throws a StorageError for
    // the same path.
    EXPECT_EQ(await(a.store.ensureCached(missing)), std::nullopt);
    EXPECT_EQ(a.store.cachedFileSync(missing), std::nullopt);
    try {
        await(a.client->downloadObject("team-logos", missing));
        // Without this line the test would also pass if nothing were thrown.
        ADD_FAILURE() << "a missing object downloaded";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.status(), "404");
    }
}

}  // namespace
}  // namespace corvane

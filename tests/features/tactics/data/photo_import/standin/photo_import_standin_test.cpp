#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "core/backend/backend_client.h"
#include "core/backend/backend_errors.h"
#include "core/config/app_config.h"
#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/coded_error.h"
#include "features/tactics/data/photo_import/tactic_photo_client.h"
#include "features/tactics/data/photo_import/tactic_photo_importer.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/photo_scenes.h"
#include "tests/support/standin_client.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::StandInClient;
using ::corvane::testing::StandInUser;

// The client over the real backend client, signed in to the run's stand-in as the owner of a
// workspace; replies other than the stand-in's own scene are scripted as faults of this user.
class PhotoImportStandInTest : public ::testing::Test {
protected:
    // The steps build on each other: the workspace needs its user, and the client sends through
    // `backend`, which has to be signed in first.
    void SetUp() override {
        user = StandInClient::shared().createUser("coach");
        workspaceId = StandInClient::shared().createWorkspace(user);
        backend = std::make_shared<BackendClient>(BackendClient::Options{
            AppConfig::fromValues(StandInClient::shared().url(), StandInClient::shared().publishableKey())});
        await(backend->signInWithPassword(user.email, user.password));
        client = std::make_shared<const TacticPhotoClient>(TacticPhotoClient::invokeThrough(backend));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The image is encoded as PNG in memory and run through `prepareTacticPhoto`, because
        // `analyze` takes a `TacticPhoto`, not raw bytes.
        photo = await(prepareTacticPhoto([&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return bytes;
        }()));
    }
    // Faults are kept by the service under the user's id, outside the fixture, so they are removed
    // after each test.
    void TearDown() override { StandInClient::shared().admin("DELETE", "faults", {{"user", user.id}}); }

    // Sets the reply for this user's calls to one function path. `kind` selects the fault:
    // `status` is the default, and `slow` is used with a delay in milliseconds.
    void script(int status, const std::string& body, const char* kind = "status", int delayMs = 0) const {
        StandInClient::shared().admin("POST", "faults",
                                      {{"kind", kind},
                                       {"path", "/functions/v1/analyze-tactic-photo"},
                                       {"user", user.id},
                                       {"status", status},
                                       {"body", body},
                                       {"delay_ms", delayMs}});
    }

    /// The code the analysis fails with: a format code, "function:" and the body's "error" entry, or
    /// the name of another failure.
    std::string failure(const std::string& sport = "football", const TacticPhotoClient* with = nullptr) {
        try {
            // `with` lets a test use a client with other settings; without it the fixture's client
            // is used.
            await((with ? *with : *client).analyze(photo, workspaceId, sport, "en"));
            return "";
        } catch (const CodedError& error) {
            return error.code();
        } catch (const EdgeFunctionError& error) {
            const OrderedJson& details = error.details();
            // `dump` keeps the JSON quotes, so `{"error":"x"}` gives `function:"x"`. A body
            // without an `error` entry falls back to the status, as in `function:500`.
            return "function:" + (details.is_object() && details.contains("error")
                                      ? details["error"].dump()
                                      : std::to_string(error.status()));
        } catch (const TimeoutError&) {
            return "timeout";
        }
    }

    StandInUser user;
    std::string workspaceId;
    std::shared_ptr<BackendClient> backend;
    std::shared_ptr<const TacticPhotoClient> client;
    TacticPhoto photo;
};

TEST_F(PhotoImportStandInTest, TheStandInAnalysesAFootballAndAHandballPhoto) {
    for (const char* sport : {"football", "handball"}) {
        SCOPED_TRACE(sport);
        const TacticPhotoAnalysis analysis = await(client->analyze(photo, workspaceId, sport, "en"));
        EXPECT_EQ(analysis.scene.sport, sport);
        EXPECT_EQ(analysis.scene.landmarks.size(), 4u);
        EXPECT_EQ(analysis.scene.players.size(), 10u);
        // The counts alone would not show that the landmarks are usable; `calibrate` must accept
        // them.
        EXPECT_NO_THROW(analysis.scene.calibrate());
    }
}

TEST_F(PhotoImportStandInTest, ScriptedRepliesBeyondTheFormatAreRefused) {
    // Makes a scene whose list under `key` has `count` entries by repeating the first one, or the
    // string `w` if the list is empty. The other lists stay as they were, so a refusal comes from
    // this one.
    const auto beyond = [](const char* key, std::size_t count) {
        OrderedJson scene = testing::smallPhotoScene();
        OrderedJson list = OrderedJson::array();
        for (std::size_t i = 0; i < count; ++i) {
            list.push_back(scene[key].empty() ? OrderedJson("w") : scene[key][0]);
        }
        scene[key] = list;
        return OrderedJson{{"scene", scene}}.dump();
    };
    // An empty `expected` means the analysis succeeds, and the first row shows that the unchanged
    // scene does; `beyond` starts from that same scene. In the last row the padding alone is 2 *
    // 1024 * 1024 = 2'097'152 bytes, so the entire body is above 2 MiB.
    const struct {
        const char* name;
        int status;
        std::string body;
        const char* expected;
    } cases[] = {
        {"a scripted football scene", 200, OrderedJson{{"scene", testing::smallPhotoScene()}}.dump(), ""},
        {"25 landmarks", 200, beyond("landmarks", 25), "invalid_analysis"},
        {"3 teams", 200, beyond("teams", 3), "invalid_analysis"},
        {"41 players", 200, beyond("players", 41), "invalid_analysis"},
        {"61 arrows", 200, beyond("arrows", 61), "invalid_analysis"},
        {"41 notes", 200, beyond("notes", 41), "invalid_analysis"},
        {"13 warnings", 200, beyond("warnings", 13), "invalid_analysis"},
        {"a scene of another sport", 200, OrderedJson{{"scene", testing::smallPhotoScene("handball")}}.dump(),
         "sport_mismatch"},
        {"not configured", 503, R"({"error":"ai_not_configured"})", "function:\"ai_not_configured\""},
        {"the sport refused", 422, R"({"error":"sport_mismatch"})", "function:\"sport_mismatch\""},
        {"a server error", 500, R"({"message":"x"})", "function:500"},
        {"a text body", 200, "the photo shows a pitch", "invalid_analysis"},
        {"a list", 200, "[]", "invalid_analysis"},
        {"too deep", 200, std::string(40, '[') + std::string(40, ']'), "invalid_analysis"},
        {"over 2 MiB", 200, R"({"scene":{},"padding":")" + std::string(2 * 1024 * 1024, 'x') + "\"}",
         "invalid_analysis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.status, c.body);
        EXPECT_EQ(failure(), c.expected);
    }
}

// A Qt message handler is a plain function and cannot capture, so it finds the test's list through
// this pointer.
std::vector<std::string>* g_photoLogLines = nullptr;

void recordPhotoLogLine(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_photoLogLines->push_back(message.toStdString());
}

TEST_F(PhotoImportStandInTest, NeitherTheRequestNorTheReplyBodyReachesTheLog) {
    std::vector<std::string> lines;
    // The pointer is set before the handler is installed and cleared after the old one is back,
    // since the handler writes through it without a check.
    g_photoLogLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(recordPhotoLogLine);
    await(client->analyze(photo, workspaceId, "football", "en"));
    // The first call covers a successful reply, this one an error reply with text of its own in
    // the body.
    script(500, R"({"message":"x","scene":"Photo tactic"})");
    EXPECT_EQ(failure(), "function:500");
    qInstallMessageHandler(previous);
    g_photoLogLines = nullptr;
    // 40 base64 characters stand for the first 30 bytes of the photo, so a line that holds only
    // its beginning is found too.
    const std::string image = photo.bytes.toBase64().left(40).toStdString();
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(image), std::string::npos) << line;
        EXPECT_EQ(line.find("Photo tactic"), std::string::npos) << line;
        EXPECT_EQ(line.find("Light shirts"), std::string::npos) << line;
    }
}

TEST_F(PhotoImportStandInTest, AReplyAfterTheTimeOutIsDropped) {
    // The client gives up after 300 ms while the reply takes 1500 ms, so the time-out comes first.
    const TacticPhotoClient impatient(TacticPhotoClient::invokeThrough(backend), 300);
    script(200, "", "slow", 1500);
    EXPECT_EQ(failure("football", &impatient), "timeout");
}

TEST_F(PhotoImportStandInTest, AnAnalysedPhotoBecomesATacticWithItsOutboxRow) {
    PhotoScene scene = await(client->analyze(photo, workspaceId, "football", "en")).scene;
    scene.orientBlocks();

    ::corvane::testing::TempDatabase temp;
    const auto database = temp.open();
    const Timestamp now = time::fromDatabaseSeconds(1'750'000'000);
    // The workspace row goes in first, as the tactic created below refers to it by id.
    await(database->insert(db::WorkspacesCompanion::insert(workspaceId, "Club", user.id, now, now)));
    const auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                                 }});
    const TacticPhotoImporter importer(database, writer);
    // The camera is matched after `orientBlocks`, on the scene as it will be imported.
    const PhotoCameraMatch match = scene.matchCamera();
    const std::string id = await(importer.create({.camera = match.camera,
                                                  .includeAnnotations = true,
                                                  .includeBall = true,
                                                  .name = "From the photo",
                                                  .ownTeam = "a",
                                                  .playType = "attack",
                                                  .workspaceId = workspaceId},
                                                 scene));
    const auto outbox = await(
        database->select(db::Query<db::SyncOutboxTable>().where(db::SyncOutboxTable::rootId.equals(id))));
    // The tactic is stored as many rows but gets one outbox row, filed under its root table and
    // id.
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].rootTable, "tactics");
    const auto placements = await(database->select(
        db::Query<db::TacticPlacementsTable>().where(db::TacticPlacementsTable::tacticId.equals(id))));
    EXPECT_EQ(placements.size(), 11u) << "ten players and the ball";
    const auto actions = await(database->select(
        db::Query<db::TacticActionsTable>().where(db::TacticActionsTable::tacticId.equals(id))));
    EXPECT_EQ(actions.size(), 2u);
}

}  // namespace
}  // namespace corvane::tactics

// A photo becomes a stored tactic: the screen's state over the real preparation, the analysis of
// the run's backend stand-in, the camera fit on its worker and the importer's one write.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "core/backend/backend_client.h"
#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "features/tactics/data/photo_import/tactic_photo_client.h"
#include "features/tactics/data/photo_import/tactic_photo_importer.h"
#include "features/tactics/presentation/photo_import/tactic_photo_screen_state.h"
#include "l10n/app_localizations.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::StandInClient;
using ::corvane::testing::waitUntil;

const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);

class PickedFile final : public TacticPhotoImagePicker {
public:
    explicit PickedFile(std::string path) : _path(std::move(path)) {}
    QFuture<std::optional<std::string>> pickImage() override {
        return QtFuture::makeReadyFuture(std::optional<std::string>(_path));
    }

private:
    std::string _path;
};

TEST(TacticPhotoStandInFlow, APhotoBecomesATacticWithItsOutboxRow) {
    const auto user = StandInClient::shared().createUser("photo-coach");
    const std::string workspaceId = StandInClient::shared().createWorkspace(user);
    auto backend = std::make_shared<BackendClient>(BackendClient::Options{
        AppConfig::fromValues(StandInClient::shared().url(), StandInClient::shared().publishableKey())});
    await(backend->signInWithPassword(user.email, user.password));
    const auto client = std::make_shared<const TacticPhotoClient>(TacticPhotoClient::invokeThrough(backend));

    ::corvane::testing::TempDatabase file;
    const std::shared_ptr<AppDatabase> database = file.open();
    await(database->insert(db::WorkspacesCompanion::insert(workspaceId, "Club", user.id, kStart, kStart)));
    auto writer = std::make_shared<MutationWriter>(MutationWriter::Options{database, [] {
                                                                           }});
    const TacticPhotoImporter importer(database, writer);

    // A drawn pitch saved as a PNG the coach picks.
    QTemporaryDir folder;
    QImage image(1200, 800, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawRect(QRectF(120, 80, 960, 640));
    painter.end();
    const QString path = folder.filePath("whiteboard.png");
    ASSERT_TRUE(image.save(path, "PNG"));

    const std::unique_ptr<AppLocalizations> l = lookupAppLocalizations(Locale("en"));
    std::vector<std::string> closedWith;
    TacticPhotoScreenState::Ports ports;
    ports.picker = std::make_shared<PickedFile>(path.toStdString());
    ports.prepare = [](QByteArray bytes) {
        return prepareTacticPhoto(std::move(bytes));
    };
    ports.analysis = [client]() -> TacticPhotoScreenState::Ports::Analyze {
        return [client](const TacticPhoto& photo, std::string workspace, std::string sport, std::string tag) {
            return client->analyze(photo, std::move(workspace), std::move(sport), std::move(tag));
        };
    };
    ports.importTactic = [&importer](TacticPhotoImportRequest request, const PhotoScene& scene) {
        return importer.create(request, scene);
    };
    ports.access = [&workspaceId] {
        return ::corvane::testing::workspaceAccessAs(WorkspaceRole::owner, workspaceId);
    };
    ports.close = [&closedWith](std::string id) {
        closedWith.push_back(id);
    };
    ports.languageTag = [] {
        return std::string("en");
    };
    ports.localizations = l.get();
    TacticPhotoScreenState state(ports, {workspaceId, "football", "From the whiteboard", "attack"});

    await(state.choose());
    ASSERT_EQ(state.stage(), TacticPhotoStage::preview) << state.error().value_or("");
    EXPECT_NEAR(state.photo()->aspect, 1.5, 1e-9);
    await(state.analyze());
    ASSERT_EQ(state.stage(), TacticPhotoStage::review) << state.error().value_or("");
    ASSERT_TRUE(waitUntil([&] { return !state.checkingCamera(); }));
    ASSERT_TRUE(state.camera()) << "the stand-in's scene calibrates and its camera fits";
    // The coach sides every player the analysis could not.
    for (const PhotoPlayer& player : state.scene()->players) {
        if (player.team != "a" && player.team != "b") {
            state.setPlayerTeam(player.id, "a");
        }
    }
    ASSERT_TRUE(state.canCreate()) << state.error().value_or("");
    await(state.create());
    ASSERT_EQ(closedWith.size(), 1u) << state.error().value_or("");

    const std::string& id = closedWith[0];
    const auto tactics = await(database->select(db::Query<db::TacticsTable>()));
    ASSERT_EQ(tactics.size(), 1u);
    EXPECT_EQ(tactics[0].id, id);
    EXPECT_EQ(tactics[0].workspaceId, workspaceId);
    const auto outbox = await(database->select(db::Query<db::SyncOutboxTable>()));
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].rootTable, "tactics");
    EXPECT_EQ(outbox[0].rootId, id);
    const auto placements = await(database->select(
        db::Query<db::TacticPlacementsTable>().where(db::TacticPlacementsTable::tacticId.equals(id))));
    EXPECT_FALSE(placements.empty());
}

}  // namespace
}  // namespace corvane::tactics

#include <QDir>
#include <QQmlContext>

#include "features/roster/presentation/player_editor_model.h"
#include "shared/widgets/board/board_qml.h"
#include "tests/features/roster/data/player_fixture.h"
#include "tests/shared/widgets/kit_fixture.h"

void qml_register_types_Corvane_Roster();

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::KitFixture;
using ::corvane::testing::waitUntil;
using namespace std::chrono;

class PlayerEditorViewTest : public PlayerRepositoryTest {
protected:
    void SetUp() override {
        PlayerRepositoryTest::SetUp();
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Roster();
    }
    std::unique_ptr<PlayerEditorModel> editor() {
        PlayerEditorModel::Options options{repository, "t1", std::nullopt, "football", en.get()};
        options.today = [] {
            return year_month_day{year{2026}, December, day{15}};
        };
        return std::make_unique<PlayerEditorModel>(std::move(options));
    }
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
};

TEST_F(PlayerEditorViewTest, EachPresentationSavesThroughTheModelAndShowsItsErrorLine) {
    struct Presentation {
        const char* name;
        const char* key;
        const char* saveKey;
        QSize size;
    };
    for (const Presentation& p : std::vector<Presentation>{
             {"page", "player-editor-page", "player-editor-save", {390, 844}},
             {"landscape", "player-editor-landscape", "player-editor-save", {844, 390}},
             {"sheet", "player-editor-sheet", "player-editor-sheet-save", {640, 700}}}) {
        SCOPED_TRACE(p.name);
        const auto model = editor();
        KitFixture f;
        f.engine().rootContext()->setContextProperty("testEditor", model.get());
        ASSERT_NE(
            f.load(QByteArray(
                       "import Corvane.Roster\nPlayerEditor { editorModel: testEditor; presentation: \"") +
                       p.name + "\" }",
                   p.size),
            nullptr)
            << f.error;
        ASSERT_NE(f.find(p.key), nullptr);
        EXPECT_TRUE(f.find("player-position-field")->isVisible());
        EXPECT_FALSE(f.find("player-age")->isVisible());

        f.click(f.find(p.saveKey));
        ASSERT_TRUE(waitUntil([&] { return !model->error().isEmpty(); }));
        f.settle();
        EXPECT_TRUE(f.find("player-editor-error")->isVisible());
        EXPECT_EQ(f.find("player-editor-error")->property("text").toString(), "Enter a display name.");

        model->setName(QString("Player ") + p.name);
        model->pickDateOfBirth(20010302);
        f.settle();
        EXPECT_EQ(f.find("player-date-of-birth")->property("text").toString(), "Mar 2, 2001");
        EXPECT_EQ(f.find("player-age")->property("text").toString(), "25 years");
        if (const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            f.window().grabWindow().save(folder + "/player-editor-" + p.name + "-light.png");
            f.theme()->setDark(true);
            f.settle();
            f.window().grabWindow().save(folder + "/player-editor-" + p.name + "-dark.png");
            f.theme()->setDark(false);
        }
        QSignalSpy closed(f.root, SIGNAL(closeRequested()));
        f.click(f.find(p.saveKey));
        ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }));
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
    EXPECT_EQ(stored().players.size(), 3u);
    EXPECT_EQ(stored().players[0].dateOfBirth, Timestamp{sys_days{year{2001} / March / 2}});
}

}  // namespace
}  // namespace corvane::roster::testing

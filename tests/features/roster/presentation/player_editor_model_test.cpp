/*
 * Drives the player editor's model without its page, against the repository of the base fixture. A
 * test sets form fields, saves, waits for the asynchronous outcome and then reads the stored rows
 * back. Refusals must show in error() and leave the store unchanged, and the model must stay
 * usable for another try. The last test fills the form from a catalog item instead of by typing.
 */
#include "features/roster/presentation/player_editor_model.h"

#include <QSignalSpy>

#include "l10n/app_localizations.h"
#include "tests/features/roster/data/player_fixture.h"

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::waitUntil;

class PlayerEditorModelTest : public PlayerRepositoryTest {
protected:
    // Without a player the model adds a new one; with a player it edits that row. The texts are
    // passed as a raw pointer, so the fixture must outlive the model, which it does for models
    // local to a test body.
    std::unique_ptr<PlayerEditorModel> editor(std::optional<db::Player> player = std::nullopt) {
        return std::make_unique<PlayerEditorModel>(
            PlayerEditorModel::Options{repository, "t1", std::move(player), "football", en.get()});
    }
    /// Saves and waits for the outcome; true when it was saved.
    static bool saveAndWait(PlayerEditorModel& model) {
        // The spy has to exist before save(), or an early signal would be missed. Waiting on
        // saving() ends for a refusal as well as for a success, and the count must be exactly one.
        QSignalSpy saved(&model, &PlayerEditorModel::saved);
        QSignalSpy errors(&model, &PlayerEditorModel::errorChanged);
        model.save();
        waitUntil([&] { return !model.saving(); });
        ::corvane::testing::drainEvents();
        return saved.count() == 1;
    }

    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
};

TEST_F(PlayerEditorModelTest, ANewPlayerNeedsANameAndKeepsOnlyWholeNumbers) {
    const auto model = editor();
    EXPECT_EQ(model->title(), "Add player");
    EXPECT_EQ(model->position(), "CM");  // football's default
    // A name of blanks counts as no name: the save is refused before a row is written.
    model->setName("   ");
    EXPECT_FALSE(saveAndWait(*model));
    EXPECT_EQ(model->error(), "Enter a display name.");
    EXPECT_TRUE(stored().players.empty());

    model->setName("  Cal Swift ");
    // Input that is not a whole number is dropped, not cut down or refused: "7a" does not become
    // 7, nor "181.5" 181, and the save still goes through.
    model->setNumber("7a");
    model->setHeight("181.5");
    model->setWeight("");
    model->setNickname("  ");
    ASSERT_TRUE(saveAndWait(*model));
    const std::vector<db::Player> players = stored().players;
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].displayName, "Cal Swift");
    EXPECT_EQ(players[0].shirtNumber, std::nullopt);
    EXPECT_EQ(players[0].heightCm, std::nullopt);
    EXPECT_EQ(players[0].weightKg, std::nullopt);
    EXPECT_EQ(players[0].nickname, std::nullopt);
    EXPECT_EQ(players[0].primaryPositionCode, "CM");
}

TEST_F(PlayerEditorModelTest, ASecondPressWhileSavingStoresNothingMore) {
    const auto model = editor();
    model->setName("Only Once");
    QSignalSpy saved(model.get(), &PlayerEditorModel::saved);
    model->save();
    // The flag must be up as soon as save() returns, because it is what turns the second press
    // away.
    EXPECT_TRUE(model->saving());
    model->save();
    // The first outcome is awaited and pending events are drained afterwards, so a second save
    // would still show up in the count.
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }));
    ::corvane::testing::drainEvents();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(stored().players.size(), 1u);
}

TEST_F(PlayerEditorModelTest, AnExistingPlayerIsRewrittenFromTheFormAndClashesShowInTheErrorLine) {
    addPlayer("p7", "t1", 7);
    addPlayer("p8", "t1", 8);
    // Gives p8 a nickname in the store first; the row is read again below so that the form opens
    // with it.
    db::Player row = player("p8");
    row.nickname = std::string("Eight");
    await(repository->update(row));

    const auto model = editor(player("p8"));
    EXPECT_EQ(model->title(), "Edit player");
    EXPECT_EQ(model->number(), "8");
    EXPECT_EQ(model->nickname(), "Eight");
    model->setNickname("");
    // 7 belongs to p7 on the same team, so the store refuses the row and p8 keeps 8.
    model->setNumber("7");
    EXPECT_FALSE(saveAndWait(*model));
    EXPECT_EQ(model->error(), "That shirt number is already used on this team.");
    EXPECT_EQ(player("p8").shirtNumber, 8);

    // The same model saves after the refusal, and the nickname cleared before it is still part of
    // the form, so it is stored as absent.
    model->setNumber("18");
    ASSERT_TRUE(saveAndWait(*model));
    EXPECT_EQ(player("p8").shirtNumber, 18);
    EXPECT_EQ(player("p8").nickname, std::nullopt);
}

TEST_F(PlayerEditorModelTest, ACatalogProfileFillsOnlyWhatItHas) {
    const auto model = editor();
    // Set before the profile arrives, to show that missing profile values do not wipe what was
    // entered.
    model->setNumber("5");
    model->setPosition("CB");
    model->setPickedPhoto("/data/player-photos/1.png");
    import::SportsCatalogItem item;
    item.level = import::SportsCatalogLevel::player;
    item.externalId = "90014";
    item.name = "Dan Arrow";
    item.heightCm = 181;
    item.photoUrl = " https://img.example/90014.png ";
    model->takeProfile(item);
    EXPECT_EQ(model->name(), "Dan Arrow");
    EXPECT_EQ(model->number(), "5");     // the profile has none
    EXPECT_EQ(model->position(), "CB");  // the profile has none
    EXPECT_EQ(model->height(), "181");
    ASSERT_TRUE(saveAndWait(*model));
    // The picked file and the catalog's photo address are kept side by side in separate columns;
    // the address is trimmed.
    const db::Player saved = stored().players.at(0);
    EXPECT_EQ(saved.externalSource, "api-sports");
    EXPECT_EQ(saved.externalId, "90014");
    EXPECT_EQ(saved.localPhotoPath, "/data/player-photos/1.png");
    EXPECT_EQ(saved.photoPath, "https://img.example/90014.png");
}

}  // namespace
}  // namespace corvane::roster::testing

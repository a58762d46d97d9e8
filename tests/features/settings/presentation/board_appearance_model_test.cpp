/*
 * Checks the model behind the board appearance controls against a small in-memory replacement for
 * the stored preferences. A control call goes through the model to a setter port, which replaces
 * the stored value and calls back the watcher, after which the model reads the new value through
 * its getters. The cases cover rounding and limits of scales, resetting, and the read-only mode,
 * where nothing reaches the setters.
 */
#include "features/settings/presentation/board_appearance_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace corvane::settings {
namespace {

/// A stored appearance and layers that the model's writes replace, as the controllers do.
struct StoredPrefs {
    models::MarkerAppearance appearance;
    BoardLayerVisibility layers;
    int writes = 0;
    // Empty until the model calls watch. The setters call it without a check, so a write before
    // that would throw std::bad_function_call.
    std::function<void()> changed;

    // The closures hold a pointer to this object, so it must outlive the model and stay where it
    // is. The tests declare it before the model for that reason.
    BoardAppearanceModel::Ports ports() {
        BoardAppearanceModel::Ports p;
        p.appearance = [this] {
            return appearance;
        };
        p.layers = [this] {
            return layers;
        };
        p.setAppearance = [this](models::MarkerAppearance next) {
            ++writes;
            appearance = next;
            changed();
        };
        p.setLayers = [this](BoardLayerVisibility next) {
            ++writes;
            layers = next;
            changed();
        };
        p.watch = [this](std::function<void()> onChange) {
            changed = std::move(onChange);
            // The callback is kept in the field above, so there is no subscription to hand back.
            std::vector<Subscription> none;
            return none;
        };
        return p;
    }
};

TEST(BoardAppearanceModelTest, EachControlReplacesOnlyItsOwnField) {
    StoredPrefs stored;
    // Seeded so that a setter which rebuilt the layers from defaults, instead of copying the
    // current ones, would lose this id and fail below.
    stored.layers.hiddenMatchArrowIds = {"a1"};
    BoardAppearanceModel model(stored.ports());
    // Scales are rounded to one decimal and limited: 1.2499 is stored as 1.2, and 2.6 is cut to
    // 1.8.
    model.setScale(QStringLiteral("jersey"), 1.2499);
    EXPECT_DOUBLE_EQ(stored.appearance.jerseyScale, 1.2);
    model.setScale(QStringLiteral("jersey"), 2.6);
    EXPECT_DOUBLE_EQ(stored.appearance.jerseyScale, 1.8);
    model.setPhotoDisplay(true);
    EXPECT_EQ(stored.appearance.playerDisplay, models::PlayerDisplay::photo);
    EXPECT_EQ(stored.appearance.numberPlacement, models::NumberPlacement::inside);
    model.setLayer(QStringLiteral("ball"), false);
    EXPECT_FALSE(stored.layers.showBall);
    EXPECT_EQ(stored.layers.hiddenMatchArrowIds, std::set<std::string>{"a1"});
    EXPECT_EQ(boardScalePercent(model.jerseyScale()), "180%");
}

TEST(BoardAppearanceModelTest, ResetSizesRestoresTheBuiltInAppearance) {
    StoredPrefs stored;
    BoardAppearanceModel model(stored.ports());
    EXPECT_TRUE(model.isDefaultAppearance());
    // The appearance is already the default, so the reset must not cause a write.
    model.resetSizes();
    EXPECT_EQ(stored.writes, 0);
    model.setMarkerSwitch(QStringLiteral("heights"), true);
    model.setPhotoDisplay(true);
    model.setScale(QStringLiteral("name"), 0.5);
    EXPECT_FALSE(model.isDefaultAppearance());
    model.resetSizes();
    EXPECT_EQ(stored.appearance, models::MarkerAppearance{});
    EXPECT_TRUE(model.isDefaultAppearance());
}

TEST(BoardAppearanceModelTest, ReadOnlyChangesNothingAndTheControlsSnapBack) {
    StoredPrefs stored;
    BoardAppearanceModel model(stored.ports());
    model.setReadOnly(true);
    QSignalSpy changed(&model, &BoardAppearanceModel::changed);
    model.setScale(QStringLiteral("number"), 1.5);
    model.setLayer(QStringLiteral("notes"), false);
    model.setMarkerSwitch(QStringLiteral("names"), false);
    EXPECT_EQ(stored.writes, 0);
    // Each refused call still emits changed although nothing was written. That makes a bound
    // control read the old value again instead of staying where the user dragged it.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_DOUBLE_EQ(model.numberScale(), 1.0);
}

TEST(BoardAppearanceModelTest, PercentagesAndSteps) {
    EXPECT_EQ(boardScalePercent(0.3), "30%");
    EXPECT_EQ(boardScalePercent(1.0), "100%");
    // The product with 100 lies just below 54, so cutting off the decimals would show 53%.
    EXPECT_EQ(boardScalePercent(0.5399999999999999), "54%");
    // Steps are tenths: 0.349 is 3.49 tenths and goes down to 3, while 0.35 is 3.5 tenths and goes
    // up to 4.
    EXPECT_DOUBLE_EQ(boardScaleStep(0.349), 0.3);
    EXPECT_DOUBLE_EQ(boardScaleStep(0.35), 0.4);
}

}  // namespace
}  // namespace corvane::settings

/*
 * Checks the rules that turn a stored view row into what the library shows: camera mode, coverage,
 * status, search words, usable picture and favourites. Each test starts from one baseline row and
 * changes just the fields its rule reads, so a failing expectation points at that field. The rows
 * are plain values passed straight to static functions, with no database or controller between.
 * Several tests are tables of cases run through one loop, with a trace naming the case that
 * failed.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/field_views/domain/field_view_catalog.h"
#include "features/field_views/domain/field_view_library_prefs.h"
#include "features/field_views/domain/field_view_photo.h"

namespace corvane::field_views {
namespace {

using Words = std::vector<std::string>;

// Baseline for the tests here: a validated custom row with an empty polygon list and an
// orientation from goal to goal, which together read as full coverage. Changing these defaults
// would shift expectations in tests that never mention them.
db::FieldView viewRow(std::string id) {
    db::FieldView view{};
    view.id = std::move(id);
    view.sportId = "football";
    view.name = "Main stand";
    view.calibrationStatus = "validated";
    view.orientation = "goal_a_to_goal_b";
    view.visiblePolygon = "[]";
    view.sourceType = "custom";
    view.isActive = true;
    return view;
}

// Leaves both image paths unset, so the camera text alone decides the mode of the resulting item.
db::FieldView procedural(std::optional<std::string> camera) {
    db::FieldView view = viewRow("v1");
    view.cameraConfig = std::move(camera);
    return view;
}

// std::to_string writes six decimals, so 79.9 becomes 79.900000 and stays below the threshold of
// 80 instead of being rounded up to it.
std::string cameraAt(double elevation) {
    return R"({"azimuth":0.0,"elevation":)" + std::to_string(elevation) +
           R"(,"distance":100.0,"lookAtX":34.0,"lookAtY":52.5,"fovY":40.0})";
}

TEST(FieldViewCatalog, CameraModeIsTopOnlyForASteepProceduralCamera) {
    // At 85 degrees the camera alone would read as top, so the perspective expected for this row
    // can come only from the photo path.
    db::FieldView steepPhoto = procedural(cameraAt(85));
    steepPhoto.localImagePath = "/photos/stand.jpg";
    struct Case {
        const char* name;
        db::FieldView view;
        FieldViewCameraMode mode;
    };
    // The threshold includes its own value: 80 is top, 79.9 is not. A missing, empty or unparsable
    // camera falls back to perspective instead of failing.
    const Case cases[] = {
        {"no camera", procedural(std::nullopt), FieldViewCameraMode::perspective},
        {"empty camera", procedural(""), FieldViewCameraMode::perspective},
        {"camera not JSON", procedural("{elevation: 88"), FieldViewCameraMode::perspective},
        {"elevation 80", procedural(cameraAt(80)), FieldViewCameraMode::top},
        {"elevation 79.9", procedural(cameraAt(79.9)), FieldViewCameraMode::perspective},
        {"a calibrated photo", steepPhoto, FieldViewCameraMode::perspective},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FieldViewCatalog::itemFor({}, {}, c.view).cameraMode, c.mode);
    }
}

TEST(FieldViewCatalog, CoverageFavouritesAndUsage) {
    db::FieldView halfPolygon = viewRow("a");
    // This polygon spans y from 0.5 to 1 and gives goalB, although the orientation set below names
    // goal a: a readable polygon goes before the orientation.
    halfPolygon.visiblePolygon = "[[0,0.5],[1,0.5],[1,1],[0,1]]";
    halfPolygon.orientation = "goal_a_near";
    db::FieldView damaged = viewRow("b");
    // Damaged in two ways: a coordinate is text, and the outer bracket is never closed.
    damaged.visiblePolygon = "[[0,0],[1,\"x\"]";
    damaged.orientation = "goal_a_far";
    const db::FieldView plain = viewRow("c");

    const std::vector<std::string> favourites = {"c", "a"};
    // The entry for "z" matches no row here, and "b" has no entry, so its count must come out as
    // 0.
    const std::map<std::string, std::int64_t> usage = {{"a", 3}, {"z", 9}};
    const FieldViewCatalogItem a = FieldViewCatalog::itemFor(favourites, usage, halfPolygon);
    EXPECT_EQ(a.coverage, mapping::FieldViewCoverage::goalB);
    EXPECT_EQ(a.usageCount, 3);
    EXPECT_TRUE(a.isFavorite);
    // A damaged polygon reads as none, so the orientation decides.
    const FieldViewCatalogItem b = FieldViewCatalog::itemFor(favourites, usage, damaged);
    EXPECT_EQ(b.coverage, mapping::FieldViewCoverage::goalA);
    EXPECT_EQ(b.usageCount, 0);
    EXPECT_FALSE(b.isFavorite);
    // An empty polygon list also leaves the choice to the orientation, here goal to goal, which
    // gives full.
    EXPECT_EQ(FieldViewCatalog::itemFor(favourites, usage, plain).coverage, mapping::FieldViewCoverage::full);
}

TEST(FieldViewCatalog, StatusSourceAndSearchWords) {
    db::FieldView builtIn = procedural(cameraAt(88));
    builtIn.name = "Full field";
    builtIn.sourceType = "built_in";
    db::FieldView photo = viewRow("p");
    photo.name = "Away end";
    photo.calibrationStatus = "draft";
    photo.orientation = "goal_b_near";
    photo.assetPath = "ws/p/field_v2.jpg";

    const FieldViewCatalogItem top = FieldViewCatalog::itemFor({}, {}, builtIn);
    EXPECT_TRUE(top.isBuiltIn());
    EXPECT_TRUE(top.canUse());
    // The order is fixed: name, coverage, the short and long mode labels, then source. A row with
    // a photo adds "photo" at the end, and in perspective both mode labels are "3D", hence the
    // repeat in the draft's list below.
    EXPECT_EQ(top.searchHaystack(), (Words{"Full field", "Full", "TOP", "Top-down", "Built-in"}));

    const FieldViewCatalogItem draft = FieldViewCatalog::itemFor({}, {}, photo);
    EXPECT_FALSE(draft.canUse());
    EXPECT_TRUE(draft.isDraft());
    EXPECT_FALSE(draft.isInvalid());
    EXPECT_EQ(draft.sourceLabel(), "Custom");
    EXPECT_EQ(draft.searchHaystack(), (Words{"Away end", "End B", "3D", "3D", "Custom", "photo"}));

    // Only the status changes on the same row, so draft and invalid are shown to depend on nothing
    // else.
    photo.calibrationStatus = "invalid";
    EXPECT_TRUE(FieldViewCatalog::itemFor({}, {}, photo).isInvalid());
}

TEST(FieldViewPhoto, LocalFileFirstThenOnlyPackagedAssets) {
    using Kind = FieldViewImageSource::Kind;
    struct Case {
        std::optional<std::string> local;
        std::string asset;
        bool hasPhoto;
        // Empty means there is no picture to show, which is possible even when hasPhoto is true.
        std::optional<FieldViewImageSource> photo;
    };
    // A local file wins over an asset, and an empty local path counts as none. Of the asset paths
    // only "fields/stadium.png" yields a picture; web addresses, parent steps, absolute paths,
    // drive letters, schemes and the "ws/" path yield none. They still count as having a photo,
    // because hasPhoto asks only whether a path is recorded.
    const Case cases[] = {
        {"/photos/stand.jpg", "ws/v/field_v2.jpg", true,
         FieldViewImageSource{Kind::localFile, "/photos/stand.jpg"}},
        {"", "fields/stadium.png", true, FieldViewImageSource{Kind::asset, "fields/stadium.png"}},
        {std::nullopt, "ws/v/field_v2.jpg", true, std::nullopt},
        {std::nullopt, "https://cdn.example.org/stadium.png", true, std::nullopt},
        {std::nullopt, "../../secrets/key.png", true, std::nullopt},
        {std::nullopt, "fields/../../key.png", true, std::nullopt},
        {std::nullopt, "/etc/stadium.png", true, std::nullopt},
        {std::nullopt, "C:\\stadium.png", true, std::nullopt},
        {std::nullopt, "file:stadium.png", true, std::nullopt},
        {"", "", false, std::nullopt},
        {std::nullopt, "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.value_or("(none)") + " | " + c.asset);
        db::FieldView view = viewRow("v");
        view.localImagePath = c.local;
        view.assetPath = c.asset;
        EXPECT_EQ(FieldViewPhoto::hasPhoto(view), c.hasPhoto);
        EXPECT_EQ(FieldViewPhoto::photo(view), c.photo);
    }
}

TEST(FieldViewLibraryPrefs, StoredRepeatsCountOnceAndTogglesRestore) {
    const FieldViewLibraryPrefs stored = FieldViewLibraryPrefs::fromStored({"b", "a", "b"}, "a");
    // The first occurrence fixes the place: b, a, b becomes b, a.
    EXPECT_EQ(stored.favoriteIds, (Words{"b", "a"}));
    EXPECT_EQ(stored.favoritesToggled("c"), (Words{"b", "a", "c"}));
    // Toggling the same id twice adds "c" at the end and takes it out again, leaving the order of
    // the others as it was.
    EXPECT_EQ(stored.copyWith(stored.favoritesToggled("c")).favoritesToggled("c"), stored.favoriteIds);
    EXPECT_EQ(stored.favoritesToggled("b"), (Words{"a"}));
    // Neither argument given keeps both values.
    EXPECT_EQ(stored.copyWith(std::nullopt), stored);
    EXPECT_EQ(stored.copyWith(std::nullopt, "z").lastSelectedId, "z");
}

}  // namespace
}  // namespace corvane::field_views

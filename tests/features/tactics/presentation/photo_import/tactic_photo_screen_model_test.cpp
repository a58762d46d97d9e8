#include "features/tactics/presentation/photo_import/tactic_photo_screen_model.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QSignalSpy>

#include "features/tactics/presentation/photo_import/tactic_photo_messages.h"
#include "features/tactics/presentation/photo_import/widgets/photo_scan_overlay_item.h"
#include "features/tactics/presentation/photo_import/widgets/photo_upload_art.h"
#include "tests/features/tactics/presentation/photo_import/photo_screen_fixture.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using testing::photoInputs;
using testing::PhotoScreenFakes;
using testing::someCamera;

TEST(TacticPhotoChecklist, ListsTheOpenIssuesInOrderWithMarkerNumbers) {
    PhotoScreenFakes fakes;
    OrderedJson reply = ::corvane::testing::smallPhotoScene();
    reply["landmarks"] = ::corvane::testing::topViewLandmarks("football", 3);
    reply["players"][2]["team"] = "unknown";
    const PhotoScene scene = PhotoScene::parse(reply, "football", 1.5);
    const PhotoImportReview review(scene, true, true);
    const TacticPhotoChecklist list =
        tacticPhotoChecklist(*fakes.l, {scene, review, " ", false, false, true});
    const AppLocalizations& l = *fakes.l;
    EXPECT_EQ(list.issues, (std::vector<std::string>{
                               std::string(l.aiPhotoNameRequired()),
                               std::string(l.aiPhotoLandmarkCount()) + " (3/4)",
                               std::string(l.aiPhotoTeamRequired()) + ": P3",
                           }));
    EXPECT_FALSE(list.ready);

    // Nothing open, but a fit still running: never ready.
    const PhotoScene good = PhotoScene::parse(::corvane::testing::smallPhotoScene(), "football", 1.5);
    const PhotoImportReview fine(good, true, true);
    EXPECT_FALSE(tacticPhotoChecklist(l, {good, fine, "Press", true, false, true}).ready);
    EXPECT_TRUE(tacticPhotoChecklist(l, {good, fine, "Press", false, true, true}).ready);
    EXPECT_EQ(tacticPhotoChecklist(l, {good, fine, "Press", false, true, false}).issues,
              std::vector<std::string>{std::string(l.aiPhotoWorkspaceRequired())});
}

TEST(TacticPhotoScreenModel, TheViewFollowsTheStagesAndTheCreateBarStatus) {
    PhotoScreenFakes fakes;
    TacticPhotoScreenModel model(fakes.ports(), photoInputs());
    QSignalSpy changed(&model, &TacticPhotoScreenModel::viewChanged);
    EXPECT_EQ(model.view().stage, 0);
    EXPECT_FALSE(model.view().canAnalyze);
    await(model.state().choose());
    EXPECT_EQ(model.view().stage, 1);
    EXPECT_TRUE(model.view().canAnalyze);
    EXPECT_GT(changed.count(), 0);
    await(model.state().analyze());
    const TacticPhotoScreenView& view = model.view();
    EXPECT_EQ(view.stage, 2);
    EXPECT_EQ(view.createStatus.toStdString(), fakes.l->aiPhotoCameraChecking());
    EXPECT_FALSE(view.canCreate);
    fakes.finishFit(0, someCamera());
    EXPECT_EQ(model.view().createStatus.toStdString(), fakes.l->aiPhotoReadyToCreate());
    EXPECT_TRUE(model.view().canCreate);
    EXPECT_TRUE(model.view().checklistReady);
    // Grouped by where they lie, end A first: the centre spot (L5) before the far corners.
    EXPECT_EQ(model.view().landmarkChips, (QStringList{"L1", "L2", "L5", "L3", "L4"}));
    EXPECT_EQ(model.view().landmarkGroupLabels.size(), 5);

    // Unchanged state emits nothing.
    changed.clear();
    model.refresh();
    EXPECT_EQ(changed.count(), 0);

    // A player without side: the team issue, and the players panel starts open.
    model.setPlayerTeam("b1", "unknown");
    EXPECT_TRUE(model.view().playersExpanded);
    EXPECT_TRUE(model.view().checklistLines.last().contains("P3"));
    EXPECT_EQ(model.view().createStatus.toStdString(), fakes.l->aiPhotoChecklist());
}

TEST(TacticPhotoScreenModel, PlayerRowsAndMarkersKeepTheirNumbersWhenOthersAreExcluded) {
    PhotoScreenFakes fakes;
    fakes.reply["players"][1]["confidence"] = 0.876;
    TacticPhotoScreenModel model(fakes.ports(), photoInputs());
    await(model.state().choose());
    await(model.state().analyze());
    auto* rows = qobject_cast<TacticPhotoPlayerRows*>(model.players());
    ASSERT_EQ(rows->count(), 4);
    EXPECT_EQ(rows->data(rows->index(1), TacticPhotoPlayerRows::TextRole).toString(), "P2 · a2 (88%)");
    model.setPlayerIncluded("a2", false);
    EXPECT_EQ(model.view().playersTitle.toStdString(), std::string(fakes.l->commonPlayers()) + " · 3");

    std::vector<std::string> keys;
    std::vector<std::string> labels;
    for (const TacticPhotoMarkerRow& marker : model.markerRows().rows()) {
        keys.push_back(marker.key);
        labels.push_back(marker.label);
    }
    const auto& landmarks = model.state().scene()->landmarks;
    EXPECT_EQ(keys.front(), "landmark-" + landmarks[0].landmarkCode) << "landmarks below players";
    EXPECT_EQ(std::vector<std::string>(labels.end() - 3, labels.end()),
              (std::vector<std::string>{"P1", "P3", "P4"}));

    // A player added by hand shows no confidence.
    model.toggleAddingPlayer();
    model.tapPhoto(0.5, 0.5);
    EXPECT_EQ(rows->data(rows->index(4), TacticPhotoPlayerRows::TextRole).toString().toStdString(),
              "P5 · " + std::string(fakes.l->settingsSyncRootPlayer()) + " ");
}

TEST(TacticPhotoScreenModel, TheBackButtonIsRefusedWhileCreating) {
    PhotoScreenFakes fakes;
    TacticPhotoScreenModel model(fakes.ports(), photoInputs());
    await(model.state().choose());
    await(model.state().analyze());
    fakes.finishFit(0, someCamera());
    model.create();
    EXPECT_TRUE(model.view().creating);
    EXPECT_FALSE(model.back());
    fakes.importing->setException(std::make_exception_ptr(CodedError("team_required")));
    fakes.importing->finish();
    ::corvane::testing::drainEvents();
    EXPECT_TRUE(model.back());
    EXPECT_EQ(fakes.backs, 1);
}

TEST(TacticPhotoScreenModel, ABlockingZoneTakesItsPlayersWideEndAndTip) {
    PhotoScreenFakes fakes;
    fakes.reply["notes"].push_back({{"kind", "blocked"},
                                    {"text", "Close the lane"},
                                    {"image", ::corvane::testing::topViewPoint(0.45, 0.5)},
                                    {"color", "#E74C3C"},
                                    {"width", 0.1},
                                    {"height", 0.1}});
    TacticPhotoScreenModel model(fakes.ports(), photoInputs());
    await(model.state().choose());
    await(model.state().analyze());
    ASSERT_EQ(model.blockNotes(), QList<int>{2});
    model.selectBlock(2);
    EXPECT_EQ(model.view().blockPlayerLabels.first().toStdString(), fakes.l->aiPhotoUnattached());
    EXPECT_EQ(model.blockOutline().size(), 6) << "three corners shown";

    model.setBlockSource("a2");
    EXPECT_EQ(model.view().blockSource, "a2");
    model.setBlockTarget("b2");
    EXPECT_EQ(model.view().blockTarget, "b2");
    EXPECT_DOUBLE_EQ(model.view().blockCoverRadius, 0.045) << "the wide end starts at the default";
    model.setBlockCoverRadius(0.1);
    EXPECT_DOUBLE_EQ(model.view().blockCoverRadius, 0.1);
    model.setBlockTarget("a2");
    EXPECT_EQ(model.view().blockTarget, "") << "the tip player is no second player";

    model.setBlockTarget("b2");
    const std::vector<geometry::Point2> before =
        model.state().scene()->blockVertices(model.state().scene()->notes[2]);
    model.rotateBlockTip();
    const OrderedJson& zone = model.state().scene()->notes[2];
    EXPECT_TRUE(zone["sourcePlayerId"].is_null());
    EXPECT_TRUE(zone["targetPlayerId"].is_null());
    const std::vector<geometry::Point2> after = model.state().scene()->blockVertices(zone);
    EXPECT_EQ(after, (std::vector<geometry::Point2>{before[1], before[2], before[0]}));
}

TEST(TacticPhotoScreenModel, TheCameraSlidersSetOneValueAndStartNoFit) {
    PhotoScreenFakes fakes;
    TacticPhotoScreenModel model(fakes.ports(), photoInputs());
    await(model.state().choose());
    await(model.state().analyze());
    geometry::OrbitCameraState steep = someCamera();
    steep.elevationDeg = 89.5;
    steep.azimuthDeg = 450;
    fakes.finishFit(0, steep);
    EXPECT_DOUBLE_EQ(model.view().sliderElevation, 88) << "shown within the slider's range";
    EXPECT_DOUBLE_EQ(model.view().sliderAzimuth, 90);
    model.setCameraElevation(15);
    EXPECT_EQ(model.state().camera()->elevationDeg, 15);
    EXPECT_EQ(model.state().camera()->azimuthDeg, 450) << "only that value changes";
    EXPECT_EQ(fakes.fits.size(), 1u);
    EXPECT_GT(model.view().maxDistance, model.view().minDistance);
}

TEST(PhotoSideLabels, GermanKeepsTheEnglishTeamNames) {
    const auto en = lookupAppLocalizations(Locale("en"));
    const auto de = lookupAppLocalizations(Locale("de"));
    EXPECT_EQ(photoSideLabel(*en, "a"), en->matchesTeamA());
    EXPECT_EQ(photoSideLabel(*de, "a"), "Team A");
    EXPECT_EQ(photoSideLabel(*de, "b"), "Team B");
    EXPECT_EQ(photoSideLabel(*de, "unknown"), de->aiPhotoUnknown());
}

TEST(PhotoZoom, ButtonsStepTheScaleWithinItsLimitsAroundTheCentre) {
    PhotoZoom zoom;
    for (int press = 1; press <= 8; ++press) {
        zoom = zoom.zoomed(PhotoZoom::kInFactor, 400, 300);
    }
    EXPECT_NEAR(zoom.scale, 5.9604644775390625, 1e-12);
    zoom = zoom.zoomed(PhotoZoom::kInFactor, 400, 300);
    EXPECT_EQ(zoom.scale, 6.0);
    EXPECT_EQ(zoom.zoomed(PhotoZoom::kInFactor, 400, 300), zoom) << "further presses change nothing";
    // The point under the centre stays: (cx − x) / s is the same before and after.
    const PhotoZoom once = PhotoZoom{}.zoomed(PhotoZoom::kInFactor, 400, 300);
    EXPECT_DOUBLE_EQ((400 - once.x) / once.scale, 400.0);
    EXPECT_EQ((PhotoZoom{1.1, -20, -30}.zoomed(PhotoZoom::kOutFactor, 400, 300)), PhotoZoom{})
        << "0.88 is clamped to 1: back to the identity, translation included";
}

TEST(PhotoScanBand, SweepsWithinTheBox) {
    EXPECT_EQ(PhotoScanOverlayItem::bandTop(465, 1), 400);
    EXPECT_EQ(PhotoScanOverlayItem::bandTop(465, 0), 0);
    EXPECT_EQ(PhotoScanOverlayItem::bandTop(60, 1), 0) << "a box lower than 65 keeps the band at the top";
}

TEST(PhotoUploadBorder, DashesSevenEveryThirteenAndCutsTheLast) {
    QPainterPath line(QPointF(0, 0));
    line.lineTo(QPointF(30, 0));
    const std::vector<QPainterPath> dashes = PhotoUploadBorderItem::dashes(line);
    ASSERT_EQ(dashes.size(), 3u);
    EXPECT_NEAR(dashes[0].length(), 7, 1e-6);
    EXPECT_NEAR(dashes[1].pointAtPercent(0).x(), 13, 1e-6);
    EXPECT_NEAR(dashes[2].length(), 4, 1e-6) << "the last dash ends with the path";
}

}  // namespace
}  // namespace corvane::tactics

/*
 * Drives the photo import screen state from choosing a photo through preview and review to a
 * created tactic, with fakes behind its ports. Awaited calls such as choose() and analyze() run to
 * their end, while camera fits and the import stay open until a test finishes them by hand, so it
 * can look at the state in between or deliver results late. Fits are numbered in the order they
 * start, and the first analysis starts fit 0. The steps build on each other: a photo before an
 * analysis, an analysis before corrections, a finished fit before create().
 */
#include "features/tactics/presentation/photo_import/tactic_photo_screen_state.h"

#include <gtest/gtest.h>

#include "core/coroutines/future_task.h"
#include "features/tactics/presentation/photo_import/tactic_photo_messages.h"
#include "tests/features/tactics/presentation/photo_import/photo_screen_fixture.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::drainEvents;
using testing::photoInputs;
using testing::PhotoScreenFakes;
using testing::someCamera;

/// A state that has chosen a photo and analysed the small scene, its first fit still running.
struct Reviewing : PhotoScreenFakes {
    // The fakes in the base are built first and the state's initialiser runs next, so both are
    // ready here. Destruction goes the other way, and the state ends before its fakes.
    Reviewing() {
        await(state.choose());
        await(state.analyze());
    }
    TacticPhotoScreenState state{ports(), photoInputs()};
};

TEST(TacticPhotoScreenState, ChoosingPreparesThePhotoAndACancelKeepsIt) {
    PhotoScreenFakes fakes;
    TacticPhotoScreenState state(fakes.ports(), photoInputs());
    EXPECT_EQ(state.stage(), TacticPhotoStage::upload);
    await(state.choose());
    ASSERT_EQ(state.stage(), TacticPhotoStage::preview);
    EXPECT_EQ(state.photo()->bytes, QByteArray("jpeg bytes"));
    EXPECT_FALSE(state.loading());
    EXPECT_FALSE(state.error());
    const int generation = state.cameraGeneration();

    fakes.picker->next.reset();  // the coach cancels the next pick
    await(state.choose());
    EXPECT_EQ(state.stage(), TacticPhotoStage::preview);
    EXPECT_FALSE(state.error()) << "a cancelled pick is no failure";
    EXPECT_EQ(fakes.prepared.size(), 1u);
    EXPECT_EQ(state.cameraGeneration(), generation);
}

TEST(TacticPhotoScreenState, EveryFailedChoiceShowsTheImageMessageAndKeepsThePreviousPhoto) {
    PhotoScreenFakes fakes;
    TacticPhotoScreenState state(fakes.ports(), photoInputs());
    await(state.choose());
    const QByteArray kept = state.photo()->bytes;

    // One byte over the limit is refused before the file is read.
    QFile big(fakes.folder.filePath("big.jpg"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing gives the file its length without writing that many bytes; the length alone must
    // lead to the refusal.
    ASSERT_TRUE(big.resize(TacticPhotoScreenState::kMaxFileBytes + 1));
    big.close();
    fakes.picker->next = big.fileName().toStdString();
    await(state.choose());
    EXPECT_EQ(fakes.prepared.size(), 1u) << "nothing read or prepared";
    EXPECT_EQ(state.error(), std::optional<std::string>(fakes.l->aiPhotoImageError()));
    EXPECT_EQ(state.photo()->bytes, kept);

    // These files are within the limit, so the failure now comes from the preparation step. Both
    // codes must end in the same message, and neither may replace the kept photo or leave the
    // loading flag set.
    for (const char* code : {"image_too_large", "image_not_supported"}) {
        SCOPED_TRACE(code);
        fakes.picker->next = fakes.write("other.png", "png");
        fakes.prepareFailure = code;
        await(state.choose());
        EXPECT_EQ(state.error(), std::optional<std::string>(fakes.l->aiPhotoImageError()));
        EXPECT_EQ(state.photo()->bytes, kept);
        EXPECT_FALSE(state.loading());
    }
}

TEST(TacticPhotoScreenState, AnalysisWithoutBackendStartsNothing) {
    PhotoScreenFakes fakes;
    fakes.backendConfigured = false;
    TacticPhotoScreenState state(fakes.ports(), photoInputs());
    await(state.choose());
    await(state.analyze());
    EXPECT_EQ(state.error(), std::optional<std::string>(fakes.l->aiPhotoSetup()));
    EXPECT_FALSE(state.loading());
    EXPECT_FALSE(state.scanning());
    EXPECT_EQ(state.stage(), TacticPhotoStage::preview);
}

TEST(TacticPhotoScreenState, AnAnalysisMakesTheSceneCurrentAndStartsACameraFit) {
    Reviewing r;
    ASSERT_EQ(r.state.stage(), TacticPhotoStage::review);
    EXPECT_EQ(r.analysed, std::vector<std::string>{"w1|football|en"});
    EXPECT_EQ(r.state.name(), "Build-up") << "the scene's title replaces the typed name";
    EXPECT_FALSE(r.state.loading());
    EXPECT_FALSE(r.state.scanning());
    EXPECT_TRUE(r.state.checkingCamera());
    EXPECT_FALSE(r.state.canCreate()) << "not while the fit runs";
    // Fit 0 is the one the analysis started. The last argument comes back as approximateCamera(),
    // and such a camera is still good enough to create with.
    r.finishFit(0, someCamera(), true);
    EXPECT_FALSE(r.state.checkingCamera());
    EXPECT_TRUE(r.state.approximateCamera());
    EXPECT_TRUE(r.state.canCreate());
}

TEST(TacticPhotoScreenState, AnEmptyTitleKeepsTheTypedName) {
    PhotoScreenFakes fakes;
    fakes.reply["title"] = "";
    TacticPhotoScreenState state(fakes.ports(), photoInputs());
    await(state.choose());
    await(state.analyze());
    EXPECT_EQ(state.name(), "Typed name");
}

TEST(TacticPhotoScreenState, AnalysisFailuresShowTheirMessageAndKeepTheStage) {
    // Each failure built here has status 400, so the message has to be chosen from the body. The
    // codes ai_not_configured and sport_mismatch have their own texts; an object without an error
    // code gets the general one, and so does a body that is plain text and no object at all.
    const auto edge = [](OrderedJson body) {
        return std::make_exception_ptr(
            EdgeFunctionError(400, std::move(body), "analyze-tactic-photo failed"));
    };
    PhotoScreenFakes texts;
    const AppLocalizations& l = *texts.l;
    const struct {
        const char* label;
        std::exception_ptr failure;
        std::string_view message;
    } cases[] = {
        {"not configured", edge({{"error", "ai_not_configured"}}), l.aiPhotoSetup()},
        {"sport mismatch", edge({{"error", "sport_mismatch"}}), l.aiPhotoSport()},
        {"server error", edge({{"message", "x"}}), l.aiPhotoError()},
        {"text body", edge("Bad Gateway"), l.aiPhotoError()},
        {"invalid analysis", std::make_exception_ptr(CodedError("invalid_analysis")), l.aiPhotoError()},
        {"unavailable", std::make_exception_ptr(CodedError("analysis_unavailable")), l.aiPhotoError()},
        {"time-out", std::make_exception_ptr(TimeoutError(110'000)), l.aiPhotoError()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh fakes and a fresh state for each case, so an error left by one cannot satisfy the
        // check of the next.
        PhotoScreenFakes fakes;
        fakes.analysisFailure = c.failure;
        TacticPhotoScreenState state(fakes.ports(), photoInputs());
        await(state.choose());
        await(state.analyze());
        EXPECT_EQ(state.error(), std::optional<std::string>(c.message));
        EXPECT_EQ(state.stage(), TacticPhotoStage::preview);
        EXPECT_FALSE(state.busy());
        EXPECT_FALSE(state.scanning());
    }
}

TEST(TacticPhotoScreenState, AFailedReanalysisKeepsTheSceneAndItsCorrections) {
    Reviewing r;
    // Player b2 is the fourth in the scene, hence index 3 below. The correction comes before the
    // second analysis, so a failure that replaced or reset the scene would show the player as
    // included again.
    r.state.setPlayerIncluded("b2", false);
    r.analysisFailure = std::make_exception_ptr(CodedError("invalid_analysis"));
    await(r.state.analyze());
    ASSERT_TRUE(r.state.scene());
    EXPECT_FALSE(r.state.scene()->players[3].included);
}

TEST(TacticPhotoScreenState, OnlyTheNewestCameraFitCounts) {
    Reviewing r;
    r.state.selectLandmark(r.state.scene()->landmarks[0].landmarkCode);
    // Each landmark move starts its own fit, which together with fit 0 from the analysis makes
    // three, all still open at once.
    r.state.movePoint({0.11, 0.89});
    r.state.selectLandmark(r.state.scene()->landmarks[1].landmarkCode);
    r.state.movePoint(r.state.scene()->landmarks[1].image);
    ASSERT_EQ(r.fits.size(), 3u);
    geometry::OrbitCameraState newest = someCamera();
    newest.azimuthDeg = 90;
    r.finishFit(2, newest);
    r.finishFit(1, someCamera());  // an older fit arriving late is dropped
    r.finishFit(0, someCamera());
    ASSERT_TRUE(r.state.camera());
    EXPECT_EQ(r.state.camera()->azimuthDeg, 90);
    EXPECT_FALSE(r.state.checkingCamera());

    // A new photo drops the running fit too.
    r.state.selectLandmark(r.state.scene()->landmarks[4].landmarkCode);
    // Putting the landmark back on its own position still counts as a change and starts a fourth
    // fit.
    r.state.movePoint(r.state.scene()->landmarks[4].image);
    ASSERT_EQ(r.fits.size(), 4u);
    await(r.state.choose());
    // This result belongs to the previous photo; accepting it would give the new preview a camera
    // fitted to another picture.
    r.finishFit(3, someCamera());
    EXPECT_EQ(r.state.stage(), TacticPhotoStage::preview);
    EXPECT_FALSE(r.state.camera());
}

TEST(TacticPhotoScreenState, AFailedFitLeavesNoCameraAndNoError) {
    Reviewing r;
    // An empty result stands for a fit that found no camera. It ends the check without an error on
    // the screen, and the checklist reports it instead, as its single issue.
    r.finishFit(0, std::nullopt);
    EXPECT_FALSE(r.state.camera());
    EXPECT_FALSE(r.state.checkingCamera());
    EXPECT_FALSE(r.state.error());
    const TacticPhotoChecklist list =
        tacticPhotoChecklist(*r.l, {*r.state.scene(), *r.state.review(), r.state.name(), false, false, true});
    EXPECT_EQ(list.issues, std::vector<std::string>{std::string(r.l->aiPhotoCameraInvalid())});
}

TEST(TacticPhotoScreenState, MovingAPlayerStartsNoFitAndATapAddsAPlayerByHand) {
    Reviewing r;
    r.finishFit(0, someCamera());
    r.state.selectPlayer("a2");
    r.state.setMoveMode(true);
    // One move uses up the move mode. The landmarks are untouched, so the fit count stays at the
    // one from the analysis.
    r.state.movePoint({0.4, 0.5});
    EXPECT_EQ(r.state.scene()->players[1].image, (geometry::Point2{0.4, 0.5}));
    EXPECT_EQ(r.fits.size(), 1u);
    EXPECT_TRUE(r.state.camera()) << "the camera stays";
    EXPECT_FALSE(r.state.moveMode());

    r.state.setOwnTeam("b");
    r.state.setAddingPlayer(true);
    EXPECT_EQ(r.state.newPlayerTeam(), "b") << "a player added by hand starts on the own side";
    EXPECT_FALSE(r.state.selectedPlayer());
    r.state.setNewPlayerGoalkeeper(true);
    // In add mode the same call places a new player instead of moving one. The scene had four, so
    // the new one is the fifth and last; it becomes the selection and the mode ends.
    r.state.movePoint({0.5, 0.5});
    ASSERT_EQ(r.state.scene()->players.size(), 5u);
    const PhotoPlayer& added = r.state.scene()->players.back();
    EXPECT_EQ(added.id, "manual-1");
    EXPECT_EQ(added.label, r.l->settingsSyncRootPlayer());
    EXPECT_EQ(added.team, "b");
    EXPECT_TRUE(added.goalkeeper);
    EXPECT_EQ(r.state.selectedPlayer(), std::optional<std::string>("manual-1"));
    EXPECT_FALSE(r.state.addingPlayer());

    // Pressing add twice ends the mode with nobody added.
    r.state.setAddingPlayer(true);
    r.state.setAddingPlayer(false);
    EXPECT_EQ(r.state.scene()->players.size(), 5u);
}

TEST(TacticPhotoScreenState, ALandmarkPlacedNearItsExpectedPointSnapsAndRefits) {
    Reviewing r;
    // With fit 0 done and a camera present, the running check and the missing camera further down
    // can come only from the landmark move.
    r.finishFit(0, someCamera());
    // The centre spot, predicted by the four corners.
    const mapping::ReferencePoint first = r.state.scene()->landmarks[4];
    r.state.selectLandmark(first.landmarkCode);
    r.state.setMoveMode(true);
    // Placed 0.01 beside the predicted point. Snapping brings x back to the old value, so the
    // landmark ends where it began, yet the move still counts as a change and a new fit starts.
    r.state.movePoint({first.image.x + 0.01, first.image.y});
    EXPECT_TRUE(r.state.snapped());
    EXPECT_NEAR(r.state.scene()->landmarks[4].image.x, first.image.x, 1e-9);
    EXPECT_TRUE(r.state.checkingCamera());
    EXPECT_FALSE(r.state.camera()) << "every landmark change clears the camera";

    // A landmark of the sport that is not placed yet is appended.
    const auto& all = sports::SportRegistry::require("football").pitch().landmarks;
    // The sport's last landmark is not in the analysed scene, so moving it adds an entry that
    // pairs the image point with the pitch point from the registry.
    r.state.selectLandmark(all.back().code);
    r.state.setMoveMode(true);
    r.state.movePoint({0.5, 0.5});
    EXPECT_EQ(r.state.scene()->landmarks.back().landmarkCode, all.back().code);
    EXPECT_EQ(r.state.scene()->landmarks.back().canonical, all.back().point);
}

TEST(TacticPhotoScreenState, CreatingWritesTheReviewAndClosesWithTheNewId) {
    Reviewing r;
    r.finishFit(0, someCamera());
    r.state.setIncludeBall(false);
    r.state.setName("  Press  ");
    ASSERT_TRUE(r.state.canCreate());
    // The fake import stays open until it is finished below, which holds the state in creating for
    // the checks on leaving and on the second press.
    QFuture<void> creating = r.state.create();
    EXPECT_TRUE(r.state.creating());
    EXPECT_FALSE(r.state.canLeave());
    EXPECT_FALSE(r.state.leave()) << "the back button does nothing while creating";
    EXPECT_EQ(r.backs, 0);
    r.state.create();  // a second press while creating does nothing
    ASSERT_EQ(r.requests.size(), 1u);
    const TacticPhotoImportRequest& request = r.requests[0];
    EXPECT_EQ(request.name, "  Press  ") << "the name as typed";
    EXPECT_EQ(request.playType, "defense");
    EXPECT_EQ(request.workspaceId, "w1");
    EXPECT_EQ(request.ownTeam, "a");
    EXPECT_FALSE(request.includeBall);
    EXPECT_TRUE(request.includeAnnotations);
    EXPECT_EQ(request.camera.distanceM, someCamera().distanceM);
    r.importing->addResult(std::string("t-new"));
    r.importing->finish();
    await(creating);
    EXPECT_EQ(r.closedWith, std::vector<std::string>{"t-new"});
    EXPECT_FALSE(r.state.creating());
}

TEST(TacticPhotoScreenState, AFailedCreateShowsItsMessageAndKeepsTheReview) {
    const PhotoScreenFakes texts;
    const struct {
        const char* code;
        std::string_view message;
    } cases[] = {
        {"team_required", texts.l->aiPhotoTeamRequired()},
        {"outside_pitch", texts.l->aiPhotoGeometry()},
        {"calibration_required", texts.l->aiPhotoSpreadMarkers()},
        {"workspace_denied", texts.l->aiPhotoSaveError()},
        {"invalid_analysis", texts.l->aiPhotoSaveError()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Reviewing r;
        r.finishFit(0, someCamera());
        QFuture<void> creating = r.state.create();
        // The exception has to be set before finish(), because a finished promise no longer takes
        // one.
        r.importing->setException(std::make_exception_ptr(CodedError(c.code)));
        r.importing->finish();
        await(creating);
        EXPECT_EQ(r.state.error(), std::optional<std::string>(c.message));
        EXPECT_TRUE(r.closedWith.empty());
        EXPECT_EQ(r.state.stage(), TacticPhotoStage::review);
        EXPECT_TRUE(r.state.leave()) << "the back button works again";
    }
}

TEST(TacticPhotoScreenState, AnotherWorkspaceOrSportStopsAnalysingAndCreating) {
    // Access can change under an open screen, so two cases swap r.access after the state was built
    // and found ready to create. The sport comes in with the inputs, so that case builds a second
    // state on the same ports.
    for (const char* change : {"other workspace", "other sport", "viewer"}) {
        SCOPED_TRACE(change);
        Reviewing r;
        r.finishFit(0, someCamera());
        ASSERT_TRUE(r.state.canCreate());
        if (std::string(change) == "other workspace") {
            r.access = ::corvane::testing::workspaceAccessAs(WorkspaceRole::owner, "w2");
        } else if (std::string(change) == "viewer") {
            r.access = ::corvane::testing::workspaceAccessAs(WorkspaceRole::viewer);
        } else {
            TacticPhotoScreenState handball(r.ports(), {"w1", "handball", "x", "attack"});
            EXPECT_FALSE(handball.workspaceAllowed());
            // Nothing has changed for r.state in this case, so the checks after the branches would
            // not hold for it.
            continue;
        }
        EXPECT_FALSE(r.state.workspaceAllowed());
        EXPECT_FALSE(r.state.canCreate());
    }
}

TEST(TacticPhotoScreenState, AGoneScreenDropsLateResults) {
    PhotoScreenFakes fakes;
    QFuture<void> creating;
    {
        TacticPhotoScreenState state(fakes.ports(), photoInputs());
        await(state.choose());
        await(state.analyze());
        fakes.finishFit(0, someCamera());
        creating = state.create();
    }
    // The import succeeds after the state is gone. Draining the events gives pending continuations
    // their chance to run; without it the list could be empty merely because nothing had been
    // delivered yet.
    fakes.importing->addResult(std::string("t-late"));
    fakes.importing->finish();
    drainEvents();
    EXPECT_TRUE(fakes.closedWith.empty());
}

}  // namespace
}  // namespace corvane::tactics

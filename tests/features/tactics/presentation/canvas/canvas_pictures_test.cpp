// Pictures of the board for a look by eye: only when CORVANE_CANVAS_SHOTS names a folder (run it
// under xvfb-run with QT_QPA_PLATFORM=xcb to see the board as a screen shows it). Each picture is a
// full football board with a selected pass's handles, an arrow being drawn from a player, and the
// camera controls, at desktop, phone and phone-landscape sizes in both themes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QQuickWindow>
#include <QTest>

#include "core/sports/built_in_field_views.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/widgets/board/board_qml.h"
#include "tests/features/tactics/presentation/canvas/board_scenarios.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"
#include "tests/support/screen_harness.h"

// Qt's type registration function for the Corvane.Canvas module. It must be declared at global
// scope, because inside the namespace the same line would name a different function that nothing
// defines.
void qml_register_types_Corvane_Canvas();

namespace corvane::tactics {
namespace {

// The folder CORVANE_CANVAS_SHOTS names, made, with the board's QML types registered; empty when no
// pictures are asked for.
QString picturesFolder() {
    // An unset variable and an empty one both give an empty string, so either way the tests skip.
    const QString folder = qEnvironmentVariable("CORVANE_CANVAS_SHOTS");
    if (!folder.isEmpty()) {
        // Creates missing parent folders too and accepts a folder that already exists. If it
        // cannot be made, the checks on saving the pictures fail later.
        QDir().mkpath(folder);
        // Both registrations must come before an engine loads QML that imports the canvas. Each
        // test calls this function first, so a single test can also run alone.
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Canvas();
    }
    return folder;
}

// The canvas in an engine, as in the app, so that the camera panel is the board widgets' own.
FieldCanvas* loadedCanvas(corvane::testing::KitFixture& kit, QSize size) {
    // The object name is what the lookup below searches for, so the two strings must agree.
    // Filling the parent gives the canvas the requested size.
    if (!kit.load("import Corvane.Canvas\nFieldCanvas { objectName: \"canvas\"; anchors.fill: parent }",
                  size)) {
        // A fatal assertion cannot be used in a function that returns a value, so this records the
        // QML error and returns null; the callers then stop at their own check.
        ADD_FAILURE() << kit.error;
        return nullptr;
    }
    // Also null when the object found is not a FieldCanvas. The canvas lives in the kit's scene,
    // so the pointer must not be used after the kit is gone.
    return qobject_cast<FieldCanvas*>(kit.find("canvas"));
}

TEST(CanvasPictures, FullBoardWithHandlesAnAnchorDragAndTheCameraControls) {
    const QString folder = picturesFolder();
    if (folder.isEmpty()) {
        // Ends the test here and reports it as skipped, so a run without a folder is not mistaken
        // for one that took pictures.
        GTEST_SKIP() << "set CORVANE_CANVAS_SHOTS to a folder to take the pictures";
    }
    struct Size {
        const char* name;
        int width;
        int height;
    };
    for (const Size size :
         {Size{"desktop", 1600, 900}, Size{"phone", 390, 844}, Size{"phone-landscape", 844, 390}}) {
        // Three sizes in two themes give six files, from canvas-desktop-light.png to
        // canvas-phone-landscape-dark.png.
        for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
            // A new kit for each picture keeps the selection, the camera and the unfinished drag
            // of one from showing up in the next.
            corvane::testing::KitFixture kit;
            FieldCanvas* canvas = loadedCanvas(kit, QSize(size.width, size.height));
            QQuickWindow& window = kit.window();
            ASSERT_NE(canvas, nullptr);
            FieldCanvasInputs in = testing::fullFootballBoard();
            in.brightness = brightness;
            // Either side below 700 halves the arrows: the phone is 390 wide and the landscape
            // phone 390 high, while the desktop's 900 keeps full scale.
            in.arrowScale = size.width < 700 || size.height < 700 ? 0.5 : 1.0;
            in.orbitCamera = geometry::OrbitCameraState{25.0, 38.0, 105.0, 34.0, 50.0, 40.0};
            in.tool = FieldTool::arrows;
            // arrow-2 is the board's lofted pass from own-2 to own-5. The selected player is
            // another one, own-6, so the pass's grips and the player's source handles stand apart.
            in.selectedArrowId = "arrow-2";
            in.selectedPlacementId = "own-6";
            in.showCameraControls = true;
            // The callbacks from here on accept an edit and drop it; those that return a future
            // hand back a finished one, so no edit is left waiting during the grab.
            in.onCameraChanged = [](const geometry::OrbitCameraState&) {
            };
            in.onCameraReset = [] {
            };
            in.onSaveCameraPreset = [](const std::string&) {
                return QtFuture::makeReadyFuture();
            };
            in.onBeforeEdit = [] {
            };
            in.onCreateArrow = [](const StrokePath&, const FootHit&, const std::optional<FootHit>&, LineKind,
                                  const std::optional<ArrowLift>&) {
            };
            in.onMoveArrow = [](const db::TacticAction&, const StrokePath&, const ArrowLift&,
                                const std::optional<FootHit>&, const std::optional<FootHit>&) {
                return QtFuture::makeReadyFuture(true);
            };
            canvas->setInputs(in);
            kit.settle();
            // Draw a run from the player's movement handle and hold it there.
            const CanvasSceneEntry* handle = canvas->sceneEntry("source-handle-movement");
            // The handle exists only once the inputs are set and the scene has settled, so a null
            // here means the selected player shows no movement handle at this size.
            ASSERT_NE(handle, nullptr) << size.name;
            // The centre is copied out before the drag begins, so the later mouse steps do not
            // read the scene entry again while the scene changes.
            const QPoint seat = handle->box.center().toPoint();
            QTest::mousePress(&window, Qt::LeftButton, {}, seat);
            // The drag takes two moves in proportion to the window. At 1600 by 900 the pointer is
            // first 40 and 30 pixels from the seat, then 133 and 90; on the phone it is 9 and 28,
            // then 32 and 84.
            QTest::mouseMove(&window, seat + QPoint(size.width / 40, size.height / 30));
            QTest::mouseMove(&window, seat + QPoint(size.width / 12, size.height / 10));
            kit.settle();
            // Grabbed while the button is still down, since the arrow being drawn is part of the
            // picture.
            const QImage shot = window.grabWindow();
            const QString file =
                QStringLiteral("%1/canvas-%2-%3.png")
                    .arg(folder, QString::fromLatin1(size.name),
                         brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            // Not a fatal check, so a failed save still lets the button be released and the
            // remaining pictures be taken.
            EXPECT_TRUE(shot.save(file)) << file.toStdString();
            // Ends the gesture at the point of the last move, so that no press is left open when
            // the kit is destroyed.
            QTest::mouseRelease(&window, Qt::LeftButton, {},
                                seat + QPoint(size.width / 12, size.height / 10));
        }
    }
}

// The same board standing on a later frame: the passes already flown faded, the ball in the near
// net seen from behind the goal (the net drawn over it), and an opposition player dragged in from
// the catalog.
TEST(CanvasPictures, AFrameWithFadedPassesTheBallInTheNetAndACatalogDrop) {
    const QString folder = picturesFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set CORVANE_CANVAS_SHOTS to a folder to take the pictures";
    }
    // Two sizes in two themes give four files. Neither size is wide and low, so the arrow scale
    // below needs to look at the width alone.
    for (const QSize size : {QSize(1600, 900), QSize(390, 844)}) {
        for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
            corvane::testing::KitFixture kit;
            FieldCanvas* canvas = loadedCanvas(kit, size);
            ASSERT_NE(canvas, nullptr);
            FieldCanvasInputs in = testing::fullFootballBoard();
            in.brightness = brightness;
            in.arrowScale = size.width() < 700 ? 0.5 : 1.0;
            in.orbitCamera = geometry::OrbitCameraState{-90.0, 34.0, 42.0, 34.0, 12.0, 40.0};
            in.posed = true;
            in.presentation = true;
            // Moves the ball in this copy of the inputs. A negative y lies just beyond the goal
            // line at y = 0, on the own keeper's end, who stands at 0.08.
            for (db::TacticPlacement& placement : in.placements) {
                if (placement.id == "ball") {
                    placement.canonicalX = 0.47;
                    placement.canonicalY = -0.012;
                }
            }
            // Half of the board's 40 arrows are passes and get 0.28; runs and dribbles return no
            // value, so no opacity is set for them here.
            in.arrowOpacity = [](const db::TacticAction& arrow) -> std::optional<double> {
                return arrow.kind == "pass" ? std::optional(0.28) : std::nullopt;
            };
            canvas->setInputs(in);
            kit.settle();
            QMimeData payload;
            // The payload text stands for the dragged catalog entry. The drag event keeps a
            // pointer to this object and no copy, so it has to outlive the event.
            payload.setText(QStringLiteral("slot:opposition"));
            // Enters at a third of the width and two thirds of the height, (533, 600) on the
            // desktop. No drop event follows, so the picture shows the drag still in progress.
            QDragEnterEvent enter(QPoint(size.width() / 3, size.height() * 2 / 3), Qt::CopyAction, &payload,
                                  Qt::LeftButton, {});
            // Sent straight to the canvas and handled before the call returns; the settle
            // afterwards gives the scene time to show the result.
            QCoreApplication::sendEvent(canvas, &enter);
            kit.settle();
            const QImage shot = kit.window().grabWindow();
            const QString file =
                QStringLiteral("%1/canvas-frame-%2-%3.png")
                    .arg(folder, size.width() < 700 ? QStringLiteral("phone") : QStringLiteral("desktop"),
                         brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_TRUE(shot.save(file)) << file.toStdString();
        }
    }
}

// A selected callout with its tail on a player and its size handles, beside a space zone, on a
// photo-calibrated board at desktop size.
TEST(CanvasPictures, ASelectedCalloutWithItsHandlesBesideAZone) {
    const QString folder = picturesFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set CORVANE_CANVAS_SHOTS to a folder to take the pictures";
    }
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        corvane::testing::KitFixture kit;
        FieldCanvas* canvas = loadedCanvas(kit, QSize(1600, 900));
        ASSERT_NE(canvas, nullptr);
        FieldCanvasInputs in = testing::fullFootballBoard();
        // The shared board comes with an orbit camera, which has to be cleared for the canvas to
        // use its calibrated view.
        in.orbitCamera.reset();
        // Without the 40 arrows, the notes and the players are what is left to look at.
        in.arrows.clear();
        in.brightness = brightness;
        db::TacticNote callout = testing::stickyAt("callout", 0.3, 0.2);
        callout.kind = "callout";
        callout.body = "Hold the line";
        // Ties the callout to own-5 by id, so this must name a placement of the shared board; that
        // player stands at (0.25, 0.38).
        callout.targetPlacementId = "own-5";
        db::TacticNote space = testing::stickyAt("space", 0.7, 0.62);
        space.kind = "space";
        space.body = "Overload";
        space.paperColor = 0xFF4FC3F7;
        space.extentX = 0.1;
        space.extentY = 0.07;
        in.notes = {callout, space};
        // Selects the callout and not the zone, so the handles belong to one note while the other
        // is drawn plain beside it.
        in.selectedNoteId = "callout";
        in.onNoteStyleChanged = [](const db::TacticNote&, const BoardNoteStyle&) {
            return QtFuture::makeReadyFuture();
        };
        canvas->setInputs(in);
        kit.settle();
        const QString file = QStringLiteral("%1/canvas-note-handles-desktop-%2.png")
                                 .arg(folder, brightness == Brightness::dark ? QStringLiteral("dark")
                                                                             : QStringLiteral("light"));
        EXPECT_TRUE(kit.window().grabWindow().save(file)) << file.toStdString();
    }
}

// A space zone in its stored colour, a blocked lane fading from its player and a selected lofted pass
// with its grips, its height knobs on their stems, under the editor's 3-D camera.
TEST(CanvasPictures, AZoneABlockedLaneAndASelectedLoftedPass) {
    const QString folder = picturesFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set CORVANE_CANVAS_SHOTS to a folder to take the pictures";
    }
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        corvane::testing::KitFixture kit;
        FieldCanvas* canvas = loadedCanvas(kit, QSize(1440, 900));
        ASSERT_NE(canvas, nullptr);
        FieldCanvasInputs in = testing::fullFootballBoard();
        in.brightness = brightness;
        db::TacticAction pass;
        // Stops at arrow-2: arrow-0 is a run and arrow-1 a dribble, and arrow-2 is the first pass,
        // with a height of 6.
        for (const db::TacticAction& arrow : in.arrows) {
            if (arrow.kind == "pass" && arrow.midHeight) {
                // A copy is needed, because the vector holding this arrow is replaced right after
                // the loop and a reference into it would dangle.
                pass = arrow;
                break;
            }
        }
        in.arrows = {pass};
        in.selectedArrowId = pass.id;
        in.tool = FieldTool::arrows;
        db::TacticNote space = testing::stickyAt("space", 0.62, 0.6);
        space.kind = "space";
        space.body = "Overload";
        // The top byte is the alpha: 0x66 is 102 of 255, or 40 %, so the pitch shows through the
        // zone. The lane below uses 0x99, or 60 %.
        space.paperColor = 0x6622C55E;
        space.extentX = 0.12;
        space.extentY = 0.08;
        db::TacticNote lane = testing::stickyAt("lane", 0.35, 0.35);
        lane.kind = "blocked";
        lane.body = "";
        lane.paperColor = 0x99525252;
        // Index 4 is own-2, since own players sit at the even indexes. The selected pass starts at
        // the same player, so the lane and the pass leave from one spot.
        lane.sourcePlacementId = in.placements[4].id;
        in.blockedLaneLabel = "Blocked";
        in.notes = {space, lane};
        canvas->setInputs(in);
        kit.settle();
        const QString file = QStringLiteral("%1/canvas-zones-and-lofted-pass-desktop-%2.png")
                                 .arg(folder, brightness == Brightness::dark ? QStringLiteral("dark")
                                                                             : QStringLiteral("light"));
        EXPECT_TRUE(kit.window().grabWindow().save(file)) << file.toStdString();
    }
}

// One board per sport under its full-field camera, as the editor shows it, as a match board shows it
// (slots with ids of their own), and in playback with the ball halfway along a lofted pass; each with
// a close-up of the ball beside it.
TEST(CanvasPictures, EachSportsBoardInTheEditorOnTheMatchBoardAndInPlayback) {
    const QString folder = picturesFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set CORVANE_CANVAS_SHOTS to a folder to take the pictures";
    }
    // Five sports in three views give fifteen boards, each with a close-up if the ball has a
    // screen position. The theme is left at the inputs' default.
    for (const char* sport : {"football", "futsal", "handball", "basketball", "rugby"}) {
        FieldCanvasInputs board;
        board.sportId = board.fieldViewSportId = sport;
        board.orbitCamera = sports::BuiltInFieldViews::fullFor(sport).camera;
        board.ownKit = teams::KitLook::plainOf(0xFF1E5BD6);
        board.opponentKit = teams::KitLook::plainOf(0xFFD6312B);
        // The ball lies 0.002 to the side of p1, where the pass below starts. The arrows name
        // these ids, so renaming a placement means updating its links.
        board.placements = {testing::placementRow("p1", 0.3, 0.55), testing::placementRow("p2", 0.62, 0.42),
                            testing::placementRow("p3", 0.45, 0.72),
                            testing::placementRow("o1", 0.5, 0.35, "opposition"),
                            testing::placementRow("o2", 0.7, 0.62, "opposition"),
                            testing::placementRow("ball", 0.302, 0.55, "own", "object:ball")};
        // The link ids and the coordinates are given separately; the ends repeat the positions of
        // p1 and p2 and must change with them.
        db::TacticAction pass = testing::linkedArrowRow("pass", "p1", "p2", {0.3, 0.55}, {0.62, 0.42});
        pass.id = "pass";
        pass.midHeight = 4.0;
        pass.strokeStyle = "solid";
        db::TacticAction run = testing::linkedArrowRow("run", "p3", std::nullopt, {0.45, 0.72}, {0.55, 0.6});
        run.id = "run";
        board.arrows = {pass, run};
        board.onSelectPlacement = [](const std::optional<db::TacticPlacement>&) {
        };
        board.onPlacementMoved = [](const db::TacticPlacement&, geometry::Point2) {
            return QtFuture::makeReadyFuture();
        };
        board.onCatalogDrop = [](const std::string&, geometry::Point2) {
        };

        // Each view starts from its own copy of the board, so the changes made for one do not
        // reach the others.
        FieldCanvasInputs editor = board;
        editor.stillBoard = true;
        FieldCanvasInputs match = board;
        match.presentation = match.stillBoard = true;
        for (db::TacticPlacement& placement : match.placements) {
            if (placement.id != "ball") {
                // The alias must be recorded before the id is overwritten: p1 then maps to
                // slot-p1, and the arrows, which still name p1, can be matched to the renamed
                // placement. In the other order the key would already be slot-p1.
                match.placementAliases[placement.id] = "slot-" + placement.id;
                placement.id = "slot-" + placement.id;
            }
        }
        FieldCanvasInputs playback = board;
        playback.playing = playback.posed = true;
        // Equals the pass's middle height, as the ball is shown at the midpoint of its flight.
        playback.ballHeightM = 4.0;
        for (db::TacticPlacement& placement : playback.placements) {
            // Halfway between p1 and p2: (0.3 + 0.62) / 2 = 0.46 and (0.55 + 0.42) / 2 = 0.485.
            if (placement.id == "ball") {
                placement.canonicalX = 0.46;
                placement.canonicalY = 0.485;
            }
        }
        // The pairs hold pointers, which avoids copying the large inputs; the three objects
        // outlive this loop.
        for (const auto& [name, in] : {std::pair<const char*, const FieldCanvasInputs*>{"editor", &editor},
                                       {"match", &match},
                                       {"playback", &playback}}) {
            corvane::testing::KitFixture kit;
            FieldCanvas* canvas = loadedCanvas(kit, QSize(1600, 900));
            ASSERT_NE(canvas, nullptr);
            canvas->setInputs(*in);
            kit.settle();
            const QImage shot = kit.window().grabWindow();
            const QString stem = QStringLiteral("%1/canvas-%2-%3").arg(folder, QString::fromLatin1(sport),
                                                                      QString::fromLatin1(name));
            EXPECT_TRUE(shot.save(stem + ".png"));
            // Works in the match view as well, because the ball kept its id when the other
            // placements were renamed. Without a screen position the close-up is left out and the
            // test goes on.
            if (const auto ball = canvas->placementScreen("ball")) {
                // Cuts 120 by 120 pixels centred on the ball and enlarges them four times. Where
                // the square reaches past the picture's edge, QImage fills in transparent pixels,
                // so the file keeps its size.
                const QRect around(ball->toPoint() - QPoint(60, 60), QSize(120, 120));
                EXPECT_TRUE(shot.copy(around).scaled(480, 480).save(stem + "-ball.png"));
            }
        }
    }
}

}  // namespace
}  // namespace corvane::tactics

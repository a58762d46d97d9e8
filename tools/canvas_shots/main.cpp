// Saves pictures of the board canvas: <folder>/board-<scene>-<size name>-<light|dark>.png, each the
// whole board at the given window size, with its gestures sent to the window as a coach makes them.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "tests/features/tactics/presentation/canvas/board_scenarios.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;

// The event is delivered synchronously: it has been handled when sendEvent returns, which is why
// it can live on the stack. The same point serves as local and scene position, since the two agree
// for a window.
void sendMouse(QQuickWindow& window, QEvent::Type type, QPointF at) {
    // Qt's convention for mouse events: a move has no button that caused it but reports the held
    // ones, while a release names its button and no longer counts it as held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, window.mapToGlobal(at), button, held, {});
    QCoreApplication::sendEvent(&window, &event);
}

// Waits for the anchors' fade and the markers' glides.
void settle() {
    QElapsedTimer clock;
    clock.start();
    // One processEvents call returns once no event is waiting, which can be long before an
    // animation ends, so it is repeated until 400 ms have passed. The 20 ms limit keeps a busy
    // queue from overrunning that by much.
    while (clock.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

FieldCanvasInputs withEditing(FieldCanvasInputs in) {
    // The callbacks store nothing: a new arrow is dropped, and a move is answered at once with a
    // finished future that holds true.
    in.onCreateArrow = [](const StrokePath&, const FootHit&, const std::optional<FootHit>&, LineKind,
                          const std::optional<ArrowLift>&) {
    };
    in.onMoveArrow = [](const db::TacticAction&, const StrokePath&, const ArrowLift&,
                        const std::optional<FootHit>&, const std::optional<FootHit>&) {
        return QtFuture::makeReadyFuture(true);
    };
    return in;
}

// Goalkeepers in their kits, and heights under every own player.
FieldCanvasInputs withKeepers(FieldCanvasInputs in) {
    in.ownGoalkeeperKit = teams::KitLook::plainOf(0xFF2E9E4F);
    in.opponentGoalkeeperKit = teams::KitLook::plainOf(0xFFE0B020);
    for (db::TacticPlacement& placement : in.placements) {
        if (placement.id == "own-0" || placement.id == "opp-0") {
            placement.roleCode = "GK";
        }
    }
    for (std::size_t i = 0; i < in.players.size(); ++i) {
        // Heights rise by 2 cm per player so that the labels differ: player 0 gets 172, player 5
        // gets 182.
        in.players[i].heightCm = 172 + static_cast<std::int64_t>(i) * 2;
    }
    return in;
}

struct Scene {
    std::string name;
    /// The board's inputs for a window of the given width / height.
    std::function<FieldCanvasInputs(double aspect)> inputs;
    /// The gesture, sent once the board is shown; it leaves the pointer down.
    std::function<void(QQuickWindow&, FieldCanvas&)> gesture{};
};

std::vector<Scene> scenes() {
    // From overhead, the court as the editor's top view frames it for the window.
    const auto basketball = [](double aspect) {
        // The placements stay those of the football board; the sport, the camera, the arrows, the
        // tool and the selection are what this scene changes.
        FieldCanvasInputs in = withEditing(testing::fullFootballBoard());
        in.sportId = in.fieldViewSportId = "basketball";
        in.orbitCamera = sports::frameOverheadCamera(sports::thumbnailCameraFor("basketball"), "basketball", aspect);
        in.arrows.clear();
        in.tool = FieldTool::arrows;
        in.selectedPlacementId = "own-6";
        return in;
    };
    // Seen from behind an end, as the court's broadcast view shows it, both baskets stand in sight
    // with their score anchors.
    const auto broadcast = [basketball](double aspect) {
        FieldCanvasInputs in = basketball(aspect);
        // The camera is replaced when a built-in view matches both sport and name; without a match
        // the overhead one from basketball() stays.
        for (const sports::BuiltInFieldView& view : sports::BuiltInFieldViews::all()) {
            if (view.sportId == "basketball" && view.name == "Broadcast") {
                in.orbitCamera = view.camera;
            }
        }
        return in;
    };
    const auto passTowardsMate = [](QQuickWindow& window, FieldCanvas& canvas) {
        // Both points are looked up in the canvas as it stands now, so the gesture has to come
        // after settle(). If the handle or the mate is absent, nothing is sent and the picture
        // shows the board without a drag.
        const CanvasSceneEntry* hand = canvas.sceneEntry("source-handle-action-right");
        const auto mate = canvas.placementScreen("own-9");
        if (hand == nullptr || !mate) {
            return;
        }
        // The point is copied before the first event, so the later moves do not depend on an entry
        // that handling the events might replace.
        const QPointF from = hand->box.center();
        sendMouse(window, QEvent::MouseButtonPress, from);
        sendMouse(window, QEvent::MouseMove, from + QPointF(10, 10));
        sendMouse(window, QEvent::MouseMove, *mate);
    };
    return {
        {"basketball-pass-drag", basketball, passTowardsMate},
        {"basketball-pass-drag-broadcast", broadcast, passTowardsMate},
        {"football-run-drag",
         [](double) {
             FieldCanvasInputs in = withEditing(testing::fullFootballBoard());
             in.tool = FieldTool::arrows;
             in.selectedPlacementId = "own-6";
             return in;
         },
         [](QQuickWindow& window, FieldCanvas& canvas) {
             const CanvasSceneEntry* handle = canvas.sceneEntry("source-handle-movement");
             if (handle == nullptr) {
                 return;
             }
             const QPointF from = handle->box.center();
             sendMouse(window, QEvent::MouseButtonPress, from);
             // Both offsets count from the press point, not from each other: a handle at (100,
             // 200) is dragged through (94, 208) to (90, 214).
             sendMouse(window, QEvent::MouseMove, from + QPointF(-6, 8));
             sendMouse(window, QEvent::MouseMove, from + QPointF(-10, 14));
         }},
        {"selected-pass",
         [](double) {
             FieldCanvasInputs in = withEditing(testing::fullFootballBoard());
             in.selectedArrowId = "arrow-3";
             return in;
         }},
        {"match-presentation",
         [](double) {
             FieldCanvasInputs in = withKeepers(testing::fullFootballBoard());
             in.presentation = true;
             std::erase_if(in.arrows, [](const db::TacticAction& a) { return a.id != "arrow-2" && a.id != "arrow-0"; });
             return in;
         }},
        {"goalkeepers-heights",
         [](double) {
             FieldCanvasInputs in = withKeepers(testing::fullFootballBoard());
             in.appearance.showHeights = true;
             in.arrows.clear();
             return in;
         }},
        {"focus-note",
         [](double) {
             FieldCanvasInputs in = testing::fullFootballBoard();
             db::TacticNote focus{};
             focus.id = "focus";
             focus.tacticId = "t1";
             focus.kind = "focus";
             focus.canonicalX = 0.5;
             focus.canonicalY = 0.4;
             focus.targetPlacementId = "own-9";
             in.notes = {focus};
             // Keeps the first six arrows; on a board with fewer, resize would add blank ones.
             in.arrows.resize(6);
             return in;
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fputs("usage: board_canvas_shots <folder> <size name> <width> <height>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // A label for the file names; the window's real size comes from the next two arguments.
    const QString size = QString::fromLocal8Bit(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    QDir().mkpath(folder);
    int exitCode = 0;
    for (const Scene& scene : scenes()) {
        for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
            // Each picture gets a new window and canvas, so a gesture that left the pointer down
            // does not carry over into the next one.
            QQuickWindow window;
            window.resize(width, height);
            auto* canvas = new FieldCanvas(window.contentItem());
            canvas->setSize(QSizeF(width, height));
            window.show();
            // The cast applies before the division, so 800 by 600 gives about 1.33 instead of the
            // 1 of integer division.
            FieldCanvasInputs in = scene.inputs(double(width) / height);
            in.brightness = brightness;
            in.arrowScale = width < 600 ? 0.5 : 1.0;
            canvas->setInputs(in);
            settle();
            // An empty std::function tests false, so scenes without a gesture are painted as they
            // first settled. After a gesture the board settles again, because the drag may start
            // new animations.
            if (scene.gesture) {
                scene.gesture(window, *canvas);
                settle();
            }
            // The board is painted straight into an image rather than grabbed from the window. A
            // new QImage holds undefined pixels, so it is filled first, and black shows wherever
            // the board paints nothing.
            QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            canvas->paintBoard(painter);
            painter.end();
            const QString file = folder + "/board-" + QString::fromStdString(scene.name) + "-" + size + "-" +
                                 (brightness == Brightness::dark ? "dark" : "light") + ".png";
            // A failure is reported and remembered in the exit code, and the remaining pictures
            // are still tried. Scene, size and theme keep the names apart, as in
            // board-selected-pass-phone-dark.png.
            if (!image.save(file)) {
                std::fprintf(stderr, "could not save %s\n", qPrintable(file));
                exitCode = 1;
            }
        }
    }
    return exitCode;
}

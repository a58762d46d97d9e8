// One frame of a 1920 x 1080 window with 8 glass panels over animated content: synchronising,
// rendering and swapping, timed from the start of the frame to its swap; and the tactic editor's
// chrome at 1440 x 900 (the top bar's panels and round buttons, the rail, the timeline, the camera
// panel and the pitch view cluster) over a moving pitch, all frosting one backdrop. The blur needs
// shader effects (OpenGL under Xvfb); the fallback draws the tint alone.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <memory>
#include <vector>

#include "bench/support/paired_ratios.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/ui_kit.h"

namespace {

bool displayAvailable() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_ui_kit";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        // Frames are timed on the GUI thread.
        qputenv("QSG_RENDER_LOOP", "basic");
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

constexpr const char* kScene = R"(
import QtQuick
import Corvane.Theme
import Corvane.UiKit

Item {
    id: scene
    width: 1920
    height: 1080
    /// "shared" (one backdrop blur for all panels), "own" (each panel blurs), "tint" or "none".
    property string mode: "shared"

    Rectangle {
        id: pitch
        anchors.fill: parent
        color: "#1F6B3A"
        Repeater {
            model: 12
            Rectangle { required property int index; x: index * 160; width: 80; height: 1080; color: "#237A42" }
        }
        Repeater {
            model: 40
            Rectangle {
                id: runner
                required property int index
                property real phase: 0
                width: 36; height: 36; radius: 18
                color: index % 2 ? "#E53935" : "#1E88E5"
                border.width: 3; border.color: "white"
                y: (index + 0.5) * 1080 / 40 - 18
                x: phase * (1920 - 36)
                SequentialAnimation on phase {
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: 1; duration: 1800 + runner.index * 37 }
                    NumberAnimation { from: 1; to: 0; duration: 1800 + runner.index * 37 }
                }
            }
        }
    }

    GlassBackdrop { id: frosted; source: pitch }

    Repeater {
        model: scene.mode === "none" ? 0 : 8
        GlassPanel {
            required property int index
            x: 60 + (index % 4) * 460
            y: index < 4 ? 120 : 640
            width: 400
            height: 280
            radius: 20
            backdrop: scene.mode === "shared" ? frosted : scene.mode === "own" ? pitch : null
        }
    }
}
)";

// The editor's glass over its board: what the stage shows in animate mode with the camera panel
// open, at the desktop's sizes. "shared" frosts the one backdrop, "tint" draws the tint alone.
constexpr const char* kEditorScene = R"(
import QtQuick
import Corvane.Theme
import Corvane.UiKit

Item {
    id: scene
    width: 1440
    height: 900
    property string mode: "shared"
    readonly property Item glass: mode === "shared" ? frosted : null

    Rectangle {
        id: pitch
        anchors.fill: parent
        color: "#1F6B3A"
        Repeater {
            model: 9
            Rectangle { required property int index; x: index * 160; width: 80; height: 900; color: "#237A42" }
        }
        Rectangle { x: 718; width: 4; height: 900; color: "#E8F5E9" }
        Rectangle { x: 620; y: 350; width: 200; height: 200; radius: 100; color: "transparent"; border.width: 4; border.color: "#E8F5E9" }
        Repeater {
            model: 22
            Rectangle {
                id: runner
                required property int index
                property real phase: 0
                width: 30; height: 30; radius: 15
                color: index % 2 ? "#E53935" : "#1E88E5"
                border.width: 3; border.color: "white"
                y: 60 + (index + 0.5) * 780 / 22 - 15
                x: 100 + phase * 1200
                SequentialAnimation on phase {
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: 1; duration: 1800 + runner.index * 41 }
                    NumberAnimation { from: 1; to: 0; duration: 1800 + runner.index * 41 }
                }
            }
        }
    }

    GlassBackdrop { id: frosted; source: pitch }

    // The top bar.
    GlassPanel { x: 12; y: 16; width: 44; height: 44; radius: 999; backdrop: scene.glass }
    GlassPanel { x: 72; y: 12; width: 400; height: 52; radius: 20; tint: Theme.chromeBackground; backdrop: scene.glass }
    GlassPanel { x: 484; y: 18; width: 360; height: 40; radius: 16; backdrop: scene.glass }
    GlassPanel { x: 852; y: 18; width: 96; height: 40; radius: 16; backdrop: scene.glass }
    GlassPanel { x: 956; y: 18; width: 150; height: 40; radius: 16; backdrop: scene.glass }
    GlassPanel { x: 1220; y: 16; width: 44; height: 44; radius: 999; backdrop: scene.glass }
    GlassPanel { x: 1272; y: 16; width: 44; height: 44; radius: 999; backdrop: scene.glass }
    // The rail, the timeline, the camera panel and the pitch view cluster.
    GlassPanel { x: 12; y: 100; width: 56; height: 400; radius: 20; backdrop: scene.glass }
    GlassPanel { x: 12; y: 796; width: 1416; height: 92; radius: 20; backdrop: scene.glass }
    GlassPanel { x: 1068; y: 88; width: 360; height: 696; radius: 20; backdrop: scene.glass }
    GlassPanel { x: 800; y: 736; width: 250; height: 48; radius: 16; backdrop: scene.glass }

}
)";

class GlassScene {
public:
    explicit GlassScene(const char* mode, const char* source = kScene, QSize size = {1920, 1080}) {
        corvane::widgets::registerUiKitQmlTypes();
        _window = std::make_unique<QQuickWindow>();
        _window->resize(size);
        _engine = std::make_unique<QQmlEngine>();
        corvane::installAppStyle(*_engine);
        QQmlComponent component(_engine.get());
        component.setData(source, QUrl("qrc:/bench/GlassScene.qml"));
        _root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!_root) {
            error = component.errorString().toStdString();
            return;
        }
        _root->setProperty("mode", QString::fromLatin1(mode));
        _root->setParentItem(_window->contentItem());
        QObject::connect(
            _window.get(), &QQuickWindow::beforeSynchronizing, _window.get(), [this] { _frame.start(); },
            Qt::DirectConnection);
        QObject::connect(
            _window.get(), &QQuickWindow::frameSwapped, _window.get(),
            [this] {
                _lastFrameNs = _frame.nsecsElapsed();
                _swapped = true;
            },
            Qt::DirectConnection);
        _window->show();
    }

    /// Renders one frame and returns its time in seconds (negative when no frame came).
    double frame() {
        _swapped = false;
        _window->update();
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(_window.get(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        timeout.start(2000);
        while (!_swapped && timeout.isActive()) {
            loop.exec();
        }
        return _swapped ? static_cast<double>(_lastFrameNs) / 1e9 : -1;
    }

    void setMode(const char* mode) { _root->setProperty("mode", QString::fromLatin1(mode)); }

    /// How many of the panels draw the blur.
    int blurredPanels() const {
        int count = 0;
        for (QQuickItem* child : _root->childItems()) {
            if (child->property("blurred").toBool()) {
                ++count;
            }
        }
        return count;
    }

    QString graphicsApi() const {
        switch (_window->rendererInterface()->graphicsApi()) {
            case QSGRendererInterface::Software:
                return "software";
            case QSGRendererInterface::OpenGL:
                return "opengl";
            default:
                return "other";
        }
    }

    std::string error;

private:
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickItem> _root;
    QElapsedTimer _frame;
    qint64 _lastFrameNs = 0;
    bool _swapped = false;
};

void glassFrame(benchmark::State& state, const char* mode) {
    if (!displayAvailable()) {
        state.SkipWithError("No display: run the benchmark under xvfb-run (it needs a real window)");
        return;
    }
    application();
    GlassScene scene(mode);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (int i = 0; i < 20; ++i) {
        scene.frame();
    }
    for (auto _ : state) {
        const double seconds = scene.frame();
        if (seconds < 0) {
            state.SkipWithError("The window drew no frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["blurred_panels"] = scene.blurredPanels();
    state.SetLabel(scene.graphicsApi().toStdString());
}

// The panels share one backdrop blur, as the chrome over the board does.
void BM_GlassPanels_SharedBlur(benchmark::State& state) {
    glassFrame(state, "shared");
}
// Each panel blurs what lies behind it on its own.
void BM_GlassPanels_OwnBlur(benchmark::State& state) {
    glassFrame(state, "own");
}
// The fallback of renderers without shader effects: the tint alone.
void BM_GlassPanels_TintFallback(benchmark::State& state) {
    glassFrame(state, "tint");
}
// Baseline: the moving content without any panel.
void BM_ContentOnly(benchmark::State& state) {
    glassFrame(state, "none");
}

// The shared blur (A) and the tint fallback (B) in one window, the mode switched every iteration
// in alternating order: after each switch a few frames settle the panels' textures untimed, then
// each side's time is the median of a short run of frames. (Two windows side by side would wait on
// each other's swaps.) The figure is the median of the per-pair ratios A / B.
void sharedAgainstTint(benchmark::State& state, const char* source, QSize size) {
    if (!displayAvailable()) {
        state.SkipWithError("No display: run the benchmark under xvfb-run (it needs a real window)");
        return;
    }
    application();
    GlassScene scene("shared", source, size);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (int i = 0; i < 20; ++i) {
        scene.frame();
    }
    const auto frameOf = [&](const char* mode) {
        scene.setMode(mode);
        for (int i = 0; i < 5; ++i) {
            scene.frame();
        }
        std::vector<double> run;
        for (int i = 0; i < 10; ++i) {
            const double seconds = scene.frame();
            if (seconds < 0) {
                return seconds;
            }
            run.push_back(seconds);
        }
        return corvane::bench::PairedRatios::median(run);
    };
    corvane::bench::PairedRatios pairs;
    int blurred = 0;
    bool sharedFirst = true;
    for (auto _ : state) {
        double a = 0;
        double b = 0;
        if (sharedFirst) {
            a = frameOf("shared");
            blurred = scene.blurredPanels();
            b = frameOf("tint");
        } else {
            b = frameOf("tint");
            a = frameOf("shared");
            blurred = scene.blurredPanels();
        }
        sharedFirst = !sharedFirst;
        if (a < 0 || b < 0) {
            state.SkipWithError("The window drew no frame");
            return;
        }
        pairs.add(a * 1000.0, b * 1000.0);
    }
    pairs.report(state, "shared", "tint");
    state.counters["blurred_panels"] = blurred;
    state.SetLabel(scene.graphicsApi().toStdString());
}

void BM_GlassPanels_SharedBlurAgainstTintFallback(benchmark::State& state) {
    sharedAgainstTint(state, kScene, {1920, 1080});
}
// The editor's chrome over its board, frosting the stage's one backdrop, against the tint alone.
void BM_EditorChrome_SharedBlurAgainstTintFallback(benchmark::State& state) {
    sharedAgainstTint(state, kEditorScene, {1440, 900});
}

BENCHMARK(BM_GlassPanels_SharedBlur)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_GlassPanels_OwnBlur)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_GlassPanels_TintFallback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ContentOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_GlassPanels_SharedBlurAgainstTintFallback)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_EditorChrome_SharedBlurAgainstTintFallback)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

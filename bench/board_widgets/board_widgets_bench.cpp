// CPU time of offscreen renders into a 1920 × 1080 antialiased image (there is no GPU here). Each
// figure has its baseline in the same run: the board-style pitch against the wireframe under the same
// camera, the markers over the pitch against the bare pitch; the shadows stand alone (target 3 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_render.h"
#include "core/mapping/field_projection.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "shared/widgets/board/ball_painters.h"
#include "shared/widgets/board/ground_shadow_painter.h"
#include "shared/widgets/board/pitch_painter.h"
#include "shared/widgets/board/player_marker_painter.h"

namespace {

using namespace corvane;
using namespace corvane::board;

// Image size, camera aspect ratio and the scale from view fractions to pixels all come from these
// two, so markers stay on the drawn pitch when either one changes.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The cast comes before the division: 1920 / 1080 in integers would give an aspect ratio of 1
// instead of about 1.78.
geometry::PitchCamera benchCamera(std::string_view sport) {
    return sports::cameraForSport(sports::thumbnailCameraFor(sport), sport,
                                  static_cast<double>(kWidth) / kHeight);
}

// Built on the first call and then shared by every benchmark here, so its 1920 × 1080 × 4 =
// 8,294,400 bytes are allocated once.
QImage& target() {
    static QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    return image;
}

template <typename Paint>
void render(benchmark::State& state, const Paint& paint) {
    bench::renderEachIteration(state, target(), paint);
}

// The painter is built ahead of the render callback, which therefore holds nothing but the paint
// call.
void pitch(benchmark::State& state, const std::string& sport, PitchPaintStyle style) {
    const PitchPainter painter(benchCamera(sport), sport, {.paintStyle = style});
    render(state, [&](QPainter& canvas) { painter.paint(canvas, QSizeF(kWidth, kHeight)); });
}

// Two teams of eleven spread over the pitch, with numbers, names and heights.
struct Squad {
    // Each point is where the marker's foot stands, in image pixels and not in view fractions.
    std::vector<std::pair<QPointF, PlayerMarkerPainter>> markers;
    // Optional so that a Squad can start empty; squadOver fills it before returning, and
    // markersOverPitch reads it without a check.
    std::optional<std::pair<QPointF, BallMarkerPainter>> ball;
};

Squad squadOver(const geometry::PitchCamera& camera) {
    Squad squad;
    const models::MarkerAppearance appearance = models::MarkerAppearance{}.copyWith({.showHeights = true});
    for (int i = 0; i < 22; ++i) {
        const bool own = i < 11;
        // Six columns from 0.1 to 0.9, 0.16 apart.
        const double x = 0.1 + 0.8 * static_cast<double>(i % 6) / 5.0;
        // The integer division by 6 is deliberate: it puts a team's first six players in one band
        // and the other five 0.32 further on. For i = 8, x = 0.1 + 0.8 × 2 / 5 = 0.42 and y = 0.12
        // + 0.32 + 0.05 × 2 = 0.54. The largest y is 0.97, at i = 17, so everyone stays on the
        // pitch.
        const double y = (own ? 0.12 : 0.55) + 0.32 * static_cast<double>((i % 11) / 6) + 0.05 * (i % 3);
        const auto view = camera.projectCanonical({x, y});
        // A point without a projection has no place in the image, so its marker is left out.
        if (!view) {
            continue;
        }
        PlayerMarkerPainter painter(
            {.name = QStringLiteral("Player %1 Name").arg(i),
             .shirtNumber = i + 1,
             .kitLook = teams::KitLook{own ? teams::KitStyle::stripes : teams::KitStyle::plain,
                                       own ? 0xFF2563EBu : 0xFFDC2626u, 0xFFF5F5F5u, 0, 0},
             .heightLabel = QStringLiteral("18%1 cm").arg(i % 10),
             .size = 44.0,
             .appearance = appearance},
            MarkerColors{});
        squad.markers.emplace_back(QPointF(view->x * kWidth, view->y * kHeight), std::move(painter));
    }
    const auto ballView = camera.projectCanonical({0.5, 0.5});
    const sports::FieldObject ball = sports::SportRegistry::require("football").objects().objects.front();
    // QColor takes this value as plain RGB and makes it opaque, whereas the kit colours above
    // spell out their alpha byte.
    squad.ball.emplace(
        QPointF(ballView->x * kWidth, ballView->y * kHeight),
        BallMarkerPainter(ball, tactics::billboardFootballBall(9), false, false, 0.3, QColor(0xD97706)));
    return squad;
}

enum class MarkerPaint { none, kept, fresh };

// `kept` repaints the same painters, as a board does while nothing about the players changes;
// `fresh` makes every painter anew, so each marker is drawn from scratch.
void markersOverPitch(benchmark::State& state, MarkerPaint markers) {
    const geometry::PitchCamera camera = benchCamera("football");
    const PitchPainter pitchPainter(camera, "football");
    const Squad kept = squadOver(camera);
    render(state, [&](QPainter& canvas) {
        pitchPainter.paint(canvas, QSizeF(kWidth, kHeight));
        if (markers == MarkerPaint::none) {
            return;
        }
        // Filled inside the callback, so a fresh run also pays for projecting the points and
        // building the painters. It is declared at this level because the reference below must
        // stay valid until the last paint.
        std::optional<Squad> fresh;
        if (markers == MarkerPaint::fresh) {
            fresh = squadOver(camera);
        }
        // Both arms are lvalues, so this binds a reference and copies no painter.
        const Squad& squad = fresh ? *fresh : kept;
        for (const auto& [foot, marker] : squad.markers) {
            const QSizeF box = marker.preferredSize();
            canvas.save();
            // Centres the box on the foot and lifts it by 0.8 of the laid-out marker size: at a
            // size of 44, the foot lies 35.2 pixels below the box's top edge. The save and restore
            // around it keep one marker's shift from adding to the next.
            canvas.translate(foot.x() - box.width() / 2, foot.y() - 0.8 * marker.layout(box).markerSize);
            marker.paint(canvas, box);
            canvas.restore();
        }
        const auto& [centre, ball] = *squad.ball;
        canvas.save();
        // The ball is centred on its point, unlike the markers, and comes last so that it lies
        // over them.
        canvas.translate(centre.x() - ball.diameter() / 2, centre.y() - ball.diameter() / 2);
        ball.paint(canvas, QSizeF(ball.diameter(), ball.diameter()));
        canvas.restore();
    });
}

void groundShadows(benchmark::State& state) {
    const geometry::PitchCamera camera = benchCamera("football");
    std::vector<GroundSubject> subjects;
    for (int i = 0; i < 22; ++i) {
        // Headings step by 20 degrees and run past a full turn, up to 420 for the last player; y
        // goes from 0.12 to 0.918.
        subjects.push_back({.point = {0.1 + 0.8 * (i % 6) / 5.0, 0.12 + 0.038 * i},
                            .headingDeg = 20.0 * i,
                            .showDirection = true,
                            .directionScale = 1.0});
    }
    // The 23rd subject is an object raised 1.2 above the ground, in the middle of the pitch.
    subjects.push_back({.point = {0.5, 0.5}, .heightM = 1.2, .isObject = true});
    const BoardGroundShadowPainter painter(std::make_shared<mapping::CameraProjection>(camera), 68, 105,
                                           subjects);
    render(state, [&](QPainter& canvas) { painter.paint(canvas, QSizeF(kWidth, kHeight)); });
}

// The initialiser runs during static initialisation, which registers the benchmarks before main
// looks for them.
const bool registered = [] {
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        const std::string sport = profile->id();
        // The lambda captures the sport by value because it runs long after this loop's string is
        // gone.
        benchmark::RegisterBenchmark(("PitchBoard/" + sport + "/board").c_str(), [sport](
                                                                                     benchmark::State& s) {
            pitch(s, sport, PitchPaintStyle::board);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("PitchBoard/" + sport + "/wireframe_baseline").c_str(),
            [sport](benchmark::State& s) { pitch(s, sport, PitchPaintStyle::wireframe); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Markers/22_jerseys_and_ball_over_pitch", [](benchmark::State& s) {
        markersOverPitch(s, MarkerPaint::kept);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Markers/22_jerseys_and_ball_over_pitch_first_paint",
                                 [](benchmark::State& s) { markersOverPitch(s, MarkerPaint::fresh); })
        ->Unit(benchmark::kMillisecond);
    // Goes through the same function as the two marker figures, so the pitch under all three is
    // painted alike and the difference is the markers' and ball's share.
    benchmark::RegisterBenchmark("Markers/bare_pitch_baseline", [](benchmark::State& s) {
        markersOverPitch(s, MarkerPaint::none);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroundShadows/23_subjects_with_chevrons", groundShadows)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

// A build that changes part of the board asks to paint only that part again, and the board painted
// in part over its picture of before is the board painted whole: over a full football board (22
// players, the ball, 40 arrows, the goals) under a still camera.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "core/sports/sport_camera.h"
#include "features/tactics/presentation/canvas/canvas_scene_entry.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/widgets/board/device_pixels.h"
#include "tests/features/tactics/presentation/canvas/board_scenarios.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"

namespace corvane::tactics {
namespace {

using testing::CanvasHost;

QImage paintedWhole(FieldCanvas& canvas) {
    QImage image(canvas.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas.paintBoard(painter);
    return image;
}

// As the painted item does it: the rectangle cleared, then the board painted with it as the clip.
QImage paintedOver(QImage before, FieldCanvas& canvas, const QRect& rect) {
    QPainter painter(&before);
    painter.setClipRect(rect);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    canvas.paintBoard(painter);
    return before;
}

int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(left[x]) - qRed(right[x])),
                                std::abs(qGreen(left[x]) - qGreen(right[x])),
                                std::abs(qBlue(left[x]) - qBlue(right[x])),
                                std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
        }
    }
    return largest;
}

db::TacticPlacement& placementOf(FieldCanvasInputs& in, const std::string& id) {
    return *std::find_if(in.placements.begin(), in.placements.end(),
                         [&](const db::TacticPlacement& p) { return p.id == id; });
}

struct RepaintCase {
    const char* label;
    std::function<void(FieldCanvasInputs&)> change;
};

TEST(FieldCanvasRepaint, APartialRepaintGivesTheBoardPaintedWhole) {
    const std::vector<RepaintCase> cases{
        {"a player moved a little",
         [](FieldCanvasInputs& in) {
             placementOf(in, "opp-4").canonicalY += 0.03;
         }},
        {"a player moved behind another",
         [](FieldCanvasInputs& in) {
             const db::TacticPlacement other = placementOf(in, "opp-6");
             placementOf(in, "opp-5").canonicalX = other.canonicalX + 0.01;
             placementOf(in, "opp-5").canonicalY = other.canonicalY - 0.02;
         }},
        {"a player selected",
         [](FieldCanvasInputs& in) {
             in.selectedPlacementIds = {"opp-4"};
         }},
        {"the ball moved",
         [](FieldCanvasInputs& in) {
             placementOf(in, "ball").canonicalX += 0.1;
         }},
        {"a player added",
         [](FieldCanvasInputs& in) {
             in.placements.push_back(testing::placementRow("extra", 0.7, 0.7, "opposition"));
         }},
        {"a player removed",
         [](FieldCanvasInputs& in) {
             std::erase_if(in.placements, [](const db::TacticPlacement& p) { return p.id == "opp-9"; });
         }},
        {"an arrow restyled",
         [](FieldCanvasInputs& in) {
             in.arrows[7].strokeColor = 0xFFE53935;
         }},
        {"an arrow selected",
         [](FieldCanvasInputs& in) {
             in.selectedArrowId = in.arrows[3].id;
         }},
    };
    for (const RepaintCase& change : cases) {
        SCOPED_TRACE(change.label);
        CanvasHost host;
        FieldCanvas& canvas = *host.canvas;
        FieldCanvasInputs in = testing::fullFootballBoard();
        canvas.setInputs(in);
        // Once more under the same camera: pictures are kept from now on.
        canvas.setInputs(in);
        const QImage before = paintedWhole(canvas);

        change.change(in);
        canvas.setInputs(in);
        const std::optional<QRegion> region = canvas.lastRepaint();
        ASSERT_TRUE(region.has_value());
        ASSERT_FALSE(region->isEmpty());
        const QRect rect = region->boundingRect();
        EXPECT_LT(rect.width() * rect.height(), canvas.width() * canvas.height() / 4)
            << "a part, not the board";
        // A painter's own clip path (the ball's sphere, a shirt's outline) meets the repaint's clip:
        // Qt's intersection of the two may shade an edge pixel by a level or two.
        EXPECT_LE(largestDifference(paintedOver(before, canvas, rect), paintedWhole(canvas)), 3);
    }
}

// The entries whose keys start with one of the stems, painted alone.
QImage paintedEntries(const FieldCanvas& canvas, std::initializer_list<std::string_view> stems,
                      double pixelRatio = 1.0) {
    QImage image((canvas.size() * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    board::scaleToDevicePixelRatio(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const CanvasSceneEntry& entry : canvas.scene()) {
        if (std::any_of(stems.begin(), stems.end(),
                        [&](std::string_view stem) { return entry.key.starts_with(stem); })) {
            entry.paint(painter);
        }
    }
    return image;
}

TEST(FieldCanvasRepaint, PicturesKeptUnderAStillCameraPaintWhatAFreshBoardPaints) {
    const auto basketball = [] {
        FieldCanvasInputs in = testing::fullFootballBoard();
        in.sportId = in.fieldViewSportId = "basketball";
        in.orbitCamera = sports::thumbnailCameraFor("basketball");
        return in;
    };
    const std::vector<std::pair<const char*, FieldCanvasInputs>> boards{
        {"football", testing::fullFootballBoard()}, {"basketball", basketball()}};
    for (const auto& [label, board] : boards) {
        SCOPED_TRACE(label);
        FieldCanvasInputs in = board;
        CanvasHost fresh;
        fresh.canvas->setInputs(in);
        const QImage first = paintedEntries(*fresh.canvas, {"ground-shadows", "pitch-equipment"});

        // Built again and again under the same camera: the posts, boards, rims and the players'
        // shadows come from their kept pictures, also after a player went away and came back.
        CanvasHost kept;
        kept.canvas->setInputs(in);
        kept.canvas->setInputs(in);
        EXPECT_LE(
            largestDifference(paintedEntries(*kept.canvas, {"ground-shadows", "pitch-equipment"}), first), 2);
        placementOf(in, "own-3").canonicalX += 0.2;
        kept.canvas->setInputs(in);
        EXPECT_GT(largestDifference(paintedEntries(*kept.canvas, {"ground-shadows"}),
                                    paintedEntries(*fresh.canvas, {"ground-shadows"})),
                  20)
            << "the moved player's shadow went with him";
        placementOf(in, "own-3").canonicalX -= 0.2;
        kept.canvas->setInputs(in);
        EXPECT_LE(
            largestDifference(paintedEntries(*kept.canvas, {"ground-shadows", "pitch-equipment"}), first), 2);
    }
}

TEST(FieldCanvasRepaint, PicturesKeptAtAPixelRatioPaintWhatTheBoardPaintsStraightAtIt) {
    // The ratios a video export draws at after the window shrinks or grows, and a high-density screen.
    // A picture kept at another scale, cut short or placed a pixel off differs by a hundred or more
    // at the pitch's lines and the posts; a soft shadow blurred on another sub-pixel grid, by a few
    // tens at most.
    struct Layer {
        std::string_view stem;
        int largest;
    };
    for (const double ratio : {1.25, 0.8, 2.0}) {
        SCOPED_TRACE(ratio);
        FieldCanvasInputs in = testing::fullFootballBoard();
        in.sportId = in.fieldViewSportId = "basketball";
        in.orbitCamera = sports::thumbnailCameraFor("basketball");
        CanvasHost fresh;
        fresh.canvas->setPictureScale(ratio);
        fresh.canvas->setInputs(in);
        CanvasHost steady;
        steady.canvas->setPictureScale(ratio);
        steady.canvas->setInputs(in);
        steady.canvas->setInputs(in);
        for (const Layer layer : {Layer{"pitch-board", 2}, Layer{"pitch-equipment", 8}, Layer{"ground-shadows", 40}}) {
            SCOPED_TRACE(layer.stem);
            const QImage straight = paintedEntries(*fresh.canvas, {layer.stem}, ratio);
            const QImage fromPictures = paintedEntries(*steady.canvas, {layer.stem}, ratio);
            EXPECT_LE(largestDifference(fromPictures, straight), layer.largest);
        }
    }
}

TEST(FieldCanvasRepaint, TheWholeBoardIsPaintedWhenItsCameraOrSizeMoves) {
    CanvasHost host;
    FieldCanvas& canvas = *host.canvas;
    FieldCanvasInputs in = testing::fullFootballBoard();
    canvas.setInputs(in);
    EXPECT_FALSE(canvas.lastRepaint().has_value()) << "a new camera";
    const auto settled = [&] {
        // The first build under a still camera still follows one that painted the moving board.
        for (int build = 0; build < 3 && !canvas.lastRepaint(); ++build) {
            in.placements.front().canonicalX += 0.001;
            canvas.setInputs(in);
        }
        return canvas.lastRepaint().has_value();
    };
    ASSERT_TRUE(settled());

    in.orbitCamera = in.orbitCamera->copyWith({.azimuthDeg = in.orbitCamera->azimuthDeg + 5});
    canvas.setInputs(in);
    EXPECT_FALSE(canvas.lastRepaint().has_value());
    ASSERT_TRUE(settled());

    canvas.setSize(QSizeF(900, 600));
    EXPECT_FALSE(canvas.lastRepaint().has_value());

    // On a photo view a moved marker glides to its place: the whole board, frame by frame.
    FieldCanvasInputs photo = host.board();
    canvas.setInputs(photo);
    canvas.setInputs(photo);
    photo.placements.front().canonicalX += 0.1;
    canvas.setInputs(photo);
    EXPECT_TRUE(canvas.isGliding(photo.placements.front().id));
    EXPECT_FALSE(canvas.lastRepaint().has_value());
}

TEST(FieldCanvasRepaint, AnEntryOfUnknownLooksRepaintsEverything) {
    const auto entry = [](std::string key, QRectF paints, std::string stamp) {
        return CanvasSceneEntry{std::move(key), paints, 4, [](QPainter&) {}, std::move(stamp), paints};
    };
    const std::vector<CanvasSceneEntry> before{
        entry("a", {0, 0, 10, 10}, "a"), entry("b", {20, 0, 10, 10}, "b"), entry("c", {40, 0, 10, 10}, "c")};
    // Swapped in the paint order: both places repaint, the third stays.
    const std::vector<CanvasSceneEntry> swapped{before[0], before[2], before[1]};
    const std::optional<QRegion> moved = changedRegion(before, swapped);
    ASSERT_TRUE(moved.has_value());
    EXPECT_FALSE(moved->intersects(QRect(0, 0, 10, 10).adjusted(2, 2, -2, -2)));
    EXPECT_TRUE(moved->contains(QRect(20, 0, 10, 10)) || moved->contains(QRect(40, 0, 10, 10)));

    std::vector<CanvasSceneEntry> unknown = before;
    unknown[1].stamp.clear();
    EXPECT_FALSE(changedRegion(before, unknown).has_value());
    EXPECT_FALSE(changedRegion(unknown, before).has_value());
    // An entry that paints nothing counts not, with or without a stamp.
    unknown[1].paint = {};
    EXPECT_TRUE(changedRegion(before, unknown).has_value());
}

}  // namespace
}  // namespace corvane::tactics

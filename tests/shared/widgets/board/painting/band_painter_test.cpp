/*
 * Paints the same scene whole and split into horizontal bands, and checks that the two frames
 * match. The paint callback runs on several threads at once, so whatever it records is guarded by
 * a mutex or is atomic. Other tests change the size of the global thread pool to see which threads
 * paint, throw from some bands to see the failure reach the caller, and add up the areas the bands
 * are told they show. The last one checks how many bands are chosen for a number of rows.
 */
#include "shared/widgets/board/painting/band_painter.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainterPath>
#include <QPixmap>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "shared/widgets/board/painting/image_blur.h"
#include "tests/support/picture_match.h"

namespace corvane::board {
namespace {

// Shapes that cross every band's edges: antialiased curves and strokes, a gradient, text and a
// blurred shadow, whose layer reaches past the band it is painted for.
void paintScene(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(20, 90, 40));
    sky.setColorAt(1, QColor(90, 160, 60));
    p.fillRect(QRectF(0, 0, 400, 300), sky);
    // The layer is drawn in the scene's own coordinates, with the same rectangle as the one passed
    // for the shadow.
    tactics::paintBlurredShadow(p, QRectF(60, 40, 120, 200), 6.0, [](QPainter& layer) {
        layer.setPen(Qt::NoPen);
        layer.setBrush(QColor(0, 0, 0, 120));
        layer.drawEllipse(QRectF(60, 40, 120, 200));
    });
    p.setPen(QPen(QColor(255, 255, 255, 220), 3.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath curve(QPointF(10.3, 290.7));
    curve.cubicTo(QPointF(120.1, -40.2), QPointF(260.5, 340.9), QPointF(390.2, 12.6));
    p.drawPath(curve);
    p.setBrush(QColor(220, 40, 40, 200));
    p.drawEllipse(QPointF(250.4, 150.6), 70.3, 110.2);
    p.setPen(Qt::white);
    QFont font;
    font.setPixelSize(28);
    p.setFont(font);
    p.drawText(QRectF(0, 120, 400, 60), Qt::AlignCenter, QStringLiteral("Band 10"));
}

// Records who painted as well as what was painted: the threads that ran the callback and how often
// it was called.
struct Painted {
    QImage image;
    std::set<QThread*> threads;
    int calls = 0;
};

enum class Target { image, pixmap };

// The scene painted at `ratio` onto an image or a pixmap, under `setUp`'s transform and clip, in
// `bands` bands.
Painted paintedIn(int bands, double ratio, Target target, const std::function<void(QPainter&)>& setUp = {}) {
    // The scene is 400 by 300 in logical units, so a ratio of 1.5 needs 600 by 450 pixels.
    const QSize pixels = (QSizeF(400, 300) * ratio).toSize();
    Painted out;
    std::mutex lock;
    const BandPaint paint = [&](QPainter& band, const QRectF&) {
        {
            // The set and the counter are shared by all bands. The lock is released before the
            // scene is painted, so bands don't wait for each other's painting.
            const std::lock_guard guard(lock);
            out.threads.insert(QThread::currentThread());
            ++out.calls;
        }
        paintScene(band);
    };
    QImage scratch;
    if (target == Target::pixmap) {
        QPixmap pixmap(pixels);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // Most cases pass no set-up, and calling an empty std::function would throw.
        if (setUp) {
            setUp(painter);
        }
        paintInBands(painter, paint, bands, &scratch);
        // The painter must be finished before the pixmap is converted, so that all its drawing is
        // in the result.
        painter.end();
        out.image = pixmap.toImage();
        return out;
    }
    out.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    out.image.setDevicePixelRatio(ratio);
    out.image.fill(Qt::transparent);
    QPainter painter(&out.image);
    if (setUp) {
        setUp(painter);
    }
    paintInBands(painter, paint, bands);
    return out;
}

TEST(BandPainter, BandsPaintTheFrameOnePainterWould) {
    struct Case {
        std::string name;
        double ratio;
        Target target;
        std::function<void(QPainter&)> setUp;
        /// Bands that show something: a band the clip leaves out is not painted.
        int calls = 5;
    };
    const Case cases[] = {
        {"plain", 1.0, Target::image, {}},
        {"hidpi", 2.0, Target::image, {}},
        {"fractional ratio", 1.5, Target::image, {}},
        {"moved and scaled",
         1.0, Target::image,
         [](QPainter& p) {
             p.translate(13.5, -7.25);
             p.scale(0.9, 0.9);
         }},
        {"clipped", 2.0, Target::image, [](QPainter& p) { p.setClipRect(QRectF(40.5, 70.25, 250, 130)); }, 3},
        {"onto a pixmap", 2.0, Target::pixmap, {}},
        {"onto a clipped pixmap", 1.0, Target::pixmap,
         [](QPainter& p) { p.setClipRect(QRectF(20, 50, 300, 200)); }},
    };
    for (const Case& c : cases) {
        const Painted one = paintedIn(1, c.ratio, c.target, c.setUp);
        const Painted banded = paintedIn(5, c.ratio, c.target, c.setUp);
        EXPECT_EQ(one.calls, 1) << c.name;
        // The clipped case at ratio 2 has 600 rows, 120 to a band. Its clip runs from 70.25 to
        // 200.25, which is rows 140.5 to 400.5 and touches only the second to fourth bands, hence
        // 3 calls. The clipped pixmap has bands of 60 rows and a clip from 50 to 250, which
        // reaches all five.
        EXPECT_EQ(banded.calls, c.calls) << c.name;
        const testing::PictureDifference d = testing::pictureDifference(one.image, banded.image, 2);
        EXPECT_LT(d.share, 0.001) << c.name << ": largest difference " << d.largest;
    }
}

TEST(BandPainter, BandsRunOnPoolThreadsAndFailuresReachTheCaller) {
    // A band the pool has no thread for is painted on the caller's thread, as on a machine of fewer
    // cores than bands: with room in the pool, none is.
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool is shared by the whole process, so its limit is kept here and put back once
    // both thread checks are done.
    const int threads = pool->maxThreadCount();
    // Raising the limit to at least 8 leaves room for four bands even on a machine with few cores.
    pool->setMaxThreadCount(std::max(threads, 8));
    const Painted banded = paintedIn(4, 1.0, Target::image);
    EXPECT_FALSE(banded.threads.empty());
    EXPECT_FALSE(banded.threads.contains(QThread::currentThread()));
    // No room at all: the pool takes at most the one thread it always may start.
    pool->setMaxThreadCount(0);
    EXPECT_TRUE(paintedIn(4, 1.0, Target::image).threads.contains(QThread::currentThread()))
        << "the bands no pool thread takes are painted all the same";
    pool->setMaxThreadCount(threads);

    QImage image(200, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Bands count themselves from several threads at once, so a plain int would be a data race.
    std::atomic<int> painted = 0;
    // Four bands of 100 rows start at 0, 100, 200 and 300, so the last two throw. The caller gets
    // one exception, yet all four bands must have run, which the count taken before the throw
    // shows.
    EXPECT_THROW(paintInBands(
                     painter,
                     [&](QPainter&, const QRectF& visible) {
                         ++painted;
                         if (visible.top() > 150) {
                             throw std::runtime_error("band failed");
                         }
                     },
                     4),
                 std::runtime_error);
    EXPECT_EQ(painted, 4);
}

TEST(BandPainter, EachBandIsToldWhatItShows) {
    QImage image(200, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Halving the scale makes 200 by 400 pixels show 400 by 800 units, so the areas must arrive in
    // the painter's coordinates, not in pixels.
    painter.scale(0.5, 0.5);
    std::mutex lock;
    QRectF covered;
    double rows = 0.0;
    paintInBands(
        painter,
        [&](QPainter&, const QRectF& visible) {
            const std::lock_guard guard(lock);
            // The rectangle starts out null, and uniting with a null rectangle gives the other
            // one, so the first band sets it.
            covered |= visible;
            rows += visible.height();
        },
        4);
    // The union proves that nothing is left out, and the heights adding up to exactly 800 prove
    // that the bands don't overlap.
    EXPECT_EQ(covered, QRectF(0, 0, 400, 800));
    EXPECT_DOUBLE_EQ(rows, 800.0);
}

TEST(BandPainter, BandCountFollowsTheCoresAndTheRows) {
    // Few or no rows still give one band, never zero.
    EXPECT_EQ(bandCountFor(0), 1);
    EXPECT_EQ(bandCountFor(100), 1);
    EXPECT_LE(bandCountFor(2160), 8);
    // For a tall frame the count is the number of cores, kept between 1 and 8: 4 cores give 4
    // bands, 16 give 8.
    EXPECT_EQ(bandCountFor(2160), std::min(8, std::max(1, QThread::idealThreadCount())));
}

}  // namespace
}  // namespace corvane::board

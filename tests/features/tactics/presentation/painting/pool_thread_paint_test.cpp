/*
 * Checks on which thread paintOnPoolThread runs its callback and what the caller sees afterwards.
 * The tests read locals straight after the call, so they rely on the paint having ended by the
 * time it returns. They share the process-wide thread pool, so a test that changes its limit has
 * to put the old one back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <stdexcept>

#include "features/tactics/presentation/painting/pool_thread_paint.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics {
namespace {

// A fill of far more than 96 spans, which this Qt would otherwise hand out to the pool.
QImage paintedBoard() {
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setBrush(QColor(30, 120, 60, 200));
    canvas.drawEllipse(QRectF(12.5, 8.25, 600, 460));
    QPainterPath track;
    track.moveTo(20, 400);
    track.cubicTo(200, 10, 420, 470, 620, 60);
    canvas.setPen(QPen(QColor(250, 250, 250, 180), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPath(track);
    return image;
}

TEST(PoolThreadPaint, PaintsOnceOnAPoolThreadAndDrawsWhatTheCallingThreadWould) {
    std::atomic<int> runs = 0;
    bool onPool = false;
    QImage pooled;
    paintOnPoolThread([&] {
        ++runs;
        onPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
        pooled = paintedBoard();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onPool);
    // QImage equality compares pixel content, so a difference in antialiasing or blending between
    // the two threads would fail here.
    EXPECT_EQ(pooled, paintedBoard());
}

TEST(PoolThreadPaint, PaintsRightHereFromAPoolThreadOrWhenEveryPoolThreadIsBusy) {
    QThreadPool* pool = QThreadPool::globalInstance();
    {
        QSemaphore done;
        QThread* caller = nullptr;
        QThread* painter = nullptr;
        pool->start([&] {
            caller = QThread::currentThread();
            paintOnPoolThread([&] { painter = QThread::currentThread(); });
            done.release();
        });
        ASSERT_TRUE(done.tryAcquire(1, testing::hangBoundMs()));
        EXPECT_EQ(painter, caller) << "a pool thread waited on a second one";
    }
    // Every pool thread held: waiting for one would wait on work that may wait on this thread.
    const int threads = pool->maxThreadCount();
    // A limit of two lets two jobs fill the pool, whatever the machine's core count.
    pool->setMaxThreadCount(2);
    QSemaphore held;
    QSemaphore started;
    for (int i = 0; i < 2; ++i) {
        pool->start([&] {
            started.release();
            held.tryAcquire(1, testing::hangBoundMs());
        });
    }
    // Each job blocks on `held` right after its release, so two permits mean that both threads are
    // occupied at once. Without this wait the paint below could still find a free thread.
    ASSERT_TRUE(started.tryAcquire(2, testing::hangBoundMs()));
    QThread* painter = nullptr;
    paintOnPoolThread([&] { painter = QThread::currentThread(); });
    // The jobs use both semaphores by reference, so they are let go and waited for before those
    // locals end.
    held.release(2);
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    EXPECT_EQ(painter, QThread::currentThread());
}

TEST(PoolThreadPaint, AFailureInThePaintReachesTheCaller) {
    EXPECT_THROW(paintOnPoolThread([] { throw std::runtime_error("lost device"); }), std::runtime_error);
    // The pool is left whole: the next paint still runs there.
    bool onPool = false;
    paintOnPoolThread([&] { onPool = QThreadPool::globalInstance()->contains(QThread::currentThread()); });
    EXPECT_TRUE(onPool);
}

}  // namespace
}  // namespace corvane::tactics

#include "features/tactics/presentation/painting/pool_thread_paint.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <exception>

namespace corvane::tactics {

void paintOnPoolThread(const std::function<void()>& paint) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    QSemaphore done;
    std::exception_ptr failure;
    const bool started = pool->tryStart([&] {
        try {
            paint();
        } catch (...) {
            failure = std::current_exception();
        }
        done.release();
    });
    if (!started) {
        // Every pool thread is busy: waiting for one could wait on work that waits on this thread.
        paint();
        return;
    }
    done.acquire();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace corvane::tactics

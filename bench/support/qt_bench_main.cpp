#include <benchmark/benchmark.h>

#ifdef CORVANE_BENCH_GUI
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif
#include <QThread>

// The application outlives every benchmark and is gone before the process's statics are destroyed.
int main(int argc, char** argv) {
#ifdef CORVANE_BENCH_GUI
    // Screens are drawn offscreen by the software renderer, as in the tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
#endif
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Database replies still queued when the application goes would be destroyed inside Qt's clean-up,
    // which holds the event queue's lock while the futures they cancel post their own events.
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return 0;
}

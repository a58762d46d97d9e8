// A device that runs one sync pass over a database file and exits: the process a test kills in the
// middle of its push. Arguments: database file, backend address, publishable key, e-mail,
// password, workspace id. Prints "pass" when the pass starts and "done <ms>" when it has ended.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

#include "core/errors/error_text.h"
#include "tests/core/sync/standin/standin_device.h"
#include "tests/support/qt_wait.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 7) {
        std::fprintf(stderr, "usage: %s database url key email password workspace\n", argv[0]);
        return 2;
    }
    try {
        const auto text = [&arguments](int index) {
            return arguments.at(index).toStdString();
        };
        corvane::testing::StandInDevice device({text(2), text(3), text(4), text(5), text(6)}, text(1));
        std::printf("pass\n");
        std::fflush(stdout);
        QElapsedTimer clock;
        clock.start();
        corvane::testing::await(device.pass());
        std::printf("done %lld\n", static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
    } catch (...) {
        std::fprintf(stderr, "the pass failed: %s\n",
                     corvane::describeError(std::current_exception()).c_str());
        return 1;
    }
    return 0;
}

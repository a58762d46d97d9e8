// The backend stand-in: starts its PostgreSQL cluster, applies the SQL, seeds the demo users and
// serves auth, REST, realtime, storage and functions on one loopback port until SIGINT or SIGTERM.
#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "tools/backend/server/stand_in.h"

namespace {

// A signal handler receives only the signal number, so the pair has to be global: the handler
// writes to end 1 and the notifier in main watches end 0.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls are allowed; write() is one, Qt's
// quit() is not. The byte's value means nothing, its arrival is the message.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

QString defaultFolder() {
    const QString base = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
    return base + "/corvane/standin";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("corvane_backend");

    QCommandLineParser parser;
    parser.setApplicationDescription("Backend stand-in for trying and testing Corvane's online features");
    parser.addHelpOption();
    QCommandLineOption folder("folder", "Data folder (cluster, objects, secrets).", "path", defaultFolder());
    QCommandLineOption port("port", "Loopback port; 0 picks a free one.", "port",
                            QString::number(corvane::standin::StandIn::kDefaultPort));
    QCommandLineOption info("info-file", "Write the address, keys and admin token to this file.", "path");
    QCommandLineOption fast("fast", "Skip fsync in the cluster (tests).");
    QCommandLineOption noDemo("no-demo", "Do not seed the demo users.");
    QCommandLineOption oauth("oauth-user", "E-mail of the user that browser sign-in approves.", "email",
                             "coach@corvane.test");
    parser.addOptions({folder, port, info, fast, noDemo, oauth});
    // process() ends the program itself for --help or an unknown option, so the code below sees
    // only a command line that parsed.
    parser.process(app);

    corvane::standin::StandInOptions options;
    options.folder = parser.value(folder);
    options.sqlFolder = QStringLiteral(CORVANE_BACKEND_SQL_DIR);
    options.fixturesFolder = QStringLiteral(CORVANE_BACKEND_FIXTURES_DIR);
    bool portOk = false;
    // Text such as "abc" or "-1" clears portOk, while 70000 parses and is caught by the range
    // test. Without that test the cast to quint16 would wrap 70000 to 4464.
    const uint portValue = parser.value(port).toUInt(&portOk);
    if (!portOk || portValue > 65535) {
        std::fprintf(stderr, "--port must be a number from 0 to 65535\n");
        return 2;
    }
    options.port = static_cast<quint16>(portValue);
    options.durable = !parser.isSet(fast);
    options.seedDemo = !parser.isSet(noDemo);
    options.oauthEmail = parser.value(oauth);

    // The pair must exist before the handlers are installed, or an early signal would write to
    // descriptor -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        std::perror("socketpair");
        return 1;
    }
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    // A signal that comes before the event loop runs leaves its byte in the socket, so the
    // notifier still fires once exec() starts. The byte is not read back, because the first one
    // already ends the loop.
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // Declared after app, so it is destroyed first, and outside the try block, so it lives for as
    // long as exec() runs.
    corvane::standin::StandIn standIn(options);
    try {
        standIn.start();
        if (parser.isSet(info)) {
            // Written only after start() has returned, so a start that throws leaves no new info
            // file behind.
            standIn.writeInfo(parser.value(info));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvane_backend: %s\n", error.what());
        return 1;
    }
    const std::string url = standIn.url().toStdString();
    const std::string key = standIn.gateway().publishableKey();
    std::printf("Corvane backend stand-in\n");
    std::printf("  address:          %s\n", url.c_str());
    std::printf("  publishable key:  %s\n", key.c_str());
    std::printf("  secrets:          %s (admin token, demo password)\n",
                standIn.secretsPath().toStdString().c_str());
    if (options.seedDemo) {
        std::printf(
            "  demo users:       coach@corvane.test (owner), assistant@corvane.test (editor), "
            "analyst@corvane.test (viewer)\n");
    }
    std::printf(
        "  build the app:    cmake --preset dev -DCORVANE_BACKEND_URL=%s -DCORVANE_PUBLISHABLE_KEY=<key>\n",
        url.c_str());
    // When stdout is a pipe it is fully buffered, and without the flush a waiting parent process
    // would see nothing while exec() runs.
    std::fflush(stdout);
    return app.exec();
}

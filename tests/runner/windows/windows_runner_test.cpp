// The Windows program under wine, against the test engine library (see test_engine.cpp), and the
// window tests that run inside wine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "tests/runner/windows/wine_session.h"

namespace corvane::testing {
namespace {

const QStringList kPluginLibraries = {"corvane_deep_links.dll",     "corvane_connectivity.dll",
                                      "corvane_file_selection.dll", "corvane_secure_storage.dll",
                                      "corvane_sharing.dll",        "corvane_speech_to_text.dll",
                                      "corvane_url_launcher.dll"};
const QStringList kRegistrarsInOrder = {
    "registrar CorvaneDeepLinksPlugin",     "registrar CorvaneConnectivityPlugin",
    "registrar CorvaneFileSelectionPlugin", "registrar CorvaneFirebaseCorePlugin",
    "registrar CorvaneSecureStoragePlugin", "registrar CorvaneSharingPlugin",
    "registrar CorvaneSpeechToTextPlugin",  "registrar CorvaneUrlLauncherPlugin"};
const QString kFailedToCreate = "Failed to create view controller.\n";
const QString kDesktopKey = "Control Panel\\Desktop";

WineSession* session = nullptr;

// One wine session for the whole run: starting wine is what takes the time.
class WineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { _session = std::make_unique<WineSession>(WINE_PREFIX), session = _session.get(); }
    void TearDown() override {
        session = nullptr;
        _session.reset();
    }

private:
    std::unique_ptr<WineSession> _session;
};
[[maybe_unused]] const auto* const kWineEnvironment =
    ::testing::AddGlobalTestEnvironment(new WineEnvironment);

// A program folder of its own: the program, the engine library and the plugins beside it, the data
// folder with the application library in it.
class Installation {
public:
    explicit Installation(const QStringList& leftOut = {}) {
        const QDir built(WINDOWS_BIN);
        QDir(_root.path()).mkpath("program/data");
        for (const QString& file : QStringList{"corvanes.exe", "corvane_engine.dll"} + kPluginLibraries) {
            if (!leftOut.contains(file)) {
                QFile::copy(built.filePath(file), path("program/" + file));
            }
        }
        if (!leftOut.contains("app.so")) {
            QFile::copy(built.filePath("data/app.so"), applicationLibrary());
        }
    }
    QString program() const { return path("program/corvanes.exe"); }
    QString applicationLibrary() const { return path("program/data/app.so"); }
    QString path(const QString& name) const { return _root.filePath(name); }

    /// Runs the program from a working directory away from its folder; the test engine's log, line by line.
    QStringList start(const QStringList& arguments, WineOutcome* outcome,
                      const QMap<QString, QString>& environment = {}) const {
        QMap<QString, QString> withLog = environment;
        withLog.insert("CORVANE_TEST_ENGINE_LOG", WineSession::windowsPath(path("engine.log")));
        QFile::remove(path("engine.log"));
        *outcome = session->run(program(), arguments, withLog, _root.path());
        QFile log(path("engine.log"));
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir _root;
};

class WindowsRunner : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(session->failure().isEmpty()) << session->failure().toStdString();
    }
};

QStringList linesStartingWith(const QStringList& log, const QString& start) {
    QStringList found;
    for (const QString& line : log) {
        if (line.startsWith(start)) {
            found << line;
        }
    }
    return found;
}

TEST_F(WindowsRunner, RunsTheEngineAndEndsWithZeroOnceTheWindowIsClosed) {
    const Installation installation;
    WineOutcome outcome;
    const QStringList log = installation.start({"a", "b c", "caf\u00e9", "\u4e2d"}, &outcome);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "");

    EXPECT_EQ(linesStartingWith(log, "argument "),
              (QStringList{"argument [a]", "argument [b c]", "argument [caf\u00e9]", "argument [\u4e2d]"}))
        << "as UTF-8, without the program path";
    EXPECT_EQ(linesStartingWith(log, "library "),
              QStringList{"library " + WineSession::windowsPath(installation.applicationLibrary())})
        << "the data folder beside the program, not in the working directory";
    EXPECT_EQ(linesStartingWith(log, "registrar "), kRegistrarsInOrder);

    // Hidden until the first frame, shown by it; the redraw that draws it is asked for after the plugins.
    EXPECT_EQ(log.indexOf("redraw"), log.indexOf(kRegistrarsInOrder.last()) + 1);
    EXPECT_TRUE(log.contains("frame visible=0"));
    EXPECT_TRUE(log.contains("after-frame visible=1"));

    EXPECT_TRUE(log.contains("title Corvane class CORVANE_RUNNER_WINDOW"));
    EXPECT_TRUE(log.contains("awareness 2")) << "per-monitor DPI awareness from the manifest";
    EXPECT_TRUE(log.contains("focus-on-view 1"));
    // The engine sees messages first: what it consumes goes no further, a font change reaches it.
    EXPECT_TRUE(log.contains("consumed-result 90"));
    EXPECT_TRUE(log.contains("fonts reloaded"));
    // The view covers the client area, at creation and after a resize.
    const QStringList client = linesStartingWith(log, "client ");
    ASSERT_EQ(client.size(), 1);
    EXPECT_TRUE(log.contains("create " + client[0].mid(7)));
    EXPECT_TRUE(log.contains("view 0 0 " + client[0].mid(7)));
    const QStringList resized = linesStartingWith(log, "resized-client ");
    ASSERT_EQ(resized.size(), 1);
    EXPECT_TRUE(log.contains("resized-view 0 0 " + resized[0].mid(15)));
    EXPECT_EQ(log.last(), "released") << "closing the window shuts the engine down";

    installation.start({}, &outcome);
    EXPECT_EQ(outcome.exitCode, 0);
}

TEST_F(WindowsRunner, WithoutAnEngineOrAViewItEndsWithTheMessageAndOne) {
    const struct {
        const char* name;
        const char* failure;       // CORVANE_TEST_ENGINE_FAIL
        QString applicationBytes;  // replaces data\app.so; "-" removes it
    } cases[] = {
        {"no engine", "engine", {}},
        {"no view", "view", {}},
        {"another boundary version", "version", {}},
        {"missing application library", "", "-"},
        {"damaged application library", "", "MZ but not a library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Installation installation;
        if (c.applicationBytes == "-") {
            QFile::remove(installation.applicationLibrary());
        } else if (!c.applicationBytes.isEmpty()) {
            QFile file(installation.applicationLibrary());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.applicationBytes.toUtf8());
        }
        WineOutcome outcome;
        const QStringList log = installation.start({}, &outcome, {{"CORVANE_TEST_ENGINE_FAIL", c.failure}});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.err, kFailedToCreate);
        EXPECT_FALSE(log.contains("after-frame visible=1")) << "no window was shown";
        EXPECT_TRUE(linesStartingWith(log, "registrar ").isEmpty());
    }
}

TEST_F(WindowsRunner, DoesNotStartWithoutAPluginLibraryOrTheEngineLibrary) {
    for (const QString& missing : {QString("corvane_sharing.dll"), QString("corvane_engine.dll")}) {
        SCOPED_TRACE(missing.toStdString());
        const Installation installation({missing});
        WineOutcome outcome;
        const QStringList log = installation.start({}, &outcome);
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_TRUE(log.isEmpty()) << "the entry point never ran";
    }
}

TEST_F(WindowsRunner, ScalesTheWindowToTheMonitorsDpiByTruncation) {
    const struct {
        unsigned int dpi;
        const char* window;  // "window x y width height", physical pixels
    } cases[] = {
        {96, "window 10 10 1280 720"},
        {120, "window 12 12 1600 900"},  // 12.5 is truncated
        {144, "window 15 15 1920 1080"},
    };
    const Installation installation;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        ASSERT_TRUE(session->setUserDword(kDesktopKey, "LogPixels", c.dpi));
        // A desktop of its own: the last one, started at another DPI, may not have ended yet.
        ASSERT_TRUE(session->useDesktop("Dpi" + QString::number(c.dpi)));
        WineOutcome outcome;
        const QStringList log = installation.start({}, &outcome);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(linesStartingWith(log, "window "), QStringList{c.window});
    }
    EXPECT_TRUE(session->setUserDword(kDesktopKey, "LogPixels", 96));
    EXPECT_TRUE(session->useDesktop("Default"));
}

// The window base, the text helpers and the program's resources, tested inside wine.
TEST_F(WindowsRunner, WindowTestsPassInsideWine) {
    const WineOutcome outcome = session->run(QDir(WINDOWS_BIN).filePath("runner_window_tests.exe"), {});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.out.toStdString() << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.contains("[  PASSED  ]")) << outcome.out.toStdString();
}

}  // namespace
}  // namespace corvane::testing

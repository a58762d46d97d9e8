/*
 * Starts the runner as a child process and judges it by its exit code, its output and the files it
 * leaves, and tests the command line and project path helpers by direct calls. The Runner tests
 * copy the program into a temporary installation and steer the fake library beside it through
 * environment variables. The Application tests start the program in place with its home and data
 * folders redirected. No test depends on files left by another.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "runner/command_line.h"
#include "runner/engine_project.h"
#include "tests/support/qt_wait.h"

namespace corvane::runner {
namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// An installation folder: the program, and its data folder with `library` as app.so.
class Installation {
public:
    // The folders are made first because QFile::copy does not create them. An empty library name
    // leaves the data folder without app.so.
    explicit Installation(const QString& library) {
        QDir(_root.path()).mkpath("bin/data");
        QFile::copy(RUNNER_PATH, program());
        QFile::setPermissions(program(), QFile::permissions(RUNNER_PATH));
        if (!library.isEmpty()) {
            QFile::copy(library, dataFile());
        }
    }
    QString program() const { return _root.filePath("bin/corvanes"); }
    QString dataFile() const { return _root.filePath("bin/data/app.so"); }
    QString path(const QString& name) const { return _root.filePath(name); }

private:
    // The whole tree is deleted with this object, so an Installation must live until its program
    // has ended and its files have been read.
    QTemporaryDir _root;
};

// Blocks until the program ends. The given variables are laid over the inherited environment and
// replace entries of the same name.
Outcome run(const QString& program, const QStringList& arguments,
            const QMap<QString, QString>& environment = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        env.insert(it.key(), it.value());
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::rootPath());  // the data folder is found beside the program anyway
    process.start(program, arguments);
    // A hanging program is reported here after the time limit. It has to be EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(process.waitForFinished(corvane::testing::hangBoundMs())) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString readFile(const QString& path) {
    QFile file(path);
    // The marker keeps an absent file apart from an empty one; the run without arguments expects
    // an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

TEST(Runner, HandsTheApplicationItsArgumentsAndExitsWithZero) {
    Installation installation(FAKE_APP_PATH);
    const QString arguments = installation.path("arguments.txt");
    // The argument "b c" shows that a space does not split it: two arguments in, two lines out.
    const Outcome outcome = run(installation.program(), {"a", "b c"}, {{"FAKE_APP_ARGUMENTS", arguments}});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(readFile(arguments), "a\nb c\n");
    EXPECT_EQ(outcome.out, "shown\n") << "the window is shown at the first frame";

    // The second run reuses the same file, so the empty result also shows that the library was
    // started again and overwrote the first two lines.
    run(installation.program(), {}, {{"FAKE_APP_ARGUMENTS", arguments}});
    EXPECT_EQ(readFile(arguments), "");
}

TEST(Runner, ALibraryThatCannotBeUsedEndsWithTheMessageAndOne) {
    // An empty library leaves app.so out, "fake" stands for a copy of the fake library, and any
    // other bytes are written to app.so as they are. The literal is split after \x7f because E is
    // a hex digit and would be taken into the escape.
    const struct {
        const char* name;
        QByteArray library;  // empty: no file at all
        const char* mode;
    } cases[] = {
        {"missing", {}, "ok"},
        {"damaged",
         QByteArray("\x7f"
                    "ELF but not really",
                    20),
         "ok"},
        {"no view", QByteArray("fake"), "no-view"},
    };
    for (const auto& c : cases) {
        Installation installation(c.library == "fake" ? QString(FAKE_APP_PATH) : QString());
        if (!c.library.isEmpty() && c.library != "fake") {
            QFile file(installation.dataFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.library);
        }
        const Outcome outcome = run(installation.program(), {}, {{"FAKE_APP_MODE", c.mode}});
        EXPECT_EQ(outcome.exitCode, 1) << c.name;
        // A library that cannot be loaded and a library that returns no controller end in the same
        // message.
        EXPECT_TRUE(outcome.err.contains("Failed to create view controller.\n"))
            << c.name << ": " << outcome.err.toStdString();
        // The fake library prints "shown" when its show function is called, so empty output means
        // the runner never got that far.
        EXPECT_EQ(outcome.out, "") << c.name << ": no window is shown";
    }
}

TEST(Runner, AFailedStartUpIsReportedAndEndsWithOne) {
    Installation installation(FAKE_APP_PATH);
    // The fake library returns 0 from run even in this mode, so the exit code 1 comes from the
    // runner acting on the failure callback.
    const Outcome outcome = run(installation.program(), {}, {{"FAKE_APP_MODE", "fail-bootstrap"}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.contains("bootstrap failed: the preferences store cannot be opened"))
        << outcome.err.toStdString();
}

TEST(CommandLine, DropsTheProgramPathAndEmptiesInvalidText) {
    // The byte FF cannot occur in UTF-8, so that argument becomes empty but keeps its place, while
    // the valid two-byte character passes unchanged. Six entries go in and five come out, as only
    // the program path is dropped.
    const char* argv[] = {"/opt/corvanes", "a", "b c", "caf\xC3\xA9", "bad\xFF", ""};
    EXPECT_EQ(GetCommandLineArguments(6, argv),
              (std::vector<std::string>{"a", "b c", "caf\xC3\xA9", "", ""}));
    EXPECT_TRUE(GetCommandLineArguments(1, argv).empty());
}

TEST(EngineProject, NamesThePathsInsideTheDataFolder) {
    const EngineProject project = EngineProject::fromDataFolder("/opt/corvane/data");
    EXPECT_EQ(project.libraryPath, "/opt/corvane/data/app.so");
    EXPECT_EQ(project.icuDataPath, "/opt/corvane/data/icudtl.dat");
    EXPECT_TRUE(project.entrypoint.empty());
}

// The real program and application library, started as a user would, drawing one frame. The leak
// checker's thread tracer crashes on the dynamic TLS of a library loaded with dlopen (a fault of this
// compiler's sanitizer runtime), so these runs leave leak checking to the in-process app tests.
const QMap<QString, QString> kAppEnvironment = {
    {"CORVANE_SELF_TEST", "1"}, {"QT_QPA_PLATFORM", "offscreen"}, {"ASAN_OPTIONS", "detect_leaks=0"}};

// The data home is passed apart from the home folder so that a test can point it at something
// unusable. The shared map is copied and stays unchanged.
QMap<QString, QString> appEnvironment(const QString& dataHome, const QString& home) {
    QMap<QString, QString> environment = kAppEnvironment;
    environment.insert("XDG_DATA_HOME", dataHome);
    environment.insert("HOME", home);
    return environment;
}

TEST(Application, StartsDrawsAndClosesWithZero) {
    QTemporaryDir home;
    const Outcome outcome = run(RUNNER_PATH, {"ignored"}, appEnvironment(home.filePath("data"), home.path()));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // Nothing created the data folder beforehand, so the program must have made the whole path
    // itself.
    EXPECT_TRUE(QFile::exists(home.filePath("data/Corvane/remote-images"))) << "the image cache was prepared";
}

TEST(Application, AFailedStartShowsTheErrorAndEndsWithOne) {
    QTemporaryDir home;
    const QString blocker = home.filePath("not-a-folder");
    // Opening for writing creates an empty regular file. No folder can be made below a file, so
    // the start fails whatever rights the user has.
    QFile(blocker).open(QIODevice::WriteOnly);
    const Outcome outcome = run(RUNNER_PATH, {}, appEnvironment(blocker, home.path()));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.contains("bootstrap failed: Opening the preferences failed"))
        << outcome.err.toStdString();
}

}  // namespace
}  // namespace corvane::runner

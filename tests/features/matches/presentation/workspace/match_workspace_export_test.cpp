/*
 * Runs match board exports through the workspace state and checks what comes out: the files handed
 * to a recording share sheet, the notices shown and the state left behind. A typical test opens
 * the workspace on a 320 × 180 board, sets a request, waits for runExport to finish and reads the
 * files back with QImage, pdfinfo, pdfimages or a video decoder. Tests that watch or disturb a run
 * midway connect to the rebuilt signal and act on the capturing flag or the progress count. A
 * video run needs a handler on the video channel before it starts, so the tests that expect a
 * video put one there first.
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "core/platform/video_export/linux_video_export.h"
#include "core/platform_channel/method_channel.h"
#include "core/sync/sync_revision.h"
#include "features/matches/domain/match_video_export.h"
#include "features/matches/export/video_export_encoder.h"
#include "tests/features/matches/presentation/workspace/workspace_fixture.h"
#include "tests/support/decoded_video.h"
#include "tests/support/qt_wait.h"
#include "tests/support/recording_share_sheet.h"

namespace corvane::matches::workspace_testing {
namespace {

// Adds to the workspace fixture a temporary folder of its own, a share sheet that records instead
// of sharing, and readers for the exported files. The environment variable and the installed sheet
// are global to the process, so what SetUp puts in place TearDown has to take away again.
class WorkspaceExportTest : public WorkspaceTest {
protected:
    void SetUp() override {
        // The exporter writes below the system's temporary folder: this test's own.
        qputenv("TMPDIR", folder.path().toLocal8Bit());
        // Installed before the base class sets up, so the recorder is already in place when the
        // workspace is built.
        ShareSheet::install(sheet);
        WorkspaceTest::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the workspace goes first, while the sheet and the folder variable
        // it ran with are still in place.
        WorkspaceTest::TearDown();
        ShareSheet::install(nullptr);
        qunsetenv("TMPDIR");
    }
    // Brings the workspace to the point where runExport can be called. The board size set here is
    // what the expected sizes come from: captures hold twice as many pixels each way, so 320 × 180
    // gives 640 × 360.
    void openForExport(MatchExportRequest request) {
        open();
        state->setBoardSize(320, 180);
        state->openExport();
        state->setExportRequest(request);
        settle();
    }
    // Drops the folders, which differ from run to run, and keeps the order, so that a comparison
    // also checks the order in which the files were shared.
    QStringList names(const QStringList& files) {
        QStringList result;
        for (const QString& file : files) {
            result.push_back(QFileInfo(file).fileName());
        }
        return result;
    }
    // Reads the page count from pdfinfo's text. "Pages:" is six characters long, so a line "Pages:
    // 3" is cut to "   3", trimmed and read as 3. Without such a line the result is -1, which no
    // expected count matches.
    static int pdfPages(const QString& file) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.waitForFinished(::corvane::testing::hangBoundMs()));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        for (const QString& line : out.split('\n')) {
            if (line.startsWith(QLatin1String("Pages:"))) {
                return line.mid(6).trimmed().toInt();
            }
        }
        return -1;
    }
    /// `pdfimages -list`: the type, width and height of each image, "smask" for transparency masks.
    static std::vector<std::tuple<QString, int, int>> pdfImages(const QString& file) {
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
        EXPECT_TRUE(list.waitForFinished(::corvane::testing::hangBoundMs()));
        std::vector<std::tuple<QString, int, int>> images;
        // Two heading lines, then "page num type width height ...".
        const QStringList lines =
            QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // A row such as "1 0 image 640 360 ..." splits into cells whose positions 2, 3 and 4 give
        // ("image", 640, 360). Runs of spaces count as one separator, since the columns are
        // padded; shorter rows are passed over.
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(' ', Qt::SkipEmptyParts);
            if (cells.size() > 4) {
                images.emplace_back(cells[2], cells[3].toInt(), cells[4].toInt());
            }
        }
        return images;
    }
    // The state after a run that closed its overlay, whether it shared files or failed. The total
    // is back at 0, so a test that wants the progress counts must collect them while the run goes
    // on.
    void expectRunEnded() {
        EXPECT_FALSE(state->exporting());
        EXPECT_FALSE(state->capturing());
        EXPECT_FALSE(state->exportOpen());
        EXPECT_FALSE(state->exportPosition());
        EXPECT_EQ(state->exportTotal(), 0);
        EXPECT_TRUE(state->chromeVisible());
    }

    /// The motion frames of "press", the animated source tactic.
    int pressMotionFrames() {
        // Counts the timestamps the export's own timing function gives for the baked length, so
        // the expected frame count follows the fixture's timeline instead of a fixed number. A
        // failed bake is reported and counts as 0.
        const tactics::BakeResultPtr press = finish(state->bakeSource("press"));
        EXPECT_TRUE(press);
        return press ? static_cast<int>(
                           MatchVideoExport::motionTimestampsMs(press->timeline.durationMs()).size())
                     : 0;
    }
    /// The video of "press" on the 320 × 180 board: held first and last frames around the motion,
    /// at twice the board's size.
    static ::corvane::testing::DecodedVideo expectPressVideo(const QString& file, int moving) {
        const ::corvane::testing::DecodedVideo video = ::corvane::testing::decodeVideo(file.toStdString());
        // Eight held frames stand before the motion and eight after it: 12 motion frames would
        // make a video of 28.
        EXPECT_EQ(video.frames, 8 + moving + 8);
        EXPECT_EQ(video.width, 640);
        EXPECT_EQ(video.height, 360);
        return video;
    }

    // Removes itself with its contents when the fixture is destroyed, which is after TearDown, so
    // exported files stay readable for the whole test body.
    QTemporaryDir folder;
    // Gains one entry in requests for each share, holding that share's files. Nothing here clears
    // it, so a second run in the same test is found at index 1.
    std::shared_ptr<::corvane::testing::RecordingShareSheet> sheet =
        std::make_shared<::corvane::testing::RecordingShareSheet>();
};

TEST_F(WorkspaceExportTest, PngOfAllTacticsNumbersTheFilesInIndexOrderAtTwiceTheBoardSize) {
    openForExport({.scope = MatchExportScope::all,
                   .format = MatchExportFormat::png,
                   .includes = MatchExportIncludes{}.copyWith({.navigationHints = true})});
    // The next play type is known once the library's tactics are read; until then the swipe
    // stays where it is, so it is asked again.
    ASSERT_TRUE(waitUntil([&] {
        // Asks only while mt1 is still shown: once the swipe has taken effect, another call would
        // move on past mt3.
        if (state->build().shown && state->build().shown->id == "mt1") {
            state->nextType();
        }
        settle();
        return state->build().shown && state->build().shown->id == "mt3";
    }));
    finish(state->runExport());
    // Stops the test here if nothing was shared, since the lines below index the first request;
    // the last notice is printed to tell why.
    ASSERT_EQ(sheet->requests.size(), 1u) << (ui->notices.empty() ? "" : ui->notices.back());
    EXPECT_EQ(names(sheet->requests[0]),
              (QStringList{"match-tactics-1.png", "match-tactics-2.png", "match-tactics-3.png"}));
    for (const QString& file : sheet->requests[0]) {
        const QImage image(file);
        EXPECT_EQ(image.size(), QSize(640, 360)) << file.toStdString();
    }
    // With CORVANE_SHOTS_DIR set, the first exported board is kept there to be looked at.
    if (const QByteArray shots = qgetenv("CORVANE_SHOTS_DIR"); !shots.isEmpty()) {
        // QFile::copy does not overwrite, so a picture left by an earlier run has to go first.
        QFile::remove(QString::fromUtf8(shots) + "/exported-board.png");
        QFile::copy(sheet->requests[0][0], QString::fromUtf8(shots) + "/exported-board.png");
    }
    expectRunEnded();
    EXPECT_EQ(state->build().shown->id, "mt3") << "the tactic shown before the run comes back";
}

TEST_F(WorkspaceExportTest, TheRequestIsTakenOnceWhenTheRunStarts) {
    openForExport({MatchExportScope::current, MatchExportFormat::png});
    // The future is kept instead of waited for, so the next call changes the request after the run
    // has started but before it is finished.
    QFuture<void> run = state->runExport();
    // Changed in the overlay while the run captures: applies to the next export only.
    state->setExportRequest({MatchExportScope::all, MatchExportFormat::mp4});
    finish(run);
    ASSERT_EQ(sheet->requests.size(), 1u);
    EXPECT_EQ(names(sheet->requests[0]), QStringList{"near-post.png"});
    // The later choice is kept for the next export even though this run ignored it.
    EXPECT_EQ(state->exportRequest().format, MatchExportFormat::mp4);
}

TEST_F(WorkspaceExportTest, PdfHasOnePagePerBoardAndPhaseSheetsTheirOwnFile) {
    openForExport({MatchExportScope::all, MatchExportFormat::pdf});
    finish(state->runExport());
    ASSERT_EQ(sheet->requests.size(), 1u);
    ASSERT_EQ(names(sheet->requests[0]), QStringList{"match-tactics.pdf"});
    EXPECT_EQ(pdfPages(sheet->requests[0][0]), 3);
    // Each page holds its capture at twice the board's size, opaque on the white page: no mask.
    const std::vector<std::tuple<QString, int, int>> pages{3, {QStringLiteral("image"), 640, 360}};
    EXPECT_EQ(pdfImages(sheet->requests[0][0]), pages);

    // The first run closed the overlay, so it is opened again for the second.
    state->openExport();
    state->setExportRequest({MatchExportScope::current, MatchExportFormat::pdf,
                             MatchExportIncludes{}.copyWith({.phaseSheets = true})});
    finish(state->runExport());
    ASSERT_EQ(sheet->requests.size(), 2u);
    EXPECT_EQ(names(sheet->requests[1]), QStringList{"near-post-phases.pdf"});
    EXPECT_GE(pdfPages(sheet->requests[1][0]), 1);
    expectRunEnded();
}

TEST_F(WorkspaceExportTest, ASyncPassDuringARunCapturesTheBoardAsItWasShown) {
    openForExport({.scope = MatchExportScope::current, .format = MatchExportFormat::png});
    bake();
    // The count before the run is the reference. It must not be zero, or an empty board would pass
    // as unchanged.
    const std::size_t shown = state->build().canvas.placements.size();
    ASSERT_GT(shown, 0u);
    std::vector<std::size_t> captured;
    bool passed = false;
    const auto connection = QObject::connect(state.get(), &MatchWorkspaceState::rebuilt, [&] {
        if (!state->capturing()) {
            return;
        }
        // Recorded before the bump below, so the first entry comes from the undisturbed board and
        // the later ones from after the sync pass.
        captured.push_back(state->build().canvas.placements.size());
        // exchange returns the old value, so the revision is bumped at the first capture only; the
        // rebuilds that follow do not start yet another pass.
        if (!std::exchange(passed, true)) {
            // A pass lands between two captures: the streams start again from the new repository.
            container->read(syncRevisionProvider)->bump();
        }
    });
    finish(state->runExport());
    // The slot holds references to this test's local variables, while the state lives on until the
    // fixture is torn down, so the connection must not outlast them.
    QObject::disconnect(connection);
    // Also shows that something was captured, since the flag is set right after the first entry;
    // with no entries the loop below would check nothing.
    ASSERT_TRUE(passed);
    for (const std::size_t placements : captured) {
        EXPECT_EQ(placements, shown);
    }
}

TEST_F(WorkspaceExportTest, CapturesShowTheStillBoardWithTheRequestsNamesAndEveryLayer) {
    openForExport({.scope = MatchExportScope::current,
                   .format = MatchExportFormat::png,
                   .includes = MatchExportIncludes{}.copyWith({.playerNames = false})});
    bake();
    // Leaves the playback on a later frame, so the board is in frame mode when the run starts and
    // a still capture can only come from the run itself.
    state->playback().snapToFrame(2);
    settle();
    ASSERT_EQ(state->build().mode, MatchBoardMode::frame);
    struct Seen {
        MatchBoardMode mode;
        bool showNames;
        bool defaultLayers;
        bool selected;
    };
    std::vector<Seen> seen;
    const auto connection = QObject::connect(state.get(), &MatchWorkspaceState::rebuilt, [&] {
        if (state->capturing()) {
            const auto& canvas = state->build().canvas;
            seen.push_back({state->build().mode, canvas.appearance.showNames,
                            canvas.layers == BoardLayerVisibility{}, canvas.selectedPlacementId.has_value()});
        }
    });
    finish(state->runExport());
    QObject::disconnect(connection);
    // Without a capture the loop would pass with nothing checked.
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_EQ(s.mode, MatchBoardMode::still) << "the playback was left on frame 2";
        EXPECT_FALSE(s.showNames);
        EXPECT_TRUE(s.defaultLayers);
        EXPECT_FALSE(s.selected);
    }
}

TEST_F(WorkspaceExportTest, AScreenClosedDuringARunAbandonsItAndSharesNothing) {
    platform::LinuxVideoExport::registerHandler();
    for (const MatchExportFormat format : {MatchExportFormat::png, MatchExportFormat::mp4}) {
        SCOPED_TRACE(static_cast<int>(format));
        // The second format needs a new workspace, because the first pass disposed of its state.
        // The state is released before the container, and pending events are run before opening
        // again.
        state.reset();
        container.reset();
        drainEvents();
        openForExport({MatchExportScope::all, format});
        QFuture<void> run = state->runExport();
        state->dispose();
        // An abandoned run must still finish its future, or code waiting on it would hang.
        EXPECT_TRUE(waitUntil([&] { return run.isFinished(); }));
        // The recorder is shared by both passes and never cleared, so a file shared late by the
        // PNG run would still be caught in the MP4 pass.
        EXPECT_TRUE(sheet->requests.empty());
        EXPECT_TRUE(ui->notices.empty());
    }
}

TEST_F(WorkspaceExportTest, NothingOnTheStageLeavesTheOverlayOpenWithAMessage) {
    open();
    state->openExport();
    finish(container->read(matchRepositoryProvider)->deleteTactic("mt1"));
    finish(container->read(matchRepositoryProvider)->deleteTactic("mt2"));
    finish(container->read(matchRepositoryProvider)->deleteTactic("mt3"));
    // The deletions reach the build through later updates, so the export waits until the list is
    // seen to be empty.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return state->build().tactics.empty();
    }));
    finish(state->runExport());
    EXPECT_EQ(ui->notices.back(), "Add a tactic before exporting.");
    // A run with nothing to export keeps the overlay open, unlike one that fails after it has
    // started.
    EXPECT_TRUE(state->exportOpen());
    EXPECT_TRUE(sheet->requests.empty());
}

TEST_F(WorkspaceExportTest, Mp4WritesOneVideoPerTacticWithHeldFirstAndLastFrames) {
    platform::LinuxVideoExport::registerHandler();
    openForExport({MatchExportScope::all, MatchExportFormat::mp4});
    int done = 0;
    int total = 0;
    const auto connection = QObject::connect(state.get(), &MatchWorkspaceState::rebuilt, [&] {
        // The largest values are kept because the counters are reset when the run ends; read
        // afterwards, the total would be 0.
        done = std::max(done, state->exportDone());
        total = std::max(total, state->exportTotal());
    });
    finish(state->runExport());
    QObject::disconnect(connection);
    ASSERT_EQ(sheet->requests.size(), 1u) << (ui->notices.empty() ? "" : ui->notices.back());
    ASSERT_EQ(names(sheet->requests[0]),
              (QStringList{"match-tactics-1.mp4", "match-tactics-2.mp4", "match-tactics-3.mp4"}));
    // "press" moves over its baked timeline; "block" stands still.
    const int moving = pressMotionFrames();
    const ::corvane::testing::DecodedVideo animated = expectPressVideo(sheet->requests[0][0], moving);
    EXPECT_EQ(::corvane::testing::decodeVideo(sheet->requests[0][2].toStdString()).frames, 30);
    // One tick after each held frame and per motion frame of the animated ones, one per still one.
    EXPECT_EQ(total, 2 * (moving + 2) + 1);
    // Progress must arrive at its total. With 10 motion frames that is 2 × (10 + 2) + 1 = 25
    // ticks.
    EXPECT_EQ(done, total);
    expectRunEnded();
    EXPECT_EQ(state->playback().frameIndex(), 0);
}

TEST_F(WorkspaceExportTest, Mp4KeepsTheStartSizeWhenTheBoardIsResizedBetweenFrames) {
    platform::LinuxVideoExport::registerHandler();
    openForExport({MatchExportScope::current, MatchExportFormat::mp4});
    // The window shrinks after the held first frame and grows past its start two frames later.
    std::vector<int> resizedAt;
    // Uses the progress count as a clock: 1 comes after the held first frame, 3 after two motion
    // frames. The signal can fire more than once at the same count, and the list of past resizes
    // keeps each resize to a single time.
    const auto connection = QObject::connect(state.get(), &MatchWorkspaceState::rebuilt, [&] {
        const int done = state->exportDone();
        if (done == 1 && resizedAt.empty()) {
            // Doubled, this board would give 402 × 186 frames and the later one 960 × 600, neither
            // of them the 640 × 360 the video started with.
            state->setBoardSize(201, 93);
            resizedAt.push_back(done);
        } else if (done == 3 && resizedAt.size() == 1) {
            state->setBoardSize(480, 300);
            resizedAt.push_back(done);
        }
    });
    finish(state->runExport());
    QObject::disconnect(connection);
    // Proves that both resizes fell inside the run; otherwise the size check below would show
    // nothing.
    ASSERT_EQ(resizedAt, (std::vector<int>{1, 3}));
    ASSERT_EQ(sheet->requests.size(), 1u) << (ui->notices.empty() ? "" : ui->notices.back());
    EXPECT_TRUE(expectPressVideo(sheet->requests[0][0], pressMotionFrames()).sameSize);
    expectRunEnded();
}

TEST_F(WorkspaceExportTest, Mp4FramesReachTheEncoderAsRgbaBytesOfTheBoard) {
    // The encoder behind a handler that keeps the first frame's bytes.
    platform::LinuxVideoExport encoder;
    QByteArray first;
    // Listens in on the channel: the bytes, second in the argument list, are copied once, and
    // every call is passed on to the real encoder so that the run completes as usual.
    MethodChannel::setHandler(platform::LinuxVideoExport::kChannelName,
                              [&](const std::string& method, const QVariant& argument) {
                                  if (method == "appendFrame" && first.isEmpty()) {
                                      first = argument.toList().value(1).toByteArray();
                                  }
                                  return encoder.handle(method, argument);
                              });
    openForExport({MatchExportScope::current, MatchExportFormat::mp4});
    finish(state->runExport());
    // The handler refers to the local encoder and byte array, so it is taken off the channel
    // before they go out of scope.
    MethodChannel::setHandler(platform::LinuxVideoExport::kChannelName, {});
    ASSERT_EQ(sheet->requests.size(), 1u) << (ui->notices.empty() ? "" : ui->notices.back());
    // Four bytes a pixel with no padding between rows, 921600 in all. The offsets below rely on
    // this.
    ASSERT_EQ(first.size(), 640 * 360 * 4);
    // The board is back at its first frame: the surround's corner and the pitch's centre, red first.
    const QImage board = state->renderBoard(MatchWorkspaceState::kCapturePixelRatio)
                             .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (const QPoint at : {QPoint(0, 0), QPoint(320, 180)}) {
        SCOPED_TRACE(::testing::Message() << at.x() << "," << at.y());
        // For the centre, 180 × 640 × 4 + 320 × 4 = 462080; the corner is at 0.
        const auto offset = static_cast<qsizetype>(at.y()) * 640 * 4 + at.x() * 4;
        EXPECT_EQ(first.mid(offset, 4),
                  QByteArray(reinterpret_cast<const char*>(board.constScanLine(at.y())) + at.x() * 4, 4));
    }
}

TEST_F(WorkspaceExportTest, ABoardWiderThanTheVideoIsRenderedWholeAndSmaller) {
    // A 1600-wide window's board goes into a 1280-wide video at 0.8 pixels a board pixel.
    open();
    state->setBoardSize(320, 180);
    settle();
    const QImage full = state->renderBoard(1.0).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage small = state->renderBoard(0.5).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(small.size(), QSize(160, 90));
    // Sums the differences of red, green and blue and averages them over the pixels, from 0 for
    // equal pictures to 765 for black against white. The other picture is read at the small one's
    // coordinates, so it must be at least 160 × 90.
    const auto meanDifference = [&small](const QImage& other) {
        double sum = 0.0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                const QRgb a = small.pixel(x, y);
                const QRgb b = other.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b));
            }
        }
        return sum / (small.width() * small.height());
    };
    const double toWhole =
        meanDifference(full.scaled(160, 90, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // What a render would look like if it shrank the picture but not the drawing. Comparing the
    // two distances needs no fixed tolerance for the smoothing.
    const double toTopLeft = meanDifference(full.copy(0, 0, 160, 90));
    EXPECT_LT(toWhole, toTopLeft) << "the whole board, not its top left quarter";
}

TEST_F(WorkspaceExportTest, Mp4WithoutAnEncoderShowsTheMissingHandlerError) {
    // An empty handler clears the channel, which may still carry the one registered by an earlier
    // test in the same process.
    MethodChannel::setHandler(VideoExportEncoder::kChannelName, {});
    openForExport({MatchExportScope::current, MatchExportFormat::mp4});
    // Starts away from frame 0, so the last check shows that a failed run also takes the playback
    // back to the first frame.
    state->playback().snapToFrame(2);
    finish(state->runExport());
    EXPECT_TRUE(sheet->requests.empty());
    ASSERT_FALSE(ui->notices.empty());
    // The notice has to name the channel that had no handler.
    EXPECT_NE(ui->notices.back().find("corvanes/video_export"), std::string::npos) << ui->notices.back();
    expectRunEnded();
    EXPECT_EQ(state->playback().frameIndex(), 0);
}

}  // namespace
}  // namespace corvane::matches::workspace_testing

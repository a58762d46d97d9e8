// What leaves the app is the board the coach sees: per sport, one full match board (both sides, the
// ball, runs, passes, a lofted pass, a shot and a dribble in three steps, a note) drawn by the
// board canvas in a window as the stage draws it, and the same board exported as a PNG file, as a
// PDF page read back with pdftoppm and as an MP4 frame decoded with libav; each compared with the
// stage's picture at the stage's size.
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "core/json/json.h"
#include "core/painting/board_note_style.h"
#include "core/platform/video_export/linux_video_export.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "features/matches/export/match_export_layout.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "tests/features/matches/presentation/workspace/workspace_fixture.h"
#include "tests/support/decoded_video.h"
#include "tests/support/picture_match.h"
#include "tests/support/qt_wait.h"
#include "tests/support/recording_share_sheet.h"

namespace corvane::matches::workspace_testing {
namespace {

constexpr QSize kBoard{640, 360};

// The size of a landscape A4 page in points.
constexpr double kPageWidth = 841.8897637795275;
constexpr double kPageHeight = 595.275590551181;

class MatchBoardPicturesTest : public WorkspaceTest, public ::testing::WithParamInterface<const char*> {
protected:
    MatchBoardPicturesTest() { sportId = GetParam(); }

    void SetUp() override {
        qputenv("TMPDIR", folder.path().toLocal8Bit());
        ShareSheet::install(sheet);
        platform::LinuxVideoExport::registerHandler();
        WorkspaceTest::SetUp();
        seedBoard();
    }
    void TearDown() override {
        WorkspaceTest::TearDown();
        ShareSheet::install(nullptr);
        qunsetenv("TMPDIR");
    }

    // A still library tactic and its match copy: six players a side in two kits, the ball at the
    // first one's feet (in his hands in the hand sports), every kind of line with its own stroke,
    // three steps and a note.
    void seedBoard() {
        const std::string role = sports::SportRegistry::require(sportId).composition().defaultPositionCode();
        // Seen whole, so that every piece of the board shows in every sport.
        await(database->insert(db::TacticsCompanion{
            .id = std::string("board"),
            .workspaceId = std::string("w1"),
            .name = std::string("Board"),
            .category = std::string("open_play"),
            .playType = std::string("attack"),
            .cameraConfig = std::optional(sports::thumbnailCameraFor(sportId).toJson().dump()),
            .createdAt = kSeeded,
            .updatedAt = kSeeded}));
        addMatchTactic("mt-board", "Board", "board", "open_play", 3);
        const double columns[] = {0.2, 0.35, 0.5, 0.65, 0.8, 0.5};
        const double rows[] = {0.62, 0.56, 0.6, 0.56, 0.62, 0.74};
        std::map<std::string, geometry::Point2> places;
        for (int i = 0; i < 6; ++i) {
            const std::string own = "bo" + std::to_string(i);
            const std::string opposition = "bx" + std::to_string(i);
            await(database->insertRow(db::TacticPlacement{own, "board", std::nullopt, "own", role, columns[i],
                                                          rows[i], 0.0, i, kSeeded, kSeeded}));
            await(database->insertRow(db::TacticPlacement{opposition, "board", std::nullopt, "opposition",
                                                          role, columns[i] + 0.04, 1.0 - rows[i] + 0.08, 0.0,
                                                          6 + i, kSeeded, kSeeded}));
            places[own] = {columns[i], rows[i]};
            addSlot("mt-board-" + own, "mt-board", own, role, columns[i], rows[i]);
            addSlot("mt-board-" + opposition, "mt-board", opposition, role, columns[i] + 0.04,
                    1.0 - rows[i] + 0.08, "opposition");
        }
        addSourcePlacement("board", "bball", columns[0], rows[0], "object:ball");
        addSlot("mt-board-ball", "mt-board", "bball", "object:ball", columns[0], rows[0]);
        // The opponent in a kit of its own, so that the pictures tell the sides apart.
        await(database->update(db::TeamsCompanion{.kitColor = std::int64_t{0xFFE10600}},
                               db::TeamsTable::id.equals("away")));
        addAssignment("mt-board-as1", "mt-board", "mt-board-bo0", "h1");
        addAssignment("mt-board-as2", "mt-board", "mt-board-bo2", "h2");

        struct Line {
            const char* kind;
            const char* stroke;
            const char* from;
            const char* to;
            geometry::Point2 end;
            double midHeight;
            int step;
        };
        const Line lines[] = {
            {"pass", "solid", "bo0", "bo2", {0.5, 0.6}, 0.0, 1},
            {"run", "dash", "bo1", nullptr, {0.4, 0.36}, 0.0, 1},
            {"pass", "solid", "bo2", "bo4", {0.8, 0.62}, 5.0, 2},
            {"dribble", "wavy", "bo3", nullptr, {0.7, 0.4}, 0.0, 2},
            {"shot", "solid", "bo4", nullptr, {0.5, 0.04}, 0.0, 3},
        };
        int index = 0;
        for (const Line& line : lines) {
            const geometry::Point2 from = places.at(line.from);
            db::TacticAction arrow{
                .id = "board-line-" + std::to_string(index++),
                .tacticId = "board",
                .frameId = std::nullopt,
                .kind = line.kind,
                .strokeStyle = line.stroke,
                .strokeWidth = 3.0,
                .strokeColor = 0xFFF5F8FC,
                .startX = from.x,
                .startY = from.y,
                .endX = line.end.x,
                .endY = line.end.y,
                .pathPoints = std::nullopt,
                .midHeight = line.midHeight,
                .endHeight = 0.0,
                .startPlacementId = std::string(line.from),
                .startAnchor = std::nullopt,
                .endPlacementId = line.to ? std::optional<std::string>(line.to) : std::nullopt,
                .endAnchor = std::nullopt,
                .showOnFirstFrame = false,
                .displayOrder = line.step,
                .stepT = 0.5,
                .createdAt = kSeeded,
                .updatedAt = kSeeded};
            await(database->insertRow(arrow));
        }
        db::TacticNote note = tactics::BoardNoteStyle{}.writtenTo(db::TacticNote{});
        note.id = "board-note";
        note.tacticId = "board";
        note.body = "Press the full back";
        note.canonicalX = 0.3;
        note.canonicalY = 0.35;
        note.createdAt = kSeeded;
        note.updatedAt = kSeeded;
        await(database->insertRow(note));
    }

    /// The workspace open on the board, at the stage's size, with every line and the note read.
    void openBoard() {
        open();
        state->setBoardSize(kBoard.width(), kBoard.height());
        state->showTactic(matchTactic("mt-board"));
        ASSERT_TRUE(waitUntil([&] {
            settle();
            const MatchWorkspaceBuild& b = state->build();
            return b.shown && b.shown->id == "mt-board" && b.canvas.arrows.size() == 5 &&
                   b.canvas.notes.size() == 1 && b.canvas.placements.size() == 13;
        }));
    }

    /// The board as the screen shows it: the canvas in a window of the stage's size, given the
    /// inputs the screen's model gives it, and the window grabbed once it has drawn them.
    QImage stagePicture() {
        QQuickWindow window;
        window.resize(kBoard);
        tactics::FieldCanvas canvas;
        canvas.setParentItem(window.contentItem());
        canvas.setSize(QSizeF(kBoard));
        canvas.setInputs(state->build().canvas);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        drainEvents();
        return window.grabWindow();
    }

    /// Runs an export of the board in `format` and returns the one file it shares. The caption box
    /// is left out, since the stage draws it only while an export runs; names and numbers show as
    /// on the stage.
    QString exported(MatchExportFormat format) {
        sheet->requests.clear();
        state->setExportRequest({.scope = MatchExportScope::current,
                                 .format = format,
                                 .includes = MatchExportIncludes{}.copyWith(
                                     {.title = false, .category = false, .navigationHints = false})});
        finish(state->runExport());
        EXPECT_EQ(sheet->requests.size(), 1U) << ::testing::PrintToString(ui->notices);
        return sheet->requests.empty() || sheet->requests.front().isEmpty() ? QString()
                                                                            : sheet->requests.front().front();
    }

    /// The board on the only page of a board PDF, read back with pdftoppm at twice the image's
    /// pixels and cut to the image's box, to the fraction of a pixel.
    static QImage pdfBoard(const QString& file) {
        QProcess tool;
        const QString prefix = file + QStringLiteral("-page");
        const int pageWidth = kBoard.width() * 4;
        tool.start(QStringLiteral("pdftoppm"), {"-scale-to-x", QString::number(pageWidth), "-scale-to-y",
                                                "-1", "-png", "-singlefile", file, prefix});
        EXPECT_TRUE(tool.waitForFinished(::corvane::testing::hangBoundMs()));
        const QImage page(prefix + QStringLiteral(".png"));
        const double scale = pageWidth / kPageWidth;
        const ExportRect box = fitInside(kBoard.width(), kBoard.height(), {0, 0, kPageWidth, kPageHeight});
        QImage board(kBoard * 2, QImage::Format_RGB32);
        QPainter canvas(&board);
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
        canvas.drawImage(QRectF(QPointF(0, 0), QSizeF(board.size())), page,
                         QRectF(box.x * scale, box.y * scale, box.width * scale, box.height * scale));
        canvas.end();
        return board;
    }

    std::string name(const char* path) const { return sportId + "-" + path; }

    QTemporaryDir folder;
    std::shared_ptr<::corvane::testing::RecordingShareSheet> sheet =
        std::make_shared<::corvane::testing::RecordingShareSheet>();
};

TEST_P(MatchBoardPicturesTest, EveryExportShowsTheBoardAsTheStageDrawsIt) {
    openBoard();
    const QImage stage = stagePicture();
    ASSERT_EQ(stage.size(), kBoard);

    const QString png = exported(MatchExportFormat::png);
    EXPECT_TRUE(png.endsWith(QLatin1String("/board.png"))) << png.toStdString();
    const QImage file(png);
    EXPECT_EQ(file.size(), kBoard * 2) << "a PNG holds twice the board's pixels";
    ::corvane::testing::expectSamePicture(name("png"), stage, file);

    const QString pdf = exported(MatchExportFormat::pdf);
    EXPECT_TRUE(pdf.endsWith(QLatin1String("/board.pdf"))) << pdf.toStdString();
    ::corvane::testing::expectSamePicture(name("pdf"), stage, pdfBoard(pdf));

    const QString mp4 = exported(MatchExportFormat::mp4);
    EXPECT_TRUE(mp4.endsWith(QLatin1String("/board.mp4"))) << mp4.toStdString();
    const QImage frame = ::corvane::testing::decodedFrame(mp4.toStdString(), 0);
    EXPECT_EQ(frame.size(), kBoard * 2) << "a video of a 640-pixel board is 720p";
    // The video's colours are stored at half resolution and compressed: its edges may stray further.
    ::corvane::testing::expectSamePicture(name("mp4"), stage, frame, {.channel = 56});

    if (!qEnvironmentVariableIsEmpty("CORVANE_SHOTS_DIR")) {
        const QString shots = qEnvironmentVariable("CORVANE_SHOTS_DIR");
        stage.save(QStringLiteral("%1/match-board-%2-stage.png").arg(shots, QString::fromStdString(sportId)));
        QFile::copy(
            png, QStringLiteral("%1/match-board-%2-export.png").arg(shots, QString::fromStdString(sportId)));
        pdfBoard(pdf).save(
            QStringLiteral("%1/match-board-%2-pdf.png").arg(shots, QString::fromStdString(sportId)));
        frame.save(QStringLiteral("%1/match-board-%2-mp4.png").arg(shots, QString::fromStdString(sportId)));
    }
}

INSTANTIATE_TEST_SUITE_P(Sports, MatchBoardPicturesTest,
                         ::testing::Values("football", "futsal", "handball", "basketball", "rugby"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace corvane::matches::workspace_testing

/*
 * Exercises the exporter end to end: it writes PDF and PNG files into a temporary directory and
 * inspects the PDFs with pdfinfo, pdftotext, pdfimages and pdftoppm, which must be installed.
 * Pages are rasterised at one pixel per point, so layout coordinates can be probed directly as
 * pixels. The fixture redirects TMPDIR, from which the exporter derives its per-user folder.
 * Errors of the asynchronous writes surface as exceptions when the returned future is awaited.
 */
#include "features/matches/export/match_tactic_exporter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "tests/support/qt_wait.h"
#include "tests/support/recording_share_sheet.h"

namespace corvane::matches {
namespace {

using testing::await;

// Encodes in memory, which gives the exact bytes that a written file is later compared with. The
// buffer writes straight into `bytes`, so `bytes` has to be declared first.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// A board-like picture: one colour all over, so a probe anywhere inside it reads that colour.
QImage solidImage(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray solidPng(int width, int height, QColor colour) {
    return pngOf(solidImage(width, height, colour));
}

// Runs a tool to its end and returns what it printed. Both checks are EXPECT because GoogleTest's
// ASSERT macros need a function returning void; after a failure the caller goes on with whatever
// output there was. A hanging tool fails at the time limit.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(testing::hangBoundMs())) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Count and sizes come from separate lines of the output, so the tests check that the vector is
// long enough before they index it.
struct PdfInfo {
    int pages = 0;
    std::vector<QSizeF> pageSizes;
};

// Given a page range, pdfinfo prints one size line per page instead of a single one; a last page
// beyond the end is cut to the real count.
PdfInfo pdfInfo(const QString& path) {
    PdfInfo info;
    const QString text = runTool(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "999", path});
    // Without MultilineOption `^` would match only at the very start of the text. If nothing
    // matches, the capture is empty and toInt gives 0.
    info.pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                     .match(text)
                     .captured(1)
                     .toInt();
    const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        info.pageSizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return info;
}

/// Page `page` (from 1) at 72 dots per inch: one pixel per point.
QImage renderedPage(const QString& path, int page) {
    const QString prefix = path + QStringLiteral("-page");
    runTool(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", "-f", QString::number(page), "-l",
                                         QString::number(page), path, prefix});
    // With -singlefile pdftoppm adds no page number to the name, so each render of a file
    // overwrites the one before. The pixels are loaded here, so images returned earlier stay
    // valid.
    return QImage(prefix + QStringLiteral(".png"));
}

/// The page's text without white space: the extraction guesses spaces from glyph positions.
QString pageText(const QString& path, int page) {
    // The final "-" sends the text to standard output. As white space is removed, "Corner kick"
    // has to be searched for as "Cornerkick".
    return runTool(QStringLiteral("pdftotext"),
                   {"-f", QString::number(page), "-l", QString::number(page), path, QStringLiteral("-")})
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// The tolerance of 24 per channel absorbs small shifts from compression and rasterising. A point
// outside the image ends only this helper, since ASSERT returns from the function it stands in;
// the calling test goes on.
void expectColourNear(const QImage& image, QPoint point, QColor expected) {
    SCOPED_TRACE(::testing::Message() << "at " << point.x() << "," << point.y());
    ASSERT_TRUE(image.rect().contains(point));
    const QColor actual = image.pixelColor(point);
    EXPECT_NEAR(actual.red(), expected.red(), 24);
    EXPECT_NEAR(actual.green(), expected.green(), 24);
    EXPECT_NEAR(actual.blue(), expected.blue(), 24);
}

// Gives each test a fresh export location. TMPDIR and the installed share sheet belong to the
// whole process, so TearDown writes the saved value back and uninstalls the sheet; otherwise they
// would carry over into later tests.
class MatchTacticExporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        _savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", _tmp.path().toUtf8());
    }
    void TearDown() override {
        qputenv("TMPDIR", _savedTmp);
        ShareSheet::install(nullptr);
    }

    // Mirrors the exporter's naming, as expected paths are built from it. The user id keeps
    // accounts with a common temporary directory apart: id 1000 gives corvanes-1000.
    QString exportFolder() const {
        return _tmp.path() + QStringLiteral("/corvanes-") + QString::number(::getuid());
    }

    const MatchTacticExporter exporter{};
    QTemporaryDir _tmp;
    QByteArray _savedTmp;
};

TEST_F(MatchTacticExporterTest, BoardPdfHasOnePageOfA4PerImageFittedAndCentredWithoutMargins) {
    // The capture's own format: premultiplied RGBA, as the stage renders it.
    const QList<QImage> images{
        solidImage(400, 200, Qt::red).convertToFormat(QImage::Format_RGBA8888_Premultiplied),
        solidImage(200, 400, Qt::blue), solidImage(300, 300, Qt::green)};
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        // Both passes use the stem "boards", so the portrait file replaces the landscape one at
        // the same path.
        const QString path = await(exporter.writePdf(landscape, images, QStringLiteral("boards")));
        EXPECT_EQ(path, exportFolder() + QStringLiteral("/boards.pdf"));

        const PdfInfo info = pdfInfo(path);
        EXPECT_EQ(info.pages, 3);
        ASSERT_EQ(info.pageSizes.size(), 3u);
        for (const QSizeF& size : info.pageSizes) {
            // One point of tolerance covers rounding of A4's fractional sides.
            EXPECT_NEAR(size.width(), landscape ? kA4LongSidePt : kA4ShortSidePt, 1.0);
            EXPECT_NEAR(size.height(), landscape ? kA4ShortSidePt : kA4LongSidePt, 1.0);
        }

        // The wide image spans the page's width with white bands above and below.
        const QImage wide = renderedPage(path, 1);
        const int w = wide.width();
        const int h = wide.height();
        // The 400 by 200 image is half as high as wide. On a landscape page of about 842 by 595
        // pixels it becomes 421 high, which leaves bands of about 87 above and below.
        const int imageHeight = w / 2;
        expectColourNear(wide, {w / 2, h / 2}, Qt::red);
        expectColourNear(wide, {2, h / 2}, Qt::red);
        expectColourNear(wide, {w - 3, h / 2}, Qt::red);
        // The probes lie 4 pixels to either side of the expected edge, clear of rounded or blended
        // edge pixels.
        expectColourNear(wide, {w / 2, (h - imageHeight) / 2 - 4}, Qt::white);
        expectColourNear(wide, {w / 2, (h + imageHeight) / 2 + 4}, Qt::white);
        expectColourNear(wide, {w / 2, (h - imageHeight) / 2 + 4}, Qt::red);

        // The tall image spans the page's height with white bands left and right.
        const QImage tall = renderedPage(path, 2);
        // The 200 by 400 image is half as wide as high: about 297 pixels on the landscape page,
        // with some 272 of white on either side.
        const int imageWidth = tall.height() / 2;
        expectColourNear(tall, {tall.width() / 2, 2}, Qt::blue);
        expectColourNear(tall, {tall.width() / 2, tall.height() - 3}, Qt::blue);
        expectColourNear(tall, {(tall.width() - imageWidth) / 2 - 4, tall.height() / 2}, Qt::white);
        expectColourNear(tall, {(tall.width() + imageWidth) / 2 - 4, tall.height() / 2}, Qt::blue);
        // All pages have the same size, so the first page's centre serves here too.
        expectColourNear(renderedPage(path, 3), {w / 2, h / 2}, Qt::green);
    }
}

TEST_F(MatchTacticExporterTest, PdfKeepsTheImagesFullResolution) {
    const QString path =
        await(exporter.writePdf(true, {solidImage(1600, 900, Qt::darkGreen)}, QStringLiteral("sharp")));
    const QString list = runTool(QStringLiteral("pdfimages"), {"-list", path});
    // pdfimages lists the pixel size of each embedded picture. Finding 1600 by 900 shows that the
    // original pixels went in, not a copy scaled down to the page.
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("\\b1600\\s+900\\b")))) << list.toStdString();
}

TEST_F(MatchTacticExporterTest, LandscapePhaseSheetOfFivePanelsTakesTwoLabelledPages) {
    QList<QImage> panels;
    for (int i = 0; i < 5; ++i) {
        // The fifth panel has its own colour, so the second page cannot be mistaken for a repeat
        // of the first.
        panels << solidImage(320, 180, i == 4 ? Qt::magenta : Qt::blue);
    }
    const QString path = await(exporter.writePhaseSheets(
        true, {PhaseSheet{QStringLiteral("Corner kick"), panels}}, QStringLiteral("corner-kick-phases")));
    EXPECT_EQ(pdfInfo(path).pages, 2);
    const QString firstText = pageText(path, 1);
    EXPECT_TRUE(firstText.contains(QStringLiteral("Cornerkick"))) << firstText.toStdString();
    EXPECT_TRUE(firstText.contains(QStringLiteral("1/2"))) << firstText.toStdString();
    EXPECT_TRUE(pageText(path, 2).contains(QStringLiteral("2/2")));

    // Cells in page pixels: the layout's content boxes shifted by the margin.
    const MatchExportDocument document = exporter.buildPhaseSheets(true, {PhaseSheet{"Corner kick", panels}});
    ASSERT_EQ(document.pages.size(), 2u);
    ASSERT_EQ(document.pages[1].images.size(), 1u);
    // The heading's height is read from the document the exporter builds, so the expected cells
    // follow its own text measurement and not a number fixed in the test.
    const PhaseSheetPageLayout layout =
        layoutPhaseSheetPage(true, 5, 1, document.pages[1].texts.front().box.height);
    auto centreOf = [](const ExportRect& cell) {
        return QPoint(static_cast<int>(kPhaseSheetMarginPt + cell.x + cell.width / 2),
                      static_cast<int>(kPhaseSheetMarginPt + cell.y + cell.height / 2));
    };
    const QImage first = renderedPage(path, 1);
    for (const ExportRect& cell : layout.cells) {
        expectColourNear(first, centreOf(cell), Qt::blue);
    }
    const QImage last = renderedPage(path, 2);
    expectColourNear(last, centreOf(layout.cells[0]), Qt::magenta);
    // Cells 1 to 3 are in the grid but have no panel, so the paper must show through.
    for (size_t i = 1; i < layout.cells.size(); ++i) {
        expectColourNear(last, centreOf(layout.cells[i]), Qt::white);
    }
    expectColourNear(last, {4, 4}, Qt::white);  // margin
}

TEST_F(MatchTacticExporterTest, FullPhaseSheetPagesHaveNoLabelAndSheetsStartOnTheirOwnPages) {
    const QList<QImage> four(4, solidImage(160, 90, Qt::blue));
    const QList<QImage> six(6, solidImage(160, 90, Qt::blue));
    // Four panels fill one landscape page, the empty sheet takes none and "Build-up" starts a new
    // one: two pages in all. Each is the only page of its sheet, hence no "1/1".
    const QString landscape = await(exporter.writePhaseSheets(
        true, {PhaseSheet{"Press", four}, PhaseSheet{"Empty", {}}, PhaseSheet{"Build-up", {four.front()}}},
        QStringLiteral("press-phases")));
    EXPECT_EQ(pdfInfo(landscape).pages, 2);
    EXPECT_FALSE(pageText(landscape, 1).contains(QLatin1Char('/')));
    EXPECT_TRUE(pageText(landscape, 2).contains(QStringLiteral("Build-up")));
    EXPECT_FALSE(pageText(landscape, 2).contains(QStringLiteral("Press")));

    // Six panels would need two landscape pages but fill exactly one portrait page.
    const QString portrait =
        await(exporter.writePhaseSheets(false, {PhaseSheet{"Press", six}}, QStringLiteral("press-phases")));
    const PdfInfo info = pdfInfo(portrait);
    EXPECT_EQ(info.pages, 1);
    ASSERT_EQ(info.pageSizes.size(), 1u);
    EXPECT_LT(info.pageSizes[0].width(), info.pageSizes[0].height());
    EXPECT_FALSE(pageText(portrait, 1).contains(QLatin1Char('/')));
}

TEST_F(MatchTacticExporterTest, PngIsWrittenUnchangedAndTheSameStemIsReplaced) {
    // ARGB32 is not premultiplied, so the half-transparent colour survives the PNG round trip
    // exactly; a premultiplied format could round its channels.
    QImage board(64, 32, QImage::Format_ARGB32);
    board.fill(QColor(10, 120, 40, 200));
    const QByteArray first = pngOf(board);
    const QByteArray second = solidPng(8, 8, Qt::yellow);
    const QString path = await(exporter.writePng(first, QStringLiteral("kick-off")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), first);
    EXPECT_EQ(QImage(path).pixelColor(3, 3), QColor(10, 120, 40, 200));
    // The same QFile is opened again below, and open() fails on a file that is still open.
    written.close();

    EXPECT_EQ(await(exporter.writePng(second, QStringLiteral("kick-off"))), path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), second);
    // A single entry shows that the second write replaced the file and left no numbered copy
    // beside it.
    EXPECT_EQ(QDir(exportFolder()).entryList(QDir::Files), QStringList{"kick-off.png"});
}

TEST_F(MatchTacticExporterTest, ExportFolderIsPrivateToTheUserAndMp4FileCreatesNothing) {
    // The call returns a path without creating the video file, yet it does create the folder,
    // which the stat below relies on.
    const QString video = exporter.mp4File(QStringLiteral("match-tactics"));
    EXPECT_EQ(video, exportFolder() + QStringLiteral("/match-tactics.mp4"));
    EXPECT_FALSE(QFile::exists(video));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(exportFolder()).constData(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type that st_mode also holds.
    // 0700 means access for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A folder left too open is closed again; one that is not a folder of ours is refused.
    ::chmod(QFile::encodeName(exportFolder()).constData(), 0755);
    exporter.mp4File(QStringLiteral("again"));
    ASSERT_EQ(::stat(QFile::encodeName(exportFolder()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    QDir(exportFolder()).removeRecursively();
    // The link leads to a real directory of the same user, so a check that follows links would
    // accept it; the exporter has to notice the link itself. The old folder had to go first, as a
    // link cannot be made over it.
    ASSERT_TRUE(QFile::link(_tmp.path(), exportFolder()));
    EXPECT_THROW(exporter.mp4File(QStringLiteral("x")), std::runtime_error);
}

TEST_F(MatchTacticExporterTest, StemsThatAreNotPlainNamesAreRefused) {
    // The stem becomes a file name inside the export folder, so separators and dot names could
    // lead out of it: "../escape" would land next to the folder. A backslash is refused as well,
    // although POSIX allows it in names.
    for (const QString& stem : {QString(), QStringLiteral("."), QStringLiteral(".."),
                                QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        SCOPED_TRACE(stem.toStdString());
        // mp4File throws straight from the call. For the two writers the exception may come from
        // the call or from its future; either passes here.
        EXPECT_THROW(exporter.mp4File(stem), std::invalid_argument);
        EXPECT_THROW(await(exporter.writePng(QByteArray("x"), stem)), std::invalid_argument);
        EXPECT_THROW(await(exporter.writePdf(true, {}, stem)), std::invalid_argument);
    }
}

TEST_F(MatchTacticExporterTest, EmptyImageFailsTheWrite) {
    // The null image follows a valid one, so a writer that gives up halfway must not leave a
    // partial file under the final name.
    EXPECT_THROW(
        await(exporter.writePdf(false, {solidImage(8, 8, Qt::red), QImage()}, QStringLiteral("broken"))),
        std::runtime_error);
    EXPECT_FALSE(QFile::exists(exportFolder() + QStringLiteral("/broken.pdf")));
}

TEST_F(MatchTacticExporterTest, SharingHandsAllFilesOverInOneRequestAndNothingForNone) {
    // The test keeps its own pointer to the installed sheet in order to read the recorded requests
    // afterwards.
    auto sheet = std::make_shared<testing::RecordingShareSheet>();
    ShareSheet::install(sheet);
    await(exporter.shareFiles({}));
    EXPECT_TRUE(sheet->requests.empty());

    const QStringList files{exportFolder() + "/a.pdf", exportFolder() + "/b.png"};
    await(exporter.shareFiles(files));
    ASSERT_EQ(sheet->requests.size(), 1u);
    EXPECT_EQ(sheet->requests[0], files);

    // With no sheet installed the request has to fail visibly; finishing normally would look like
    // a successful share.
    ShareSheet::install(nullptr);
    EXPECT_THROW(await(exporter.shareFiles(files)), ShareSheetUnavailable);
}

}  // namespace
}  // namespace corvane::matches

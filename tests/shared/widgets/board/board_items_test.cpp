/*
 * Loads board items from short QML snippets and checks what they report and, in some tests, what
 * the window really shows. A fixture registers the QML types before each test and hands back the
 * root item as its C++ type; the tests then change properties through setters, let the scene
 * settle and read painters, signals or grabbed pixels. Remote photos and crests go through a cache
 * whose downloads finish only when a test says so, which makes late, failed and cached results
 * repeatable.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "shared/widgets/board/board_marker_items.h"
#include "shared/widgets/board/board_qml.h"
#include "shared/widgets/board/marker_appearance_preview_item.h"
#include "shared/widgets/board/pitch_board_item.h"
#include "shared/widgets/board/pitch_overlay_items.h"
#include "shared/widgets/board/player_marker_item.h"
#include "tests/support/held_image_cache.h"
#include "tests/support/screen_harness.h"

namespace corvane::board {
namespace {

class BoardItemsTest : public ::testing::Test {
protected:
    void SetUp() override { registerBoardQmlTypes(); }

    // EXPECT is used because the fatal ASSERT macros work only in functions returning void. A load
    // that fails, or a root of another type, therefore gives null, and callers have to assert on
    // the result before using it.
    template <typename T>
    T* load(const QByteArray& body, QSize size = {400, 400}) {
        kit.load("import Corvane.Board\n" + body, size);
        EXPECT_NE(kit.root, nullptr) << kit.error;
        return qobject_cast<T*>(kit.root);
    }

    testing::KitFixture kit;
};

TEST_F(BoardItemsTest, ThePitchIsRepaintedOnlyWhenItShowsSomethingElse) {
    auto* board = load<PitchBoardItem>("PitchBoard { sportId: \"futsal\" }");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->objectName(), QStringLiteral("field-pitch"));
    kit.settle();
    // The number of renders needed to come up is not fixed, so later counts are compared with this
    // one.
    const int first = board->renderCount();
    EXPECT_GE(first, 1);
    board->update();
    kit.settle();
    EXPECT_EQ(board->renderCount(), first) << "the same picture is reused";
    // This is a local copy, so it takes setCamera to hand the new angle to the board. Each real
    // change then costs exactly one render: first + 1 for the camera, first + 2 for the style.
    CameraValue turned = board->camera();
    turned.azimuth += 10;
    board->setCamera(turned);
    kit.settle();
    EXPECT_EQ(board->renderCount(), first + 1);
    board->setPaintStyle(QStringLiteral("wireframe"));
    kit.settle();
    EXPECT_EQ(board->renderCount(), first + 2);
}

TEST_F(BoardItemsTest, TheBoardStyleCastsAShadowOutsideThePitchAndTheWireframeNone) {
    kit.load(
        "import QtQuick\nimport Corvane.Board\nRectangle { color: \"white\"; "
        "PitchBoard { objectName: \"board\"; x: 100; y: 100; width: 200; height: 200 } }",
        {400, 400});
    ASSERT_NE(kit.root, nullptr) << kit.error;
    auto* board = kit.root->findChild<PitchBoardItem*>();
    ASSERT_NE(board, nullptr);
    kit.settle();
    QImage frame = kit.window().grabWindow();
    // The board spans 100 to 300 both ways, so y = 96 is 4 px above its edge and y = 60 is 40 px
    // above. On white, shade shows as a red value under 250; the wireframe must leave the same
    // spot pure white.
    EXPECT_LT(qRed(frame.pixel(200, 96)), 250) << "shade just above the board";
    EXPECT_EQ(frame.pixel(200, 60), 0xFFFFFFFFu) << "none far from it";
    board->setPaintStyle(QStringLiteral("wireframe"));
    kit.settle();
    frame = kit.window().grabWindow();
    EXPECT_EQ(frame.pixel(200, 96), 0xFFFFFFFFu);
}

TEST_F(BoardItemsTest, ALetterboxedPitchSitsInItsSixteenByNineRectangle) {
    auto* board =
        load<LetterboxedPitchBoardItem>("LetterboxedPitchBoard { sportId: \"football\" }", {320, 320});
    ASSERT_NE(board, nullptr);
    board->setSize(QSizeF(320, 320));
    // A width of 320 at 16:9 gives 320 * 9 / 16 = 180 of height, and the 140 px left over split
    // into bands of 70 above and below. The probes at y = 20 and y = 300 fall in those bands.
    EXPECT_EQ(board->pitchRect(), QRectF(0, 70, 320, 180));
    kit.settle();
    const QImage frame = kit.window().grabWindow();
    EXPECT_EQ(frame.pixel(160, 20), 0xFF202529u) << "the surround above the pitch";
    EXPECT_EQ(frame.pixel(160, 300), 0xFF202529u) << "and below it";
    // Filling drops the bands, and the camera's aspect has to follow to 320 / 320 = 1, or the
    // pitch would look stretched.
    board->setFilled(true);
    EXPECT_EQ(board->pitchRect(), QRectF(0, 0, 320, 320));
    EXPECT_DOUBLE_EQ(board->painter().camera().aspect(), 1.0);
}

TEST_F(BoardItemsTest, MarkersShowTheirPartsAndPhotosOnlyOnceTheyLoad) {
    auto* marker = load<PlayerMarkerItem>(
        "PlayerMarker { name: \"Ada Kane\"; shirtNumber: 9; shape: \"portrait\"; heightLabel: \"185 cm\"; "
        "width: implicitWidth; height: implicitHeight }");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->partRect(QStringLiteral("player-name-tag")).isEmpty());
    EXPECT_FALSE(marker->partRect(QStringLiteral("player-height-tag")).isEmpty());
    EXPECT_FALSE(marker->partRect(QStringLiteral("player-shirt-number")).isEmpty());
    EXPECT_EQ(marker->accessibleLabel(), QStringLiteral("Ada Kane, number 9, 185 cm"));

    marker->setPhoto(QStringLiteral("/no/such/photo.png"));
    EXPECT_FALSE(marker->photoLoaded());
    EXPECT_FALSE(marker->partRect(QStringLiteral("player-photo-initials")).isEmpty()) << "initials stand in";

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    // At 600 x 400 the source is far taller than the 60 px limit checked below, so a decode at
    // full size would fail that check.
    QImage photo(600, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(file));
    marker->setPhoto(QUrl::fromLocalFile(file).toString());
    ASSERT_TRUE(marker->photoLoaded());
    EXPECT_TRUE(marker->partRect(QStringLiteral("player-photo-initials")).isEmpty());
    EXPECT_LE(marker->painter().look().photo->height(), 60) << "decoded at the marker's size";

    // Blank text and web addresses name no local file, so they give no value rather than a path.
    EXPECT_EQ(localPhotoFile(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(localPhotoFile(QStringLiteral("https://example.org/a.png")), std::nullopt);
}

// Returns the path of a one-colour image. The file lives only as long as dir, so the caller keeps
// dir alive while an item may still read it.
QString savedImage(const QTemporaryDir& dir, const QString& name, QSize size) {
    const QString file = dir.filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(file));
    return file;
}

TEST_F(BoardItemsTest, RemotePhotosShowOnceTheCacheHasThemAndOnlyForTheNewestPath) {
    // Requests wait in pending until the test calls the stored callback with a file, or with
    // nullopt for a failure. That lets the test choose the order in which downloads end.
    testing::HeldImageCache cache("w1/");
    QTemporaryDir dir;
    const QString file = savedImage(dir, QStringLiteral("profile.png"), {600, 400});
    auto* marker = load<PlayerMarkerItem>(
        "PlayerMarker { name: \"Ada Kane\"; shape: \"circle\"; width: implicitWidth; height: implicitHeight "
        "}");
    ASSERT_NE(marker, nullptr);
    // Attached before the first setPhoto, so the count of 2 below spans both setting the path and
    // the finished download.
    QSignalSpy loads(marker, &PlayerMarkerItem::photoChanged);

    marker->setPhoto(QStringLiteral("w1/team/ada/profile_v1.png"));
    EXPECT_FALSE(marker->photoLoaded()) << "the initials stand in while the download runs";
    EXPECT_FALSE(marker->partRect(QStringLiteral("player-photo-initials")).isEmpty());
    ASSERT_EQ(cache.pending.size(), 1u);
    cache.pending[0].second(file);
    ASSERT_TRUE(marker->photoLoaded());
    EXPECT_LE(marker->painter().look().photo->height(), 60) << "decoded at the marker's size";
    EXPECT_EQ(loads.count(), 2);

    // A URL whose download ends after a newer path was set is dropped; a failed one keeps the initials.
    marker->setPhoto(QStringLiteral("https://example.org/ada.png"));
    marker->setPhoto(QStringLiteral("w1/team/ada/profile_v2.png"));
    ASSERT_EQ(cache.pending.size(), 3u);
    // Entry 1 belongs to the URL that was already replaced. It succeeds with a good file, so only
    // a check for the newest path can keep it off the marker.
    cache.pending[1].second(file);
    EXPECT_FALSE(marker->photoLoaded());
    cache.pending[2].second(std::nullopt);
    EXPECT_FALSE(marker->photoLoaded());

    // A hit is read at once and queues nothing, so pending stays at the 3 entries made before.
    cache.cached[QStringLiteral("w1/team/ada/profile_v3.png")] = file;
    marker->setPhoto(QStringLiteral("w1/team/ada/profile_v3.png"));
    EXPECT_TRUE(marker->photoLoaded()) << "a cached photo shows without a download";
    EXPECT_EQ(cache.pending.size(), 3u);
}

TEST_F(BoardItemsTest, CrestNotesShowRemoteCrestsOnceDownloaded) {
    testing::HeldImageCache cache("w1/");
    QTemporaryDir dir;
    const QString file = savedImage(dir, QStringLiteral("logo.png"), {64, 64});
    cache.cached[QStringLiteral("w1/rivals/logo_v1.png")] = file;
    auto* note = load<BoardNoteMarkerItem>(
        "BoardNoteMarker { kind: \"crest\"; body: \"opposition\"; teamName: \"Corvane FC\"; "
        "opponentName: \"Rivals\"; width: implicitWidth; height: implicitHeight }");
    ASSERT_NE(note, nullptr);
    note->setTeamCrest(QStringLiteral("https://example.org/corvane.png"));
    note->setOpponentCrest(QStringLiteral("w1/rivals/logo_v1.png"));
    // The flag picks the side: true asks for the team's own crest, false for the opponent's. Only
    // the team crest was missing from the cache, hence the single pending entry.
    EXPECT_TRUE(note->crestLoaded(false)) << "a cached crest shows at once";
    EXPECT_FALSE(note->crestLoaded(true));
    ASSERT_EQ(cache.pending.size(), 1u);
    QSignalSpy changes(note, &BoardNoteMarkerItem::changed);
    cache.pending[0].second(file);
    EXPECT_TRUE(note->crestLoaded(true));
    EXPECT_EQ(changes.count(), 1);
    // The body "opposition" selects the opponent, so name and crest come from the Rivals side.
    ASSERT_TRUE(note->painter().shownTeam());
    EXPECT_EQ(note->painter().shownTeam()->name, QStringLiteral("Rivals"));
    EXPECT_TRUE(note->painter().shownTeam()->crest.has_value()) << "the painter draws the downloaded crest";

    note->setTeamCrest(QString());
    EXPECT_FALSE(note->crestLoaded(true)) << "no path, the shield";
}

TEST_F(BoardItemsTest, NoteCardsAndFieldObjectsAreItemsOfTheirPainters) {
    auto* note = load<BoardNoteMarkerItem>(
        "BoardNoteMarker { kind: \"callout\"; body: \"Press high\"; width: implicitWidth; "
        "height: implicitHeight }");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->implicitWidth(), note->painter().preferredSize().width());
    EXPECT_EQ(note->painter().card().look, NoteCard::Look::callout);
    EXPECT_TRUE(note->accessibleLabel().contains(QStringLiteral("Press high")));
    note->setProperty("orientation", QStringLiteral("right"));
    note->setProperty("kind", QStringLiteral("sticky"));
    EXPECT_EQ(note->painter().card().quarterTurns, 1);
    EXPECT_GT(note->implicitHeight(), note->implicitWidth()) << "a turned sticky note stands on its side";
    kit.settle();
    const QImage frame = kit.window().grabWindow();
    EXPECT_GT(qAlpha(frame.pixel(static_cast<int>(note->width() / 2), static_cast<int>(note->height() / 2))),
              0);

    auto* ball = load<FieldObjectMarkerItem>("FieldObjectMarker { sportId: \"rugby\"; markerSize: 30 }");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->known());
    // The box has room for the enlarged size, 30 * 1.08 = 32.4, although no highlight is set here.
    EXPECT_DOUBLE_EQ(ball->implicitWidth(), 30 * 1.08);
    ball->setProperty("objectId", QStringLiteral("cone"));
    EXPECT_FALSE(ball->known()) << "every sport offers only the ball";
}

TEST_F(BoardItemsTest, ThePreviewDrawsTheSampleWithTheEditedAppearance) {
    auto* preview = load<MarkerAppearancePreviewItem>("MarkerAppearancePreview { width: 300 }");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->objectName(), QStringLiteral("marker-preview"));
    EXPECT_DOUBLE_EQ(preview->implicitHeight(), 132);
    MarkerAppearanceValue appearance;
    appearance.setShowNames(false);
    appearance.setJerseyScale(1.5);
    preview->setAppearance(appearance);
    // With captions off the box is the marker alone, so 72 is a base of 48 times the scale of 1.5.
    EXPECT_DOUBLE_EQ(preview->markerBox().width(), 72.0) << "no captions: the marker's own size";
    appearance.setPlayerDisplay(QStringLiteral("photo"));
    preview->setAppearance(appearance);
    EXPECT_EQ(preview->marker().look().shape, PlayerMarkerShape::portrait);
}

}  // namespace
}  // namespace corvane::board

namespace corvane::board {
namespace {

// Reopening the unnamed namespace in the same file continues the earlier one, so the fixture is
// still in reach. The checks read names and painter options, not pixels.
TEST_F(BoardItemsTest, OverlaysDrawOnlyInsideTheBallAndNetLayersAreKeyedByEnd) {
    auto* net = load<PitchNetOverlayItem>(
        "PitchNetOverlay { end: 1; sportId: \"football\"; width: 400; height: 225 }");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->objectName(), QStringLiteral("pitch-net-1"));
    EXPECT_EQ(net->painter().options().netEnd, std::optional<int>(1));
    EXPECT_TRUE(net->painter().options().paintRoofOnly);
    auto* roof = load<PitchRoofNetOverlayItem>("PitchRoofNetOverlay { width: 400; height: 225 }");
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->objectName(), QStringLiteral("pitch-roof-net"));
    // Taking no button lets clicks pass through to the items under the net.
    EXPECT_EQ(roof->acceptedMouseButtons(), Qt::NoButton);
    auto* frame =
        load<PitchGoalFrameOverlayItem>("PitchGoalFrameOverlay { ballDepth: 42; width: 400; height: 225 }");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->painter().options().frameOcclusionDepth, std::optional<double>(42));
}

}  // namespace
}  // namespace corvane::board

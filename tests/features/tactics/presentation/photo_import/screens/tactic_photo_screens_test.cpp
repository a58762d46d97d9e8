// The photo screen offscreen, as the router shows it, over fakes of the picker, the analysis, the
// camera fit and the importer. With CORVANE_SHOTS_DIR set, each stage is also saved there as a PNG
// (run under Xvfb on the xcb platform to see the screens as a coach does; CORVANE_SHOTS_DARK=1 for
// the dark theme).
#include "features/tactics/presentation/photo_import/tactic_photo_screens.h"

#include <gtest/gtest.h>

#include <functional>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include "app/bootstrap.h"
#include "core/errors/coded_error.h"
#include "core/layout/app_ui_adapter.h"
#include "core/storage/shared_preferences.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "tests/features/tactics/presentation/photo_import/photo_screen_fixture.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::shotsDark;
using ::corvane::testing::waitUntil;

using ScreenCase = ::corvane::testing::FormFactor;
const std::vector<ScreenCase> kSizes{
    {"desktop", {1280, 860}, TargetPlatform::gnuLinux},
    ::corvane::testing::kPhone,
    ::corvane::testing::kPhoneLandscape,
};

/// A JPEG of the top-view test photo: a green pitch with its lines where the scripted landmarks are.
QByteArray testPhoto() {
    QImage image(900, 600, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0x7D, 0x32));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    const QRectF pitch(0.1 * 900, 0.1 * 600, 0.8 * 900, 0.8 * 600);
    painter.drawRect(pitch);
    painter.drawLine(QPointF(pitch.left(), pitch.center().y()), QPointF(pitch.right(), pitch.center().y()));
    painter.drawEllipse(pitch.center(), 50, 50);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "JPEG", 92);
    return bytes;
}

class PhotoScreenHarness : public ::corvane::testing::ScreenHarness {
public:
    explicit PhotoScreenHarness(const ScreenCase& size, bool dark = false) : ScreenHarness(size, dark) {
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.push_back(workspaceAccessProvider.overrideWithValue(
            WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(WorkspaceRole::owner))));
        container = ::corvane::testing::containerOnEventLoop(std::move(overrides));
        styleApp(*catalog);
        installTacticPhotoScreens(qml.engine(), *container, *catalog,
                                  {[](const std::string&) {},
                                   [] {
                                   }});
        TacticPhotoScreenState::Ports ports = fakes.ports();
        const QByteArray photo = testPhoto();
        ports.prepare = [photo, refusal = refusal](QByteArray) {
            if (!refusal->empty()) {
                return QtFuture::makeExceptionalFuture<TacticPhoto>(std::make_exception_ptr(CodedError(*refusal)));
            }
            return QtFuture::makeReadyFuture(TacticPhoto{photo, 1.5});
        };
        model = std::make_unique<TacticPhotoScreenModel>(ports, testing::photoInputs());
        QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    }
    ~PhotoScreenHarness() { close(); }

    bool load() {
        qml.engine().rootContext()->setContextProperty("testModel", model.get());
        return showInLoader(QString::fromLatin1(TacticPhotoScreens::kPhotoScreen),
                            QStringLiteral("{ model: testModel }"));
    }
    /// Clicks `target`, or presses it through its signal when it lies outside the window once laid
    /// out (a page scrolled by hand is not what these tests check).
    void press(QQuickItem* target) {
        ASSERT_TRUE(settleOn(target));
        if (QRect(QPoint(0, 0), qml.window().size()).contains(centreOf(target))) {
            click(target);
        } else {
            QMetaObject::invokeMethod(target, "clicked");
        }
    }
    /// Scrolls the page so that `target` stands in its upper part; back to the top without one.
    void scrollTo(QQuickItem* target) {
        QQuickItem* page = item("tactic-photo-screen");
        for (QQuickItem* up = target != nullptr ? target->parentItem() : nullptr; up != nullptr;
             up = up->parentItem()) {
            if (up->inherits("QQuickFlickable")) {
                const QPointF at =
                    target->mapToItem(up->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
                const double most = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
                up->setProperty("contentY", std::clamp(at.y() - 80.0, 0.0, most));
                return;
            }
        }
        if (QQuickItem* flick = ::corvane::testing::findItem(page, "ai-photo-scroller")) {
            flick->setProperty("contentY", 0.0);
        }
    }

    /// When set, the preparation refuses every photo with this code.
    std::shared_ptr<std::string> refusal = std::make_shared<std::string>();
    testing::PhotoScreenFakes fakes;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog = ::corvane::testing::englishCatalog();
    std::unique_ptr<TacticPhotoScreenModel> model;
};

// A refused photo on a low window: the reason stands in the window, not below the fold, and names
// a damaged file as such.
TEST(TacticPhotoScreen, ARefusedPhotosReasonScrollsIntoView) {
    const ScreenCase low{"desktop", {1280, 720}, TargetPlatform::gnuLinux};
    const auto texts = lookupAppLocalizations(Locale("en"));
    for (const auto& [code, expected] : std::vector<std::pair<std::string, std::string>>{
             {"image_damaged", std::string(texts->errorImageDamaged())},
             {"image_not_supported", std::string(texts->aiPhotoImageError())}}) {
        SCOPED_TRACE(code);
        PhotoScreenHarness screen(low, shotsDark());
        *screen.refusal = code;
        ASSERT_TRUE(screen.load()) << screen.qml.error();
        screen.press(screen.visible("ai-photo-upload-choose"));
        ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-upload-error") != nullptr; }));
        QQuickItem* error = screen.visible("ai-photo-upload-error");
        EXPECT_EQ(error->property("text").toString().toStdString(), expected);
        ASSERT_TRUE(waitUntil([&] {
            const QRectF shown = error->mapRectToScene(QRectF(0, 0, error->width(), error->height()));
            return shown.top() >= 0 && shown.bottom() <= screen.qml.window().height();
        })) << "the reason stands outside the window";
    }
}

TEST(TacticPhotoScreen, WalksFromUploadThroughAnalysisAndReviewToCreate) {
    for (const ScreenCase& size : kSizes) {
        SCOPED_TRACE(size.label);
        PhotoScreenHarness screen(size, shotsDark());
        screen.fakes.holdAnalysis = true;
        ASSERT_TRUE(screen.load()) << screen.qml.error();

        // Upload: choose offered, analyse not yet.
        QQuickItem* choose = screen.visible("ai-photo-upload-choose");
        ASSERT_NE(choose, nullptr);
        EXPECT_TRUE(choose->isEnabled());
        QQuickItem* analyzeDisabled = screen.item("ai-photo-upload-analyze");
        ASSERT_NE(analyzeDisabled, nullptr);
        EXPECT_FALSE(analyzeDisabled->isEnabled());
        const bool phonePortrait = size.size.width() < 600;
        EXPECT_EQ(screen.visible("ai-photo-tip-2") == nullptr, phonePortrait) << "no review tip on a phone";
        EXPECT_EQ(screen.visible("ai-photo-privacy-title") == nullptr, phonePortrait);
        const auto expectStepsWhole = [&] {
            for (const char* step : {"ai-photo-step-1", "ai-photo-step-2", "ai-photo-step-3"}) {
                QQuickItem* shown = screen.visible(step);
                ASSERT_NE(shown, nullptr) << step;
                EXPECT_EQ(::corvane::testing::cutTexts(shown), std::vector<std::string>{}) << step;
            }
        };
        expectStepsWhole();
        screen.shoot("photo-upload");

        // Preview.
        screen.press(choose);
        ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-preview-analyze") != nullptr; }));
        QQuickItem* analyze = screen.visible("ai-photo-preview-analyze");
        EXPECT_TRUE(analyze->isEnabled());
        // The zoom buttons step the canvas; fit returns it to the whole photo.
        QQuickItem* zoomCanvas = screen.visible("ai-photo-zoom-canvas");
        ASSERT_NE(zoomCanvas, nullptr);
        screen.press(screen.visible("ai-photo-zoom-in"));
        EXPECT_DOUBLE_EQ(zoomCanvas->property("zoomScale").toDouble(), 1.25);
        screen.press(screen.visible("ai-photo-fit"));
        EXPECT_DOUBLE_EQ(zoomCanvas->property("zoomScale").toDouble(), 1.0);
        expectStepsWhole();
        screen.shoot("photo-preview");

        // Analysing: the scan overlay covers the photo, the buttons wait.
        screen.press(analyze);
        ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-scan-overlay") != nullptr; }));
        EXPECT_FALSE(analyze->isEnabled());
        EXPECT_FALSE(screen.item("ai-photo-fullscreen")->isEnabled());
        EXPECT_TRUE(screen.item("ai-photo-zoom-in")->isEnabled()) << "zoom works while busy";
        screen.shoot("photo-analysing");

        // Review: the fit runs, then the checklist is clear.
        screen.fakes.finishAnalysis();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-create") != nullptr; }));
        QQuickItem* create = screen.visible("ai-photo-create");
        EXPECT_FALSE(create->isEnabled());
        EXPECT_EQ(screen.visible("ai-photo-create-status")->property("text").toString().toStdString(),
                  screen.fakes.l->aiPhotoCameraChecking());
        EXPECT_NE(screen.visible("photo-marker-player-a1"), nullptr);
        EXPECT_NE(screen.item("photo-marker-landmark-football.corner_sw"), nullptr);
        screen.fakes.finishFit(0, testing::someCamera());
        ASSERT_TRUE(waitUntil([&] { return create->isEnabled(); }));
        EXPECT_EQ(screen.visible("ai-photo-checklist-title")->property("text").toString().toStdString(),
                  screen.fakes.l->aiPhotoReadyToCreate());
        // The preview draws the four players and the ball through the framed camera.
        QQuickItem* objects = screen.item("ai-photo-camera-objects");
        ASSERT_NE(objects, nullptr);
        EXPECT_TRUE(waitUntil([&] { return objects->property("dotCount").toInt() == 5; }))
            << objects->property("dotCount").toInt();
        screen.shoot("photo-review-ready");

        // An open checklist: a player without side.
        screen.model->setPlayerTeam("b2", "unknown");
        ASSERT_TRUE(waitUntil([&] { return !create->isEnabled(); }));
        screen.model->selectLandmark("football.centre_spot");
        screen.shoot("photo-review-checklist");
        // The rest of the review column and the preview, further down the page.
        if (QQuickItem* panel = screen.visible("ai-photo-preview-panel")) {
            for (QQuickItem* up = panel->parentItem(); up != nullptr; up = up->parentItem()) {
                if (up->inherits("QQuickFlickable")) {
                    up->setProperty("contentY",
                                    std::max(0.0, up->property("contentHeight").toDouble() - up->height()));
                    break;
                }
            }
            screen.shoot("photo-review-preview");
        }
        ASSERT_TRUE(waitUntil([&] { return screen.item("alignment-move") != nullptr; }));
        // The centre spot lies under the map camera's look-at point: the middle of the map.
        QQuickItem* map = screen.item("ai-photo-landmark-map");
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(waitUntil([&] { return map->property("dotCount").toInt() == 1; }));
        const QPointF dot = map->property("dot").toPointF();
        EXPECT_NEAR(dot.x(), map->width() / 2, 2);
        EXPECT_NEAR(dot.y(), map->height() / 2, 2);
        EXPECT_EQ(map->height(), size.size.width() < 600 ? 260 : 170);
        screen.scrollTo(map);
        screen.shoot("photo-review-inspector");
        screen.scrollTo(nullptr);
        screen.model->setPlayerTeam("b2", "b");
        ASSERT_TRUE(waitUntil([&] { return create->isEnabled(); }));

        // Create: the page closes with the new id.
        screen.press(create);
        ASSERT_TRUE(waitUntil([&] { return screen.fakes.importing.has_value(); }));
        screen.fakes.importing->addResult(std::string("t-made"));
        screen.fakes.importing->finish();
        ASSERT_TRUE(waitUntil([&] { return !screen.fakes.closedWith.empty(); }));
        EXPECT_EQ(screen.fakes.closedWith.front(), "t-made");
    }
}

TEST(TacticPhotoScreen, DraggingAPlayerMarkerSelectsThenMovesItWithoutARefit) {
    PhotoScreenHarness screen(kSizes[0]);
    ASSERT_TRUE(screen.load()) << screen.qml.error();
    screen.model->choose();
    ::corvane::testing::drainEvents();
    screen.model->analyze();
    ASSERT_TRUE(waitUntil([&] { return screen.visible("photo-marker-player-a2") != nullptr; }));
    screen.fakes.finishFit(0, testing::someCamera());
    QQuickItem* marker = screen.visible("photo-marker-player-a2");
    QQuickItem* canvas = screen.visible("ai-photo-canvas");
    const QPointF from = marker->mapToScene(QPointF(22, 22));
    const QPoint start = from.toPoint();
    QTest::mousePress(&screen.qml.window(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&screen.qml.window(), start + QPoint(step * 4, 0), 5);
    }
    EXPECT_EQ(screen.model->state().selectedPlayer(), std::optional<std::string>("a2"))
        << "selected on drag start";
    QTest::mouseRelease(&screen.qml.window(), Qt::LeftButton, {}, start + QPoint(40, 0));
    ::corvane::testing::drainEvents();
    const geometry::Point2 moved = screen.model->state().scene()->players[1].image;
    const geometry::Point2 before = ::corvane::testing::topViewImage({0.3, 0.4});
    EXPECT_NEAR(moved.x, before.x + 40.0 / canvas->width(), 0.01);
    EXPECT_NEAR(moved.y, before.y, 0.01);
    EXPECT_EQ(screen.fakes.fits.size(), 1u) << "moving a player starts no fit";
}

/// Whether an item under `root`, shown or folded away, carries `wanted` in one of its texts.
bool carries(QQuickItem* root, const QString& wanted) {
    for (const char* name : {"text", "placeholderText", "displayText", "title", "label", "status"}) {
        const QVariant value = root->property(name);
        if (value.typeId() == QMetaType::QString && value.toString().contains(wanted)) {
            return true;
        }
    }
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return carries(child, wanted); });
}

TEST(TacticPhotoScreen, EachStageShowsTheCatalogsWordingOfItsTexts) {
    PhotoScreenHarness screen(kSizes[0]);
    // A blocked zone, so the zone panel and its tip button are there.
    screen.fakes.reply["notes"].push_back({{"kind", "blocked"},
                                           {"text", "Closed lane"},
                                           {"image", ::corvane::testing::topViewPoint(0.4, 0.3)},
                                           {"color", "#E74C3C"},
                                           {"width", 0.08},
                                           {"height", 0.06}});
    screen.fakes.holdAnalysis = true;
    ASSERT_TRUE(screen.load()) << screen.qml.error();
    const AppLocalizations& l = *screen.fakes.l;
    struct Text {
        std::string_view (AppLocalizations::*key)() const;
        const char* wording;
    };
    // Each stage, what leads to it, and the texts it shows in the words the catalog holds.
    struct Stage {
        const char* name;
        std::function<void()> reach;
        std::vector<Text> texts;
    };
    const std::vector<Stage> stages{
        {"upload",
         [] {},
         {{&AppLocalizations::aiPhotoUploadHeading, "Start with a photo of your tactic"},
          {&AppLocalizations::aiPhotoUploadSubtitle, "Turn your coaching diagrams into editable tactics."},
          {&AppLocalizations::aiPhotoUploadContinue, "Choose a photo to continue"},
          {&AppLocalizations::aiPhotoTipsTitle, "For the best results"},
          {&AppLocalizations::aiPhotoPrivacyTitle, "About your photo"}}},
        {"preview",
         [&] {
             screen.press(screen.visible("ai-photo-upload-choose"));
             ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-preview-analyze") != nullptr; }));
         },
         {{&AppLocalizations::aiPhotoAnalyze, "Analyze photo"}}},
        {"analysing",
         [&] {
             screen.press(screen.visible("ai-photo-preview-analyze"));
             ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-scan-overlay") != nullptr; }));
         },
         {{&AppLocalizations::aiPhotoBusy, "Analyzing the pitch, teams and annotations\u2026"}}},
        {"fitting",
         [&] {
             screen.fakes.finishAnalysis();
             ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-create") != nullptr; }));
         },
         {{&AppLocalizations::aiPhotoCameraChecking, "Checking the field perspective\u2026"}}},
        {"review",
         [&] {
             screen.fakes.finishFit(0, testing::someCamera());
             ASSERT_TRUE(waitUntil([&] { return screen.visible("ai-photo-create")->isEnabled(); }));
         },
         {{&AppLocalizations::aiPhotoCreate, "Create editable tactic"},
          {&AppLocalizations::aiPhotoMarkers, "Field alignment"},
          {&AppLocalizations::aiPhotoPitchMapped, "Field positions mapped"},
          {&AppLocalizations::aiPhotoLandmark, "Pitch landmark to place or move"},
          {&AppLocalizations::aiPhotoPreview, "Pitch position preview"},
          {&AppLocalizations::aiPhotoAnnotations, "Recreate annotations"},
          {&AppLocalizations::aiPhotoBall, "Include detected ball"},
          {&AppLocalizations::aiPhotoObservations, "AI observations"}}},
        {"open checklist, a landmark and a zone chosen",
         [&] {
             screen.model->setPlayerTeam("b2", "unknown");
             screen.model->selectLandmark("football.centre_spot");
             screen.model->toggleMoveMode();
             screen.model->selectBlock(2);
             ASSERT_TRUE(waitUntil([&] { return !screen.visible("ai-photo-create")->isEnabled(); }));
         },
         {{&AppLocalizations::aiPhotoChecklist, "Before you can create"},
          {&AppLocalizations::aiPhotoRemoveLandmark, "Remove selected landmark"},
          {&AppLocalizations::aiPhotoPlaceMarker, "Tap the photo where this marker should be placed."},
          {&AppLocalizations::aiPhotoBlockTip, "Change triangle tip"}}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        ASSERT_NO_FATAL_FAILURE(stage.reach());
        ::corvane::testing::drainEvents();
        for (const Text& text : stage.texts) {
            EXPECT_EQ((l.*text.key)(), text.wording);
            EXPECT_TRUE(carries(screen.root, QString::fromUtf8(text.wording))) << text.wording;
        }
    }
}

}  // namespace
}  // namespace corvane::tactics

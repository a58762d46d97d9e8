// Pictures of the live views for a person to look at: written only when CORVANE_LIVE_SHOTS names a
// folder (run under xvfb-run with QT_QPA_PLATFORM=xcb), skipped otherwise.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>

#include "core/sports/sport_camera.h"
#include "features/tactics/presentation/canvas/field_live_overlay_layer.h"
#include "features/tactics/presentation/live/live_session_views.h"
#include "l10n/app_localizations.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/board/pitch_painter.h"
#include "tests/support/screen_harness.h"

namespace corvane::tactics {
namespace {

// phone is carried apart from the size because width alone can't tell the forms apart: the
// landscape phone is 844 wide yet still needs the compact layout.
struct Form {
    const char* name;
    int width;
    int height;
    bool phone;
};

TEST(LiveViewShots, WritesTheViewsInBothThemesAndThreeForms) {
    // An unset variable and an empty one both give an empty array, so either skips the test before
    // a window or folder is made.
    const QByteArray folder = qgetenv("CORVANE_LIVE_SHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "CORVANE_LIVE_SHOTS is not set";
    }
    // Creates missing parent folders too. QImage::save makes no folders, so the saves below depend
    // on this.
    QDir().mkpath(QString::fromUtf8(folder));
    const auto l = std::shared_ptr<const AppLocalizations>(lookupAppLocalizations(Locale("en")));
    const Form forms[] = {
        {"desktop", 1280, 800, false}, {"phone", 390, 844, true}, {"phone-landscape", 844, 390, true}};
    // Two themes by three forms by three scenes give 18 view pictures; the overlay drawn once per
    // theme and form adds 6, so a full run writes 24 files.
    for (const bool dark : {false, true}) {
        for (const Form& form : forms) {
            for (const char* scene : {"joining", "failed", "peers-and-feed"}) {
                // Declared before the views and the kit, so it is destroyed after both of them. A
                // new one per scene keeps peers and ops of one picture out of the next.
                Observable<TacticLiveSessionState> state;
                TacticLiveSessionState s;
                // Any scene name other than the first two counts as joined, so a scene added to
                // the list gets that status unless it is given a branch here.
                s.status = std::string(scene) == "joining"  ? TacticSessionStatus::joining
                           : std::string(scene) == "failed" ? TacticSessionStatus::failed
                                                            : TacticSessionStatus::joined;
                if (std::string(scene) == "peers-and-feed") {
                    // Five peers exceed both limits in the QML below (3 on a phone, 4 otherwise),
                    // so the overflow count shows in every form. The last peer can't write, but as
                    // the fifth it falls behind that count.
                    s.peers = {{.userId = "u-ann", .displayName = "Ann Lee", .canWrite = true},
                               {.userId = "u-bo", .displayName = "Bo Kim", .canWrite = true},
                               {.userId = "u-cy", .displayName = "Cy", .canWrite = true},
                               {.userId = "u-di", .displayName = "Di Ortega", .canWrite = true},
                               {.userId = "u-ed", .displayName = "Ed", .canWrite = false}};
                    // Colour indexes come from the same user ids as the peers above, so a feed row
                    // and the overlay cursor of one person share a palette entry.
                    s.recentOps = {{1,
                                    "Ann Lee",
                                    PeerPalette::indexFor("u-ann"),
                                    TacticOpVerb::moved,
                                    {TacticLiveEntityKind::player, std::nullopt, 1}},
                                   {2,
                                    "Bo Kim",
                                    PeerPalette::indexFor("u-bo"),
                                    TacticOpVerb::drewPass,
                                    {TacticLiveEntityKind::arrow, LineKind::pass, 1}},
                                   {3,
                                    "Di Ortega",
                                    PeerPalette::indexFor("u-di"),
                                    TacticOpVerb::addedNote,
                                    {TacticLiveEntityKind::note, std::nullopt, 1}}};
                }
                state.publish(s);
                // The retry callback does nothing, since the picture of the failed scene is taken
                // without pressing the button.
                LiveSessionViews views(
                    state, [] {}, l);
                // Built after the views so that it is torn down first: its QML holds bindings to
                // them.
                testing::KitFixture kit(dark);
                kit.theme()->setPhone(form.phone);
                // The type registration and both context properties must come before load, because
                // the QML imports Corvane.Tactics.Live and reads liveViews and phone as soon as
                // its bindings are evaluated.
                registerLiveSessionViews();
                kit.qml.context()->setContextProperty("liveViews", &views);
                kit.qml.context()->setContextProperty("phone", form.phone);
                QQuickItem* root = kit.load(R"(
import Corvane.Tactics.Live
Rectangle {
    color: Theme.canvas
    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        spacing: 8
        LivePeerAvatars { peers: liveViews.peers; compact: phone; maxVisible: phone ? 3 : 4 }
        LiveSessionStatus { session: liveViews; compact: phone }
    }
    LiveOpFeed {
        ops: liveViews.feed
        maxVisible: 3
        anchors.horizontalCenter: parent.horizontalCenter
        y: phone ? 64 : 68
    }
}
)",
                                            QSize(form.width, form.height));
                // A failed load ends the whole test here, with later pictures unwritten, while a
                // failed save below is recorded and the loops go on.
                ASSERT_NE(root, nullptr) << kit.error;
                testing::runEventsFor(400);  // the entrances play out
                const QImage shot = kit.window().grabWindow();
                // The four parts keep names unique, for example
                // live-joining-phone-landscape-dark.png.
                const QString name =
                    QString("%1/live-%2-%3-%4.png")
                        .arg(QString::fromUtf8(folder), scene, form.name, dark ? "dark" : "light");
                EXPECT_TRUE(shot.save(name)) << name.toStdString();
            }
            // Rings and cursors over a board.
            const AppTheme& appTheme = dark ? AppTheme::dark() : AppTheme::light();
            // QImage leaves its pixels uninitialised, so the pitch is painted over the full size
            // first and the overlay goes on top of it.
            QImage board(form.width, form.height, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&board);
            // The cast keeps the aspect ratio fractional: 390 by 844 gives about 0.46, where
            // integer division would give 0.
            const board::PitchPainter pitch(
                sports::cameraForSport(sports::thumbnailCameraFor("football"), "football",
                                       static_cast<double>(form.width) / form.height),
                "football");
            pitch.paint(p, QSizeF(form.width, form.height));
            FieldLiveOverlayLayer layer;
            // Positions are fractions of the form, so cursors and rings keep their relative
            // places: 0.3 of the width is 384 on the desktop and 117 on the upright phone.
            const double w = form.width;
            const double h = form.height;
            layer.place(
                {{FieldLiveCursor{"u-ann", "Ann Lee", PeerPalette::indexFor("u-ann"), {}},
                  {w * 0.3, h * 0.4}},
                 {FieldLiveCursor{"u-bo", "Bo Kim", PeerPalette::indexFor("u-bo"), {}}, {w * 0.62, h * 0.55}},
                 {FieldLiveCursor{"u-di", "Di Ortega", PeerPalette::indexFor("u-di"), {}},
                  {w * 0.5, h * 0.25}}},
                {{{w * 0.4, h * 0.5}, 26, FieldLiveRing{PeerPalette::indexFor("u-ann"), "Ann Lee"}},
                 {{w * 0.7, h * 0.62}, 26, FieldLiveRing{PeerPalette::indexFor("u-bo"), "Bo Kim"}}},
                0);
            layer.paint(p, appTheme, 1000);
            // The painter is still in scope at the save, so it is ended by hand to finish its work
            // on the image first.
            p.end();
            const QString name = QString("%1/live-overlay-%2-%3.png")
                                     .arg(QString::fromUtf8(folder), form.name, dark ? "dark" : "light");
            EXPECT_TRUE(board.save(name));
        }
    }
}

}  // namespace
}  // namespace corvane::tactics

/*
 * Checks the wording and the QML of the live session views: initials, op lines, the op feed, the
 * peer avatars and the status pill. The first tests call the text functions directly. The others
 * go through LoadedViews, which loads a small QML scene bound to a LiveSessionViews over an
 * observable state. A test changes that state with update, which publishes it and drains events,
 * and then looks items up by object name; an item that isn't shown is expected as null.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "features/tactics/presentation/live/live_session_views.h"
#include "l10n/app_localizations.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/ui_kit.h"
#include "tests/support/qt_wait.h"
#include "tests/support/screen_harness.h"

namespace corvane::tactics {
namespace {

// The assertions compare literal English text, so the locale is fixed here and not taken from the
// machine.
std::shared_ptr<const AppLocalizations> english() {
    return std::shared_ptr<const AppLocalizations>(lookupAppLocalizations(Locale("en")));
}

TacticPeer peerNamed(const std::string& id, const std::string& name, bool canWrite = true) {
    return TacticPeer{.userId = id, .displayName = name, .canWrite = canWrite};
}

// The colour index is a fixed 2, because these tests check words and rows, not colours.
TacticLiveOp opOf(std::int64_t id, std::string actor, TacticOpVerb verb, TacticLiveEntity entity) {
    return TacticLiveOp{
        .id = id, .actorName = std::move(actor), .colorIndex = 2, .verb = verb, .entity = entity};
}

TEST(PeerInitials, TakesTheFirstLettersOfTheFirstTwoWords) {
    // The cases cover runs of spaces, a third word that is ignored, a single word, empty and blank
    // names that give a question mark, and accented letters. The last need whole characters: é
    // takes two bytes in UTF-8, so taking the first byte would break it.
    const std::pair<const char*, const char*> cases[] = {
        {"anna  maria   lopez", "AM"}, {"zoë", "Z"}, {"", "?"}, {"   ", "?"}, {"élodie durand", "ÉD"}};
    for (const auto& [name, initials] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(peerInitials(name), initials);
    }
}

TEST(LiveOpLine, WordsTheOpFromItsVerbAndEntity) {
    const auto l = english();
    // The last value is how many items the op touched; with 1 the line names the kind, with 2
    // below it becomes a plain count.
    const TacticLiveEntity player{TacticLiveEntityKind::player, std::nullopt, 1};
    EXPECT_EQ(liveOpLine(*l, opOf(1, "Ann", TacticOpVerb::moved, player)), "Ann moved a player");
    // For an arrow the line kind supplies the noun, so this reads as a pass and not as an arrow.
    EXPECT_EQ(liveOpLine(*l, opOf(1, "Ann", TacticOpVerb::drewPass,
                                  {TacticLiveEntityKind::arrow, LineKind::pass, 1})),
              "Ann drew a pass");
    // A count above one drops the kind: two deleted notes read as 2 items.
    EXPECT_EQ(
        liveOpLine(*l, opOf(1, "Ann", TacticOpVerb::deleted, {TacticLiveEntityKind::note, std::nullopt, 2})),
        "Ann deleted 2 items");
    // The edited verb ignores the entity: the same player that gave "a player" above now gives
    // "the board".
    EXPECT_EQ(liveOpLine(*l, opOf(1, "Ann", TacticOpVerb::edited, player)), "Ann edited the board");
    EXPECT_EQ(
        liveOpLine(*l, opOf(1, "Ann", TacticOpVerb::moved, {TacticLiveEntityKind::object, std::nullopt, 1})),
        "Ann moved an object");
    // With an empty actor the phrase begins at index 1, so one character still stands where the
    // name and its space would be.
    EXPECT_EQ(liveOpLine(*l, opOf(1, "", TacticOpVerb::moved, player)).rfind("moved a player"), 1u);
}

struct LoadedViews : testing::ScreenHarness {
    // The views outlive the window that binds to them.
    Observable<TacticLiveSessionState> state;
    // Counts calls of the retry callback handed to the views, which captures this fixture.
    int retries = 0;
    std::unique_ptr<LiveSessionViews> views;

    explicit LoadedViews(bool compactPeers = false, int maxPeers = 4) {
        // Item lookups search the whole window, not just the loaded root.
        lookIn = Scope::window;
        // Theme, style and both type registrations have to be in place before show, since the QML
        // source is resolved against them there.
        ThemeObject::of(&qml.engine());
        installAppStyle(qml.engine());
        widgets::registerUiKitQmlTypes();
        registerLiveSessionViews();
        views = std::make_unique<LiveSessionViews>(
            state, [this] { ++retries; }, english());
        // The context doesn't take ownership of the object; the unique_ptr keeps it.
        qml.context()->setContextProperty("liveViews", views.get());
        // The arguments are spliced in as QML literals, so (true, 3) yields "compact: true;
        // maxVisible: 3".
        const QByteArray source = QByteArray(R"(
import QtQuick
import Corvane.Tactics.Live
Item {
    Column {
        spacing: 8
        LiveOpFeed { ops: liveViews.feed; maxVisible: 3 }
        LivePeerAvatars { peers: liveViews.peers; compact: )") +
                                  (compactPeers ? "true" : "false") +
                                  "; maxVisible: " + QByteArray::number(maxPeers) +
                                  R"( }
        LiveSessionStatus { session: liveViews }
    }
}
)";
        // A fatal assertion can't be used in a constructor, so a failed load is recorded and
        // construction carries on.
        EXPECT_NE(show(QUrl("qrc:/live-views-test.qml"), source), nullptr) << qml.error();
        testing::drainEvents();
    }
    // Members of this struct are destroyed before its base, so without closing here the base's
    // window would outlast the views and state its QML is bound to.
    ~LoadedViews() { close(); }
    // With the default, a hidden item is reported as null, which lets the tests assert that
    // something is not shown.
    QQuickItem* item(const QString& name, bool visibleOnly = true) {
        return ScreenHarness::item(name, visibleOnly);
    }
    // Starts from a copy of the current state, so successive updates add up: a change to the
    // status leaves peers and ops as they were. Draining lets the bindings settle before the next
    // lookup.
    void update(const std::function<void(TacticLiveSessionState&)>& change) {
        TacticLiveSessionState next = state.state();
        change(next);
        state.publish(next);
        testing::drainEvents();
    }
};

TEST(LiveSessionViews, TheFeedShowsTheLastThreeAndKeepsRowsThatStay) {
    LoadedViews v;
    v.update([](TacticLiveSessionState& s) {
        for (int i = 1; i <= 5; ++i) {
            s.recentOps.push_back(
                opOf(i, "Ann", TacticOpVerb::moved, {TacticLiveEntityKind::player, std::nullopt, 1}));
        }
    });
    // Of ops 1 to 5 a limit of three leaves 3, 4 and 5.
    EXPECT_EQ(v.item("live-op-2"), nullptr);
    QQuickItem* third = v.item("live-op-3");
    QQuickItem* fourth = v.item("live-op-4");
    ASSERT_NE(third, nullptr);
    ASSERT_NE(fourth, nullptr);
    ASSERT_NE(v.item("live-op-5"), nullptr);
    // The spies are attached after the first fill, so they count just what the two removals below
    // cause.
    QSignalSpy inserted(v.views->feed(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(v.views->feed(), &QAbstractItemModel::modelReset);
    // Dropping op 1 leaves 3, 4 and 5 as the last three, so the visible rows don't change. The
    // next update drops 2 and 3, leaving 4 and 5. Neither brings in a new row, hence no insert and
    // no reset.
    v.update([](TacticLiveSessionState& s) { s.recentOps.erase(s.recentOps.begin()); });
    v.update(
        [](TacticLiveSessionState& s) { s.recentOps.erase(s.recentOps.begin(), s.recentOps.begin() + 2); });
    EXPECT_EQ(v.item("live-op-3"), nullptr);
    EXPECT_EQ(v.item("live-op-4"), fourth);  // the same delegate: its entrance does not play again
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    auto* line = fourth->findChild<QQuickItem*>("live-op-line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->property("text").toString(), "Ann moved a player");
}

TEST(LiveSessionViews, FivePeersOnAPhoneShowThreeAndPlusTwo) {
    LoadedViews v(true, 3);
    EXPECT_EQ(v.item("live-peers"), nullptr);  // no peers: nothing shown
    v.update([](TacticLiveSessionState& s) {
        s.peers = {peerNamed("u1", "Ann Lee"), peerNamed("u2", "Bo"), peerNamed("u3", "Cy"),
                   peerNamed("u4", "Di"), peerNamed("u5", "Ed", false)};
    });
    QQuickItem* strip = v.item("live-peers");
    ASSERT_NE(strip, nullptr);
    EXPECT_NE(v.item("live-peer-u3"), nullptr);
    EXPECT_EQ(v.item("live-peer-u4"), nullptr);
    QQuickItem* more = v.item("live-peers-more");
    ASSERT_NE(more, nullptr);
    // Five peers less the three shown. The accessible label counts all five, the viewer included.
    EXPECT_EQ(more->property("text").toString(), "+2");
    EXPECT_EQ(v.views->peers()->accessibleLabel(), "5 people in this session");
    QQuickItem* first = v.item("live-peer-u1");
    // Compact avatars are 24 wide and the second starts at 16, so neighbours overlap by 8. The
    // other layout, tested below, uses 28.
    EXPECT_DOUBLE_EQ(first->width(), 24.0);
    EXPECT_DOUBLE_EQ(v.item("live-peer-u2")->x(), 16.0);
    EXPECT_EQ(first->property("initials").toString(), "AL");
    // The badge item exists for a writer too and is merely hidden, so findChild returns it.
    EXPECT_FALSE(first->findChild<QQuickItem*>("live-peer-viewing")->isVisible());
}

TEST(LiveSessionViews, AViewersAvatarHasTheEyeBadgeAndTheViewingTooltip) {
    LoadedViews v;
    v.update([](TacticLiveSessionState& s) { s.peers = {peerNamed("u5", "Ed", false)}; });
    QQuickItem* avatar = v.item("live-peer-u5");
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->findChild<QQuickItem*>("live-peer-viewing")->isVisible());
    EXPECT_EQ(avatar->property("tooltip").toString(), QString::fromUtf8("Ed · Viewing"));
    EXPECT_DOUBLE_EQ(avatar->width(), 28.0);
}

TEST(LiveSessionViews, TheStatusPillShowsOnlyWhileJoiningOrFailedAndOffersRetry) {
    LoadedViews v;
    // Each of these three states must hide the pill, including joined, where the session simply
    // works.
    for (const auto status :
         {TacticSessionStatus::idle, TacticSessionStatus::joined, TacticSessionStatus::left}) {
        v.update([status](TacticLiveSessionState& s) { s.status = status; });
        EXPECT_EQ(v.item("live-status"), nullptr);
    }
    v.update([](TacticLiveSessionState& s) { s.status = TacticSessionStatus::joining; });
    ASSERT_NE(v.item("live-status"), nullptr);
    EXPECT_EQ(v.item("live-status-label")->property("text").toString(),
              QString::fromUtf8("Connecting live…"));
    // While joining, the pill has a label but no retry button; that appears on failure.
    EXPECT_EQ(v.item("live-status-retry"), nullptr);
    v.update([](TacticLiveSessionState& s) { s.status = TacticSessionStatus::failed; });
    EXPECT_EQ(v.item("live-status-label")->property("text").toString(), "Live unavailable");
    QQuickItem* retry = v.item("live-status-retry");
    ASSERT_NE(retry, nullptr);
    // Emits the signal by name, so the test doesn't depend on where the button lies or on mouse
    // delivery.
    QMetaObject::invokeMethod(retry, "clicked");
    testing::drainEvents();
    EXPECT_EQ(v.retries, 1);
}

}  // namespace
}  // namespace corvane::tactics

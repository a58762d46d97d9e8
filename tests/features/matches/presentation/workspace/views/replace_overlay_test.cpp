/*
 * Tests the dialog that asks whether a player change applies to one tactic or to the whole match.
 * ReplaceHost loads it for one of two kinds, a position change or a substitution, and hands in the
 * outgoing and incoming player. The tests then compare titles, icons and scope lines for both
 * kinds, check the plural of the affected count, and watch the signals that report scope, cancel
 * and confirm.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/features/matches/presentation/workspace/views/views_fixture.h"

namespace corvane::matches {
namespace {

using testing::kDesktop;
using testing::kPhone;
using testing::kPhoneLandscape;
using testing::ViewsFixture;

// The shirt number is optional, so that a player without one can be shown; the other fields are
// fixed because the tests do not vary them.
db::Player playerOf(const std::string& id, const std::string& name, std::optional<std::int64_t> number) {
    db::Player player{};
    player.id = id;
    player.teamId = "club";
    player.displayName = name;
    player.shirtNumber = number;
    player.primaryPositionCode = "CM";
    return player;
}

// Kind, tactic name and count are written into the QML source, so they are in place from the first
// build. As in any constructor, the load can be checked only with an EXPECT macro.
struct ReplaceHost {
    ReplaceHost(const corvane::matches::testing::ViewLayout& layout, const char* kind, int affected) {
        EXPECT_NE(f.load("MatchReplaceOverlay",
                         QByteArray(" tacticName: \"Near-post flick\"\n kind: \"") + kind +
                             "\"\n affectedCount: " + QByteArray::number(affected) + "\n",
                         layout),
                  nullptr)
            << f.kit.error << f.kit.firstWarning();
        f.view->setProperty("widthClass", layout.widthClass);
        f.view->setProperty("phoneLandscape", layout.phoneLandscape);
        // The players are C++ values that cannot be spelled in QML text, so they are set as
        // variants after the load. One has the number 8 and the other none, which covers both
        // forms of the card.
        f.view->setProperty("outgoing", QVariant::fromValue(MatchPlayerValue(playerOf("p1", "Ada Obi", 8))));
        f.view->setProperty("incoming",
                            QVariant::fromValue(MatchPlayerValue(playerOf("p2", "Bea Cruz", std::nullopt))));
        f.kit.settle();
    }
    QString text(const char* name) { return f.shown(name)->property("text").toString(); }
    QString under(const char* parent, const char* name) {
        QQuickItem* item = corvane::testing::findItem(f.shown(parent), QString::fromLatin1(name), true);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    ViewsFixture f;
};

TEST(MatchReplaceOverlay, APositionChangeAndASubstitutionSayWhatTheyDo) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        ReplaceHost swap(layout, "positionChange", 1);
        EXPECT_EQ(swap.text("match-replace-title"), "Change positions");
        EXPECT_EQ(swap.text("match-replace-subtitle"), QString::fromUtf8("Ada Obi ↔ Bea Cruz"));
        EXPECT_EQ(swap.f.shown("match-replace-swap-icon")->property("name"), "swap");
        // A position change needs both players in a tactic, so the line names both. The
        // substitution further down names only the outgoing player.
        EXPECT_EQ(swap.under("match-replace-whole-match", "match-replace-scope-line"),
                  "Swap Ada Obi and Bea Cruz in every tactic where both are assigned.");
        EXPECT_EQ(swap.under("match-replace-this-tactic", "match-replace-scope-line"),
                  "Update Near-post flick only.");
        EXPECT_EQ(swap.f.shown("match-replace-confirm")->property("label").toString(), "Swap positions");
        QQuickItem* badge = corvane::testing::findItem(swap.f.shown("match-replace-whole-match"),
                                                       "match-replace-affected", true);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(corvane::testing::findItem(swap.f.shown("match-replace-this-tactic"),
                                             "match-replace-affected", true),
                  nullptr)
            << "the badge stands on the whole-match card only";
        EXPECT_EQ(swap.under("match-replace-outgoing", "match-replace-card-number"), "#8");
        EXPECT_EQ(swap.under("match-replace-incoming", "match-replace-card-number"), "")
            << "no number, empty line";

        // A second host with its own window, loaded while the first is still alive. The count of 0
        // does not matter for the texts compared here.
        ReplaceHost sub(layout, "substitution", 0);
        EXPECT_EQ(sub.text("match-replace-title"), "Replace player");
        EXPECT_EQ(sub.text("match-replace-subtitle"), QString::fromUtf8("Ada Obi → Bea Cruz"));
        EXPECT_EQ(sub.f.shown("match-replace-forward-icon")->property("name"), "arrow-forward");
        EXPECT_EQ(sub.under("match-replace-whole-match", "match-replace-scope-line"),
                  "Replace Ada Obi in every tactic where they are assigned.");
        EXPECT_EQ(sub.f.shown("match-replace-confirm")->property("label").toString(), "Replace player");
    }
}

TEST(MatchReplaceOverlay, TheAffectedBadgeCountsTheTactics) {
    // Only 1 takes the singular; 0 is written with the plural, like 4.
    for (const auto& [count, text] : {std::pair{1, "1 affected tactic"}, std::pair{0, "0 affected tactics"},
                                      std::pair{4, "4 affected tactics"}}) {
        SCOPED_TRACE(count);
        ReplaceHost host(kDesktop, "substitution", count);
        QQuickItem* badge = corvane::testing::findItem(host.f.shown("match-replace-whole-match"),
                                                       "match-replace-affected", true);
        ASSERT_NE(badge, nullptr);
        // The text is read from the badge's first child item, so the label must stay the first
        // child if the badge gets more content.
        EXPECT_EQ(badge->childItems().front()->property("text").toString(), text);
    }
}

TEST(MatchReplaceOverlay, ReportsScopeBackAndConfirmAtAnyTime) {
    ReplaceHost host(kDesktop, "substitution", 2);
    // The spies listen to the view itself, the place where an owner would connect.
    QSignalSpy scope(host.f.view, SIGNAL(scopeChanged(bool)));
    QSignalSpy cancelled(host.f.view, SIGNAL(cancelled()));
    QSignalSpy confirmed(host.f.view, SIGNAL(confirmed()));
    host.f.click("match-replace-whole-match");
    host.f.click("match-replace-this-tactic");  // the one already chosen reports again
    ASSERT_EQ(scope.count(), 2);
    // The argument tells the scope: true for the whole match, false for this tactic only.
    EXPECT_TRUE(scope.at(0).at(0).toBool());
    EXPECT_FALSE(scope.at(1).at(0).toBool());
    host.f.click("match-replace-back");
    host.f.click("match-replace-close");
    // Back, close and scrim share one signal, so three clicks give a count of 3. The point (6, 6)
    // lies near the scrim's corner, to keep clear of the dialog.
    host.f.kit.click(host.f.shown("match-replace-scrim"), QPointF(6, 6));
    EXPECT_EQ(cancelled.count(), 3);
    // The confirmed signal has no arguments, so whoever handles it must already know the scope
    // from scopeChanged.
    host.f.click("match-replace-confirm");
    EXPECT_EQ(confirmed.count(), 1);
}

}  // namespace
}  // namespace corvane::matches

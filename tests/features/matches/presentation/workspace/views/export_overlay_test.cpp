/*
 * Tests the export dialog from the bottom up: the request value and its copy rules, then the
 * counting rules, then the overlay loaded as QML at several layouts. A click in the overlay sends
 * a whole new request through the changed signal, and ExportHost::storeLast writes that request
 * back into the view the way its owner would. The tests read texts and visible rows after that
 * write, because summary, labels and controls follow the stored request. A separate caption item
 * is covered last, with a plain fixture and no host.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "features/matches/presentation/workspace/views/match_export_request.h"
#include "tests/features/matches/presentation/workspace/views/views_fixture.h"
#include "tests/support/layout_audit.h"

namespace corvane::matches {
namespace {

using testing::kDesktop;
using testing::kPhone;
using testing::kPhoneLandscape;
using testing::ViewsFixture;

TEST(MatchExportRequest, StartsAsEveryWorkspaceDoesAndCopiesOneFieldAtATime) {
    const MatchExportRequest initial;
    EXPECT_EQ(initial.scope, MatchExportScope::current);
    EXPECT_EQ(initial.format, MatchExportFormat::pdf);
    EXPECT_TRUE(initial.includes.title && initial.includes.category && initial.includes.playerNames &&
                initial.includes.shirtNumbers);
    EXPECT_FALSE(initial.includes.navigationHints || initial.includes.phaseSheets);
    EXPECT_TRUE(initial.landscape);
    // Only the field named in the braces changes; the comparison of includes two lines down shows
    // that the rest is carried over.
    const MatchExportRequest mp4 = initial.copyWith({.format = MatchExportFormat::mp4});
    EXPECT_EQ(mp4.format, MatchExportFormat::mp4);
    EXPECT_EQ(mp4.includes, initial.includes);
    const MatchExportIncludes hints = initial.includes.copyWith({.navigationHints = true});
    EXPECT_TRUE(hints.navigationHints);
    EXPECT_TRUE(hints.title);

    // The wrapper takes its choices as strings, the form in which the view names them. A name it
    // does not know gives back an equal value, so a wrong string neither throws nor alters the
    // request.
    const MatchExportRequestValue value(initial);
    EXPECT_EQ(value.withInclude("phaseSheets", true).request().includes.phaseSheets, true);
    EXPECT_EQ(value.withInclude("unknown", true), value);
    EXPECT_EQ(value.withScope("all").request().scope, MatchExportScope::all);
    EXPECT_EQ(value.withFormat("gif"), value);
}

TEST(MatchExportRules, CountTheTacticsARequestTakes) {
    // The current scope takes at most one tactic: 0 available gives 0, 7 available still gives 1.
    // The scope for all takes the full 7.
    EXPECT_EQ(MatchExportRules::exportCount(MatchExportScope::current, 0), 0);
    EXPECT_EQ(MatchExportRules::exportCount(MatchExportScope::current, 7), 1);
    EXPECT_EQ(MatchExportRules::exportCount(MatchExportScope::all, 7), 7);
    // With the first argument false the count decides: 0 tactics refuse, 3 allow. With it true the
    // export is refused even though the scope would take 3.
    EXPECT_FALSE(MatchExportRules::canExport(false, MatchExportScope::current, 0));
    EXPECT_TRUE(MatchExportRules::canExport(false, MatchExportScope::current, 3));
    EXPECT_FALSE(MatchExportRules::canExport(true, MatchExportScope::all, 3));
}

// Builds the property lines that ViewsFixture::load pastes into the view's QML body, so each
// binding must end with its own newline. The defaults of 0 done and 0 total mean that no progress
// is known yet.
QByteArray overlayBindings(int tactics, bool busy = false, int done = 0, int total = 0) {
    return " currentTacticLabel: \"Near-post flick\"\n tacticCount: " + QByteArray::number(tactics) +
           "\n categoryCount: 2\n busy: " + (busy ? "true" : "false") +
           "\n progressDone: " + QByteArray::number(done) + "\n progressTotal: " + QByteArray::number(total) +
           "\n";
}

// Holds one loaded overlay together with a spy on its changed signal. The constructor checks the
// load with EXPECT_NE because the ASSERT macros return from the function, which a constructor does
// not allow.
struct ExportHost {
    explicit ExportHost(const corvane::matches::testing::ViewLayout& layout, const QByteArray& bindings) {
        EXPECT_NE(f.load("MatchExportOverlay", bindings, layout), nullptr)
            << f.kit.error << f.kit.firstWarning();
        f.view->setProperty("widthClass", layout.widthClass);
        f.view->setProperty("desktopPlatform", layout.desktopPlatform);
        f.view->setProperty("phoneLandscape", layout.phoneLandscape);
        f.kit.settle();
        // Created after the layout properties have settled, so that changes reported during set-up
        // are not counted; the busy test relies on an exact count of one. The signal is named by
        // string because a QQuickItem pointer has no C++ member for a signal declared in QML.
        changes = std::make_unique<QSignalSpy>(f.view, SIGNAL(changed(QVariant)));
    }
    /// Takes the last reported request as the overlay's input.
    MatchExportRequest storeLast() {
        // Needs at least one reported change, since last() on an empty spy is invalid. The write
        // below goes through set, which settles the view, so the caller can read the updated texts
        // at once.
        const auto value = changes->last().at(0).value<MatchExportRequestValue>();
        f.set("request", QVariant::fromValue(value));
        return value.request();
    }
    QString text(const char* name) { return f.shown(name)->property("text").toString(); }
    QString buttonLabel() { return f.shown("match-export-confirm")->property("label").toString(); }
    // The enabled flag and the busy property are looked at separately, and either one is enough to
    // block the export.
    bool confirmEnabled() {
        QQuickItem* button = f.shown("match-export-confirm");
        return button->isEnabled() && !button->property("busy").toBool();
    }
    /// The turning ring stands where the share icon stood.
    bool ringTurns() {
        // Both halves are needed: a ring drawn beside an icon that is still there gives false.
        QQuickItem* button = f.shown("match-export-confirm");
        return corvane::testing::findItem(button, "button-busy", true) != nullptr &&
               corvane::testing::findItem(button, "button-icon", true) == nullptr;
    }

    // Must stay declared before the spy. Members are destroyed in reverse order, so the spy goes
    // first, while the view it listens to still exists.
    ViewsFixture f;
    std::unique_ptr<QSignalSpy> changes;
};

TEST(MatchExportOverlay, ReportsEachChoiceAsANewRequest) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        ExportHost host(layout, overlayBindings(5));
        // Five tactics are available, but the request starts on the current scope, so the summary
        // counts 1.
        EXPECT_EQ(host.text("match-export-summary-text"), QString::fromUtf8("1 tactic · PDF · Landscape"));
        EXPECT_EQ(host.buttonLabel(), "Export PDF");
        EXPECT_EQ(host.f.shown("match-export-orientation-icon")->property("name"), "phone-landscape");
        EXPECT_NE(host.f.shown("match-export-phase-sheets"), nullptr);

        host.f.click("match-export-scope-all");
        EXPECT_EQ(host.storeLast().scope, MatchExportScope::all);
        EXPECT_EQ(host.text("match-export-summary-text"), QString::fromUtf8("5 tactics · PDF · Landscape"));

        host.f.click("match-export-format-mp4");
        EXPECT_EQ(host.storeLast().format, MatchExportFormat::mp4);
        // MP4 removes two controls and also the third part of the summary. These items are
        // expected to be absent, not just disabled, so shown gives null.
        EXPECT_EQ(host.f.shown("match-export-phase-sheets"), nullptr) << "PDF only";
        EXPECT_EQ(host.f.shown("match-export-orientation"), nullptr) << "no orientation for MP4";
        EXPECT_EQ(host.text("match-export-summary-text"), QString::fromUtf8("5 tactics · MP4"));
        EXPECT_EQ(host.buttonLabel(), "Export MP4");

        // PNG is chosen because the steps below need the orientation control, which MP4 does not
        // show.
        host.f.click("match-export-format-png");
        host.storeLast();
        QQuickItem* names = host.f.shown("match-export-include-playerNames");
        ASSERT_NE(names, nullptr);
        // The switch is searched for inside its own row, so the click cannot land on the switch of
        // another include.
        host.f.kit.click(corvane::testing::findItem(names, "match-export-switch", true));
        const MatchExportRequest withoutNames = host.storeLast();
        EXPECT_FALSE(withoutNames.includes.playerNames);
        EXPECT_TRUE(withoutNames.includes.title) << "only that one field changes";

        const auto value = host.f.view->property("request").value<MatchExportRequestValue>();
        // Sends the control's selected signal directly instead of clicking it. The argument false
        // means portrait, as the landscape field shows afterwards.
        QMetaObject::invokeMethod(host.f.shown("match-export-orientation"), "selected",
                                  Q_ARG(QVariant, false));
        EXPECT_FALSE(host.storeLast().landscape);
        EXPECT_EQ(host.text("match-export-orientation-label"), "Portrait");
        EXPECT_EQ(host.f.shown("match-export-orientation-icon")->property("name"), "phone-portrait");
        EXPECT_EQ(value.request().format, MatchExportFormat::png);
    }
}

TEST(MatchExportOverlay, EveryIncludeIsNamedWholeAndNothingOverlapsAtEachLayout) {
    // German's one-word labels ("Rückennummern") are wider than a phone's column beside the switch.
    for (const auto& [layout, language] : {std::pair{kDesktop, "en"}, std::pair{kPhone, "en"},
                                           std::pair{kPhoneLandscape, "en"}, std::pair{kPhone, "de"},
                                           std::pair{kPhoneLandscape, "de"}}) {
        SCOPED_TRACE(std::string(layout.name) + " " + language);
        ExportHost host(layout, overlayBindings(5));
        // The language changes after the load, so the texts already on screen must follow the new
        // catalog. The settle below lets them be laid out again before anything is measured.
        ASSERT_TRUE(host.f.kit.catalog().setLocaleCode(QString::fromLatin1(language)));
        host.f.kit.settle();
        for (const char* include :
             {"match-export-include-title", "match-export-include-category", "match-export-include-playerNames",
              "match-export-include-shirtNumbers", "match-export-include-navigationHints", "match-export-phase-sheets"}) {
            QQuickItem* row = host.f.shown(include);
            ASSERT_NE(row, nullptr) << include;
            // Comparing with an empty list, rather than testing for emptiness, makes a failure
            // print the texts that were cut.
            EXPECT_EQ(corvane::testing::cutTexts(row), std::vector<std::string>{}) << include;
        }
        const std::vector<std::string> faults = corvane::testing::layoutFaults(host.f.view, layout.size);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST(MatchExportOverlay, WithoutTacticsTheCurrentScopeCannotExport) {
    // The current scope takes one tactic only if there is one: 0 available gives a count of 0,
    // which shows in the summary and blocks the button. With 3 available the count is 1 and the
    // button opens.
    ExportHost empty(kDesktop, overlayBindings(0));
    EXPECT_FALSE(empty.confirmEnabled());
    EXPECT_EQ(empty.text("match-export-summary-text"), QString::fromUtf8("0 tactics · PDF · Landscape"));
    ExportHost some(kDesktop, overlayBindings(3));
    EXPECT_TRUE(some.confirmEnabled());
    QSignalSpy exported(some.f.view, SIGNAL(exportRequested()));
    some.f.click("match-export-confirm");
    EXPECT_EQ(exported.count(), 1);
}

TEST(MatchExportOverlay, WhileBusyTheWayOutIsShutAndTheButtonShowsProgress) {
    ExportHost host(kDesktop, overlayBindings(4, true));
    QSignalSpy closed(host.f.view, SIGNAL(closed()));
    // Three ways out are tried. Cancel takes an ordinary click without effect, while the close
    // button is expected to be disabled and so needs clickDisabled. The point (8, 8) lies near the
    // corner, to meet the scrim and not the dialog above it.
    host.f.click("match-export-cancel");
    host.f.clickDisabled("match-export-close");
    host.f.kit.click(host.f.shown("match-export-scrim"), QPointF(8, 8));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(host.confirmEnabled());
    EXPECT_TRUE(host.ringTurns());
    QSignalSpy exported(host.f.view, SIGNAL(exportRequested()));
    host.f.click("match-export-confirm");
    EXPECT_EQ(exported.count(), 0) << "a busy button takes no click";
    // Progress is still 0 of 0 here, so the label names no numbers; with 3 of 9 set below it
    // switches to the counted form.
    EXPECT_EQ(host.buttonLabel(), QString::fromUtf8("Exporting…"));
    host.f.set("progressDone", 3);
    host.f.set("progressTotal", 9);
    EXPECT_EQ(host.buttonLabel(), "Encoding 3 of 9");
    // The choices stay enabled.
    host.f.click("match-export-format-mp4");
    // The spy has listened since set-up, so a count of one also shows that none of the refused
    // clicks above reported a change.
    EXPECT_EQ(host.changes->count(), 1);

    // Ending the busy state opens the ways out again: cancel and scrim add one closed signal each
    // to the 0 counted before, which gives 2.
    host.f.set("busy", false);
    EXPECT_FALSE(host.ringTurns());
    host.f.click("match-export-cancel");
    host.f.kit.click(host.f.shown("match-export-scrim"), QPointF(8, 8));
    EXPECT_EQ(closed.count(), 2);
}

}  // namespace
}  // namespace corvane::matches

namespace corvane::matches {
namespace {

TEST(MatchExportCaption, DrawsNothingWithoutLinesAndTheLastOfSeveralLarger) {
    for (const auto& layout : {testing::kDesktop, testing::kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        testing::ViewsFixture f;
        ASSERT_NE(f.load("MatchExportCaption", "", layout), nullptr) << f.kit.error;
        // Without lines the root item itself is invisible, so the caption covers nothing.
        EXPECT_FALSE(f.view->isVisible());
        f.set("lines", QStringList{"CORNER · 2 of 5", "Near-post flick"});
        EXPECT_TRUE(f.view->isVisible());
        QQuickItem* eyebrow = f.shown("match-export-caption-line-0");
        QQuickItem* title = f.shown("match-export-caption-line-1");
        ASSERT_NE(eyebrow, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_GT(title->property("font").value<QFont>().pixelSize(),
                  eyebrow->property("font").value<QFont>().pixelSize());
        // A single line is both first and last. It keeps the plain style, because the title style
        // needs a line before it.
        f.set("lines", QStringList{"Near-post flick"});
        EXPECT_FALSE(f.shown("match-export-caption-line-0")->property("title").toBool())
            << "one line: no title style";
    }
}

}  // namespace
}  // namespace corvane::matches

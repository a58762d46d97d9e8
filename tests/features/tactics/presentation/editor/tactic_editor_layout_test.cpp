/*
 * Checks the layout rules of the tactic editor as plain calculations: window sizes, flags and
 * styles go in, and sizes, enum values or section lists come out, with no widget built.
 * Size-dependent cases go through one helper that turns a platform and a window size into a layout
 * context. The rules build on each other, so a bar height expected in one test reappears inside
 * the insets of another and both must change together. Tests share no mutable state and can run in
 * any order. In the table-driven tests a scoped trace tells which row failed.
 */
#include "features/tactics/presentation/editor/tactic_editor_layout.h"

#include <gtest/gtest.h>

namespace corvane::tactics {
namespace {

// The size is passed twice, once for the adapter to classify and once as the raw size, so the
// derived form and the measured width agree unless a test overrides one of them.
EditorLayoutContext contextOf(TargetPlatform platform, double width, double height) {
    return {AppUiAdapter::from(platform, {width, height}), {width, height}};
}

// One window with the values expected for it. dockExtent is the space taken at the bottom, so it
// is 0 whenever the dock sits on the left; timelineHeight is the bar alone, without the gap that
// the insets add.
struct FormCase {
    const char* name;
    TargetPlatform platform;
    double width;
    double height;
    TacticEditorDockPlacement placement;
    double dockExtent;
    double timelineHeight;
    double selectionSide;
};

TEST(TacticEditorLayoutTest, DockTimelineAndSideInsetsFollowTheFormFactor) {
    using P = TacticEditorDockPlacement;
    const FormCase cases[] = {
        {"desktop", TargetPlatform::gnuLinux, 1440, 900, P::left, 0, 72, 340},
        {"narrow desktop window", TargetPlatform::gnuLinux, 1000, 700, P::left, 0, 72, 200},
        // A desktop is left whatever its proportions.
        {"tall desktop window", TargetPlatform::gnuLinux, 700, 1000, P::left, 0, 72, 200},
        {"compact desktop window", TargetPlatform::gnuLinux, 620, 900, P::left, 0, 100, 200},
        {"tablet landscape", TargetPlatform::android, 1024, 768, P::left, 0, 72, 200},
        {"tablet portrait", TargetPlatform::android, 768, 1024, P::bottom, 70, 72, 200},
        {"wide tablet", TargetPlatform::iOS, 1366, 1024, P::left, 0, 72, 340},
        {"phone landscape", TargetPlatform::android, 844, 390, P::left, 0, 60, 0},
        {"phone portrait", TargetPlatform::android, 390, 844, P::bottom, 52, 100, 0},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorLayoutContext context = contextOf(c.platform, c.width, c.height);
        EXPECT_EQ(TacticEditorToolDock::placementOf(context), c.placement);
        EXPECT_EQ(TacticEditorToolDock::bottomExtentOf(context), c.dockExtent);
        EXPECT_EQ(TacticTimelineBar::chromeHeightOf(context), c.timelineHeight);
        // Empty flags mean nothing is hidden, and the last argument switches the timeline inset
        // on, so these are the insets with the whole chrome visible.
        const EditorInsets shown = editorInsetsOf(context, {}, true);
        EXPECT_EQ(shown.dock, c.dockExtent);
        // The inset is the bar height plus a gap of 12: the 72 high desktop bar reserves 84, and
        // the 100 high bar of an upright phone reserves 112.
        EXPECT_EQ(shown.timeline, c.timelineHeight + 12);
        // The side inset has three steps in this table: 340 for the 1366 and 1440 wide windows,
        // 200 for the other desktops and tablets, and 0 for a phone in either orientation.
        EXPECT_EQ(shown.selectionSide, c.selectionSide);
        // chromeHeightOf still returns a non-zero height for this context, so the 0 comes from the
        // last argument alone.
        EXPECT_EQ(editorInsetsOf(context, {}, false).timeline, 0);
    }
}

// Two independent choices give four heights: one row is 60 when compact and 72 at full size, two
// rows are 100 when compact and 116 at full size.
TEST(TacticEditorLayoutTest, TimelineHeightHasFourFormsByCompactnessAndWidth) {
    // Compact (phone landscape chrome or compact width) × one or two rows (below 640 wide).
    EXPECT_EQ(TacticTimelineBar::chromeHeightOf(contextOf(TargetPlatform::android, 844, 390)), 60);
    EXPECT_EQ(TacticTimelineBar::chromeHeightOf(contextOf(TargetPlatform::android, 390, 844)), 100);
    EXPECT_EQ(TacticTimelineBar::chromeHeightOf(contextOf(TargetPlatform::gnuLinux, 1200, 800)), 72);
    EXPECT_EQ(TacticTimelineBar::chromeHeightOf(contextOf(TargetPlatform::gnuLinux, 639, 800)), 100);
    // Two full-size rows need a width class that is not compact below 640.
    EditorLayoutContext wideClass = contextOf(TargetPlatform::gnuLinux, 600, 800);
    // Set after construction so that the width stays 600 while the class alone changes. Classified
    // by its width, a desktop window this narrow counts as compact and would land on 100 instead
    // of 116.
    wideClass.ui.widthClass = LayoutWidthClass::expanded;
    EXPECT_EQ(TacticTimelineBar::chromeHeightOf(wideClass), 116);
    // One unit wider than the 639 case above: the second row goes, but the width class is still
    // compact, hence 60 and not 72.
    EXPECT_EQ(TacticTimelineBar::chromeHeightOf(contextOf(TargetPlatform::gnuLinux, 640, 800)), 60);
    EXPECT_TRUE(TacticTimelineBar::isCompact(contextOf(TargetPlatform::android, 844, 390)));
    EXPECT_FALSE(TacticTimelineBar::isCompact(contextOf(TargetPlatform::gnuLinux, 1024, 768)));
}

// Hiding and revealing are separate answers. Focus mode hides the chrome without offering tap to
// reveal, while hiding by the user or during playback offers it.
TEST(TacticEditorLayoutTest, EveryHidingStateZeroesTheInsets) {
    const EditorLayoutContext phone = contextOf(TargetPlatform::android, 390, 844);
    const struct {
        const char* name;
        EditorChromeFlags flags;
        bool hidden;
        bool tapToReveal;
    } cases[] = {
        {"shown", {}, false, false},
        {"focus mode", {.focusMode = true}, true, false},
        {"hidden by the user", {.hiddenByUser = true}, true, true},
        {"hidden for playback while playing", {.hiddenForPlayback = true, .playing = true}, true, true},
        // The flag alone hides nothing once playback stopped.
        {"hidden for playback, stopped", {.hiddenForPlayback = true}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.flags.hidden(), c.hidden);
        EXPECT_EQ(c.flags.tapToReveal(), c.tapToReveal);
        const EditorInsets insets = editorInsetsOf(phone, c.flags, true);
        // An upright phone is used because both of its insets are non-zero when shown, 52 for the
        // dock and 100 + 12 for the timeline, so a zero can only come from the flags.
        EXPECT_EQ(insets.dock, c.hidden ? 0 : 52);
        EXPECT_EQ(insets.timeline, c.hidden ? 0 : 112);
    }
}

// bottomBarOf returns a single enum value, so the selection bar and the timeline can't both be
// chosen. Animate mode picks the timeline even for a viewer or during playback, where the
// selection bar would be refused.
TEST(TacticEditorLayoutTest, AtMostOneBottomBarIsBuilt) {
    // playersTool is not set here, yet the selection bar is expected, so the row relies on that
    // input defaulting to true; the draw tool row has to switch it off explicitly.
    const EditorBottomBarInputs editing{.canEdit = true};
    const struct {
        const char* name;
        // Playback is carried twice, in the inputs and in the chrome flags. The last row sets both
        // because hiddenForPlayback takes effect only together with the playing flag of the chrome
        // itself.
        EditorBottomBarInputs inputs;
        EditorBottomBar bar;
    } cases[] = {
        {"editor with the players tool", editing, EditorBottomBar::selection},
        {"viewer", {.canEdit = false}, EditorBottomBar::none},
        {"playing", {.canEdit = true, .playing = true}, EditorBottomBar::none},
        {"draw tool", {.canEdit = true, .playersTool = false}, EditorBottomBar::none},
        {"note selected", {.canEdit = true, .noteSelected = true}, EditorBottomBar::none},
        {"side panel open", {.canEdit = true, .sidePanelOpen = true}, EditorBottomBar::none},
        {"focus mode", {.canEdit = true, .chrome = {.focusMode = true}}, EditorBottomBar::none},
        // Tap to reveal keeps the selection bar.
        {"hidden by the user",
         {.canEdit = true, .chrome = {.hiddenByUser = true}},
         EditorBottomBar::selection},
        {"animate mode", {.canEdit = true, .animateMode = true}, EditorBottomBar::timeline},
        {"animate mode for a viewer, playing",
         {.canEdit = false, .playing = true, .animateMode = true},
         EditorBottomBar::timeline},
        {"animate mode, hidden for playback",
         {.canEdit = true,
          .playing = true,
          .animateMode = true,
          .chrome = {.hiddenForPlayback = true, .playing = true}},
         EditorBottomBar::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bottomBarOf(c.inputs), c.bar);
    }
}

// The first sticky call is the baseline. Each refused call differs from a passing one in a single
// argument, so a failure points at the condition that was lost.
TEST(TacticEditorLayoutTest, NoteStylePanelNeedsAnEditableNonCrestNoteAndNoSidePanel) {
    EXPECT_TRUE(showsNoteStylePanel(BoardNoteKind::sticky, true, false, false, false));
    EXPECT_TRUE(showsNoteStylePanel(BoardNoteKind::blocked, true, false, false, false));
    EXPECT_FALSE(showsNoteStylePanel(std::nullopt, true, false, false, false));
    EXPECT_FALSE(showsNoteStylePanel(BoardNoteKind::crest, true, false, false, false));
    EXPECT_FALSE(showsNoteStylePanel(BoardNoteKind::sticky, false, false, false, false));
    EXPECT_FALSE(showsNoteStylePanel(BoardNoteKind::sticky, true, true, false, false));
    EXPECT_FALSE(showsNoteStylePanel(BoardNoteKind::sticky, true, false, true, false));
    EXPECT_FALSE(showsNoteStylePanel(BoardNoteKind::sticky, true, false, false, true));
}

// Back undoes one layer per press. With a panel and a note both open, the first press closes the
// panel, the second clears the note and the third pops the page.
TEST(TacticEditorLayoutTest, BackPopsOnlyWithoutPanelsOrNote) {
    EXPECT_EQ(backStepOf(false, false, false), EditorBackStep::pop);
    EXPECT_EQ(backStepOf(true, false, false), EditorBackStep::closeSidePanels);
    EXPECT_EQ(backStepOf(false, true, true), EditorBackStep::closeSidePanels);
    EXPECT_EQ(backStepOf(false, false, true), EditorBackStep::clearNote);
}

// The order is multi-select, side panels, draft arrow, selection. The first row has everything
// active at once and must still only leave multi-select.
TEST(TacticEditorLayoutTest, EscapeTakesTheFirstMatchAndAsksForTheDraftOnlyWhenNeeded) {
    const struct {
        const char* name;
        bool selectPlayers, appearance, camera, draft;
        EditorEscapeStep step;
        bool askedForDraft;
    } cases[] = {
        {"multi-select before panels", true, true, true, true, EditorEscapeStep::leaveSelectPlayers, false},
        {"appearance panel", false, true, false, true, EditorEscapeStep::closeSidePanels, false},
        {"camera panel", false, false, true, true, EditorEscapeStep::closeSidePanels, false},
        {"draft arrow", false, false, false, true, EditorEscapeStep::cancelDraft, true},
        {"nothing else", false, false, false, false, EditorEscapeStep::clearSelection, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        // The draft state is passed as a callback so that the test can see whether it was queried.
        // The first three rows do have a draft, but an earlier match must win without calling it.
        const EditorEscapeStep step = escapeStepOf(c.selectPlayers, c.appearance, c.camera, [&] {
            asked = true;
            return c.draft;
        });
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(asked, c.askedForDraft);
    }
}

// Widths are tested on both sides of each limit, and the limit itself belongs to the roomier form:
// labels show from 1360, and the top bar stops being compact at 1180.
TEST(TacticEditorLayoutTest, BarsChangeFormAtTheirWidths) {
    const auto desktop = [](double width) {
        return contextOf(TargetPlatform::gnuLinux, width, 900);
    };
    EXPECT_TRUE(TacticEditorTopBar::showsModeLabels(desktop(1400)));
    EXPECT_TRUE(TacticEditorTopBar::showsModeLabels(desktop(1360)));
    EXPECT_FALSE(TacticEditorTopBar::showsModeLabels(desktop(1359)));
    EXPECT_FALSE(TacticEditorTopBar::isCompact(desktop(1200)));
    EXPECT_FALSE(TacticEditorTopBar::isCompact(desktop(1180)));
    EXPECT_TRUE(TacticEditorTopBar::isCompact(desktop(1179)));
    // These checks take a bare width instead of a context. isStacked turns at 600, a different
    // limit from the 640 at which chromeHeightOf changes its row count.
    EXPECT_TRUE(TacticTimelineBar::isStacked(599));
    EXPECT_FALSE(TacticTimelineBar::isStacked(600));
    EXPECT_TRUE(PlayerSelectionBar::isCompact(599));
    EXPECT_FALSE(PlayerSelectionBar::isCompact(600));
}

// The top is 76 plus the safe inset, so 47 gives 123. The panel width is the window less 32, held
// between 0 and 360: 390 gives 358, 1440 is capped at 360, and 20 would be negative and becomes 0.
TEST(TacticEditorLayoutTest, SidePanelsSitBelowTheSafeTopAndNeverExceed360) {
    EXPECT_EQ(sidePanelPlaceOf(1440, 0), (EditorSidePanelPlace{76, 12, 360}));
    EXPECT_EQ(sidePanelPlaceOf(390, 47), (EditorSidePanelPlace{123, 12, 358}));
    EXPECT_EQ(sidePanelPlaceOf(20, 0), (EditorSidePanelPlace{76, 12, 0}));
}

TEST(TacticEditorLayoutTest, ArrowMenuPutsRunWithBallAfterDribbleInFootballAndFutsal) {
    using K = LineKind;
    // Five rows share this list, so any difference between their menus comes from the sport alone.
    const std::vector<K> runDribbleWithBall{K::run, K::dribble, K::runWithBall};
    const struct {
        const char* sport;
        std::vector<K> allowed;
        // In football and futsal the presence of dribble decides: runWithBall is placed after it
        // even when the allowed list lacks it, and is dropped when dribble is missing. The other
        // sports here drop it outright. Remaining kinds keep their order.
        std::vector<K> offered;
    } cases[] = {
        {"football", runDribbleWithBall, {K::run, K::dribble, K::runWithBall}},
        {"futsal", runDribbleWithBall, {K::run, K::dribble, K::runWithBall}},
        {"handball", runDribbleWithBall, {K::run, K::dribble}},
        {"basketball", runDribbleWithBall, {K::run, K::dribble}},
        {"rugby", runDribbleWithBall, {K::run, K::dribble}},
        {"football", {K::run, K::dribble}, {K::run, K::dribble, K::runWithBall}},
        {"football", {K::runWithBall, K::run}, {K::run}},
        {"football", {K::run}, {K::run}},
        {"rugby", {K::shoot}, {K::shoot}},
        {"football", {K::pass, K::shoot}, {K::pass, K::shoot}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sport);
        EXPECT_EQ(arrowMenuKindsOf(c.allowed, c.sport), c.offered);
    }
}

TEST(TacticEditorLayoutTest, ClockTruncatesToTenths) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {0, "0:00.0"},     {5000, "0:05.0"},    {83450, "1:23.4"}, {59999, "0:59.9"},
        {60000, "1:00.0"}, {600000, "10:00.0"}, {99, "0:00.0"},    {-40, "0:00.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(timelineClockText(c.ms), c.text);
    }
}

TEST(TacticEditorLayoutTest, NoteSheetSectionsFollowTheKindAndTheFrame) {
    using S = NoteSheetSection;
    // Starts from the preset of the kind and overwrites only the frame, so the sections depend on
    // the kind, on hasFrameId and on whether a frame is stored. Results are compared as vectors,
    // so order counts too.
    const auto sections = [](BoardNoteKind kind, bool hasFrameId, std::optional<std::string> frame = {}) {
        BoardNoteStyle style = BoardNoteStyle::presetFor(kind);
        style.frameId = std::move(frame);
        return noteSheetSectionsOf(style, hasFrameId);
    };
    EXPECT_EQ(sections(BoardNoteKind::sticky, false),
              (std::vector<S>{S::preview, S::presets, S::body, S::font, S::size, S::orientation, S::paper,
                              S::ink}));
    EXPECT_EQ(sections(BoardNoteKind::callout, false),
              (std::vector<S>{S::preview, S::presets, S::body, S::font, S::size, S::paper, S::ink,
                              S::widthHeight}));
    EXPECT_EQ(sections(BoardNoteKind::headline, false),
              (std::vector<S>{S::preview, S::presets, S::body, S::font, S::size, S::ink, S::widthHeight}));
    EXPECT_EQ(sections(BoardNoteKind::blocked, false),
              (std::vector<S>{S::presets, S::body, S::paper, S::ink}));
    EXPECT_EQ(sections(BoardNoteKind::space, true),
              (std::vector<S>{S::presets, S::body, S::paper, S::ink, S::thisFrame}));
    EXPECT_EQ(sections(BoardNoteKind::focus, true, "f1"), (std::vector<S>{S::thisFrame, S::firstFrame}));
    // A focus note has nothing but frame sections, so without a current or stored frame its sheet
    // is empty.
    EXPECT_EQ(sections(BoardNoteKind::focus, false), (std::vector<S>{}));
    // A crest gets no sections even when both frame conditions hold.
    EXPECT_TRUE(sections(BoardNoteKind::crest, true, "f1").empty());
    // The first-frame switch follows the stored frame, not the frame shown.
    EXPECT_EQ(sections(BoardNoteKind::blocked, false, "f1").back(), S::firstFrame);
}

// The same preset gives a different ink depending on the kind: sticky and space notes get the dark
// one, while a headline takes the ink of the preset itself.
TEST(TacticEditorLayoutTest, PresetsKeepDarkInkOnPaperKinds) {
    EXPECT_EQ(notePresetColorsOf(NotePreset::clean, BoardNoteKind::headline).ink, 0xFFF7F9FCu);
    EXPECT_EQ(notePresetColorsOf(NotePreset::clean, BoardNoteKind::sticky).ink, 0xFF091524u);
    EXPECT_EQ(notePresetColorsOf(NotePreset::contrast, BoardNoteKind::space).ink, 0xFF091524u);
    EXPECT_EQ(notePresetColorsOf(NotePreset::contrast, BoardNoteKind::headline).ink, 0xFFFFB547u);
    BoardNoteStyle style = BoardNoteStyle::presetFor(BoardNoteKind::sticky);
    style.inkColor = 0xFF08C7C5;
    style.paperColor = 0xFF071526;
    EXPECT_TRUE(notePresetSelected(NotePreset::focus, style));
    // Colours still match at this point, so the lost selection shows that the font is part of the
    // comparison as well.
    style.font = BoardNoteFont::serif;
    EXPECT_FALSE(notePresetSelected(NotePreset::focus, style));
    EXPECT_EQ(noteWidthSliderMax(BoardNoteKind::callout), 0.4);
    EXPECT_EQ(noteWidthSliderMax(BoardNoteKind::headline), 0.92);
}

TEST(TacticEditorLayoutTest, NoteSheetTakesOutsideChangesWithoutInterruptingTyping) {
    BoardNoteStyle input = BoardNoteStyle::presetFor(BoardNoteKind::sticky);
    input.body = "Press";
    // The edit changes only the body and the outside style only the paper colour, so each later
    // check reveals which of the two a value was taken from.
    BoardNoteStyle edited = input;
    edited.body = "Press high";
    BoardNoteStyle outside = input;
    outside.paperColor = 0xFFD6E8FF;

    // The editor hands back the previous style or the edited one: the edit stands.
    EXPECT_EQ(noteSheetTakeOver(input, input, edited, false, "Press high").edited, edited);
    EXPECT_EQ(noteSheetTakeOver(edited, input, edited, false, "Press high").edited, edited);

    // An outside colour while typing: the colour is taken, the text being typed stays.
    const NoteSheetTakeOver typing = noteSheetTakeOver(outside, input, edited, true, "Press high up");
    EXPECT_EQ(typing.edited.paperColor, 0xFFD6E8FF);
    // The body comes from the live field text, which is already ahead of the "Press high" held in
    // the edited style.
    EXPECT_EQ(typing.edited.body, "Press high up");
    // No text is returned because writing to a focused field would disturb the typing. The check
    // is for an absent value, not an empty string.
    EXPECT_FALSE(typing.fieldText);

    // Without focus (an undo), the new style is taken and the field follows its body.
    const NoteSheetTakeOver undone = noteSheetTakeOver(outside, input, edited, false, "Press high");
    EXPECT_EQ(undone.edited, outside);
    EXPECT_EQ(undone.fieldText, std::optional<std::string>("Press"));
    // The field already reads "Press", the body of the incoming style, so there is nothing to
    // rewrite.
    EXPECT_FALSE(noteSheetTakeOver(outside, input, edited, false, "Press").fieldText);
}

}  // namespace
}  // namespace corvane::tactics

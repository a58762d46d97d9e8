/*
 * Works out the editor's layout and note sheet rules as functions of their arguments, with no
 * state kept between calls. `adapterFor` settles the form factor first, and the dock, timeline and
 * top bar rules read it through the context. `editorInsetsOf` then combines the dock and timeline
 * extents into the space the chrome takes. The later functions pick which bar, panel, menu entries
 * and note sections show, and reconcile a note being edited with one arriving from outside.
 */
#include "features/tactics/presentation/editor/tactic_editor_layout.h"

#include <algorithm>
#include <cstdio>

namespace corvane::tactics {

namespace detail_editor_layout {

bool isZone(BoardNoteKind kind) {
    return kind == BoardNoteKind::space || kind == BoardNoteKind::blocked;
}

bool isCard(BoardNoteKind kind) {
    return kind == BoardNoteKind::sticky || kind == BoardNoteKind::callout || kind == BoardNoteKind::headline;
}

}  // namespace detail_editor_layout

// A desktop window whose shorter side is under 600 gets the phone form: 900 by 500 turns into a
// phone, 900 by 600 stays a desktop. The width class is kept as the adapter gave it.
AppUiAdapter EditorLayoutContext::adapterFor(TargetPlatform platform, LogicalSize screen) {
    AppUiAdapter ui = AppUiAdapter::from(platform, screen);
    // A size not known yet (0 by 0) keeps the platform's form.
    if (ui.formFactor == AppFormFactor::desktop && screen.width > 0 && screen.height > 0 &&
        std::min(screen.width, screen.height) < 600) {
        ui.formFactor = AppFormFactor::phone;
        // Set again because the form factor has just changed under the adapter's own choice.
        ui.sideRail = ui.widthClass != LayoutWidthClass::compact;
    }
    return ui;
}

TacticEditorDockPlacement TacticEditorToolDock::placementOf(const EditorLayoutContext& context) {
    return context.desktop() || !context.portrait() ? TacticEditorDockPlacement::left
                                                    : TacticEditorDockPlacement::bottom;
}

// A dock on the left takes nothing from the bottom. At the bottom it takes 40 + 12 = 52 on a phone
// and 58 + 12 = 70 otherwise.
double TacticEditorToolDock::bottomExtentOf(const EditorLayoutContext& context) {
    if (placementOf(context) == TacticEditorDockPlacement::left) {
        return 0;
    }
    return (context.phone() ? 40.0 : 58.0) + 12.0;
}

bool TacticTimelineBar::isCompact(const EditorLayoutContext& context) {
    return context.ui.usePhoneLandscapeChrome() || context.ui.widthClass == LayoutWidthClass::compact;
}

// A compact bar on a 390 wide screen has two rows: 4 * 2 + 12 + 40 * 2 = 100. A roomy one at 1280
// has one: 8 * 2 + 12 + 44 = 72. The second row depends on the whole screen's width, not on the
// width left for the bar.
double TacticTimelineBar::chromeHeightOf(const EditorLayoutContext& context) {
    const bool compact = isCompact(context);
    const double margin = compact ? 4.0 : 8.0;
    const double button = compact ? 40.0 : 44.0;
    const double rows = context.screen.width < 640 ? 2.0 : 1.0;
    return margin * 2 + 12.0 + button * rows;
}

bool TacticTimelineBar::isStacked(double availableWidth) {
    return availableWidth < 600;
}

bool PlayerSelectionBar::isCompact(double availableWidth) {
    return availableWidth < 600;
}

bool TacticEditorTopBar::isCompact(const EditorLayoutContext& context) {
    return context.ui.widthClass == LayoutWidthClass::compact || context.screen.width < 1180;
}

bool TacticEditorTopBar::showsModeLabels(const EditorLayoutContext& context) {
    return context.screen.width >= 1360;
}

// The width leaves 32 of the screen free until it reaches 360: 320 gives 288, 392 and more give
// 360, and under 32 it stops at 0 instead of going negative.
EditorSidePanelPlace sidePanelPlaceOf(double screenWidth, double safeTop) {
    return {safeTop + 76.0, 12.0, std::clamp(screenWidth - 32.0, 0.0, 360.0)};
}

// Hidden chrome leaves the dock and timeline insets at their defaults, but the selection side
// inset is set regardless, as it depends only on the form and width.
EditorInsets editorInsetsOf(const EditorLayoutContext& context, const EditorChromeFlags& chrome,
                            bool animateMode) {
    EditorInsets insets;
    if (!chrome.hidden()) {
        insets.dock = TacticEditorToolDock::bottomExtentOf(context);
        if (animateMode) {
            insets.timeline = TacticTimelineBar::chromeHeightOf(context) + 12.0;
        }
    }
    if (!context.phone()) {
        insets.selectionSide = context.screen.width >= 1100 ? 340.0 : 200.0;
    }
    return insets;
}

EditorBottomBar bottomBarOf(const EditorBottomBarInputs& in) {
    // Animate mode decides alone, so hiding the chrome there gives no bar and never falls through
    // to the selection bar.
    if (in.animateMode) {
        return in.chrome.hidden() ? EditorBottomBar::none : EditorBottomBar::timeline;
    }
    const bool selection = in.canEdit && !in.playing && !in.chrome.focusMode && !in.sidePanelOpen &&
                           in.playersTool && !in.noteSelected;
    return selection ? EditorBottomBar::selection : EditorBottomBar::none;
}

bool showsNoteStylePanel(std::optional<BoardNoteKind> selectedNoteKind, bool canEdit, bool playing,
                         bool focusMode, bool sidePanelOpen) {
    // The optional is tested before it is read. A crest is left out here just as
    // `noteSheetSectionsOf` gives it no sections.
    return selectedNoteKind && *selectedNoteKind != BoardNoteKind::crest && canEdit && !playing &&
           !focusMode && !sidePanelOpen;
}

// Each step back undoes one layer: open panels close first, then the note is deselected, and only
// then does the screen pop.
EditorBackStep backStepOf(bool appearanceOpen, bool cameraOpen, bool noteSelected) {
    if (appearanceOpen || cameraOpen) {
        return EditorBackStep::closeSidePanels;
    }
    return noteSelected ? EditorBackStep::clearNote : EditorBackStep::pop;
}

std::vector<LineKind> arrowMenuKindsOf(const std::vector<LineKind>& allowedKinds, std::string_view sportId) {
    const bool withBall = sportId == "football" || sportId == "futsal";
    std::vector<LineKind> kinds;
    for (LineKind kind : allowedKinds) {
        // Skipped wherever it stands in the input, because it is added below right after dribble.
        // Football with dribble and runWithBall allowed lists each once; another sport keeps
        // dribble alone.
        if (kind == LineKind::runWithBall) {
            continue;
        }
        kinds.push_back(kind);
        if (kind == LineKind::dribble && withBall) {
            kinds.push_back(LineKind::runWithBall);
        }
    }
    return kinds;
}

std::string timelineClockText(std::int64_t ms) {
    // Cuts to whole tenths without rounding, and negative times count as zero: 83456 ms is 834
    // tenths, shown as 1:23.4. Minutes are not folded into hours, so an hour reads 60:00.0.
    const std::int64_t tenths = std::max<std::int64_t>(ms, 0) / 100;
    const std::int64_t minutes = tenths / 600;
    const std::int64_t seconds = (tenths / 10) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds), static_cast<long long>(tenths % 10));
    return text;
}

// The push order is the order of the result. A sticky gets preview, presets, body, font, size,
// orientation, paper and ink before the frame sections.
std::vector<NoteSheetSection> noteSheetSectionsOf(const BoardNoteStyle& style, bool hasFrameId) {
    using S = NoteSheetSection;
    using detail_editor_layout::isCard;
    using detail_editor_layout::isZone;
    const BoardNoteKind kind = style.kind;
    std::vector<S> sections;
    if (kind == BoardNoteKind::crest) {
        return sections;
    }
    // A focus note skips all styling and can only have the frame sections below.
    if (kind != BoardNoteKind::focus) {
        if (isCard(kind)) {
            sections.push_back(S::preview);
        }
        sections.push_back(S::presets);
        sections.push_back(S::body);
        if (isCard(kind)) {
            sections.push_back(S::font);
            sections.push_back(S::size);
        }
        if (kind == BoardNoteKind::sticky) {
            sections.push_back(S::orientation);
        }
        if (kind == BoardNoteKind::sticky || kind == BoardNoteKind::callout || isZone(kind)) {
            sections.push_back(S::paper);
        }
        sections.push_back(S::ink);
        if (kind == BoardNoteKind::callout || kind == BoardNoteKind::headline) {
            sections.push_back(S::widthHeight);
        }
    }
    // The two frame sections are independent: one needs a frame id at hand, the other a note
    // already tied to a frame, so both can appear.
    if (hasFrameId) {
        sections.push_back(S::thisFrame);
    }
    if (style.frameId) {
        sections.push_back(S::firstFrame);
    }
    return sections;
}

NotePresetColors notePresetColorsOf(NotePreset preset, BoardNoteKind kind) {
    // These are the kinds that also get a paper section. For the others, clean and contrast use
    // one colour for both ink and paper.
    const bool darkInk =
        kind == BoardNoteKind::sticky || kind == BoardNoteKind::callout || detail_editor_layout::isZone(kind);
    switch (preset) {
        case NotePreset::clean:
            return {darkInk ? 0xFF091524u : 0xFFF7F9FCu, 0xFFF7F9FCu};
        case NotePreset::focus:
            return {0xFF08C7C5u, 0xFF071526u};
        case NotePreset::contrast:
            return {darkInk ? 0xFF091524u : 0xFFFFB547u, 0xFFFFB547u};
    }
    return {};
}

// The selection is derived from the style, not stored: changing either colour or leaving the sans
// font deselects the preset.
bool notePresetSelected(NotePreset preset, const BoardNoteStyle& style) {
    const NotePresetColors colors = notePresetColorsOf(preset, style.kind);
    return style.paperColor == colors.paper && style.inkColor == colors.ink &&
           style.font == BoardNoteFont::sans;
}

double noteWidthSliderMax(BoardNoteKind kind) {
    return kind == BoardNoteKind::headline ? 0.92 : 0.4;
}

NoteSheetTakeOver noteSheetTakeOver(const BoardNoteStyle& incoming, const BoardNoteStyle& previousInput,
                                    const BoardNoteStyle& edited, bool bodyFocused,
                                    const std::string& fieldText) {
    // An incoming style equal to the edit is its own echo, and one equal to the previous input
    // brings nothing new, so local edits stay and the field is left alone.
    if (incoming == edited || incoming == previousInput) {
        return {edited, std::nullopt};
    }
    if (bodyFocused) {
        // While the body is being typed in, the field's text wins over the incoming body, but
        // every other value is taken over.
        BoardNoteStyle taken = incoming;
        taken.body = fieldText;
        return {std::move(taken), std::nullopt};
    }
    NoteSheetTakeOver result{incoming, std::nullopt};
    // New field text is handed back only when it differs: a field holding "ab" against an incoming
    // "abc" gets "abc", and an equal one is not rewritten.
    if (fieldText != incoming.body) {
        result.fieldText = incoming.body;
    }
    return result;
}

}  // namespace corvane::tactics

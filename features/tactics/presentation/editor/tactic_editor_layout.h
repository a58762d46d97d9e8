#pragma once

// The tactic editor screen's layout and chrome rules as plain functions over the window and the
// editor's flags: where the tool dock sits and what it takes at the bottom, the timeline bar's
// height, the bottom insets, which bottom bar is built, when the chrome is hidden, what the system
// back and Escape do, the widths at which the bars change form, the side panels' place, the arrow
// menu's kinds, the timeline clock and the note sheet's sections. The QML only binds to them.
// Sizes are logical pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout/app_ui_adapter.h"
#include "core/painting/board_note_style.h"
#include "features/tactics/domain/arrows/line_kind.h"

namespace corvane::tactics {

/// What the layout reads of the window.
struct EditorLayoutContext {
    AppUiAdapter ui{};
    LogicalSize screen{};
    /// The window is taller than wide.
    bool portrait() const { return screen.height > screen.width; }
    bool phone() const { return ui.formFactor == AppFormFactor::phone; }
    bool desktop() const { return ui.formFactor == AppFormFactor::desktop; }

    /// The editor's adapter for a window: the app's, except that a desktop window whose shorter side
    /// is a phone's lays the editor out in the phone's forms (the bottom bar's when it is compact, the
    /// landscape chrome otherwise), where the desktop's bars and dock do not fit.
    static AppUiAdapter adapterFor(TargetPlatform platform, LogicalSize screen);
};

enum class TacticEditorDockPlacement { left, bottom };
/// The catalog panes of the tool dock.
enum class TacticDockPane { players, objects };

namespace TacticEditorToolDock {
/// Left on the desktop form factor or whenever the screen is not in portrait, else at the bottom.
TacticEditorDockPlacement placementOf(const EditorLayoutContext& context);
/// The height the dock takes at the bottom: 40 on a phone or 58 otherwise, plus 12 of margin; 0 at
/// the left.
double bottomExtentOf(const EditorLayoutContext& context);
}  // namespace TacticEditorToolDock

namespace TacticTimelineBar {
/// Compact in the phone-landscape chrome or the compact width class.
bool isCompact(const EditorLayoutContext& context);
/// The bar's height: two rows of controls when the screen is narrower than 640, else one.
double chromeHeightOf(const EditorLayoutContext& context);
/// Below 600 of available width the track stands above the buttons and the clock is left out.
bool isStacked(double availableWidth);
}  // namespace TacticTimelineBar

namespace PlayerSelectionBar {
/// Below 600 of available width the bar takes its compact form with a menu.
bool isCompact(double availableWidth);
}  // namespace PlayerSelectionBar

namespace TacticEditorTopBar {
/// The desktop bar is compact in the compact width class or below 1180 of width.
bool isCompact(const EditorLayoutContext& context);
/// The mode segment shows its labels from 1360 of width.
bool showsModeLabels(const EditorLayoutContext& context);
}  // namespace TacticEditorTopBar

/// The right-edge panels (camera, note style, board appearance) share one place.
struct EditorSidePanelPlace {
    double top = 0;
    double right = 0;
    double width = 0;
    friend bool operator==(const EditorSidePanelPlace&, const EditorSidePanelPlace&) = default;
};
/// Top at the safe top plus 76, 12 from the right, the screen width minus 32 clamped to 0..360.
EditorSidePanelPlace sidePanelPlaceOf(double screenWidth, double safeTop);

/// The three states that hide the chrome.
struct EditorChromeFlags {
    bool focusMode = false;
    bool hiddenByUser = false;
    bool hiddenForPlayback = false;
    bool playing = false;

    /// A tap anywhere on the board brings the chrome back.
    bool tapToReveal() const { return hiddenByUser || (hiddenForPlayback && playing); }
    bool hidden() const { return focusMode || tapToReveal(); }
};

/// The bottom insets of the editor's panels.
struct EditorInsets {
    /// What the tool dock takes at the bottom; 0 while the chrome is hidden.
    double dock = 0;
    /// The timeline bar's height plus 12 in animate mode; 0 otherwise or while the chrome is hidden.
    double timeline = 0;
    /// Left and right of the player selection bar: 0 on phones, 340 from 1100 wide, else 200.
    double selectionSide = 0;
    friend bool operator==(const EditorInsets&, const EditorInsets&) = default;
};
EditorInsets editorInsetsOf(const EditorLayoutContext& context, const EditorChromeFlags& chrome,
                            bool animateMode);

enum class EditorBottomBar { none, selection, timeline };

/// What decides which bottom bar is built.
struct EditorBottomBarInputs {
    bool canEdit = false;
    bool playing = false;
    bool animateMode = false;
    /// The tool in force is players.
    bool playersTool = true;
    bool noteSelected = false;
    bool sidePanelOpen = false;
    EditorChromeFlags chrome{};
};
/// The timeline bar in animate mode while the chrome shows; else the player selection bar for an
/// editor with the players tool, nothing playing, selected or open and not in focus mode (the
/// tap-to-reveal states keep it).
EditorBottomBar bottomBarOf(const EditorBottomBarInputs& inputs);

/// The note style panel needs a selected note that is not a crest, an editor, no playback, no
/// focus mode and neither side panel.
bool showsNoteStylePanel(std::optional<BoardNoteKind> selectedNoteKind, bool canEdit, bool playing,
                         bool focusMode, bool sidePanelOpen);

/// The system back action.
enum class EditorBackStep { pop, closeSidePanels, clearNote };
/// Pops at once when no side panel is open and no note is selected; a refused back closes the side
/// panels when either is open, else clears the selected note.
EditorBackStep backStepOf(bool appearanceOpen, bool cameraOpen, bool noteSelected);

/// Escape, first match wins.
enum class EditorEscapeStep { leaveSelectPlayers, closeSidePanels, cancelDraft, clearSelection };
/// `draftCancelled` asks the board to cancel an arrow being drawn from an anchor and says whether it
/// did; it is asked only when no earlier step matched.
template <typename CancelDraft>
EditorEscapeStep escapeStepOf(bool selectPlayersMode, bool appearanceOpen, bool cameraOpen,
                              CancelDraft&& draftCancelled) {
    if (selectPlayersMode) {
        return EditorEscapeStep::leaveSelectPlayers;
    }
    if (appearanceOpen || cameraOpen) {
        return EditorEscapeStep::closeSidePanels;
    }
    return draftCancelled() ? EditorEscapeStep::cancelDraft : EditorEscapeStep::clearSelection;
}

/// The arrow menu's kinds in the order offered: `allowedKinds` without run-with-ball, which follows
/// dribble in football and futsal only.
std::vector<LineKind> arrowMenuKindsOf(const std::vector<LineKind>& allowedKinds, std::string_view sportId);

/// Minutes, a colon, two digits of seconds, a point and the tenths (truncated): 83450 → "1:23.4".
std::string timelineClockText(std::int64_t ms);

/// The note style sheet's sections, in order.
enum class NoteSheetSection {
    preview,
    presets,
    body,
    font,
    size,
    orientation,
    paper,
    ink,
    widthHeight,
    thisFrame,
    firstFrame
};
/// The sections shown for a style: by kind, "This frame only" only with a frame id, the first-frame
/// switch only while the style is limited to a frame. Empty for a crest.
std::vector<NoteSheetSection> noteSheetSectionsOf(const BoardNoteStyle& style, bool hasFrameId);

/// The preset chips of the sheet.
enum class NotePreset { clean, focus, contrast };
struct NotePresetColors {
    std::uint32_t ink = 0;
    std::uint32_t paper = 0;
};
NotePresetColors notePresetColorsOf(NotePreset preset, BoardNoteKind kind);
/// Selected when paper and ink equal the preset's and the font is sans.
bool notePresetSelected(NotePreset preset, const BoardNoteStyle& style);

/// The sheet's width slider range for a callout (to 0.4) or a headline (to 0.92).
double noteWidthSliderMax(BoardNoteKind kind);

/// What the sheet does when the editor hands it a style from outside.
struct NoteSheetTakeOver {
    /// The sheet's edited style after the change.
    BoardNoteStyle edited;
    /// The body field is to be set to this text, cursor at its end; none keeps the field.
    std::optional<std::string> fieldText{};
};
/// Unchanged when the new style equals the edited one or the previous input (the edit in progress
/// stands); while the body field has focus the field's text replaces the new body, so typing is
/// never interrupted; otherwise the new style is taken and the field follows its body.
NoteSheetTakeOver noteSheetTakeOver(const BoardNoteStyle& incoming, const BoardNoteStyle& previousInput,
                                    const BoardNoteStyle& edited, bool bodyFocused,
                                    const std::string& fieldText);

}  // namespace corvane::tactics

#pragma once

// What the tactic editor's state asks of its screen: toasts, dialogs, menus, pages and the board.
// The screen implements it; the default answers as a screen that shows nothing would (a dialog is
// dismissed, a menu chooses nothing, the board is idle).
#include <QFuture>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "features/tactics/domain/arrows/line_kind.h"

namespace corvane::tactics {

enum class EditorToastIcon { check, info, error, lock };

/// The arrow's context menu as the screen shows it.
struct ArrowMenuRequest {
    db::TacticAction arrow;
    /// Screen position, logical pixels.
    double x = 0.0;
    double y = 0.0;
    /// In the order offered.
    std::vector<LineKind> kinds{};
    LineKind currentKind = LineKind::run;
    bool showsInMatches = true;
    std::string sportId;
};

struct ArrowMenuChoice {
    enum class Action { kind, showInMatches, remove };
    Action action = Action::kind;
    LineKind kind = LineKind::run;
    /// For `showInMatches`: the state to store.
    bool shown = false;
};

class TacticEditorUi {
public:
    virtual ~TacticEditorUi() = default;

    virtual void showToast(const std::string& text, EditorToastIcon icon);
    /// The unsaved-tactic dialog: "save", "draft", "discard", or none when dismissed.
    virtual QFuture<std::optional<std::string>> askUnsavedChoice();
    /// Replaces the current location.
    virtual void navigate(const std::string& location);
    /// Whether cloud features are available; shows why not when they are not.
    virtual bool ensureOnline();
    virtual void openShareDialog(const std::string& tacticId);
    /// Marks the thread read and opens the comments sheet.
    virtual void openCommentsSheet(bool canComment, const std::string& tacticId);
    virtual QFuture<std::optional<ArrowMenuChoice>> showArrowMenu(const ArrowMenuRequest& request);
    /// Completes once the board has no gesture commit running.
    virtual QFuture<void> waitForBoardIdle();
    /// Cancels an arrow being drawn from an anchor; whether there was one.
    virtual bool cancelPendingCreate();
    /// The keyboard focus lies in an editable text field.
    virtual bool isEditingText() const;
    /// The desktop form factor (playback keeps the chrome there).
    virtual bool isDesktop() const;
};

}  // namespace corvane::tactics

/*
 * Answers every request of the editor without a screen: the void calls ignore their arguments, and
 * the futures are returned already finished, so a continuation never waits on a user.
 */
#include "features/tactics/presentation/editor/tactic_editor_ui.h"

namespace corvane::tactics {

void TacticEditorUi::showToast(const std::string&, EditorToastIcon) {}

QFuture<std::optional<std::string>> TacticEditorUi::askUnsavedChoice() {
    // Holds no choice, which shouldLeaveAfterUnsavedChoice turns into false.
    return QtFuture::makeReadyFuture(std::optional<std::string>{});
}

void TacticEditorUi::navigate(const std::string&) {}

bool TacticEditorUi::ensureOnline() {
    return false;
}

void TacticEditorUi::openShareDialog(const std::string&) {}

void TacticEditorUi::openCommentsSheet(bool, const std::string&) {}

QFuture<std::optional<ArrowMenuChoice>> TacticEditorUi::showArrowMenu(const ArrowMenuRequest&) {
    // An empty optional, not a default ArrowMenuChoice, which would read as picking the run line.
    return QtFuture::makeReadyFuture(std::optional<ArrowMenuChoice>{});
}

QFuture<void> TacticEditorUi::waitForBoardIdle() {
    return QtFuture::makeReadyFuture();
}

bool TacticEditorUi::cancelPendingCreate() {
    return false;
}

bool TacticEditorUi::isEditingText() const {
    return false;
}

bool TacticEditorUi::isDesktop() const {
    return true;
}

}  // namespace corvane::tactics

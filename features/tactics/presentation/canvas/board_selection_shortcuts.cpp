/*
 * Turns key presses on the board into calls to the host's callbacks. A key goes through
 * boardCommandFor to a command, then through bindingOf to a callback, and keyPressEvent runs it
 * unless a text field should have the key. The item must hold focus, itself or through a child, to
 * receive keys, so it asks for focus on construction and again when it enters a window.
 */
#include "features/tactics/presentation/canvas/board_selection_shortcuts.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace corvane::tactics {

std::optional<BoardCommand> boardCommandFor(int key, Qt::KeyboardModifiers modifiers) {
    // Keys on the keypad carry this flag, which would otherwise make the exact comparisons below
    // fail.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::NoModifier) {
        switch (key) {
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                return BoardCommand::remove;
            case Qt::Key_Escape:
                return BoardCommand::escape;
            default:
                return std::nullopt;
        }
    }
    // Equality, not a bit test: Control+Shift+C and Control+Meta+C both end here. By default Qt
    // reports the macOS Command key as Control.
    if (held != Qt::ControlModifier && held != Qt::MetaModifier) {
        return std::nullopt;
    }
    switch (key) {
        case Qt::Key_C:
            return BoardCommand::copy;
        case Qt::Key_V:
            return BoardCommand::paste;
        case Qt::Key_D:
            return BoardCommand::duplicate;
        case Qt::Key_A:
            return BoardCommand::selectAll;
        default:
            return std::nullopt;
    }
}

BoardSelectionShortcuts::BoardSelectionShortcuts(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(QStringLiteral("board-selection-shortcuts"));
    setFlag(ItemIsFocusScope, true);
    // Autofocus: also when made straight into a window, where no scene change follows.
    setFocus(true);
}

// The pointer leads into _callbacks, so it lives no longer than the item, and a later setCallbacks
// changes what it points to.
const std::function<void()>* BoardSelectionShortcuts::bindingOf(BoardCommand command) const {
    const std::function<void()>* callback = nullptr;
    switch (command) {
        case BoardCommand::copy:
            callback = &_callbacks.onCopy;
            break;
        case BoardCommand::paste:
            callback = &_callbacks.onPaste;
            break;
        case BoardCommand::duplicate:
            callback = &_callbacks.onDuplicate;
            break;
        case BoardCommand::selectAll:
            callback = &_callbacks.onSelectAll;
            break;
        case BoardCommand::remove:
            callback = &_callbacks.onDelete;
            break;
        case BoardCommand::escape:
            callback = &_callbacks.onEscape;
            break;
    }
    return *callback ? callback : nullptr;
}

void BoardSelectionShortcuts::keyPressEvent(QKeyEvent* event) {
    const auto command = boardCommandFor(event->key(), event->modifiers());
    const std::function<void()>* callback = command ? bindingOf(*command) : nullptr;
    // The null test comes first, so the command is read only when there is one. An ignored event
    // travels on to the parent item.
    if (callback == nullptr || (*command != BoardCommand::escape && focusInEditableText())) {
        event->ignore();
        return;
    }
    (*callback)();
    event->accept();
}

void BoardSelectionShortcuts::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The window is null when the item leaves its scene, and then there is no focus to ask for.
    if (change == ItemSceneChange && value.window != nullptr) {
        setFocus(true);
    }
}

bool BoardSelectionShortcuts::focusInEditableText() const {
    const QQuickWindow* view = window();
    // Climbs from the focused item towards the root, ending at this item if it is on the way.
    // Without a window or a focused item the loop does not run.
    for (const QQuickItem* item = view != nullptr ? view->activeFocusItem() : nullptr; item != nullptr;
         item = item->parentItem()) {
        // Matching by class name also catches derived controls and needs no private Qt headers.
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
            // The nearest text item decides. A read-only one does not hold keys back, so Control+C
            // there runs the board's copy.
            return !item->property("readOnly").toBool();
        }
        if (item == this) {
            break;
        }
    }
    return false;
}

}  // namespace corvane::tactics

#include "moc_board_selection_shortcuts.cpp"

#pragma once

#include <QQuickItem>
#include <functional>
#include <optional>

namespace corvane::tactics {

/// The selection commands of the board's keys.
enum class BoardCommand { copy, paste, duplicate, selectAll, remove, escape };

/// The command of a key with its modifiers: C, V, D and A with exactly one of Control and Meta
/// (Shift and Alt up); Delete, Backspace and Escape with no modifier. Num Lock (the keypad flag) is
/// ignored. Qt's standard key sequences also bind other keys (Control+Insert copies, Shift+Delete
/// cuts), which the board does not.
std::optional<BoardCommand> boardCommandFor(int key, Qt::KeyboardModifiers modifiers);

/// What the host does for each command. Delete and Escape are always bound; an absent optional
/// callback leaves its keys unbound.
struct BoardShortcutCallbacks {
    std::function<void()> onDelete{};
    std::function<void()> onEscape{};
    std::function<void()> onCopy{};
    std::function<void()> onPaste{};
    std::function<void()> onDuplicate{};
    std::function<void()> onSelectAll{};
};

/// The item the editor wraps round its board screen: it takes focus when it is first shown and maps
/// the selection keys, repeats included, to the host's callbacks. While the focus is in an editable
/// text field, the letter commands and Delete are left to the field (the key passes on); Escape
/// always acts.
class BoardSelectionShortcuts : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BoardSelectionShortcuts(QQuickItem* parent = nullptr);

    void setCallbacks(BoardShortcutCallbacks callbacks) { _callbacks = std::move(callbacks); }
    const BoardShortcutCallbacks& callbacks() const { return _callbacks; }

    /// The callback a command runs, or null when its keys are unbound.
    const std::function<void()>* bindingOf(BoardCommand command) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    bool focusInEditableText() const;

    BoardShortcutCallbacks _callbacks;
};

}  // namespace corvane::tactics

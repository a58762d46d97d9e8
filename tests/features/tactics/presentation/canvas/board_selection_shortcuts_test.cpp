/*
 * Checks the board's keyboard commands on two levels: the plain table from key and modifiers to
 * command, and the item that turns real key events into callbacks. The table test needs no window.
 * The others share a fixture whose callbacks append a word to one list, so both the choice of
 * callback and the order of calls can be compared. They need an active window, since key events go
 * to the item with the focus.
 */
#include "features/tactics/presentation/canvas/board_selection_shortcuts.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace corvane::tactics {
namespace {

TEST(BoardSelectionShortcuts, TheKeyTableNeedsExactlyItsModifier) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<BoardCommand> command;
    };
    // Either Control or Meta enables a letter command, but not both together, and Shift or Alt
    // beside it cancels the match. The keypad flag is ignored, while the delete and escape rows
    // expect no modifier.
    for (const Case& c : {
             Case{Qt::Key_C, Qt::ControlModifier, BoardCommand::copy},
             Case{Qt::Key_C, Qt::MetaModifier, BoardCommand::copy},
             Case{Qt::Key_V, Qt::ControlModifier | Qt::KeypadModifier, BoardCommand::paste},
             Case{Qt::Key_D, Qt::MetaModifier, BoardCommand::duplicate},
             Case{Qt::Key_A, Qt::ControlModifier, BoardCommand::selectAll},
             Case{Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
             Case{Qt::Key_C, Qt::ControlModifier | Qt::MetaModifier, std::nullopt},
             Case{Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
             Case{Qt::Key_C, Qt::NoModifier, std::nullopt},
             // Qt's standard copy and cut keys are not the board's.
             Case{Qt::Key_Insert, Qt::ControlModifier, std::nullopt},
             Case{Qt::Key_Delete, Qt::ShiftModifier, std::nullopt},
             Case{Qt::Key_Delete, Qt::NoModifier, BoardCommand::remove},
             Case{Qt::Key_Backspace, Qt::NoModifier, BoardCommand::remove},
             Case{Qt::Key_Escape, Qt::NoModifier, BoardCommand::escape},
             Case{Qt::Key_Escape, Qt::ControlModifier, std::nullopt},
         }) {
        // The key and modifiers are printed because the whole table fails on this one line.
        EXPECT_EQ(boardCommandFor(c.key, c.modifiers), c.command) << c.key << " " << c.modifiers.toInt();
    }
}

class ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        shortcuts = new BoardSelectionShortcuts(window.contentItem());
        shortcuts->setSize(QSizeF(400, 300));
        // Paste and duplicate stay empty on purpose of the tests: a command without a callback can
        // be told from one that fires.
        shortcuts->setCallbacks({.onDelete = [this] { fired.push_back("delete"); },
                                 .onEscape = [this] { fired.push_back("escape"); },
                                 .onCopy = [this] { fired.push_back("copy"); },
                                 .onPaste = {},
                                 .onDuplicate = {},
                                 .onSelectAll =
                                     [this] {
                                         fired.push_back("all");
                                     }});
        window.show();
        window.requestActivate();
        // Without an active window no item has active focus, and the key tests would fail for a
        // reason of their own.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Delivers the event synchronously, so callbacks have run on return. The result tells whether
    // the key was consumed or left for others.
    bool send(int key, Qt::KeyboardModifiers modifiers, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
        QCoreApplication::sendEvent(&window, &event);
        return event.isAccepted();
    }

    QQuickWindow window;
    BoardSelectionShortcuts* shortcuts = nullptr;
    std::vector<std::string> fired;
};

TEST_F(ShortcutsTest, BoundKeysFireWithRepeatsAndUnboundOnesPassOn) {
    // The fixture never asks for focus, so the item must have taken it by itself.
    EXPECT_TRUE(shortcuts->hasActiveFocus());
    EXPECT_TRUE(send(Qt::Key_C, Qt::ControlModifier));
    EXPECT_TRUE(send(Qt::Key_C, Qt::MetaModifier));
    EXPECT_TRUE(send(Qt::Key_Delete, Qt::NoModifier));
    EXPECT_TRUE(send(Qt::Key_Delete, Qt::NoModifier, true));
    EXPECT_FALSE(send(Qt::Key_V, Qt::ControlModifier)) << "no paste callback: the key passes on";
    EXPECT_FALSE(send(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
    // The second delete comes from the auto-repeat event; the two refused keys leave no entry.
    EXPECT_EQ(fired, (std::vector<std::string>{"copy", "copy", "delete", "delete"}));
}

TEST_F(ShortcutsTest, ATextFieldWithTheFocusKeepsItsKeysButEscapeStillActs) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { width: 200; height: 30; text: \"Press high\" }", QUrl());
    std::unique_ptr<QObject> made(component.create());
    auto* field = qobject_cast<QQuickItem*>(made.get());
    ASSERT_NE(field, nullptr) << component.errorString().toStdString();
    // This sets the visual parent, through which unused keys travel upwards; the unique_ptr still
    // owns the field.
    field->setParentItem(shortcuts);
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());

    // Backspace and Ctrl+A both have a recording callback here, so an empty list shows that the
    // field kept them. The text loses just its last letter.
    QTest::keyClick(&window, Qt::Key_Backspace);
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Press hig"));
    EXPECT_TRUE(fired.empty());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(fired, std::vector<std::string>{"escape"});
    // Detaches the field before its owner destroys it at the end of the test.
    field->setParentItem(nullptr);
}

}  // namespace
}  // namespace corvane::tactics

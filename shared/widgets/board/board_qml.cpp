/*
 * Makes the board's QML types, value types and note fonts available to the process with a single
 * call.
 */
#include "shared/widgets/board/board_qml.h"

#include <QMetaType>
#include <QQmlEngine>

#include "shared/widgets/board/camera_value.h"
#include "shared/widgets/board/marker_appearance_value.h"
#include "shared/widgets/board/note_marker_painter.h"
#include "shared/widgets/ui_kit.h"

// Written by the modules' type registrars; the modules have no plugins.
void qml_register_types_Corvane_Board();
void qml_register_types_Corvane_Board_Controls();

namespace corvane::board {

void registerBoardQmlTypes() {
    // The static's initializer runs once, at the first call, and later calls find it set; a second
    // thread calling meanwhile waits until it has finished.
    static const bool registered = [] {
        widgets::registerUiKitQmlTypes();
        loadBoardNoteFonts();
        qRegisterMetaType<CameraValue>();
        qRegisterMetaType<MarkerAppearanceValue>();
        qml_register_types_Corvane_Board();
        qml_register_types_Corvane_Board_Controls();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane::board

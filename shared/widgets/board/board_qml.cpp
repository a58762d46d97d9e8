#include "shared/widgets/board/board_qml.h"

#include <QMetaType>
#include <QQmlEngine>
#include <QUrl>

#include "shared/widgets/board/camera_value.h"
#include "shared/widgets/board/marker_appearance_value.h"
#include "shared/widgets/board/note_marker_painter.h"
#include "shared/widgets/ui_kit.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Board();

namespace corvane::board {

void registerBoardQmlTypes() {
    static const bool registered = [] {
        widgets::registerUiKitQmlTypes();
        loadBoardNoteFonts();
        qRegisterMetaType<CameraValue>();
        qRegisterMetaType<MarkerAppearanceValue>();
        qml_register_types_Corvane_Board();
        qmlRegisterType(QUrl(QStringLiteral("qrc:/corvane/board/controls/PitchCameraControls.qml")),
                        "Corvane.Board.Controls", 1, 0, "PitchCameraControls");
        return true;
    }();
    (void)registered;
}

}  // namespace corvane::board

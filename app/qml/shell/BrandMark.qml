import QtQuick
import Corvane.UiKit

// The product's mark at the top of the rail: the wordmark when wide, else the square icon.
// Fitting the width, it takes 85 % of it; otherwise the wordmark stands 36 high at the left and
// the icon 40 high in the middle.
Item {
    id: mark
    objectName: "nav-logo"
    property bool wide: false
    property bool fitWidth: false

    readonly property real logoHeight: fitWidth ? (wide ? width * 0.85 / 3.0681818181818183 : width * 0.85)
                                                : (wide ? 36 : 40)
    implicitHeight: logoHeight
    Accessible.name: "Corvane"

    AppLogo {
        id: logo
        objectName: "nav-logo-art"
        x: mark.fitWidth || !mark.wide ? (mark.width - width) / 2 : 0
        anchors.verticalCenter: parent.verticalCenter
        logoHeight: mark.logoHeight
        wordmark: mark.wide
    }
}

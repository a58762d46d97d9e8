import QtQuick
import Corvane.Theme

// The product's mark at the top of the rail: the wordmark when wide, else the square icon.
Item {
    id: mark
    objectName: "nav-logo"
    property bool wide: false
    property bool fitWidth: false

    readonly property real logoWidth: fitWidth ? width * 0.85 : (wide ? 36 * 135 / 44 : 40)
    readonly property real logoHeight: fitWidth ? (wide ? logoWidth / 3.0681818181818183 : logoWidth)
                                                : (wide ? 36 : 40)
    implicitHeight: logoHeight
    Accessible.name: "Corvane"

    Item {
        x: mark.fitWidth || !mark.wide ? (mark.width - width) / 2 : 0
        width: mark.logoWidth
        height: mark.logoHeight

        Text {
            visible: mark.wide
            anchors.centerIn: parent
            text: "Corvane"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.weight: Font.Bold
            font.pixelSize: parent.height * 0.62
            color: Theme.onSurface
        }

        Rectangle {
            visible: !mark.wide
            anchors.fill: parent
            radius: width * 0.24
            color: Theme.onSurface
            Text {
                anchors.centerIn: parent
                text: "C"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.weight: Font.Bold
                font.pixelSize: parent.height * 0.6
                color: Theme.surface
            }
        }
    }
}

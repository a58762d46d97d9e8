import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A tile of the overview: rounded, with a border and a 10 % tint in the play type's first accent
// colour while chosen, else the chrome's faint border.
Rectangle {
    id: root

    property string text: ""
    property bool chosen: false
    property string playType: "attack"

    signal tapped()

    // The chrome is dark in both themes: the dark theme's accent reads on it.
    readonly property color accentColor: UiKit.playTypeColor(true, playType, false)

    implicitHeight: Math.max(44, label.implicitHeight + 20)
    radius: 12
    color: chosen ? Theme.withOpacity(accentColor, 0.10) : "transparent"
    border.width: chosen ? 1.5 : 1
    border.color: chosen ? accentColor : Theme.chromeBorder
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checked: chosen

    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.labelLarge.size
        font.weight: root.chosen ? 700 : 500
        color: Theme.chromeForeground
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}

import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit

// The solid primary action button. Without an action its fill shows at 40 % and the text keeps its
// colour. Busy, the style's turning ring stands in the icon's place, the fill stays full and the
// button takes no press or key. Given a width, the row spans it and the label shrinks to fit instead
// of wrapping; without one the button is as wide as its content.
Item {
    id: root

    /// Off draws the button disabled; on, a press emits `activated`.
    property bool actionable: true
    /// On, work the button started is running: the ring turns and presses are held back.
    property bool busy: false

    signal activated()
    property string label: ""
    property string icon: ""
    /// An icon after the label (a forward arrow on a button that goes somewhere).
    property string trailingIcon: ""
    property var color: null
    property var foregroundColor: null
    property real minimumWidth: 0
    property real minimumHeight: 48
    property string key: ""

    readonly property color fill: color ? color : Theme.primary
    readonly property color ink: foregroundColor ? foregroundColor : Theme.onPrimary
    readonly property bool showsGlyph: icon !== "" || busy
    readonly property real contentWidth: row.implicitWidth
    readonly property real labelScale: UiKit.fitScale(row.implicitWidth, width - leftPadding - rightPadding)

    property real leftPadding: 20
    property real rightPadding: 20
    property real topPadding: 0
    property real bottomPadding: 0

    objectName: key
    // Kept enabled while busy so the guard below can hold its presses.
    enabled: actionable || busy
    implicitWidth: Math.max(minimumWidth, row.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minimumHeight, row.implicitHeight + topPadding + bottomPadding)

    AbstractButton {
        id: button
        anchors.fill: parent
        leftPadding: root.leftPadding
        rightPadding: root.rightPadding
        topPadding: root.topPadding
        bottomPadding: root.bottomPadding
        enabled: root.actionable && !root.busy
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: root.label
        onClicked: root.activated()

    background: Rectangle {
        objectName: "gradient-button-fill"
        radius: 8
        color: root.fill
        opacity: root.actionable || root.busy ? (button.down ? 0.88 : 1) : 0.4
        clip: true
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Theme.withOpacity(root.ink, button.down ? 0.12 : button.hovered ? 0.06 : 0)
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            objectName: "gradient-button-row"
            anchors.centerIn: parent
            spacing: root.showsGlyph || root.trailingIcon !== "" ? 10 : 0
            scale: root.labelScale
            Item {
                visible: root.showsGlyph
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? 20 : 0
                height: 20
                KitIcon {
                    objectName: "button-icon"
                    anchors.fill: parent
                    visible: !root.busy && root.icon !== ""
                    size: 20
                    name: root.icon
                    color: root.ink
                }
                BusyRing {
                    objectName: "button-busy"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: root.busy
                    color: root.ink
                }
            }
            Text {
                objectName: "gradient-button-label"
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                font: Theme.labelLarge.font
                color: root.ink
                wrapMode: Text.NoWrap
            }
            KitIcon {
                visible: root.trailingIcon !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? 18 : 0
                height: 18
                size: 18
                name: root.trailingIcon
                color: root.ink
            }
        }
    }
}

    // A disabled button lets presses through to what lies below; while busy they stop here.
    MouseArea {
        objectName: "gradient-button-busy-guard"
        anchors.fill: parent
        enabled: root.busy
        acceptedButtons: Qt.AllButtons
        hoverEnabled: root.busy
    }
}

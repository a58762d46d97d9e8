import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.Tactics.Live

// The live status pill: shown only while connecting or failed; a failed session offers Retry.
GlassPanel {
    id: pill

    property LiveSessionViews session: null
    property bool compact: false
    /// Whether a Retry is offered when the session failed.
    property bool retryEnabled: true

    readonly property bool shown: session !== null && session.statusShown
    readonly property color statusColor: session && session.failed ? Theme.error : Theme.primary

    key: "live-status"
    visible: shown
    radius: 999
    leftPadding: 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    width: shown ? implicitWidth : 0
    height: shown ? implicitHeight : 0
    Accessible.name: session ? session.statusHint : ""
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && shown
    ToolTip.text: session ? session.statusHint : ""

    Row {
        spacing: 6
        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            size: 16
            name: pill.session && pill.session.failed ? "sensors-off" : "sensors"
            color: pill.statusColor
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: pill.statusColor
            SoftShadow {
                anchors.fill: parent
                z: -1
                radius: 3.5
                blur: 6
                color: Theme.withOpacity(pill.statusColor, 0.6)
            }
        }
        Text {
            objectName: "live-status-label"
            visible: !pill.compact
            anchors.verticalCenter: parent.verticalCenter
            text: pill.session ? pill.session.statusLabel : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: 600
            color: Theme.chromeForeground
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        ToolButton {
            objectName: "live-status-retry"
            visible: pill.session !== null && pill.session.failed && pill.session.canRetry && pill.retryEnabled
            anchors.verticalCenter: parent.verticalCenter
            text: pill.session ? pill.session.retryLabel : ""
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: 700
            padding: 4
            // The glass behind is the chrome's, not a surface: its foreground keeps Retry legible.
            icon.color: Theme.chromeForeground
            onClicked: pill.session.retry()
        }
    }
}

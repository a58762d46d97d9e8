import QtQuick
import Corvane.Theme
import Corvane.App
import Corvane.UiKit

// Over the first screen after a rebuild: the older data was kept aside, and where.
Rectangle {
    id: notice
    objectName: "kept-aside-notice"
    color: Qt.rgba(0, 0, 0, 0.45)

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(notice.width - 32, 520)
        height: Math.min(notice.height - 32, content.implicitHeight + 48)
        radius: 20
        color: Theme.surface
        border.color: Theme.outlineVariant

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: 24
            contentWidth: width
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: scroller.width
                spacing: 14

                Text {
                    objectName: "kept-aside-title"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: LocalData.keptAsideTitle
                    color: Theme.onSurface
                    font: Theme.titleLarge.font
                }
                Text {
                    objectName: "kept-aside-message"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: LocalData.keptAsideMessage
                    color: Theme.onSurfaceVariant
                    font: Theme.bodyMedium.font
                }
                Rectangle {
                    width: parent.width
                    height: path.implicitHeight + 20
                    radius: 10
                    color: Theme.surfaceContainer
                    Text {
                        id: path
                        objectName: "kept-aside-path"
                        x: 10
                        y: 10
                        width: parent.width - 20
                        wrapMode: Text.WrapAnywhere
                        textFormat: Text.PlainText
                        text: LocalData.keptAsidePath
                        color: Theme.onSurface
                        font: Theme.bodySmall.font
                    }
                }
                Item {
                    width: parent.width
                    height: ok.implicitHeight

                    AppGradientButton {
                        id: ok
                        key: "kept-aside-ok"
                        anchors.right: parent.right
                        label: LocalData.okLabel
                        onActivated: LocalData.dismissKeptAside()
                    }
                }
            }
        }
    }
}

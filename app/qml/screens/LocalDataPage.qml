import QtQuick
import Corvane.Theme
import Corvane.App
import Corvane.UiKit

// Over every page while the database cannot be opened, read or written: why, the file (left as it
// is) and a retry that opens it again once the cause is gone.
Rectangle {
    id: page
    objectName: "local-data-page"
    color: Theme.background

    // Nothing below takes input while the page is up.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: (scroller.width - width) / 2
            y: Math.max(24, (scroller.height - implicitHeight) / 2)
            width: Math.min(page.width - 48, 520)
            spacing: 16

            AppLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                logoHeight: 56
                wordmark: true
            }

            Text {
                objectName: "local-data-title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: LocalData.failureTitle
                color: Theme.onSurface
                font: Theme.titleLarge.font
            }

            Text {
                objectName: "local-data-message"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: LocalData.failureMessage
                color: Theme.onSurfaceVariant
                font: Theme.bodyMedium.font
            }

            Rectangle {
                width: parent.width
                height: file.implicitHeight + 24
                radius: 12
                color: Theme.surfaceContainer
                border.color: Theme.outlineVariant
                visible: LocalData.filePath.length > 0

                Column {
                    id: file
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4

                    Text {
                        width: parent.width
                        textFormat: Text.PlainText
                        text: LocalData.fileLabel
                        color: Theme.onSurfaceVariant
                        font: Theme.labelMedium.font
                    }
                    Text {
                        objectName: "local-data-file"
                        width: parent.width
                        wrapMode: Text.WrapAnywhere
                        textFormat: Text.PlainText
                        text: LocalData.filePath
                        color: Theme.onSurface
                        font: Theme.bodySmall.font
                    }
                }
            }

            AppGradientButton {
                key: "local-data-retry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: LocalData.retryLabel
                icon: "restart"
                actionable: !LocalData.retrying
                onActivated: LocalData.retry()
            }
        }
    }
}

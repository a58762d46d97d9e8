import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 4
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: 9
    rightPadding: 9
    topPadding: 6
    bottomPadding: 6
    delay: 500
    margins: 6
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.labelSmall.size
        font.weight: Font.Medium
        color: "#F7F9FC"
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        radius: 6
        color: "#15283D"
    }
}

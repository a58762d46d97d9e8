import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// A one-line search field with a search icon in front; the keyboard's action key reads "search".
TextField {
    id: field

    /// The icon's size (the libraries' bars use 20).
    property real iconSize: 20

    leftPadding: (Theme.phone ? 12 : 14) + iconSize + 8
    inputMethodHints: Qt.ImhNoPredictiveText
    EnterKey.type: Qt.EnterKeySearch

    KitIcon {
        objectName: "search-field-icon"
        x: Math.max(8, field.leftPadding - field.iconSize - 8)
        anchors.verticalCenter: parent.verticalCenter
        width: field.iconSize
        height: field.iconSize
        size: field.iconSize
        name: "search"
        color: Theme.mutedText
    }
}

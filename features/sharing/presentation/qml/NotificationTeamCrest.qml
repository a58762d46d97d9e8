// The crest component reaches this document's properties; the linter is told instead.
import QtQuick
import Corvane.Theme
import Corvane.UiKit

// One team of a notified match at 64 pixels: a stored team through the host's crest component
// (else the kit's crest image), a team that is not stored as an outlined shield.
Item {
    id: root

    property var crest
    property Component component: null
    readonly property bool stored: crest ? crest.stored : false

    width: 64
    height: 64

    KitIcon {
        objectName: "notification-crest-missing"
        visible: !root.stored
        anchors.centerIn: parent
        width: 48
        height: 48
        name: "shield-outline"
        color: Theme.mutedText
    }
    Loader {
        id: logo
        objectName: "notification-crest-logo"
        anchors.fill: parent
        active: root.stored
        sourceComponent: root.component !== null ? root.component : kitCrest
    }
    Binding { target: logo.item; when: logo.item !== null; property: "path"; value: root.crest ? root.crest.logo : "" }
    Binding { target: logo.item; when: logo.item !== null; property: "name"; value: root.crest ? root.crest.name : "" }
    Binding { target: logo.item; when: logo.item !== null; property: "kitColor"; value: root.crest ? root.crest.kitColor : "" }
    Binding { target: logo.item; when: logo.item !== null; property: "size"; value: 64 }

    Component {
        id: kitCrest
        CrestImage {
            property string name
            property string kitColor: "#808080"
            placeholderColor: Theme.withOpacity(kitColor, 0.16)
            placeholder: Component {
                Text {
                    text: root.crest ? root.crest.initials : "" // qmllint disable unqualified
                    textFormat: Text.PlainText
                    font: Theme.titleMedium.font
                    color: Theme.onSurface
                }
            }
        }
    }
}

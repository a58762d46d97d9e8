pragma ComponentBehavior: Bound
import QtQuick
import Corvane.Theme

// The phone's bottom bar: four sections in equal shares.
Rectangle {
    id: bar
    objectName: "phone-navigation-bar"
    property int currentIndex: 0
    property var destinations: []
    /// The system's bottom inset, which the bar stands above.
    property real bottomInset: 0
    signal selected(int index)

    height: 72 + bottomInset
    radius: 20
    color: Theme.navigationBackground

    // Only the top corners are rounded.
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.radius
        color: parent.color
    }

    Row {
        anchors.fill: parent
        anchors.margins: 8
        anchors.bottomMargin: 8 + bar.bottomInset
        Repeater {
            model: bar.destinations
            delegate: Item {
                id: entry
                required property var model
                required property int index
                readonly property bool selected: index === bar.currentIndex
                readonly property color ink: selected ? Theme.onPrimary : Theme.onSurfaceVariant
                objectName: model.identifier
                width: (bar.width - 16) / bar.destinations.count
                height: parent.height
                Accessible.role: Accessible.Button
                Accessible.name: model.label
                Accessible.selected: selected
                Accessible.onPressAction: bar.selected(index)

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: height / 2
                    color: entry.selected ? Theme.primary : "transparent"
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 2
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; name: entry.model.icon; filled: entry.selected; color: entry.ink }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: entry.model.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.labelSmall.size
                        font.weight: entry.selected ? Font.DemiBold : Font.Medium
                        color: entry.ink
                    }
                }
                TapHandler { onTapped: bar.selected(entry.index) }
            }
        }
    }
}

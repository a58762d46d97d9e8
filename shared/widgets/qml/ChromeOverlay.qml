import QtQuick

// The layer that holds the chrome over the board: it takes no pointer events of its own, so taps on
// its empty parts reach the board beneath, and chrome outside its box still gets its taps.
Item {
    id: root
    default property alias content: holder.data
    objectName: "chrome-overlay"
    Item {
        id: holder
        anchors.fill: parent
    }
}

import QtQuick

// The wrapper the root view places around every page; it shows its content unchanged.
Item {
    id: root
    default property alias content: holder.data
    objectName: "online-required-overlay"
    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    Item {
        id: holder
        anchors.fill: parent
    }
}

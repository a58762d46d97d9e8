import QtQuick

// Gives its content a stable automation identifier: the container's objectName is `id`, and
// accessibility sees it as a node of its own.
Item {
    id: root
    property string testId: ""
    default property alias content: holder.data

    objectName: testId
    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    Accessible.role: Accessible.Grouping
    Accessible.description: testId

    Item {
        id: holder
        anchors.fill: parent
    }
}

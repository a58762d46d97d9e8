import QtQuick
import Corvane.Theme

// The line between two actions of a chrome cluster, across the cluster's axis.
Item {
    property bool vertical: false
    implicitWidth: vertical ? 22 : 5
    implicitHeight: vertical ? 5 : 22
    Rectangle {
        objectName: "chrome-separator"
        anchors.centerIn: parent
        width: parent.vertical ? 22 : 1
        height: parent.vertical ? 1 : 22
        color: Theme.chromeBorder
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A glass group of chrome actions, a row or a column of minimal length, with separators between
// neighbours when asked. A vertical cluster with a bounded height is scaled down to fit it.
GlassPanel {
    id: root

    property list<Component> actions
    property bool vertical: false
    property bool pill: false
    property bool separators: false
    /// The height the cluster may take; -1 for unbounded.
    property real availableHeight: -1
    property real availableWidth: 72

    readonly property real naturalWidth: leftPadding + rightPadding + (vertical ? column.implicitWidth : row.implicitWidth)
    readonly property real naturalHeight: topPadding + bottomPadding + (vertical ? column.implicitHeight : row.implicitHeight)
    readonly property real fit: vertical && availableHeight >= 0
                                ? Math.min(UiKit.fitScale(naturalHeight, availableHeight),
                                           UiKit.fitScale(naturalWidth, availableWidth))
                                : 1

    radius: pill ? 999 : 20
    elevation: Theme.elevationFloating
    implicitWidth: naturalWidth
    implicitHeight: vertical ? naturalHeight : (pill ? 40 : 52)
    width: implicitWidth
    height: implicitHeight
    scale: fit
    transformOrigin: Item.Top

    Row {
        id: row
        visible: !root.vertical
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: root.vertical ? 0 : root.actions.length
            delegate: Row {
                id: cell
                required property int index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                ChromeSeparator { visible: root.separators && cell.index > 0; anchors.verticalCenter: parent.verticalCenter }
                Loader { sourceComponent: root.actions[cell.index]; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
    Column {
        id: column
        visible: root.vertical
        Repeater {
            model: root.vertical ? root.actions.length : 0
            delegate: Column {
                id: stacked
                required property int index
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                ChromeSeparator { vertical: true; visible: root.separators && stacked.index > 0; anchors.horizontalCenter: parent.horizontalCenter }
                Loader { sourceComponent: root.actions[stacked.index]; anchors.horizontalCenter: parent.horizontalCenter }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Corvane.Theme
import Corvane.App

// The side rail: brand mark, the sections, and the local-mode caption.
Rectangle {
    id: rail
    objectName: "side-navigation"
    property bool extended: false
    property bool phoneLandscape: false
    property real leftInset: 0
    /// The system's top and bottom insets, which the column keeps clear of.
    property real topInset: 0
    property real bottomInset: 0
    property int currentIndex: 0
    property var destinations: []
    signal selected(int index)

    width: (extended ? 205 : phoneLandscape ? 96 : 72) + leftInset
    Behavior on width { NumberAnimation { duration: 240; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
    color: Theme.navigationBackground

    readonly property bool wide: width - leftInset >= 168
    // A window as low as a phone held sideways: a smaller mark (none in the lowest) and denser
    // sections, so that every section stays on the rail.
    readonly property bool dense: !phoneLandscape && !wide && height < 560

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.divider
    }

    Column {
        id: railColumn
        // Read here: inside the switcher `rail` names its own form flag.
        readonly property bool wideRail: rail.wide
        x: rail.leftInset
        width: rail.width - rail.leftInset - 1
        height: parent.height
        topPadding: rail.topInset + (rail.dense ? 8 : 16)
        bottomPadding: rail.bottomInset + (rail.dense ? 8 : 16)
        spacing: rail.dense ? 8 : 12

        BrandMark {
            // Left out of the lowest windows: the sections come first.
            visible: !rail.dense || rail.height >= 440
            width: parent.width
            height: rail.phoneLandscape ? 40 : rail.dense ? 32 : implicitHeight
            wide: rail.wide
            fitWidth: !rail.phoneLandscape && !rail.dense
        }

        ListView {
            id: sections
            width: parent.width
            height: parent.height - y - (localCaption.visible ? localCaption.height + 12 : 0)
                    - (switcher.visible ? switcher.height + 12 : 0) - railColumn.bottomPadding
            clip: true
            model: rail.destinations
            delegate: NavItem {
                required property var model
                required property int index
                width: sections.width
                destination: model
                selected: index === rail.currentIndex
                wide: rail.wide
                phoneLandscape: rail.phoneLandscape
                dense: rail.dense
                onTapped: rail.selected(index)
            }
        }

        // The local-mode caption stands above the switcher.
        Text {
            id: localCaption
            objectName: "nav-local-mode"
            visible: Shell.localMode
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Shell.localLabel
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelSmall.size
            font.weight: Font.DemiBold
            color: Theme.onSurfaceVariant
        }

        // The active workspace and the way to another, at the bottom of the rail; a phone held
        // sideways has no room for it.
        Loader {
            id: switcher
            objectName: "nav-workspace-switcher"
            active: !rail.phoneLandscape
            // The switcher takes no height while there is no active workspace.
            visible: active && implicitHeight > 0
            x: 8
            width: parent.width - 16
            height: implicitHeight
            // By its file: this Qt's loaders refuse a component of this document.
            source: "RailWorkspaceSwitcher.qml"
        }
        Binding { target: switcher.item; property: "compact"; value: !railColumn.wideRail; when: switcher.item !== null }
    }
}

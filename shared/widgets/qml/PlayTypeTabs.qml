pragma ComponentBehavior: Bound
import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// Attack and defense with their counts: two separate glass tabs, two joined in one panel, or a
// vertical rail whose labels read from bottom to top. A tap reports the tab's type, selected or not.
Item {
    id: root

    property string selected: "attack"
    /// { attack, defense }.
    property var counts: ({ attack: 0, defense: 0 })
    signal typeSelected(string type)
    property bool compact: false
    property bool joined: false
    property bool vertical: false
    property string attackKey: ""
    property string defenseKey: ""
    /// What the tabs' glass frosts (see `GlassPanel.backdrop`).
    property Item backdrop: null

    readonly property color tint: Theme.dark ? Theme.glassFill : "#F2FFFFFF"
    /// The tabs' texts and counts. The tabs are made once and read their entry by index, so new
    /// counts (every search or filter of a library) change their texts rather than make them again.
    readonly property var types: [
        { type: "attack", icon: "arrow-upward", key: attackKey,
          label: Catalog.strings.tacticTypeAttack.toUpperCase(), count: counts.attack || 0,
          color: UiKit.playTypeColor(Theme.dark, "attack", false) },
        { type: "defense", icon: "shield-outline", key: defenseKey,
          label: Catalog.strings.tacticTypeDefense.toUpperCase(), count: counts.defense || 0,
          color: UiKit.playTypeColor(Theme.dark, "defense", false) }
    ]

    objectName: "play-type-tabs"
    implicitWidth: vertical ? 44 : 320
    implicitHeight: vertical ? 240 : (joined ? 44 : (compact ? 56 : 68))

    function tap(type) {
        typeSelected(type)
    }

    component TabText: Column {
        id: tabText
        property var entry
        spacing: 2
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tabText.entry.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily; font.pixelSize: Theme.labelSmall.size; font.weight: 800; font.letterSpacing: 0.7
            color: tabText.entry.color
        }
    }
    component CountText: Text {
        property var entry
        objectName: "play-type-count"
        text: String(entry.count)
        textFormat: Text.PlainText
        font.family: Theme.fontFamily; font.pixelSize: Theme.labelSmall.size; font.weight: 600
        color: Theme.withOpacity(Theme.dark ? Theme.chromeForeground : Theme.onSurface, 0.7)
    }

    // Separate tabs.
    Row {
        visible: !root.vertical && !root.joined
        anchors.fill: parent
        spacing: 12
        Repeater {
            model: !root.vertical && !root.joined ? root.types.length : 0
            delegate: GlassPanel {
                id: tab
                required property int index
                readonly property var modelData: root.types[index]
                readonly property bool isSelected: root.selected === modelData.type
                key: modelData.key
                width: (root.width - 12) / 2
                height: root.height
                radius: 20
                tint: root.tint
                borderColor: isSelected ? modelData.color : (Theme.dark ? null : Theme.outline)
                elevation: Theme.elevationLow
                backdrop: root.backdrop
                property bool selectedTab: isSelected
                Rectangle {
                    anchors.fill: parent
                    radius: 20
                    color: tab.isSelected ? Theme.withOpacity(tab.modelData.color, 0.10) : "transparent"
                }
                Item {
                    // The bar follows the tab's top corners (radius 19).
                    visible: root.compact
                    width: parent.width
                    height: 3
                    clip: true
                    Rectangle {
                        width: parent.width
                        height: 40
                        radius: 19
                        color: tab.isSelected ? tab.modelData.color : "transparent"
                    }
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.compact ? 16 : 18; height: width; size: width
                        name: tab.modelData.icon
                        color: tab.modelData.color
                    }
                    TabText { anchors.horizontalCenter: parent.horizontalCenter; entry: tab.modelData }
                    CountText { anchors.horizontalCenter: parent.horizontalCenter; entry: tab.modelData }
                }
                MouseArea { anchors.fill: parent; onClicked: root.tap(tab.modelData.type) }
            }
        }
    }

    // Joined tabs.
    GlassPanel {
        visible: !root.vertical && root.joined
        anchors.fill: parent
        radius: 20
        tint: root.tint
        elevation: Theme.elevationLow
        backdrop: root.backdrop
        clip: true
        Row {
            anchors.fill: parent
            Repeater {
                model: !root.vertical && root.joined ? root.types.length : 0
                delegate: Item {
                    id: joinedTab
                    required property int index
                    readonly property var modelData: root.types[index]
                    readonly property bool isSelected: root.selected === modelData.type
                    property bool selectedTab: isSelected
                    objectName: modelData.key
                    width: parent.width / 2
                    height: parent.height
                    Rectangle { anchors.fill: parent; color: joinedTab.isSelected ? Theme.withOpacity(joinedTab.modelData.color, 0.10) : "transparent" }
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; size: 16; name: joinedTab.modelData.icon; color: joinedTab.modelData.color }
                        TabText { anchors.verticalCenter: parent.verticalCenter; entry: joinedTab.modelData }
                        CountText { anchors.verticalCenter: parent.verticalCenter; entry: joinedTab.modelData }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.tap(joinedTab.modelData.type) }
                }
            }
        }
    }

    // Vertical rail.
    GlassPanel {
        objectName: "play-type-rail"
        visible: root.vertical
        width: 44
        height: root.height
        radius: 20
        tint: root.tint
        elevation: Theme.elevationLow
        backdrop: root.backdrop
        Column {
            anchors.fill: parent
            Repeater {
                model: root.vertical ? root.types.length : 0
                delegate: Item {
                    id: railTab
                    required property int index
                    readonly property var modelData: root.types[index]
                    readonly property bool isSelected: root.selected === modelData.type
                    property bool selectedTab: isSelected
                    objectName: modelData.key
                    width: 44
                    height: root.height / 2
                    Item {
                        // Rounded on the rail's outer end only: the top tab's top, the bottom tab's bottom.
                        anchors.fill: parent
                        visible: railTab.isSelected
                        clip: true
                        Rectangle {
                            objectName: "rail-selected-fill"
                            y: railTab.index === 0 ? 0 : -20
                            width: parent.width
                            height: parent.height + 20
                            radius: 20
                            color: Theme.withOpacity(railTab.modelData.color, 0.20)
                            border.width: 1.4
                            border.color: railTab.modelData.color
                        }
                    }
                    Row {
                        id: railContent
                        objectName: "rail-content"
                        anchors.centerIn: parent
                        spacing: 4
                        rotation: -90
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 2
                        bottomPadding: 2
                        scale: UiKit.fitScale(implicitWidth, railTab.height)
                        KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; size: 14; name: railTab.modelData.icon; color: railTab.modelData.color }
                        TabText { anchors.verticalCenter: parent.verticalCenter; entry: railTab.modelData }
                        CountText { anchors.verticalCenter: parent.verticalCenter; entry: railTab.modelData }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.tap(railTab.modelData.type) }
                }
            }
        }
    }
}

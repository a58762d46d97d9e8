import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit

// Marks shared content: compact, a 20-pixel circle with the people icon; else the kit's badge.
// Elevated adds the soft drop shadow.
Item {
    id: badge

    property bool elevated: false
    property bool compact: false
    /// The colour of shared content.
    readonly property color sharedColor: Theme.accent

    objectName: "shared-badge"
    implicitWidth: compact ? 20 : full.implicitWidth
    implicitHeight: compact ? 20 : 18
    Accessible.role: Accessible.StaticText
    Accessible.name: Catalog.strings.sharingSharedBadge

    SoftShadow {
        objectName: "shared-badge-shadow"
        visible: badge.compact && badge.elevated
        width: 20
        height: 20
        radius: 10
        blur: 6
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.28)
    }
    Rectangle {
        objectName: "shared-badge-disc"
        visible: badge.compact
        width: 20
        height: 20
        radius: 10
        color: badge.sharedColor
        KitIcon {
            anchors.centerIn: parent
            width: 12
            height: 12
            name: "people"
            color: Theme.inkOnFill(badge.sharedColor)
        }
    }
    AppBadge {
        id: full
        visible: !badge.compact
        label: Catalog.strings.sharingSharedBadge
        color: badge.sharedColor
        icon: "people"
        variant: badge.elevated ? "filled" : "tonal"
        elevated: badge.elevated
    }
}

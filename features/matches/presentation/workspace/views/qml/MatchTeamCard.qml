import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The card of the team the match is presented for: its logo in a circle, its name, and whether the
// board shows its attacking or its defensive pattern.
GlassPanel {
    id: root

    property string teamName: ""
    /// The team's logo (a stored or remote path); the initial stands in while there is none.
    property string logoPath: ""
    property string playType: "attack"

    objectName: "match-team-card"
    tint: Theme.chromeBackground
    radius: 18
    leftPadding: 8
    rightPadding: 14
    implicitWidth: Math.min(260, leftPadding + rightPadding + cardRow.implicitWidth)
    implicitHeight: 52
    width: implicitWidth
    height: implicitHeight

    Row {
        id: cardRow
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        CrestImage {
            id: crest
            anchors.verticalCenter: parent.verticalCenter
            size: 36
            circular: true
            path: root.logoPath
            placeholderColor: Theme.withOpacity(Theme.chromeForeground, 0.14)
            // The team's initial over the placeholder's circle until the logo shows.
            Text {
                anchors.centerIn: parent
                visible: !crest.showingPicture
                text: root.teamName.length > 0 ? root.teamName.charAt(0).toUpperCase() : "?"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: 800
                color: Theme.chromeForeground
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "match-team-name"
                width: Math.min(implicitWidth, 190)
                text: root.teamName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleSmall.size
                font.weight: 700
                color: Theme.chromeForeground
            }
            Text {
                objectName: "match-team-pattern"
                text: UiKit.normalizeType(root.playType) === "defense" ? Catalog.strings.matchesDefensivePattern
                                                                       : Catalog.strings.matchesAttackingPattern
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.labelSmall.size
                color: Theme.withOpacity(Theme.chromeForeground, 0.7)
            }
        }
    }
}

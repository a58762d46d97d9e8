import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.Tactics.Live

// The other participants as overlapping avatars in a glass cluster, with "+N" for those not shown.
GlassPanel {
    id: strip

    property LivePeersModel peers: null
    property bool compact: false
    property int maxVisible: 4

    readonly property int total: peers ? peers.count : 0
    readonly property int shown: Math.min(total, maxVisible)
    readonly property real avatarSize: compact ? 24 : 28
    readonly property real stripWidth: shown > 0 ? (shown - 1) * (avatarSize - 8) + avatarSize : 0

    key: "live-peers"
    visible: total > 0
    radius: 999
    leftPadding: total > 0 ? 8 : 0
    rightPadding: total > 0 ? 10 : 0
    topPadding: total > 0 ? 6 : 0
    bottomPadding: total > 0 ? 6 : 0
    width: total > 0 ? implicitWidth : 0
    height: total > 0 ? implicitHeight : 0
    Accessible.name: peers ? peers.accessibleLabel : ""
    Accessible.role: Accessible.Grouping

    Row {
        spacing: 6
        Item {
            width: strip.stripWidth
            height: strip.avatarSize
            Repeater {
                model: strip.peers
                delegate: PeerAvatar {
                    required property int index
                    required property string userId
                    required initials
                    required colorIndex
                    required canWrite
                    required tooltip
                    objectName: "live-peer-" + userId
                    z: index
                }
                // Each face's place and size follow the strip's; the strip binds them as it makes the
                // face, through the face's stacking order, which is its row.
                onItemAdded: (index, item) => {
                    const avatar = item as PeerAvatar
                    avatar.visible = Qt.binding(() => avatar.z < strip.maxVisible)
                    avatar.x = Qt.binding(() => avatar.z * (strip.avatarSize - 8))
                    avatar.size = Qt.binding(() => strip.avatarSize)
                }
            }
        }
        Text {
            objectName: "live-peers-more"
            visible: strip.total > strip.shown
            anchors.verticalCenter: parent.verticalCenter
            text: strip.peers ? strip.peers.moreText(strip.total - strip.shown) : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.weight: 700
            color: Theme.chromeForeground
        }
    }
}

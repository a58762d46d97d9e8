import QtQuick
import Corvane.Tactics.Live

// The live session in the editor's bar: the peers before the status pill while joining or failed;
// nothing without a session. A phone shows at most three faces.
Row {
    id: liveRow
    objectName: "editor-live-slot"

    required property EditorToolbar host

    spacing: 8
    visible: host.model.live !== null
    LivePeerAvatars {
        anchors.verticalCenter: parent.verticalCenter
        peers: liveRow.host.model.live ? liveRow.host.model.live.peers : null
        compact: liveRow.host.phone
        maxVisible: liveRow.host.phone ? 3 : 4
    }
    LiveSessionStatus {
        anchors.verticalCenter: parent.verticalCenter
        session: liveRow.host.model.live
        compact: liveRow.host.phone || liveRow.host.barCompact
    }
}

import QtQuick
import Corvane.UiKit

// The layer that holds the category cover over the board: one cover per label, so that only a new
// label replays the entrance, cross-faded in and out over 240 ms. Without a label it takes no input.
Item {
    id: root

    /// Empty for no cover.
    property string label: ""
    property string supporting: ""

    signal dismissed()

    objectName: "match-cover-layer"
    enabled: label !== ""

    property MatchCategoryCover current: null

    Component {
        id: coverComponent
        MatchCategoryCover {
            anchors.fill: parent
            layerOpacity: 0
        }
    }

    function retire(cover) {
        if (cover === null) return
        cover.objectName = ""
        cover.enabled = false
        const fade = fadeOut.createObject(root, { target: cover })
        fade.start()
    }

    function sync() {
        const shownLabel = current !== null ? current.label : ""
        if (label === shownLabel) {
            if (current !== null) current.supporting = supporting
            return
        }
        retire(current)
        current = label === "" ? null : coverComponent.createObject(root, { label: label, supporting: supporting })
        if (current === null) return
        current.dismissed.connect(root.dismissed)
        fadeIn.createObject(root, { target: current }).start()
    }

    onLabelChanged: sync()
    onSupportingChanged: sync()
    Component.onCompleted: sync()

    Component {
        id: fadeIn
        // The cover's own entrance drives its fade; the layer's cross-fade sits on top of it.
        NumberAnimation {
            property: "layerOpacity"
            from: 0; to: 1
            duration: UiKit.animationsEnabled ? 240 : 0
            onFinished: destroy()
        }
    }
    Component {
        id: fadeOut
        NumberAnimation {
            property: "layerOpacity"
            to: 0
            duration: UiKit.animationsEnabled ? 240 : 0
            onFinished: { target.destroy(); destroy() }
        }
    }
}

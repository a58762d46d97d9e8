// The panel's sections reach its ids; the linter is told instead.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UiKit
import Corvane.Playsage

// The coach panel: a floating, draggable card over the editor, in a dark scheme of its own whatever
// the app's theme. Fill the dialog area with it; `model` is the open panel (`PlaysageCoach.panel`).
Item {
    id: area
    objectName: "playsage-area"

    property PlaysagePanelModel model: null
    /// The keyboard's height over the area, logical pixels: the system's input panel while it shows.
    property real keyboardHeight: inputPanel && inputPanel.visible ? inputPanel.keyboardRectangle.height : 0
    /// `Qt.inputMethod`, held loosely: the linter knows it only as a QObject.
    readonly property var inputPanel: Qt.inputMethod

    readonly property color surfaceColour: "#102323"
    readonly property color primaryColour: "#4ADE80"
    readonly property color inkColour: "#E3F1EC"
    readonly property color mutedColour: "#9DB5AE"
    readonly property color containerColour: "#1B3A36"
    readonly property color highestColour: "#233331"
    readonly property color errorColour: "#FFB4AB"
    readonly property string language: model ? model.language : "en"

    function tr(key) { return model ? model.text(key, language) : "" }

    onWidthChanged: if (model) model.setArea(width, height, keyboardHeight)
    onHeightChanged: if (model) model.setArea(width, height, keyboardHeight)
    onKeyboardHeightChanged: if (model) model.setArea(width, height, keyboardHeight)
    onModelChanged: if (model) model.setArea(width, height, keyboardHeight)

    // Modal: a tap outside the card neither reaches the editor nor closes the panel.
    MouseArea {
        anchors.fill: parent
        enabled: area.model !== null
        acceptedButtons: Qt.AllButtons
        onWheel: function (wheel) { wheel.accepted = true }
    }

    Keys.onBackPressed: function (event) {
        event.accepted = true
        if (area.model && area.model.canClose()) area.model.close()
    }

    Rectangle {
        id: card
        objectName: "playsage-panel"
        visible: area.model !== null
        x: 12 + (area.model ? area.model.frame.x : 0)
        y: 12 + (area.model ? area.model.frame.y : 0)
        width: area.model ? area.model.frame.width : 0
        height: area.model && area.model.collapsed ? Math.min(content.implicitHeight + 24, area.model.frame.height)
                                                   : (area.model ? area.model.frame.height : 0)
        radius: 24
        color: area.surfaceColour
        border.color: "#2E4A45"
        clip: true

        Connections {
            target: area.model
            function onScrollToEnd() { scrollTimer.restart() }
        }
        // After the reply is laid out, as one frame later.
        Timer {
            id: scrollTimer
            objectName: "playsage-scroll-timer"
            interval: 16
            onTriggered: if (conversation.contentHeight > conversation.height) scrollAnimation.restart()
        }
        NumberAnimation {
            id: scrollAnimation
            objectName: "playsage-scroll-animation"
            target: conversation
            property: "contentY"
            to: Math.max(0, conversation.contentHeight - conversation.height)
            duration: 250
            easing.type: Easing.OutCubic
        }

        // Collapsed, the content keeps its natural height; expanded in less than 360 of height it is
        // laid out at 520; either scrolls as a whole when it does not fit.
        Flickable {
            id: cardScroll
            objectName: "playsage-panel-scroll"
            anchors.fill: parent
            anchors.margins: 12
            readonly property bool compact: area.model !== null && !area.model.collapsed && area.model.frame.height < 360
            contentWidth: width
            contentHeight: content.height
            interactive: contentHeight > height + 0.5
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: cardScroll.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            ColumnLayout {
                id: content
                width: cardScroll.width
                height: area.model && area.model.collapsed ? implicitHeight : cardScroll.compact ? 520 : cardScroll.height
                spacing: 8

                // Header: the drag handle, collapse, new conversation and close.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Item {
                        id: dragHandle
                        objectName: "playsage-drag-handle"
                        Layout.fillWidth: true
                        implicitHeight: titleColumn.implicitHeight
                        ToolTip.visible: dragArea.containsMouse && !dragArea.pressed
                        ToolTip.text: area.tr("dragPanel")
                        ToolTip.delay: 600
                        Row {
                            spacing: 8
                            KitIcon {
                                width: 18; height: 18; size: 18
                                anchors.verticalCenter: parent.verticalCenter
                                name: "drag-indicator"
                                color: area.mutedColour
                            }
                            Rectangle {
                                width: 28; height: 28; radius: 14; color: area.primaryColour
                                anchors.verticalCenter: parent.verticalCenter
                                KitIcon { anchors.centerIn: parent; width: 16; height: 16; size: 16; name: "sparkles"; color: "#0B1D20" }
                            }
                            Column {
                                id: titleColumn
                                Text {
                                    text: "Playsage"
                                    textFormat: Text.PlainText
                                    color: area.inkColour
                                    font.pixelSize: 16
                                    font.bold: true
                                }
                                Text {
                                    objectName: "playsage-subtitle"
                                    visible: area.model !== null && !area.model.collapsed
                                    text: area.tr("subtitle")
                                    textFormat: Text.PlainText
                                    color: area.mutedColour
                                    font.pixelSize: 11
                                }
                            }
                        }
                        MouseArea {
                            id: dragArea
                            anchors.fill: parent
                            hoverEnabled: true
                            // A drag on the handle moves the panel, never the scrolled content.
                            preventStealing: true
                            cursorShape: Qt.SizeAllCursor
                            property point last
                            onPressed: function (mouse) { last = mapToItem(area, mouse.x, mouse.y) }
                            onPositionChanged: function (mouse) {
                                if (!pressed) return
                                const now = mapToItem(area, mouse.x, mouse.y)
                                area.model.dragBy(now.x - last.x, now.y - last.y)
                                last = now
                            }
                        }
                    }
                    PanelIconButton {
                        ink: area.inkColour
                        mutedInk: area.mutedColour
                        objectName: "playsage-collapse"
                        iconName: area.model && area.model.collapsed ? "expand-less" : "expand-more"
                        tip: area.tr(area.model && area.model.collapsed ? "expandPanel" : "collapsePanel")
                        onClicked: area.model.toggleCollapsed()
                    }
                    PanelIconButton {
                        ink: area.inkColour
                        mutedInk: area.mutedColour
                        objectName: "playsage-clear"
                        visible: area.model !== null && !area.model.collapsed
                        iconName: "restart"
                        tip: area.tr("clear")
                        enabled: area.model !== null && !area.model.busy && !area.model.listening && !area.model.voiceStarting
                        onClicked: area.model.newConversation()
                    }
                    PanelIconButton {
                        ink: area.inkColour
                        mutedInk: area.mutedColour
                        objectName: "playsage-close"
                        iconName: "close"
                        tip: area.tr("close")
                        enabled: area.model !== null && !area.model.busy
                        onClicked: area.model.close()
                    }
                }

                ProgressBar {
                    objectName: "playsage-collapsed-progress"
                    Layout.fillWidth: true
                    visible: area.model !== null && area.model.collapsed && area.model.busy
                    indeterminate: true
                }

                // The conversation; under 360 of height it is laid out at 520 and scrolls as a whole.
                Flickable {
                    id: conversation
                    objectName: "playsage-conversation"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // Only the space the input leaves, whatever the conversation's length.
                    Layout.minimumHeight: 0
                    Layout.preferredHeight: 0
                    visible: area.model !== null && !area.model.collapsed
                    contentHeight: sections.implicitHeight
                    // A shorter reply after a long one must not leave the list scrolled past its end.
                    onContentHeightChanged: contentY = Math.min(contentY, Math.max(0, contentHeight - height))
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    Column {
                        id: sections
                        width: conversation.width
                        spacing: 10

                        Column {
                            objectName: "playsage-intro"
                            width: parent.width
                            spacing: 8
                            visible: area.model !== null && area.model.messages.count === 0
                            Text {
                                width: parent.width
                                text: area.tr("intro")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: area.inkColour
                                font.pixelSize: 17
                                font.bold: true
                            }
                            Text {
                                width: parent.width
                                text: area.tr("scope")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: area.mutedColour
                                font.pixelSize: 12
                            }
                            Repeater {
                                // Each tile carries the panel, so the delegate reaches it through its model.
                                model: [
                                    { host: area, tile: "formation", icon: "grid", label: "formationLabel" },
                                    { host: area, tile: "build", icon: "arrow-upward", label: "buildLabel" },
                                    { host: area, tile: "analyze", icon: "search", label: "analyzeLabel" },
                                    { host: area, tile: "select", icon: "checklist", label: "selectLabel" }
                                ]
                                delegate: ItemDelegate {
                                    id: tileDelegate
                                    required property var modelData
                                    readonly property PlaysagePanel host: modelData.host
                                    objectName: "playsage-quick-" + modelData.tile
                                    width: parent ? parent.width : 0
                                    enabled: tileDelegate.host.model !== null && !tileDelegate.host.model.busy && !tileDelegate.host.model.listening
                                    onClicked: tileDelegate.host.model.pickQuickPrompt(modelData.tile)
                                    background: Rectangle { radius: 14; color: tileDelegate.down ? tileDelegate.host.containerColour : tileDelegate.host.highestColour }
                                    contentItem: RowLayout {
                                        spacing: 10
                                        KitIcon { width: 18; height: 18; size: 18; name: tileDelegate.modelData.icon; color: tileDelegate.host.primaryColour }
                                        Text {
                                            Layout.fillWidth: true
                                            text: tileDelegate.host.tr(tileDelegate.modelData.tile === "build" && tileDelegate.host.model && tileDelegate.host.model.playType === "defense"
                                                          ? "defenseBuildLabel" : tileDelegate.modelData.label)
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            color: tileDelegate.host.inkColour
                                            font.pixelSize: 13
                                        }
                                        KitIcon { width: 16; height: 16; size: 16; name: "chevron-right"; color: tileDelegate.host.mutedColour }
                                    }
                                }
                            }
                        }

                        Repeater {
                            model: area.model ? area.model.messages : null
                            delegate: Rectangle {
                                id: bubble
                                // A delegate: the panel comes only through this.
                                readonly property PlaysagePanel host: area // qmllint disable unqualified
                                required property int index
                                required property string role
                                required property string text
                                objectName: "playsage-message-" + index
                                // The unwrapped width decides the bubble's, so wrapping never feeds back.
                                width: Math.min((parent ? parent.width : 0) * 0.88, natural.implicitWidth + 24)
                                height: bubbleText.implicitHeight + 16
                                x: role === "user" && parent ? parent.width - width : 0
                                radius: 16
                                color: role === "user" ? bubble.host.containerColour : bubble.host.highestColour
                                Text {
                                    id: natural
                                    visible: false
                                    text: bubble.text
                                    textFormat: Text.PlainText
                                    font: bubbleText.font
                                }
                                TextEdit {
                                    id: bubbleText
                                    x: 12; y: 8
                                    width: bubble.width - 24
                                    text: bubble.text
                                    textFormat: TextEdit.PlainText
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    color: bubble.host.inkColour
                                    font.pixelSize: 13
                                }
                            }
                        }

                        PlaysageReplySections {
                            width: sections.width
                            panel: area.model
                            language: area.language
                        }

                        Row {
                            objectName: "playsage-thinking"
                            visible: area.model !== null && area.model.busy
                            spacing: 8
                            ProgressBar { width: 120; indeterminate: true; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: area.tr("thinking"); textFormat: Text.PlainText; color: area.mutedColour; font.pixelSize: 12 }
                        }
                    }
                }

                // Input area.
                Text {
                    objectName: "playsage-error"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: area.model && area.model.errorKey.length > 0 ? area.tr(area.model.errorKey) : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: area.errorColour
                    font.pixelSize: 12
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(Math.max(promptField.implicitHeight, 40), 96)
                    TextArea {
                        id: promptField
                        objectName: "playsage-prompt"
                        placeholderText: area.tr("hint")
                        placeholderTextColor: area.mutedColour
                        color: area.inkColour
                        wrapMode: TextArea.Wrap
                        textFormat: TextEdit.PlainText
                        enabled: area.model !== null && !area.model.busy && !area.model.listening
                        text: area.model ? area.model.prompt : ""
                        onTextChanged: if (area.model && text !== area.model.prompt) area.model.prompt = text
                        background: Rectangle { radius: 14; color: area.highestColour }
                        Keys.onReturnPressed: function (event) {
                            if (event.modifiers & Qt.ControlModifier) area.model.send()
                            else event.accepted = false
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    PanelIconButton {
                        id: micButton
                        ink: area.inkColour
                        mutedInk: area.mutedColour
                        objectName: "playsage-mic"
                        iconName: ""
                        tip: area.tr(area.model && (area.model.listening || area.model.voiceStarting) ? "stop" : "mic")
                        enabled: area.model !== null && !area.model.busy
                        onClicked: area.model.dictate()
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: 22; height: 22
                            visible: area.model !== null && area.model.voiceStarting
                            running: visible
                        }
                        // A stop square while listening, else a microphone.
                        KitIcon {
                            objectName: "playsage-mic-icon"
                            anchors.centerIn: parent
                            width: 20; height: 20; size: 20
                            visible: area.model !== null && !area.model.voiceStarting
                            name: area.model !== null && area.model.listening ? "stop" : "mic"
                            color: area.model !== null && area.model.listening ? area.errorColour
                                   : micButton.enabled ? area.inkColour : area.mutedColour
                        }
                    }
                    Text {
                        objectName: "playsage-voice-status"
                        Layout.fillWidth: true
                        text: area.tr(area.model && area.model.voiceStarting ? "voiceStarting"
                                      : area.model && area.model.listening ? "voiceListening" : "voiceHint")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: area.mutedColour
                        font.pixelSize: 11
                    }
                    Button {
                        id: sendButton
                        objectName: "playsage-send"
                        text: area.tr("send")
                        enabled: area.model !== null && !area.model.busy
                        onClicked: area.model.send()
                        ToolTip.visible: hovered
                        ToolTip.text: area.tr("send")
                        // The panel's own scheme: the style's palette would give a dark button on the dark card.
                        background: Rectangle {
                            implicitWidth: 80
                            implicitHeight: 40
                            radius: 14
                            color: sendButton.enabled ? (sendButton.down ? "#3BC46E" : area.primaryColour) : area.containerColour
                        }
                        contentItem: Text {
                            text: sendButton.text
                            textFormat: Text.PlainText
                            color: sendButton.enabled ? "#0B1D20" : area.mutedColour
                            font.pixelSize: 14
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
                Text {
                    objectName: "playsage-privacy"
                    Layout.fillWidth: true
                    visible: area.model !== null && !area.model.collapsed
                    text: area.tr("privacy")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: area.mutedColour
                    font.pixelSize: 10
                }
            }
        }
    }

    component PanelIconButton: ToolButton {
        id: iconButton
        /// A UI kit icon; none for a button that draws its own.
        property string iconName
        property string tip
        /// The panel's inks, given where the button stands: an inline component cannot reach them.
        property color ink
        property color mutedInk
        implicitWidth: 36
        implicitHeight: 36
        contentItem: Item {
            KitIcon {
                anchors.centerIn: parent
                width: 20; height: 20; size: 20
                visible: iconButton.iconName.length > 0
                name: iconButton.iconName
                color: iconButton.enabled ? iconButton.ink : iconButton.mutedInk
            }
        }
        ToolTip.visible: hovered
        ToolTip.text: tip
        ToolTip.delay: 600
    }
}

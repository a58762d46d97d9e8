import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.Teams

// "Pick a colour": hue, saturation and brightness on gradient tracks and six hex digits, kept in
// step by the model. Apply reports the colour; Cancel or a dismissal reports nothing.
Dialog {
    id: dialog
    objectName: "custom-color-dialog"

    /// Makes the state for an initial "#RRGGBB".
    property TeamEditorModel editorModel: null
    property CustomColorModel state: null

    signal applied(string color)

    function start(initial) {
        state = editorModel ? editorModel.customColor(initial) : null
        if (state) open()
    }

    modal: true
    title: Catalog.strings.commonPickColour
    parent: Overlay.overlay
    anchors.centerIn: parent
    onClosed: state = null

    component ChannelSlider: Column {
        id: channel
        property string label
        property string key
        property real maximum: 1
        property real value: 0
        property var stops: []
        signal moved(real value)
        width: 320
        spacing: 4
        Text {
            text: channel.label
            textFormat: Text.PlainText
            font: Theme.labelSmall.font
            color: Theme.onSurface
        }
        Slider {
            id: slider
            objectName: channel.key
            width: parent.width
            from: 0
            to: channel.maximum
            value: Math.max(0, Math.min(channel.maximum, channel.value))
            onMoved: channel.moved(value)
            // The channel's gradient across the whole track; the thumb does not change it.
            background: Canvas {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 10
                readonly property var stops: channel.stops
                onStopsChanged: requestPaint()
                onWidthChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const g = ctx.createLinearGradient(0, 0, width, 0)
                    for (let i = 0; i < stops.length; ++i)
                        g.addColorStop(stops.length > 1 ? i / (stops.length - 1) : 0, stops[i])
                    ctx.fillStyle = g
                    ctx.beginPath()
                    ctx.roundedRect(0, 0, width, height, 5, 5)
                    ctx.fill()
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 20
                height: 20
                radius: 10
                color: Theme.onSurface
                border.color: Theme.surface
                border.width: 2
            }
        }
    }

    contentItem: Flickable { // qmllint disable deferred-property-id
        implicitWidth: 320
        implicitHeight: Math.min(body.implicitHeight, 440)
        contentHeight: body.implicitHeight
        clip: true
        Column {
            id: body
            width: 320
            spacing: 14
            Rectangle {
                objectName: "custom-color-preview"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                radius: 28
                color: dialog.state ? dialog.state.color : "transparent"
                border.color: Theme.outline
            }
            ChannelSlider {
                key: "custom-color-hue"
                label: Catalog.strings.commonHue
                maximum: 360
                value: dialog.state ? dialog.state.hue : 0
                stops: ["#FF0000", "#FFFF00", "#00FF00", "#00FFFF", "#0000FF", "#FF00FF", "#FF0000"]
                onMoved: v => dialog.state.hue = v
            }
            ChannelSlider {
                key: "custom-color-saturation"
                label: Catalog.strings.commonSaturation
                value: dialog.state ? dialog.state.saturation : 0
                stops: dialog.state ? [dialog.state.saturationFrom, dialog.state.saturationTo] : []
                onMoved: v => dialog.state.saturation = v
            }
            ChannelSlider {
                key: "custom-color-brightness"
                label: Catalog.strings.commonBrightness
                value: dialog.state ? dialog.state.brightness : 0
                stops: dialog.state ? ["#000000", dialog.state.brightnessTo] : []
                onMoved: v => dialog.state.brightness = v
            }
            TextField {
                id: hexField
                objectName: "custom-color-hex"
                width: 320
                label: Catalog.strings.commonHexColour
                leftPadding: 28
                inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                validator: RegularExpressionValidator { regularExpression: /[0-9A-Fa-f]{0,6}/ }
                text: dialog.state ? dialog.state.hexText : ""
                onTextEdited: dialog.state.hexText = text
                Text {
                    x: 12
                    // Shown with the typed text, not beside the resting label.
                    visible: hexField.labelFloats
                    y: hexField.topPadding
                    height: hexField.height - hexField.topPadding - hexField.bottomPadding
                    verticalAlignment: Text.AlignVCenter
                    text: "#"
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium.font
                    color: Theme.mutedText
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "custom-color-cancel"
            text: Catalog.strings.commonCancel
            onClicked: dialog.reject()
        }
        Button {
            objectName: "custom-color-apply"
            text: Catalog.strings.commonApply
            highlighted: true
            onClicked: {
                const chosen = dialog.state ? dialog.state.color : ""
                dialog.close()
                if (chosen !== "") dialog.applied(chosen)
            }
        }
    }
}

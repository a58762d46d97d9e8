import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// The modal bottom sheet that `AppSheets.showAppModalSheet` opens: at most `maxWidth` wide and 80 %
// of the window high. Outside the phone's landscape chrome the sheet frame draws the drag handle
// and keeps the safe area: its surface reaches the window's bottom edge, its body stands above the
// bottom inset (the home indicator or gesture bar). In it the kit's body draws the handle instead
// and is inset by the left and right safe-area insets only. Dragged down by its handle past a quarter of its height (at
// most 120 pixels), the sheet is dismissed; a shorter drag lets it settle back.
Popup {
    id: sheet

    property Component body: null
    /// What the opener hands the body, read by the body through its `sheet`.
    property var bodyData
    property real maxWidth: 640
    property bool landscapeChrome: false
    readonly property real insetLeft: landscapeChrome ? AppUi.safeAreaLeft : 0
    readonly property real insetRight: landscapeChrome ? AppUi.safeAreaRight : 0
    readonly property real insetBottom: landscapeChrome ? 0 : AppUi.safeAreaBottom
    property var result
    /// How far the handle's drag has pulled the sheet down.
    property real dragOffset: 0
    readonly property real dismissDistance: Math.min(120, height / 4)
    signal finished(var result)

    /// Closes the sheet with `value` as its result.
    function done(value) {
        result = value
        close()
    }

    objectName: "app-modal-sheet"
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: Math.min(maxWidth, parent ? parent.width : maxWidth)
    // The body starts below the frame's handle, so that offset counts, not the handle's own height.
    height: Math.min(UiKit.sheetMaxHeight(parent ? parent.height : 0),
                     bottomSheet.y + bottomSheet.implicitHeight + insetBottom)
    x: parent ? (parent.width - width) / 2 : 0
    y: (parent ? parent.height - height : 0) + dragOffset
    onClosed: {
        finished(result)
        destroy()
    }

    // Gestures begun on the sheet stay on it: the handlers beneath see none of them.
    ModalPointerGuard {
        scope: sheet.Overlay.overlay
        active: sheet.visible
    }

    background: Rectangle {
        color: Theme.surface
        radius: 20
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: Theme.surface
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: frameHandle
            objectName: "sheet-toolkit-handle"
            visible: !sheet.landscapeChrome
            anchors.horizontalCenter: parent.horizontalCenter
            y: visible ? 10 : 0
            width: 32
            height: visible ? 4 : 0
            radius: 2
            color: Theme.withOpacity(Theme.onSurfaceVariant, 0.4)
        }
        AppBottomSheet {
            id: bottomSheet
            objectName: "app-bottom-sheet"
            x: sheet.insetLeft
            y: frameHandle.visible ? 22 : 0
            width: Math.max(0, parent.width - sheet.insetLeft - sheet.insetRight)
            height: parent.height - y - sheet.insetBottom
            showHandle: sheet.landscapeChrome
            maxHeight: UiKit.sheetMaxHeight(sheet.parent ? sheet.parent.height : 0) - y - sheet.insetBottom
            Loader {
                id: loader
                width: bottomSheet.width
                sourceComponent: sheet.body
                onLoaded: if (item.hasOwnProperty("sheet")) item.sheet = sheet
            }
        }
        // The strip of either handle: a drag down pulls the sheet after the finger.
        Item {
            objectName: "sheet-drag-strip"
            width: parent.width
            height: 24
            z: 1
            DragHandler {
                id: handleDrag
                target: null
                xAxis.enabled: false
                onTranslationChanged: if (active) sheet.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active) return
                    if (sheet.dragOffset >= sheet.dismissDistance) sheet.close()
                    else sheet.dragOffset = 0
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.L10n

// Asks for a field view's name; answers with the text, or as cancelled.
Dialog {
    id: dialog
    objectName: "field-views-name-dialog"
    signal answered(string text, bool accepted)
    property bool settled: false

    function open(prefill) {
        field.text = prefill
        settled = false
        visible = true
        field.forceActiveFocus()
    }
    function settle(accepted) {
        if (settled) return
        settled = true
        close()
        answered(field.text.trim(), accepted && field.text.trim() !== "")
    }

    anchors.centerIn: parent
    modal: true
    title: Catalog.strings.fieldViewsNameThisView
    TextField {
        id: field
        objectName: "field-views-name-field"
        width: 320
        label: Catalog.strings.commonName
        onAccepted: dialog.settle(true)
    }
    footer: Row {
        spacing: 12
        padding: 12
        layoutDirection: Qt.RightToLeft
        Button {
            objectName: "field-views-name-continue"
            text: Catalog.strings.commonContinue
            onClicked: dialog.settle(true)
        }
        Button {
            variant: "text"
            text: Catalog.strings.commonCancel
            onClicked: dialog.settle(false)
        }
    }
    onRejected: settle(false)
}

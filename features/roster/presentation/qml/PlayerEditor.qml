// The fields' delegates reach this document's ids; the runtime of this Qt refuses bound
// components, so the linter is told instead.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import QtQuick.Dialogs
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Board
import Corvane.Roster

// The player editor in its three presentations: a page with one scrolling column ("page"), a page
// with two panes for a phone held sideways ("landscape"), and the body of a modal sheet ("sheet").
// Every rule of the form is the model's; Save goes to it and `closeRequested` follows a save.
Rectangle {
    id: editor

    required property PlayerEditorModel editorModel
    property string presentation: "page"
    readonly property bool asSheet: presentation === "sheet"
    readonly property bool twoPanes: presentation === "landscape"

    signal closeRequested()
    /// The page's back control, the system back, Escape or the mouse's back button: leaves unsaved.
    signal backRequested()
    /// The catalog button: the host opens the sports-data picker for this editor.
    signal catalogRequested()

    objectName: asSheet ? "player-editor-sheet" : (twoPanes ? "player-editor-landscape" : "player-editor-page")
    color: asSheet ? Theme.surface : Theme.background

    // As a page the editor keeps its bars out of the system's insets; a sheet has its own.
    readonly property real safeTop: asSheet ? 0 : SafeArea.top
    readonly property real safeLeft: asSheet ? 0 : SafeArea.left
    readonly property real safeRight: asSheet ? 0 : SafeArea.right
    readonly property real safeBottom: asSheet ? 0 : SafeArea.bottom

    Connections {
        target: editor.editorModel
        function onSaved() { editor.closeRequested() }
        function onDeleted() { editor.closeRequested() }
        function onImportedFromCatalog() { editor.closeRequested() }
        function onImagePickRequested() { imageFiles.open() }
        function onCropRequested(bytes) {
            cropController.load(bytes)
            cropDialog.answered = false
            cropDialog.open()
        }
    }

    // A field's label, above it for good: a placeholder would vanish once the field is filled.
    component FieldLabel: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.labelMedium.font
        color: Theme.mutedText
    }

    Row {
        id: topBar
        visible: !editor.asSheet
        x: 8 + editor.safeLeft
        y: 8 + editor.safeTop
        width: editor.width - 24 - editor.safeLeft - editor.safeRight
        height: visible ? 48 : 0
        spacing: 8
        ToolIconButton {
            id: backTop
            key: "player-editor-back"
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow-back"
            label: Catalog.strings.commonBack
            onActivated: editor.backRequested()
        }
        Text {
            width: parent.width - backTop.width - saveTop.width - 16
            anchors.verticalCenter: parent.verticalCenter
            text: editor.editorModel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.titleLarge.font
            color: Theme.onSurface
        }
        Button {
            id: saveTop
            objectName: "player-editor-save"
            anchors.verticalCenter: parent.verticalCenter
            highlighted: true
            enabled: !editor.editorModel.saving
            text: Catalog.strings.commonSave
            onClicked: editor.editorModel.save()
        }
    }

    Flickable {
        id: form
        anchors.top: topBar.bottom
        anchors.bottom: sheetFooter.top
        x: editor.safeLeft
        width: parent.width - editor.safeLeft - editor.safeRight
        contentWidth: width
        contentHeight: body.implicitHeight + 32 + editor.safeBottom
        clip: true

        Row {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            // A phone held sideways: the preview and the actions beside the fields.
            Column {
                id: leftPane
                visible: editor.twoPanes
                width: visible ? 248 : 0
                spacing: 12
                // At its own size: the token's ring and its number badge reach past the marker's side.
                PlayerMarker {
                    anchors.horizontalCenter: parent.horizontalCenter
                    shape: "circle"
                    markerSize: 64
                    showName: false
                    name: nameField.text !== "" ? nameField.text : Catalog.strings.settingsSyncRootPlayer
                    shirtNumber: parseInt(numberField.text) || -1
                    photo: editor.editorModel.photoSource
                }
                Item { id: leftCatalogSlot; width: parent.width; height: childrenRect.height }
                Item { id: leftPhotoSlot; width: parent.width; height: childrenRect.height }
                Item { id: leftDeleteSlot; width: parent.width; height: childrenRect.height }
            }
            Rectangle {
                visible: editor.twoPanes
                width: 1
                height: Math.max(leftPane.height, fields.height)
                color: Theme.divider
            }

            Column {
                id: fields
                width: body.width - (leftPane.visible ? leftPane.width + 1 + 2 * body.spacing : 0)
                spacing: 12

                Text {
                    visible: editor.asSheet
                    text: editor.editorModel.title
                    textFormat: Text.PlainText
                    font: Theme.titleLarge.font
                    color: Theme.onSurface
                }
                Item { id: catalogSlot; width: parent.width; height: childrenRect.height; visible: !editor.twoPanes }
                // At its own size: the token's ring and its number badge reach past the marker's side.
                PlayerMarker {
                    objectName: "player-editor-preview"
                    visible: !editor.twoPanes
                    anchors.horizontalCenter: parent.horizontalCenter
                    shape: "circle"
                    markerSize: editor.asSheet ? 40 : 72
                    showName: false
                    name: nameField.text !== "" ? nameField.text : Catalog.strings.settingsSyncRootPlayer
                    shirtNumber: parseInt(numberField.text) || -1
                    photo: editor.editorModel.photoSource
                }
                Column {
                    width: parent.width
                    spacing: 4
                    FieldLabel { text: Catalog.strings.rosterDisplayName }
                    TextField {
                        id: nameField
                        objectName: "player-name-field"
                        width: parent.width
                                                text: editor.editorModel.name
                        onTextEdited: editor.editorModel.name = text
                    }
                }
                Column {
                    width: parent.width
                    spacing: 4
                    FieldLabel { text: Catalog.strings.rosterShirtNumber }
                    TextField {
                        id: numberField
                        objectName: "player-number-field"
                        width: parent.width
                                                inputMethodHints: Qt.ImhDigitsOnly
                        text: editor.editorModel.number
                        onTextEdited: editor.editorModel.number = text
                    }
                }
                AppDropdown {
                    objectName: "player-position-field"
                    visible: editor.editorModel.positionItems.length > 0
                    width: parent.width
                    label: Catalog.strings.rosterPrimaryPosition
                    items: editor.editorModel.positionItems
                    value: editor.editorModel.position
                    onPicked: (value) => editor.editorModel.position = value
                }
                Column {
                    width: parent.width
                    spacing: 4
                    visible: editor.editorModel.positionItems.length === 0
                    FieldLabel { text: Catalog.strings.rosterPosition }
                    TextField {
                        objectName: "player-position-text"
                        visible: editor.editorModel.positionItems.length === 0
                        width: parent.width
                                                text: editor.editorModel.position
                        onTextEdited: editor.editorModel.position = text
                    }
                }
                Column {
                    width: parent.width
                    spacing: 4
                    FieldLabel { text: Catalog.strings.rosterNickname }
                    TextField {
                        objectName: "player-nickname-field"
                        width: parent.width
                                                text: editor.editorModel.nickname
                        onTextEdited: editor.editorModel.nickname = text
                    }
                }
                Row {
                    width: parent.width
                    spacing: 12
                    Column {
                        width: (parent.width - 12) / 2
                        spacing: 4
                        FieldLabel { text: Catalog.strings.rosterHeightCm }
                        TextField {
                            objectName: "player-height-field"
                            width: parent.width
                                                        inputMethodHints: Qt.ImhDigitsOnly
                            text: editor.editorModel.height
                            onTextEdited: editor.editorModel.height = text
                        }
                    }
                    Column {
                        width: (parent.width - 12) / 2
                        spacing: 4
                        FieldLabel { text: Catalog.strings.rosterWeightKg }
                        TextField {
                            objectName: "player-weight-field"
                            width: parent.width
                                                        inputMethodHints: Qt.ImhDigitsOnly
                            text: editor.editorModel.weight
                            onTextEdited: editor.editorModel.weight = text
                        }
                    }
                }
                // The date of birth: a field under its label with the date, a calendar at its end
                // until a date is set, then the clear button and, beside it, the age.
                Row {
                    width: parent.width
                    spacing: 12
                    readonly property real dateWidth: editor.editorModel && editor.editorModel.ageText !== "" ? (width - 12) * 0.6 : width
                    Column {
                        width: parent.dateWidth
                        spacing: 4
                        FieldLabel { text: Catalog.strings.rosterDateOfBirth }
                        AbstractButton {
                            id: dateField
                            objectName: "player-date-of-birth"
                            width: parent.width
                            height: 48
                            Accessible.name: Catalog.strings.rosterDateOfBirth
                            text: editor.editorModel.dateOfBirthText
                            onClicked: datePicker.open()
                            background: Rectangle {
                                radius: 8
                                color: Theme.inputFill
                                border.width: dateField.activeFocus ? 2 : 1
                                border.color: dateField.activeFocus ? Theme.focusOutline : Theme.controlBorder
                            }
                            contentItem: Item { // qmllint disable deferred-property-id
                                Text {
                                    objectName: "player-date-of-birth-text"
                                    x: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 24 - endIcon.width
                                    text: dateField.text
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.bodyLarge.font
                                    color: Theme.onSurface
                                }
                                Item {
                                    id: endIcon
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 44
                                    height: 44
                                    ToolIconButton {
                                        key: "player-date-of-birth-clear"
                                        visible: editor.editorModel.dateOfBirthText !== ""
                                        anchors.centerIn: parent
                                        icon: "close"
                                        label: Catalog.strings.rosterClearDateOfBirth
                                        onActivated: editor.editorModel.clearDateOfBirth()
                                    }
                                    KitIcon {
                                        objectName: "player-date-of-birth-calendar"
                                        visible: editor.editorModel.dateOfBirthText === ""
                                        anchors.centerIn: parent
                                        width: 20; height: 20; size: 20
                                        name: "calendar"
                                        color: Theme.onSurfaceVariant
                                    }
                                }
                            }
                        }
                    }
                    Column {
                        visible: editor.editorModel.ageText !== ""
                        width: (parent.width - 12) * 0.4
                        spacing: 4
                        FieldLabel { text: Catalog.strings.rosterAge }
                        TextField {
                            objectName: "player-age"
                            width: parent.width
                            enabled: false
                            text: editor.editorModel.ageText
                        }
                    }
                }
                AppDropdown {
                    objectName: "player-side-field"
                    width: parent.width
                    label: editor.editorModel.preferredSideLabel
                    items: editor.editorModel.sideItems
                    value: editor.editorModel.preferredFoot
                    onPicked: (value) => editor.editorModel.preferredFoot = value
                }
                Item { id: photoSlot; width: parent.width; height: childrenRect.height; visible: !editor.twoPanes }
                Text {
                    id: saveError
                    objectName: "player-editor-error"
                    width: parent.width
                    visible: editor.editorModel.error !== ""
                    // A failed save reports below the fields: the form scrolls it into sight.
                    onTextChanged: if (text !== "") revealError.restart()
                    wrapMode: Text.WordWrap
                    text: editor.editorModel.error
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium.font
                    color: Theme.error
                }
                Item { id: deleteSlot; width: parent.width; height: childrenRect.height; visible: !editor.twoPanes }
            }
        }
    }

    // Once the error's text is laid out, the form scrolls just far enough to show it whole.
    Timer {
        id: revealError
        interval: 0
        onTriggered: {
            fields.forceLayout()
            body.forceLayout()
            const bottom = saveError.mapToItem(body, 0, saveError.height).y + body.y + 16
            const top = saveError.mapToItem(body, 0, 0).y + body.y - 16
            if (bottom > form.contentY + form.height)
                form.contentY = Math.min(Math.max(0, form.contentHeight - form.height), bottom - form.height)
            else if (top < form.contentY)
                form.contentY = Math.max(0, top)
        }
    }

    // The sheet's Save stays in sight under the fields, whatever the sheet's height.
    Rectangle {
        id: sheetFooter
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: editor.asSheet
        height: visible ? 68 : 0
        color: editor.color
        Rectangle { width: parent.width; height: 1; color: Theme.divider }
        Button {
            objectName: "player-editor-sheet-save"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            highlighted: true
            enabled: !editor.editorModel.saving
            text: Catalog.strings.commonSave
            onClicked: editor.editorModel.save()
        }
    }

    // The catalog, photo and delete actions: in the left pane on a phone held sideways, in their
    // places among the fields otherwise.
    Item {
        id: catalogAction
        parent: editor.twoPanes ? leftCatalogSlot : catalogSlot
        width: catalogButton.implicitWidth
        height: catalogButton.implicitHeight
        // A disabled button takes no hover: the tooltip listens around it.
        HoverHandler { id: catalogHover }
        ToolTip.visible: catalogHover.hovered
        ToolTip.text: editor.editorModel.catalogAvailable ? Catalog.strings.rosterSearchApiSports
                                                          : Catalog.strings.onlineRequiredMessage
        AppOutlinedButton {
            id: catalogButton
            key: "player-catalog-button"
            actionable: editor.editorModel.catalogAvailable && !editor.editorModel.pickingCatalog
            icon: "search"
            label: Catalog.strings.rosterSearchApiSports
            onActivated: editor.catalogRequested()
        }
    }
    AppOutlinedButton {
        key: "player-photo-button"
        parent: editor.twoPanes ? leftPhotoSlot : photoSlot
        enabled: !editor.editorModel.pickingPhoto
        actionable: enabled
        icon: "photo"
        label: editor.editorModel.hasPhoto ? Catalog.strings.rosterReplacePhoto : Catalog.strings.rosterAddPhoto
        onActivated: editor.editorModel.pickPhoto()
    }
    // An existing player leaves the squad after a confirmation.
    Button {
        objectName: "player-editor-delete"
        parent: editor.twoPanes ? leftDeleteSlot : deleteSlot
        visible: !editor.editorModel.isNew
        variant: "text"
        enabled: !editor.editorModel.saving
        text: Catalog.strings.rosterDeletePlayer
        onClicked: deleteDialog.open()
        contentItem: Text {
            text: Catalog.strings.rosterDeletePlayer
            textFormat: Text.PlainText
            font: Theme.labelLarge.font
            color: Theme.error
            verticalAlignment: Text.AlignVCenter
        }
    }

    // On the desktop the image picker is a file dialog for image files.
    FileDialog {
        id: imageFiles
        title: Catalog.strings.rosterAddPhoto
        nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"]
        onAccepted: editor.editorModel.answerImagePick(selectedFile)
        onRejected: editor.editorModel.cancelPhoto()
    }
    FilePickerTheme { dialog: imageFiles }

    PlayerPhotoCropController { id: cropController }
    PlayerPhotoCropDialog {
        id: cropDialog
        parent: Overlay.overlay
        controller: cropController
        property bool answered: false
        onFinished: png => {
            answered = true
            editor.editorModel.finishCrop(png)
        }
        onClosed: if (!answered) editor.editorModel.cancelPhoto()
    }

    Dialog {
        id: deleteDialog
        objectName: "player-editor-delete-dialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min((parent ? parent.width : 420) - 32, 420)
        modal: true
        title: Catalog.strings.rosterDeletePlayer
        Label {
            objectName: "player-editor-delete-message"
            width: parent.width
            text: editor.editorModel.deleteMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        footer: DialogButtonBox {
            Button { text: Catalog.strings.commonCancel; onClicked: deleteDialog.reject() }
            Button {
                objectName: "player-editor-delete-confirm"
                text: Catalog.strings.commonDelete
                highlighted: true
                onClicked: {
                    deleteDialog.close()
                    editor.editorModel.deletePlayer()
                }
            }
        }
    }

    AppDatePickerDialog {
        id: datePicker
        parent: Overlay.overlay
        title: Catalog.strings.rosterDateOfBirth
        minimumDate: new Date(1900, 0, 1)
        maximumDate: new Date(Math.floor(editor.editorModel.todayDay / 10000),
                              Math.floor(editor.editorModel.todayDay / 100) % 100 - 1, editor.editorModel.todayDay % 100)
        initialDate: new Date(Math.floor(editor.editorModel.pickerInitialDay / 10000),
                              Math.floor(editor.editorModel.pickerInitialDay / 100) % 100 - 1,
                              editor.editorModel.pickerInitialDay % 100)
        cancelText: Catalog.strings.commonCancel
        okText: Catalog.strings.commonOk
        onPicked: (value) => editor.editorModel.pickDateOfBirth(value.getFullYear() * 10000 + (value.getMonth() + 1) * 100 + value.getDate())
    }
}

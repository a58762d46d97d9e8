import QtQuick
import QtQuick.Controls
import CorvaneStyle
import QtQuick.Layouts
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The kit's date picker: a modal dialog on the toolkit's month grid, between `minimumDate` and
// `maximumDate`, opening on `initialDate`. OK emits `picked` with the chosen day; Cancel, Escape or
// a tap outside close it without a change. Which month shows and which day may be chosen is the
// C++ `DatePickerState`'s; the grid only lays the days out.
Popup {
    id: dialog

    property date minimumDate: new Date(1900, 0, 1)
    property date maximumDate: new Date()
    property date initialDate: new Date()
    property string title: ""
    property string cancelText: "Cancel"
    property string okText: Catalog.strings.commonOk
    property string previousMonthText: "Previous month"
    property string nextMonthText: "Next month"
    readonly property alias state: pickerState

    signal picked(date value)

    function dayKey(value) {
        return value.getFullYear() * 10000 + (value.getMonth() + 1) * 100 + value.getDate()
    }

    objectName: "app-date-picker"
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: low ? 10 : 16
    width: Math.min(360, parent ? parent.width - 32 : 360)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(low ? 8 : 16, (parent.height - height) / 2) : 0
    // A window as low as a phone held sideways: shorter day rows, so OK stays in it.
    readonly property bool low: parent ? parent.height < 480 : false
    onAboutToShow: pickerState.openOn(dialog.dayKey(dialog.initialDate))
    // The weekday row and the month title follow the app's language. Qt 6.4's type files do not
    // describe the locale type, so the linter cannot type the property.
    locale: Qt.uiLanguage !== "" ? Qt.locale(Qt.uiLanguage) : Qt.locale() // qmllint disable type

    DatePickerState {
        id: pickerState
        language: Qt.uiLanguage
        minimumDay: dialog.dayKey(dialog.minimumDate)
        maximumDay: dialog.dayKey(dialog.maximumDate)
    }

    background: Rectangle {
        color: Theme.surface
        radius: 20
        border.color: Theme.outlineVariant
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: dialog.low ? 4 : 8

        Text {
            objectName: "date-picker-title"
            Layout.fillWidth: true
            visible: dialog.title !== ""
            text: dialog.title
            textFormat: Text.PlainText
            font: Theme.titleMedium.font
            color: Theme.onSurface
        }

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "date-picker-previous"
                text: "\u2039"
                enabled: pickerState.canGoPrevious
                Accessible.name: dialog.previousMonthText
                onClicked: pickerState.previousMonth()
            }
            Text {
                objectName: "date-picker-month"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: pickerState.monthTitle
                textFormat: Text.PlainText
                font: Theme.labelLarge.font
                color: Theme.onSurface
            }
            ToolButton {
                objectName: "date-picker-next"
                text: "\u203a"
                enabled: pickerState.canGoNext
                Accessible.name: dialog.nextMonthText
                onClicked: pickerState.nextMonth()
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            spacing: grid.spacing
            topPadding: dialog.low ? 0 : 6
            bottomPadding: dialog.low ? 0 : 6
            delegate: Text {
                required property string shortName
                // The row's and the grid's columns line up: seven of one width.
                width: grid.cellWidth // qmllint disable unqualified
                text: shortName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: Theme.bodyMedium.font
                color: Theme.onSurfaceVariant
            }
        }

        MonthGrid {
            id: grid
            objectName: "date-picker-grid"
            Layout.fillWidth: true
            year: pickerState.year
            month: pickerState.month - 1
            spacing: dialog.low ? 2 : 6
            // The grid lays its cells out by their own width: each day takes a seventh of the row.
            readonly property real cellWidth: Math.max(24, (availableWidth - 6 * spacing) / 7)
            delegate: Rectangle {
                id: dayCell
                required property date date
                required property int day
                required property int month
                // The delegate reads the dialog's state by id, unchecked: the calendar grids of this
                // Qt set context properties on their delegates, which a bound component refuses.
                readonly property int key: dialog.dayKey(dayCell.date) // qmllint disable unqualified
                readonly property bool inMonth: dayCell.month === grid.month // qmllint disable unqualified
                readonly property bool selectable: dayCell.inMonth && pickerState.isSelectableDay(dayCell.key) // qmllint disable unqualified
                readonly property bool chosen: dayCell.inMonth && pickerState.selectedDay === dayCell.key // qmllint disable unqualified
                objectName: dayCell.inMonth ? "date-picker-day-" + dayCell.day : ""
                implicitWidth: grid.cellWidth // qmllint disable unqualified
                implicitHeight: dialog.low ? 28 : 36 // qmllint disable unqualified
                radius: height / 2
                color: chosen ? Theme.primary : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: dayCell.inMonth ? dayCell.day : ""
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium.font
                    color: dayCell.chosen ? Theme.onPrimary : (dayCell.selectable ? Theme.onSurface : Theme.disabledText)
                }
            }
            onClicked: (date) => pickerState.selectDay(dialog.dayKey(date))
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                objectName: "date-picker-cancel"
                text: dialog.cancelText
                variant: "text"
                onClicked: dialog.close()
            }
            Button {
                objectName: "date-picker-ok"
                text: dialog.okText
                highlighted: true
                onClicked: {
                    const day = pickerState.selectedDay
                    dialog.picked(new Date(Math.floor(day / 10000), Math.floor(day / 100) % 100 - 1, day % 100))
                    dialog.close()
                }
            }
        }
    }
}

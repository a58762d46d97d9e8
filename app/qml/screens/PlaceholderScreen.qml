import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.App

// A route's plain page until its screen arrives: the title, and for a page of one item the item's
// not-found state (nothing can be found before the screen's data exists).
Page {
    id: screen
    objectName: "placeholder-" + routeName

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var ids: {
        const found = []
        for (const key of ["tacticId", "matchId", "fieldViewId", "teamId", "playerId"]) {
            if (inputs && inputs[key] !== undefined) found.push(inputs[key])
        }
        return found
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 10

        Label {
            objectName: "placeholder-title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Shell.titleFor(screen.routeName)
            font: Theme.headlineMedium.font
            color: Theme.onSurface
        }

        Label {
            objectName: "placeholder-not-found"
            visible: screen.ids.length > 0 && screen.routeName !== "playerEditorNew"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Catalog.strings.contentUnavailableTitle
            font: Theme.bodyMedium.font
            color: Theme.onSurfaceVariant
        }

        Label {
            objectName: "placeholder-ids"
            visible: screen.ids.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: screen.ids.join(" · ")
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }
    }
}

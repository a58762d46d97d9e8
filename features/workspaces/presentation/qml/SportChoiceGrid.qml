// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick

// The sport cards in `columns` columns with 16 between rows and columns; it takes the height of
// its rows and does not scroll. `metrics` gives the card size (`gridLayout`).
Item {
    id: grid
    objectName: "sport-choice-grid"
    required property var metrics
    /// The sport choices (`id`, `name`, `detail`, `iconColor` roles), in the registry's order.
    property var sports: []
    property string selectedSportId
    property var enabledSportIds: []
    property int columns: 2
    property real tileHeight: -1
    property bool showDetails: true
    signal selected(string sportId)

    readonly property var cells: metrics.gridLayout(width > 0 ? width : -1, columns, tileHeight)
    implicitHeight: cells.height

    Flow {
        anchors.fill: parent
        spacing: 16
        Repeater {
            model: grid.sports
            delegate: SportChoiceCard {
                required property var model
                sport: model
                width: grid.cells.cardWidth // qmllint disable unqualified
                height: grid.cells.cardHeight // qmllint disable unqualified
                selected: model.id === grid.selectedSportId
                enabledChoice: grid.enabledSportIds.indexOf(model.id) >= 0 // qmllint disable unqualified
                showDetails: grid.showDetails // qmllint disable unqualified
                onPicked: (sportId) => grid.selected(sportId)
            }
        }
    }
}

import QtQuick

// The sport cards in `columns` columns with 16 between rows and columns; it takes the height of
// its rows and does not scroll. `metrics` gives the card size (`gridLayout`); without it the grid
// is empty.
Item {
    id: grid
    objectName: "sport-choice-grid"
    property var metrics: null
    /// The sport choices (`id`, `name`, `detail`, `iconColor` roles), in the registry's order.
    property var sports: []
    property string selectedSportId
    property var enabledSportIds: []
    property int columns: 2
    property real tileHeight: -1
    property bool showDetails: true
    signal selected(string sportId)

    readonly property var cells: grid.metrics ? grid.metrics.gridLayout(grid.width > 0 ? grid.width : -1, grid.columns, grid.tileHeight)
                                              : ({ cardWidth: 0, cardHeight: 0, height: 0 })
    implicitHeight: cells.height

    Flow {
        anchors.fill: parent
        spacing: 16
        Repeater {
            model: grid.sports
            // Each card takes the grid's size, selection and detail switch.
            onItemAdded: (index, item) => {
                item.width = Qt.binding(() => grid.cells.cardWidth)
                item.height = Qt.binding(() => grid.cells.cardHeight)
                item.enabledChoice = Qt.binding(() => !!item.sport && grid.enabledSportIds.indexOf(item.sport.id) >= 0)
                item.showDetails = Qt.binding(() => grid.showDetails)
            }
            delegate: SportChoiceCard {
                required property var model
                sport: model
                selected: model.id === grid.selectedSportId
                onPicked: (sportId) => grid.selected(sportId)
            }
        }
    }
}

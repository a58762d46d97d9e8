// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import Corvane.Routing

// One shell branch's own stack of pages; only the top page shows, the ones below keep their state.
Item {
    id: navigator
    property int branch: 0
    readonly property var pages: Router.branchPages(branch)

    Repeater {
        model: navigator.pages
        delegate: Loader {
            id: page
            required property int index
            required property string routeName
            required property string location
            required property var inputs
            required property var query
            anchors.fill: parent
            visible: index === navigator.pages.count - 1 // qmllint disable unqualified
            objectName: "branch-page-" + routeName
            source: Router.screenUrl(routeName)
            onLoaded: {
                if (item.hasOwnProperty("routeName")) item.routeName = Qt.binding(() => page.routeName)
                if (item.hasOwnProperty("inputs")) item.inputs = Qt.binding(() => page.inputs)
                if (item.hasOwnProperty("query")) item.query = Qt.binding(() => page.query)
                if (item.hasOwnProperty("location")) item.location = Qt.binding(() => page.location)
            }
        }
    }
}

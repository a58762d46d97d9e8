pragma ComponentBehavior: Bound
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
            visible: index === navigator.pages.count - 1
            objectName: "branch-page-" + routeName
            // Made with the route's inputs bound from the start, so its model is built once, for the
            // real id.
            Component.onCompleted: setSource(Router.screenUrl(routeName), {
                routeName: Qt.binding(() => page.routeName), inputs: Qt.binding(() => page.inputs),
                query: Qt.binding(() => page.query), location: Qt.binding(() => page.location)
            })
        }
    }
}

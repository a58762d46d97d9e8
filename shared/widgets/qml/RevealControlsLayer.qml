import QtQuick
import Corvane.L10n

// A tap anywhere on this area brings hidden chrome back.
MouseArea {
    id: root
    signal tapped()

    objectName: "reveal-controls"
    Accessible.role: Accessible.Button
    Accessible.name: Catalog.strings.matchesShowControls
    onClicked: tapped()
}

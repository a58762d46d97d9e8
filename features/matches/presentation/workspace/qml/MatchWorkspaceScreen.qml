// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Canvas

// The match workspace at "/matches/:id": the board fills the screen and the layers sit over it,
// bottom to top: chrome, cover, assign drawer, replace overlay, overview, catalog picker, board
// preferences and the export overlay. Until their views are placed each layer is a plain stand-in.
Item {
    id: screen
    objectName: "match-workspace-screen"
    width: 1280
    height: 720
    Component.onCompleted: Theme.surface
}

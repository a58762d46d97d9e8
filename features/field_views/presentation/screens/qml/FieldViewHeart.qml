import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n

// A favourite heart: filled for a favourite, outlined otherwise.
Item {
    id: heart
    property bool favorite: false
    property color favoriteColor: Theme.primary
    property color offColor: Theme.mutedText
    signal toggled()
    implicitWidth: 44
    implicitHeight: 44

    Label {
        anchors.centerIn: parent
        text: heart.favorite ? "\u2665" : "\u2661"
        font.pixelSize: 22
        color: heart.favorite ? heart.favoriteColor : heart.offColor
        textFormat: Text.PlainText
    }
    ToolTip.visible: hover.hovered
    ToolTip.text: heart.favorite ? Catalog.strings.commonUnfavorite : Catalog.strings.commonFavorite
    HoverHandler { id: hover }
    TapHandler { onTapped: heart.toggled() }
}

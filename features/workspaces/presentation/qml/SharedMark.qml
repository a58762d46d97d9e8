import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// Marks a workspace made by somebody else.
KitIcon {
    width: 16
    height: 16
    size: 16
    name: "share"
    color: Theme.onSurfaceVariant
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: Catalog.strings.workspaceSharedWithYou
}

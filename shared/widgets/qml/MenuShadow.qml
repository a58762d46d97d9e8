import QtQuick
import Corvane.Theme

// The soft shadow under every menu surface: the scheme's shadow colour at 28 %, blurred and
// dropped a little, so a menu stands apart from a surface of its own colour.
SoftShadow {
    objectName: "menu-shadow"
    blur: 16
    offsetY: 4
    radius: Theme.menuRadius
    color: Theme.withOpacity(Theme.shadow, 0.28)
}

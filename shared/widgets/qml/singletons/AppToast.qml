pragma Singleton
import QtQuick
import Corvane.UiKit

// The short confirmation toast: `show(context, message, icon)` hides the toast on screen (with its
// exit animation) and then shows the new one for 2200 ms at the bottom of the window.
QtObject {
    property var current: null
    property Component hostComponent: Component { KitToastHost {} }

    function show(context, message, icon) {
        let top = context
        while (top && top.parent) top = top.parent
        const previous = current
        const host = hostComponent.createObject(top, {
            message: message,
            icon: icon ? icon : "check-circle",
            previous: previous
        })
        current = host
        host.gone.connect(() => { if (current === host) current = null })
        return host
    }
}

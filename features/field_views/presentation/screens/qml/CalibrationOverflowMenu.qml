import QtQuick
import Corvane.L10n
import Corvane.UiKit

// The phones' overflow menu: save as a draft, or zoom back to fit.
AppPopupMenuButton {
    id: menu

    required property var model

    key: "calibration-overflow"
    iconName: "more-horiz"
    rotation: 90
    tooltip: Catalog.strings.commonMore
    entries: [{ value: "save", text: Catalog.strings.fieldViewsSaveAsDraft, key: "calibration-menu-save", height: 48 },
              { value: "reset", text: Catalog.strings.fieldViewsResetView, key: "calibration-menu-reset", height: 48 }]
    onSelected: value => {
        if (value === "save") menu.model.saveDraft()
        else if (value === "reset") menu.model.resetView()
    }
}

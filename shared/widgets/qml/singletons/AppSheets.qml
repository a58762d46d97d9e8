pragma Singleton
import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The one way sheets open. `showAppModalSheet(context, component, maxWidth)` opens `component` in a
// modal bottom sheet over the window of `context` and returns a promise of the value the sheet is
// closed with (undefined when dismissed). A body with a `sheet` property gets the sheet, whose
// `done(value)` closes it with that value, and its `bodyData` is the optional `data` passed here: a
// component cannot reach its opener's ids, so the opener hands over what the body shows.
QtObject {
    id: sheets

    property Component sheetComponent: Component { KitModalSheet {} }

    function topItem(context) {
        let item = context
        while (item && item.parent) item = item.parent
        return item
    }

    function showAppModalSheet(context, component, maxWidth, data) {
        const sheet = sheetComponent.createObject(topItem(context), {
            bodyData: data,
            body: component,
            maxWidth: maxWidth > 0 ? maxWidth : 640,
            landscapeChrome: AppUi.usePhoneLandscapeChrome
        })
        const closed = new Promise(resolve => sheet.finished.connect(resolve))
        sheet.open()
        return closed
    }

    /// 80 % of the height of the window `context` is in.
    function maxHeightOf(context) {
        const top = topItem(context)
        return UiKit.sheetMaxHeight(top ? top.height : 0)
    }

    /// The padding of a sheet's scrolling content: left 24, top 0, right 40, bottom 24 + extra.
    function scrollPaddingOf(extraBottom) {
        return UiKit.sheetScrollPadding(extraBottom || 0)
    }
}

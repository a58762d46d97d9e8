import QtQuick
import Corvane.Theme

// One titled group of the gallery.
Column {
    id: section
    property string title: ""
    default property alias content: body.data
    spacing: 10
    width: parent ? parent.width : 0
    Text {
        text: section.title
        textFormat: Text.PlainText
        font: Theme.titleMedium.font
        color: Theme.onSurface
    }
    Flow {
        id: body
        width: section.width
        spacing: 16
    }
}

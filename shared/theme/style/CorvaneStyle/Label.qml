import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// Labels show their text as written: markup in user or remote text is never interpreted.
T.Label {
    textFormat: Text.PlainText
    font: Theme.bodyMedium.font
    color: Theme.onSurface
    linkColor: Theme.primary
}

import QtQuick
import Corvane.Theme

// The eyebrow (in capitals), the title and the detail of one launch phase.
Column {
    id: copy
    property alias eyebrow: eyebrowLabel.text
    property alias title: titleLabel.text
    property alias detail: detailLabel.text
    readonly property string eyebrowText: eyebrowLabel.text
    readonly property string titleText: titleLabel.text
    readonly property string detailText: detailLabel.text
    property real shift: 0
    property string namePrefix: "launch"

    spacing: 6
    transform: Translate { y: copy.shift * copy.height }

    Text {
        id: eyebrowLabel
        objectName: copy.namePrefix + "-eyebrow"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.labelSmall.size
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.6
        color: Theme.primary
    }
    Text {
        id: titleLabel
        objectName: copy.namePrefix + "-title"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.titleMedium.font
        color: Theme.onSurface
    }
    Text {
        id: detailLabel
        objectName: copy.namePrefix + "-detail"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall.font
        color: Theme.onSurfaceVariant
    }
}

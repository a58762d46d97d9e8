// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import Qt5Compat.GraphicalEffects // qmllint disable import
import Corvane.UiKit

// A club crest, player photo or team logo in a rounded square: from an image, a local file, or a
// remote or storage path fetched through the remote image cache, with the placeholder until the
// picture is there (and whenever it fails).
Item {
    id: root

    property url image
    property string path: ""
    property real size: 40
    property int fillMode: Image.PreserveAspectFit
    property bool circular: false
    property real borderRadius: -1
    property real padding: 0
    property color placeholderColor: "transparent"
    property Component placeholder: null

    readonly property real clipRadius: borderRadius >= 0 ? borderRadius : circular ? size / 2 : 8
    readonly property bool showingPicture: picture.status === Image.Ready && String(resolver.source) !== ""

    objectName: "crest-image"
    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic

    CrestImageSource {
        id: resolver
        image: root.image
        path: root.path
    }

    // The rounded clip needs shader effects; the software renderer clips to the square.
    Rectangle {
        id: clipMask
        anchors.fill: parent
        radius: root.clipRadius
        visible: false
    }
    Rectangle {
        id: frame
        objectName: "crest-frame"
        anchors.fill: parent
        radius: root.clipRadius
        color: "transparent"
        clip: true
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
        layer.effect: OpacityMask { maskSource: clipMask } // qmllint disable unqualified

        Rectangle {
            objectName: "crest-placeholder"
            anchors.fill: parent
            radius: root.clipRadius
            visible: !root.showingPicture
            color: root.placeholderColor
            Loader { anchors.centerIn: parent; sourceComponent: root.placeholder }
        }
        Image {
            id: picture
            objectName: "crest-picture"
            anchors.fill: parent
            anchors.margins: root.padding
            source: resolver.source
            fillMode: root.fillMode
            smooth: true
            mipmap: true
            asynchronous: true
            visible: root.showingPicture
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
// Qt 6.4's graphical effects ship without their private type file, so the linter cannot read the
// import; the types used here are checked at run time by the screens' tests.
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

    // The rounded clip masks the picture where shader effects exist; without them (the software
    // renderer) a canvas paints the picture inside the same rounded shape.
    readonly property bool shaderClip: GraphicsInfo.api !== GraphicsInfo.Software
                                       && GraphicsInfo.api !== GraphicsInfo.Unknown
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
        layer.enabled: root.shaderClip
        layer.effect: OpacityMask { maskSource: clipMask }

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
            visible: root.showingPicture && root.shaderClip
        }
        Canvas {
            id: paintedPicture
            objectName: "crest-picture-rounded"
            anchors.fill: parent
            visible: root.showingPicture && !root.shaderClip
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            // The canvas reads the picture's own file, loaded once it shows.
            property url loaded: ""
            onVisibleChanged: {
                if (visible && loaded !== picture.source) {
                    loaded = picture.source;
                    loadImage(loaded);
                }
                requestPaint();
            }
            onImageLoaded: requestPaint()
            onPaint: {
                const context = getContext("2d");
                context.reset();
                const natural = Qt.size(picture.implicitWidth, picture.implicitHeight);
                if (!visible || !isImageLoaded(loaded) || natural.width <= 0 || natural.height <= 0) {
                    return;
                }
                const radius = Math.min(root.clipRadius, width / 2, height / 2);
                context.beginPath();
                context.roundedRect(0, 0, width, height, radius, radius);
                context.clip();
                const box = Qt.rect(root.padding, root.padding, width - 2 * root.padding,
                                    height - 2 * root.padding);
                let scale = Math.min(box.width / natural.width, box.height / natural.height);
                if (root.fillMode === Image.PreserveAspectCrop) {
                    scale = Math.max(box.width / natural.width, box.height / natural.height);
                }
                const drawn = root.fillMode === Image.Stretch
                    ? Qt.size(box.width, box.height)
                    : Qt.size(natural.width * scale, natural.height * scale);
                context.drawImage(loaded, box.x + (box.width - drawn.width) / 2,
                                  box.y + (box.height - drawn.height) / 2, drawn.width, drawn.height);
            }
            Connections {
                target: picture
                function onStatusChanged() { paintedPicture.requestPaint(); }
            }
        }
    }
}

/*
 * Loads one of two SVG files, recolours its text and keeps the parsed picture for painting; both
 * setters rely on `reload` to emit `changed` and request a repaint.
 */
#include "shared/widgets/app_logo_art.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace corvane::widgets {

AppLogoArt::AppLogoArt(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    reload();
}

// Defined here because `unique_ptr` needs the complete `QSvgRenderer` to delete it, and the header
// only declares that class.
AppLogoArt::~AppLogoArt() = default;

void AppLogoArt::setWordmark(bool wordmark) {
    if (wordmark != _wordmark) {
        _wordmark = wordmark;
        reload();
    }
}

void AppLogoArt::setColor(const QColor& color) {
    if (color != _color) {
        _color = color;
        reload();
    }
}

void AppLogoArt::reload() {
    const LogoColorMapper mapper{_color.rgba()};
    if (_renderer && mapper == _mapper && _loadedWordmark == _wordmark) {
        return;
    }
    _mapper = mapper;
    _loadedWordmark = _wordmark;
    QFile file(QString::fromLatin1(_wordmark ? kWordmarkAsset : kIconAsset));
    QByteArray svg;
    if (file.open(QIODevice::ReadOnly)) {
        svg = file.readAll();
    }
    _renderer = std::make_unique<QSvgRenderer>(_mapper.apply(svg));
    ++_loads;
    Q_EMIT changed();
    update();
}

void AppLogoArt::paint(QPainter* painter) {
    // An SVG that could not be parsed leaves the item empty.
    if (_renderer && _renderer->isValid()) {
        painter->setOpacity(_color.alphaF());
        _renderer->render(painter, QRectF(0, 0, width(), height()));
    }
}

}  // namespace corvane::widgets

#include "moc_app_logo_art.cpp"

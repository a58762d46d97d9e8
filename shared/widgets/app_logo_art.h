#pragma once

// The logo artwork, recoloured through `LogoColorMapper` and drawn to the item's box. The picture
// is only rebuilt when the mapper changes, not on every rebuild with the same ink.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>
#include <memory>

#include "shared/widgets/logo_color_mapper.h"

class QSvgRenderer;

namespace corvane::widgets {

class AppLogoArt : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wordmark READ wordmark WRITE setWordmark NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    /// How many times the artwork was loaded (the reload check of the tests).
    Q_PROPERTY(int loads READ loads NOTIFY changed)

public:
    static constexpr const char* kWordmarkAsset = ":/corvane/uikit/assets/IMAGES/corvane_logo.svg";
    static constexpr const char* kIconAsset = ":/corvane/uikit/assets/IMAGES/corvane_iconlogo_whitebg.svg";

    explicit AppLogoArt(QQuickItem* parent = nullptr);
    ~AppLogoArt() override;

    bool wordmark() const { return _wordmark; }
    void setWordmark(bool wordmark);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    int loads() const { return _loads; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    void reload();

    bool _wordmark = true;
    QColor _color = Qt::black;
    LogoColorMapper _mapper;
    bool _loadedWordmark = true;
    std::unique_ptr<QSvgRenderer> _renderer;
    int _loads = 0;
};

}  // namespace corvane::widgets

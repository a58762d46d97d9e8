#pragma once

// The darkening cover and the luminous band that sweeps over a photo while it is analysed. QML runs
// the 2400 ms back-and-forth animation of `t` and lays the status pill over it.
#include <QtQml/qqmlregistration.h>

#include <QQuickPaintedItem>

namespace corvane::tactics {

class PhotoScanOverlayItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoScanBand)
    /// The sweep, 0 (top) to 1 (bottom).
    Q_PROPERTY(double t READ t WRITE setT NOTIFY tChanged)

public:
    static constexpr int kSweepMs = 2400;
    static constexpr double kBandHeight = 64.0;

    explicit PhotoScanOverlayItem(QQuickItem* parent = nullptr);

    /// The band's top in a box `height` high: max(height − 65, 0) × t.
    static double bandTop(double height, double t);

    double t() const { return _t; }
    void setT(double t);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void tChanged();

private:
    double _t = 0.0;
};

}  // namespace corvane::tactics

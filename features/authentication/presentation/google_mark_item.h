#pragma once

// The Google mark of the sign-in buttons, painted: four coloured arcs and the bar of the G.
#include <QtQml/qqmlregistration.h>

#include <QQuickPaintedItem>
#include <vector>

class QPainter;

namespace corvane {

/// One stroked arc of the mark: start and sweep in radians (clockwise from three o'clock, as the
/// screen's y axis points down), its colour as 0xAARRGGBB.
struct GoogleMarkArc {
    double start;
    double sweep;
    unsigned int color;
};

/// The mark's arcs in paint order; the stroke is 16 % of the width on a circle of 36 % of it.
const std::vector<GoogleMarkArc>& googleMarkArcs();

/// Paints the mark into a square of `size` logical pixels at the origin.
void paintGoogleMark(QPainter& painter, double size);

class GoogleMarkItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(GoogleMark)

public:
    explicit GoogleMarkItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace corvane

/*
 * Measures and draws a capsule that carries a step's label. Both entry points build the same font
 * and label, then let StepBadgeLayout turn the text's width and height into sizes. They differ in
 * resolution: the measuring one takes the screen's DPI and remembers its results, the painting one
 * takes the DPI of the device it draws on.
 */
#include "features/tactics/presentation/painting/step_badge_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <QScreen>

#include "features/tactics/domain/painting/step_badge.h"
#include "shared/widgets/board/painting/image_blur.h"
#include "shared/widgets/board/painting/qt_paint.h"

namespace corvane::tactics {
namespace {

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

// The label font, its size in logical pixels turned into points for the device's resolution.
QFont badgeFont(double scale, double dpi) {
    QFont font = QGuiApplication::font();
    // Points are 1/72 inch, so 16 logical pixels at 96 DPI become 12 points, and a device of that
    // DPI turns them back into 16 pixels.
    font.setPointSizeF(StepBadgeLayout::fontSizeAt(scale) * 72.0 / dpi);
    font.setWeight(static_cast<QFont::Weight>(StepBadgeLayout::fontWeight));
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // Tabular figures give the digits one common width.
    font.setFeature("tnum", 1);
#endif
    return font;
}

QString labelOf(LineKind kind, std::int64_t step) { return QString::fromStdString(stepBadgeLabel(kind, step)); }

}  // namespace

QSizeF stepBadgeExtent(LineKind kind, std::int64_t step, double scale) {
    const QFont font = badgeFont(scale, screenDpi());
    const QString label = labelOf(kind, step);
    // Shaping the label is most of the cost, and every build of the board asks for the same few.
    thread_local QHash<QString, QSizeF> measured;
    // The font's key includes its size, so another scale or DPI gets an entry of its own.
    const QString key = font.key() + QLatin1Char('|') + label;
    if (const auto found = measured.constFind(key); found != measured.cend()) {
        return *found;
    }
    // A continuous zoom would add a new size at each step, so a full table is emptied and fills up
    // again.
    if (measured.size() >= 256) {
        measured.clear();
    }
    const QFontMetricsF metrics(font);
    const geometry::Point2 extent =
        StepBadgeLayout::extentAround(metrics.horizontalAdvance(label), metrics.height(), scale);
    return *measured.insert(key, QSizeF(extent.x, extent.y));
}

void paintStepBadge(QPainter& canvas, geometry::Point2 center, LineKind kind, std::int64_t step, double scale) {
    const QPaintDevice* device = canvas.device();
    const QFont font = badgeFont(scale, device != nullptr ? device->logicalDpiY() : screenDpi());
    // The metrics belong to the device whose DPI sized the font; the screen's metrics could give
    // another width than the text drawn below.
    const QFontMetricsF metrics(font, device);
    const QString label = labelOf(kind, step);
    const StepBadgeLayout layout =
        StepBadgeLayout::of(center, metrics.horizontalAdvance(label), metrics.height(), scale);
    const QRectF capsule(layout.topLeft.x, layout.topLeft.y, layout.width, layout.height);

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    const QRectF shadow = capsule.translated(0, layout.shadowOffsetY);
    paintBlurred(canvas, shadow, StepBadgeLayout::shadowBlurSigma, [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(StepBadgeLayout::shadowColor));
        painter.drawRoundedRect(shadow, layout.cornerRadius, layout.cornerRadius);
    });

    canvas.setPen(Qt::NoPen);
    canvas.setBrush(toQColor(StepBadgeLayout::fillColor));
    canvas.drawRoundedRect(capsule, layout.cornerRadius, layout.cornerRadius);
    QColor border = toQColor(StepBadgeLayout::borderColor);
    border.setAlphaF(static_cast<float>(StepBadgeLayout::borderOpacity));
    // The border is centred on the capsule's edge, so its inner half lies over the fill and it has
    // to come second.
    canvas.setPen(QPen(border, layout.borderWidth));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRoundedRect(capsule, layout.cornerRadius, layout.cornerRadius);

    canvas.setFont(font);
    canvas.setPen(toQColor(StepBadgeLayout::labelColor));
    // drawText places the baseline at the given point, so the ascent is added to get there from
    // the label's top.
    canvas.drawText(QPointF(layout.labelTopLeft.x, layout.labelTopLeft.y + metrics.ascent()), label);
    canvas.restore();
}

}  // namespace corvane::tactics

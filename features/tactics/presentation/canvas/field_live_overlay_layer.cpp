/*
 * Keeps a start point, a target and a start time per user, and works out a cursor's position from
 * them whenever it is asked. Each call to place() replaces the cursors and rings, carrying over
 * what running glides need. paint() and gliding() change no state, so the caller passes the time,
 * on the same clock as place(), and repaints while gliding() is true.
 */
#include "features/tactics/presentation/canvas/field_live_overlay_layer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRadialGradient>
#include <algorithm>

namespace corvane::tactics {
namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor argb(Argb value) {
    return QColor::fromRgba(value);
}

// Ease-out cubic over the glide's share done.
double easedShare(std::int64_t elapsed) {
    // The clamp holds a finished glide at its target and a time before the start at 0. Halfway, at
    // 60 ms, t is 0.5 and the result is 1 - 0.125 = 0.875.
    const double t = std::clamp(static_cast<double>(elapsed) / FieldLiveOverlayLayer::kGlideMs, 0.0, 1.0);
    const double rest = 1.0 - t;
    return 1.0 - rest * rest * rest;
}

}  // namespace

void FieldLiveOverlayLayer::place(std::vector<FieldLiveCursorPlacement> cursors,
                                  std::vector<FieldLiveRingPlacement> rings, std::int64_t nowMs) {
    std::map<std::string, Shown> next;
    _order.clear();
    for (FieldLiveCursorPlacement& placement : cursors) {
        const std::string id = placement.cursor.userId;
        const auto before = _cursors.find(id);
        Shown shown{std::move(placement.cursor), placement.offset, placement.offset, nowMs};
        if (before != _cursors.end()) {
            // An unchanged target keeps its start point and time, so repeated calls during a glide
            // do not restart it.
            if (before->second.to == placement.offset) {
                shown.from = before->second.from;
                shown.startedMs = before->second.startedMs;
            } else {
                // Reads the old entry, which is why _cursors is replaced only after the loop.
                shown.from = cursorAt(id, nowMs);
            }
        }
        _order.push_back(id);
        next[id] = std::move(shown);
    }
    _cursors = std::move(next);
    _rings = std::move(rings);
}

QPointF FieldLiveOverlayLayer::cursorAt(const std::string& userId, std::int64_t nowMs) const {
    const auto found = _cursors.find(userId);
    if (found == _cursors.end()) {
        return {};
    }
    const Shown& shown = found->second;
    const double share = easedShare(nowMs - shown.startedMs);
    return shown.from + (shown.to - shown.from) * share;
}

bool FieldLiveOverlayLayer::gliding(std::int64_t nowMs) const {
    return std::any_of(_cursors.begin(), _cursors.end(), [nowMs](const auto& entry) {
        // At exactly 120 ms the eased share is 1, so no further frame is needed.
        return entry.second.from != entry.second.to && nowMs - entry.second.startedMs < kGlideMs;
    });
}

void FieldLiveOverlayLayer::paint(QPainter& p, const AppTheme& theme, std::int64_t nowMs,
                                  const std::function<QPointF(const std::string&)>& ringShift) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor onColor = argb(theme.semantic.onPeer);
    QColor halo = onColor;
    halo.setAlphaF(0.65);
    for (const FieldLiveRingPlacement& ring : _rings) {
        // The peer's 2-wide circle, then 1 of space and a 1-wide circle in the on-colour outside it.
        const QPointF center =
            ring.center + (ringShift && !ring.entityId.empty() ? ringShift(ring.entityId) : QPointF());
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(argb(theme.semantic.peerColor(ring.ring.colorSlot)), 2));
        // The pen straddles the path: with radius 20 this covers 18 to 20, and the halo below
        // covers 21 to 22.
        p.drawEllipse(center, ring.radius - 1, ring.radius - 1);
        p.setPen(QPen(halo, 1));
        p.drawEllipse(center, ring.radius + 1.5, ring.radius + 1.5);
    }
    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    // _order keeps the caller's order, which the map sorted by id would lose; later cursors paint
    // on top.
    for (const std::string& id : _order) {
        const Shown& shown = _cursors.at(id);
        const QPointF at = cursorAt(id, nowMs);
        const QColor colour = argb(theme.semantic.peerColor(shown.cursor.colorSlot));
        // The glow: the colour at half strength fading out over 6 beyond the dot.
        QRadialGradient glow(at, 12);
        QColor inner = colour;
        inner.setAlphaF(0.5);
        QColor outer = colour;
        outer.setAlphaF(0.0);
        // Stop 0.5 of radius 12 is 6, the dot's own radius.
        glow.setColorAt(0.5, inner);
        glow.setColorAt(1.0, outer);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(at, 12, 12);
        p.setBrush(colour);
        p.setPen(QPen(onColor, 2));
        p.drawEllipse(at, 6, 6);
        // The name chip: 4 right of the dot, 9 below its top.
        const QString name = QString::fromStdString(shown.cursor.displayName);
        if (!name.isEmpty()) {
            const QString shownName = metrics.elidedText(name, Qt::ElideRight, 160);
            const QRectF text = metrics.boundingRect(shownName);
            // The text gets 6 of room on each side and 2 above and below.
            const QRectF chip(at.x() + 6 + 4, at.y() - 6 + 9, text.width() + 12, text.height() + 4);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRoundedRect(chip, 6, 6);
            p.setFont(font);
            // Text is drawn with the pen, which was switched off for the chip.
            p.setPen(onColor);
            p.drawText(chip, Qt::AlignCenter, shownName);
        }
    }
    p.restore();
}

}  // namespace corvane::tactics

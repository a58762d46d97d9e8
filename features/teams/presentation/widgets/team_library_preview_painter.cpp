#include "widgets/team_library_preview_painter.h"

#include <QPainterPath>
#include <algorithm>

#include "core/sports/sport_registry.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::teams {

void TeamPreviewMarkerPainter::paint(QPainter& canvas, const QRectF& square) const {
    const QPointF centre = square.center();
    const double radius = std::min(square.width(), square.height()) / 2;
    const QColor lineColor = QColor::fromRgba(teamPreviewLineColor(_line));
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    if (_placed) {
        canvas.setBrush(QColor::fromRgba(0xE6FFFFFF));
        canvas.drawEllipse(centre, radius, radius);
        canvas.setBrush(lineColor);
        canvas.drawEllipse(centre, radius - 1.4, radius - 1.4);
    } else {
        canvas.setBrush(QColor::fromRgba(0x66FFFFFF));
        canvas.drawEllipse(centre, radius, radius);
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(lineColor, std::max(0.22 * radius, 1.6)));
        canvas.drawEllipse(centre, radius, radius);
    }
    canvas.restore();
}

TeamLibraryPreviewPainter::TeamLibraryPreviewPainter(std::string sportId,
                                                     const std::vector<TeamPreviewSlot>& slots, QSizeF size)
    : _sportId(std::move(sportId))
    , _size(size)
    , _plan(planTeamPreview(_sportId, slots, size.width(), size.height())) {}

board::PitchPainter TeamLibraryPreviewPainter::pitchPainter() const {
    board::PitchPainterOptions options;
    options.paintStyle = board::PitchPaintStyle::wireframe;
    return board::PitchPainter(board::letterboxedPitchCamera(_plan.camera, _plan.pitchRect, _sportId),
                               _sportId, options);
}

QRectF TeamLibraryPreviewPainter::pitchRect() const {
    return QRectF(_plan.pitchRect.left, _plan.pitchRect.top, _plan.pitchRect.width, _plan.pitchRect.height);
}

QRectF TeamLibraryPreviewPainter::tokenRect(const TeamPreviewToken& token) const {
    return QRectF(token.centreX - token.side / 2, token.centreY - token.side / 2, token.side, token.side);
}

QPainterPath TeamLibraryPreviewPainter::boxPath() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), _size), kTeamPreviewRadius, kTeamPreviewRadius);
    return path;
}

QColor TeamLibraryPreviewPainter::backdrop() const {
    return QColor::fromRgba(board::sportPitchFill(_sportId));
}

void TeamLibraryPreviewPainter::paintTokens(QPainter& canvas) const {
    for (const TeamPreviewToken& token : _plan.tokens) {
        TeamPreviewMarkerPainter(token.line, token.placed).paint(canvas, tokenRect(token));
    }
}

void TeamLibraryPreviewPainter::paintBorder(QPainter& canvas) const {
    QColor line = QColor::fromRgba(sports::SportRegistry::require(_sportId).pitch().palette.line);
    line.setAlphaF(0.12F);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(line, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRoundedRect(QRectF(QPointF(0.5, 0.5), _size - QSizeF(1, 1)), kTeamPreviewRadius,
                           kTeamPreviewRadius);
    canvas.restore();
}

void TeamLibraryPreviewPainter::paint(QPainter& canvas) const {
    const board::PitchPainter pitch = pitchPainter();
    paint(canvas, [&pitch](QPainter& target, const QRectF& rect) {
        target.save();
        target.translate(rect.topLeft());
        pitch.paint(target, rect.size());
        target.restore();
    });
}

}  // namespace corvane::teams

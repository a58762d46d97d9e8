/*
 * Turns a sport, its slots and a box size into a plan, then paints from that plan: backdrop,
 * pitch, tokens, cleared corners and border, in that order. The plan, pitch painter and border
 * picture are made once in the constructor, so a painter serves one size only and a new size needs
 * a new painter. The pitch step can be replaced by the caller, while the short `paint` draws it
 * directly.
 */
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
    // In a 20 wide square the radius is 10: the translucent white disc fills it and the coloured
    // disc of radius 8.6 leaves a 1.4 rim.
    if (_placed) {
        canvas.setBrush(QColor::fromRgba(0xE6FFFFFF));
        canvas.drawEllipse(centre, radius, radius);
        canvas.setBrush(lineColor);
        canvas.drawEllipse(centre, radius - 1.4, radius - 1.4);
    } else {
        canvas.setBrush(QColor::fromRgba(0x66FFFFFF));
        canvas.drawEllipse(centre, radius, radius);
        canvas.setBrush(Qt::NoBrush);
        // The ring is 0.22 of the radius but at least 1.6 wide: radius 10 gives 2.2, radius 5
        // would give 1.1 and takes 1.6. The stroke is centred on the edge, so half of it lies
        // outside the square.
        canvas.setPen(QPen(lineColor, std::max(0.22 * radius, 1.6)));
        canvas.drawEllipse(centre, radius, radius);
    }
    canvas.restore();
}

namespace {

board::PitchPainter previewPitchPainter(const TeamPreviewPlan& plan, const std::string& sportId) {
    board::PitchPainterOptions options;
    options.paintStyle = board::PitchPaintStyle::wireframe;
    return board::PitchPainter(board::letterboxedPitchCamera(plan.camera, plan.pitchRect, sportId), sportId,
                               options);
}

}  // namespace

// The initialisers depend on the members' declaration order: `_sportId` takes over the argument
// first and the later ones read the member, and `_pitch` needs the finished `_plan`.
TeamLibraryPreviewPainter::TeamLibraryPreviewPainter(std::string sportId,
                                                     const std::vector<TeamPreviewSlot>& slots, QSizeF size)
    : _sportId(std::move(sportId))
    , _size(size)
    , _plan(planTeamPreview(_sportId, slots, size.width(), size.height()))
    , _pitch(previewPitchPainter(_plan, _sportId))
    , _border(borderImage(_sportId, size)) {}

QRectF TeamLibraryPreviewPainter::pitchRect() const {
    return QRectF(_plan.pitchRect.left, _plan.pitchRect.top, _plan.pitchRect.width, _plan.pitchRect.height);
}

// Tokens are planned by centre and side: centre (50, 40) with side 20 gives the square from (40,
// 30) to (60, 50).
QRectF TeamLibraryPreviewPainter::tokenRect(const TeamPreviewToken& token) const {
    return QRectF(token.centreX - token.side / 2, token.centreY - token.side / 2, token.side, token.side);
}

QPainterPath TeamLibraryPreviewPainter::boxPath() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), _size), kTeamPreviewRadius, kTeamPreviewRadius);
    return path;
}

void TeamLibraryPreviewPainter::clearCorners(QPainter& canvas) const {
    // Each corner square minus its quarter circle: four small areas rather than one path the size
    // of the box.
    const double r = kTeamPreviewRadius;
    const double w = _size.width();
    const double h = _size.height();
    QPainterPath outside;
    const struct {
        QPointF corner;
        QPointF centre;
    } corners[] = {{{0, 0}, {r, r}}, {{w, 0}, {w - r, r}}, {{0, h}, {r, h - r}}, {{w, h}, {w - r, h - r}}};
    for (const auto& c : corners) {
        QPainterPath square;
        // Three of the four corner-to-centre rectangles have a negative width or height, such as
        // the top right one running from (w, 0) to (w - r, r), so they are normalized before use.
        square.addRect(QRectF(c.corner, c.centre).normalized());
        QPainterPath round;
        round.addEllipse(c.centre, r, r);
        outside.addPath(square.subtracted(round));
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    // Clear mode makes the covered pixels transparent whatever the brush colour, so this must
    // follow the content and needs a target with an alpha channel.
    canvas.setCompositionMode(QPainter::CompositionMode_Clear);
    canvas.fillPath(outside, Qt::black);
    canvas.restore();
}

QColor TeamLibraryPreviewPainter::backdrop() const {
    return QColor::fromRgba(board::sportPitchFill(_sportId));
}

void TeamLibraryPreviewPainter::paintTokens(QPainter& canvas) const {
    for (const TeamPreviewToken& token : _plan.tokens) {
        TeamPreviewMarkerPainter(token.line, token.placed).paint(canvas, tokenRect(token));
    }
}

QImage TeamLibraryPreviewPainter::borderImage(const std::string& sportId, QSizeF size) {
    QColor line = QColor::fromRgba(sports::SportRegistry::require(sportId).pitch().palette.line);
    line.setAlphaF(0.12F);
    // An empty size still gets a 1 by 1 image, as a painter cannot open on a null one.
    const QSize pixels = size.toSize().expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(line, 1));
    canvas.setBrush(Qt::NoBrush);
    // Half a unit of inset keeps the 1 wide stroke inside the image: at width 160 its centre runs
    // from 0.5 to 159.5 and its ink from 0 to 160.
    canvas.drawRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), kTeamPreviewRadius,
                           kTeamPreviewRadius);
    return image;
}

void TeamLibraryPreviewPainter::paintBorder(QPainter& canvas) const {
    // Drawn once with the painter: strokes in a translucent colour take a slow path of the raster
    // engine that costs about as much as the whole pitch on every paint.
    canvas.drawImage(QRectF(QPointF(0, 0), _size), _border);
}

void TeamLibraryPreviewPainter::paint(QPainter& canvas) const {
    paint(canvas, [this](QPainter& target, const QRectF& rect) {
        target.save();
        target.translate(rect.topLeft());
        _pitch.paint(target, rect.size());
        target.restore();
    });
}

}  // namespace corvane::teams

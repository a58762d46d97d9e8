#pragma once

// The formation preview of a team card: the sport's wireframe pitch through the thumbnail camera,
// cover-fitted into a rounded box, with one token per visible slot in its line's colour.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

#include "features/teams/domain/team_preview_plan.h"
#include "shared/widgets/board/pitch_painter.h"

namespace corvane::teams {

/// One slot token: a white disc under a disc of the line's colour for a placed player, else a faint
/// disc under a ring of the line's colour.
class TeamPreviewMarkerPainter {
public:
    TeamPreviewMarkerPainter(sports::FootballLine line, bool placed) : _line(line), _placed(placed) {}

    void paint(QPainter& canvas, const QRectF& square) const;
    /// Only a change of line or of the placed flag changes the token.
    bool shouldRepaint(const TeamPreviewMarkerPainter& old) const {
        return old._line != _line || old._placed != _placed;
    }

private:
    sports::FootballLine _line;
    bool _placed;
};

class TeamLibraryPreviewPainter {
public:
    TeamLibraryPreviewPainter(std::string sportId, const std::vector<TeamPreviewSlot>& slots, QSizeF size);

    const TeamPreviewPlan& plan() const { return _plan; }
    /// The pitch drawing under the tokens, in the plan's rectangle and camera.
    const board::PitchPainter& pitchPainter() const { return _pitch; }

    /// Box, pitch and tokens; the pitch comes from `paintPitch` (a kept picture in the item). The
    /// painter owns its box: the rounded corners are cleared after the content is drawn, which costs
    /// far less than clipping every stroke of the pitch to a rounded path.
    template <typename PaintPitch>
    void paint(QPainter& canvas, PaintPitch paintPitch) const {
        canvas.save();
        canvas.setClipRect(QRectF(QPointF(0, 0), _size));
        // A path fill: a large rectangle fill hands the work to the raster engine's threads, whose
        // wake-ups cost more than the fill itself at this size.
        canvas.fillPath(boxPath(), backdrop());
        paintPitch(canvas, pitchRect());
        paintTokens(canvas);
        canvas.restore();
        clearCorners(canvas);
        paintBorder(canvas);
    }
    /// Everything, the pitch painted afresh.
    void paint(QPainter& canvas) const;

    QRectF pitchRect() const;
    QRectF tokenRect(const TeamPreviewToken& token) const;

private:
    QPainterPath boxPath() const;
    void clearCorners(QPainter& canvas) const;
    QColor backdrop() const;
    void paintTokens(QPainter& canvas) const;
    void paintBorder(QPainter& canvas) const;
    static QImage borderImage(const std::string& sportId, QSizeF size);

    std::string _sportId;
    QSizeF _size;
    TeamPreviewPlan _plan;
    board::PitchPainter _pitch;
    QImage _border;
};

}  // namespace corvane::teams

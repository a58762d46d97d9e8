#pragma once

// The formation preview of a team card: the sport's wireframe pitch through the thumbnail camera,
// cover-fitted into a rounded box, with one token per visible slot in its line's colour.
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
    board::PitchPainter pitchPainter() const;

    /// Box, pitch and tokens; the pitch comes from `paintPitch` (a kept picture in the item).
    template <typename PaintPitch>
    void paint(QPainter& canvas, PaintPitch paintPitch) const {
        canvas.save();
        const QPainterPath box = boxPath();
        canvas.fillPath(box, backdrop());
        canvas.setClipPath(box);
        paintPitch(canvas, pitchRect());
        paintTokens(canvas);
        canvas.restore();
        paintBorder(canvas);
    }
    /// Everything, the pitch painted afresh.
    void paint(QPainter& canvas) const;

    QRectF pitchRect() const;
    QRectF tokenRect(const TeamPreviewToken& token) const;

private:
    QPainterPath boxPath() const;
    QColor backdrop() const;
    void paintTokens(QPainter& canvas) const;
    void paintBorder(QPainter& canvas) const;

    std::string _sportId;
    QSizeF _size;
    TeamPreviewPlan _plan;
};

}  // namespace corvane::teams

/*
 * Draws a set of named vector icons in one colour, as a Qt Quick item. A table maps each name to a
 * function that draws on a 24 by 24 grid, with y growing downwards, through a small `Pen` that
 * strokes or fills paths. `KitIcon` holds a name, a colour and a size; a change to one of them
 * emits `changed`, which schedules a repaint. `paint` then looks the name up, fits the grid into
 * the item and runs the drawing. The table is built once and shared by the icons and by `names`.
 */
#include "shared/theme/kit_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>

namespace corvane {

namespace {

// Carries the painter and the current colour through one drawing. The colour is a copy, so a
// drawing may change it halfway without touching the item's own. The painter is held by reference,
// so a `Pen` must not outlive the paint call.
struct Pen {
    QPainter& p;
    QColor color;
    // Widths are in grid units and grow with the icon: the default 2 becomes 4 on an item 48 wide.
    // The brush has to be cleared, or one left by an earlier `fill` would flood the outline.
    void stroke(const QPainterPath& path, qreal width = 2) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    // Without a pen the shape ends exactly at its path; an outline left from a previous `stroke`
    // would fatten it.
    void fill(const QPainterPath& path) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
    }
};

// Pass `closed` as false for arrowheads, ticks and other open lines: closing would add an edge
// from the last point back to the first. An empty list gives an empty path.
QPainterPath polygon(std::initializer_list<QPointF> points, bool closed = true) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first) {
            path.moveTo(point);
            first = false;
        } else {
            path.lineTo(point);
        }
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

QPainterPath circle(qreal cx, qreal cy, qreal r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

QPainterPath line(qreal x1, qreal y1, qreal x2, qreal y2) {
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    return path;
}

/// A ball with a five-sided patch in the middle and seams to its rim.
void soccerBall(Pen& d, bool filledPatch) {
    d.stroke(circle(12, 12, 9), 1.7);
    QPainterPath patch;
    QPainterPath seams;
    // The five corners lie 72 degrees apart. The first angle is -90 degrees, which points up
    // because y grows downwards: its inner point is (12, 8.4) and its seam runs up to the rim at
    // (12, 3).
    for (int i = 0; i < 5; ++i) {
        const qreal a = -M_PI / 2 + i * 2 * M_PI / 5;
        const QPointF inner(12 + 3.6 * std::cos(a), 12 + 3.6 * std::sin(a));
        if (i == 0) {
            patch.moveTo(inner);
        } else {
            patch.lineTo(inner);
        }
        // The seams go into a path of their own, as the patch has to stay one unbroken outline for
        // `fill`.
        seams.moveTo(inner);
        seams.lineTo(12 + 9 * std::cos(a), 12 + 9 * std::sin(a));
    }
    patch.closeSubpath();
    if (filledPatch) {
        d.fill(patch);
    } else {
        d.stroke(patch, 1.7);
    }
    d.stroke(seams, 1.7);
}

// The shaft starts at the arrow's tip, (5, 10), runs right, bends round and comes back along y =
// 19. The head is joined as an open path, so one stroke draws the whole. The redo icon mirrors
// this shape.
QPainterPath undoArrow() {
    QPainterPath arc;
    arc.moveTo(5, 10);
    arc.lineTo(15, 10);
    arc.cubicTo(22, 10, 22, 19, 15, 19);
    arc.lineTo(9, 19);
    arc.addPath(polygon({{9, 6}, {5, 10}, {9, 14}}, false));
    return arc;
}

// Symmetrical about x = 12, and closed along the bottom so that it can be filled or stroked. The
// clapper is not part of it; both bell icons add it as a dot.
QPainterPath bellShape() {
    QPainterPath bell;
    bell.moveTo(5, 17);
    bell.lineTo(6.5, 15);
    bell.lineTo(6.5, 10.5);
    bell.cubicTo(6.5, 6.5, 9, 4.2, 12, 4.2);
    bell.cubicTo(15, 4.2, 17.5, 6.5, 17.5, 10.5);
    bell.lineTo(17.5, 15);
    bell.lineTo(19, 17);
    bell.closeSubpath();
    return bell;
}

// Shared by the three cloud icons, which draw their marks over it. The last curve ends at (17,
// 18), and closing the path draws the flat base back to (7, 18).
QPainterPath cloudOutline() {
    QPainterPath cloud;
    cloud.moveTo(7, 18);
    cloud.cubicTo(2, 18, 2, 11, 7, 11);
    cloud.cubicTo(8, 6, 16, 6, 17, 11);
    cloud.cubicTo(21.5, 11, 21.5, 18, 17, 18);
    cloud.closeSubpath();
    return cloud;
}

// Two arcs either side of the centre; `both` draws the inner and the outer pair on each side.
QPainterPath sensorWaves(bool both) {
    QPainterPath waves;
    // `box` is the diameter, and the corner is worked out so that the arc is centred on (12, 12):
    // 11 gives a corner at 6.5. Degrees run counter-clockwise from the right, so 135 to 225 is the
    // left side and -45 to 45 the right. `arcMoveTo` begins a new piece; without it `arcTo` would
    // draw a line from the previous arc.
    const auto arc = [&waves](qreal box, qreal start) {
        const qreal corner = 12 - box / 2;
        waves.arcMoveTo(corner, corner, box, box, start);
        waves.arcTo(corner, corner, box, box, start, 90);
    };
    arc(11, 135);
    arc(18, -45);
    if (both) {
        arc(11, -45);
        arc(18, 135);
    }
    return waves;
}

// An arc of the circle around (cx, cy) from `start` degrees, turning `sweep` degrees (positive
// counter-clockwise), with a filled head at its end pointing the way it turns.
void arcArrow(Pen& d, qreal cx, qreal cy, qreal r, qreal start, qreal sweep, qreal width = 1.8) {
    QPainterPath arc;
    const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    d.stroke(arc, width);
    // Qt measures arcs in degrees, counter-clockwise, while y grows downwards, so the sine is
    // subtracted to find the end point. For the history icon, 220 + 300 = 520 degrees, the same as
    // 160, which puts the end near (5.5, 9.3).
    const qreal end = (start + sweep) * M_PI / 180;
    const QPointF at(cx + r * std::cos(end), cy - r * std::sin(end));
    const qreal turn = sweep < 0 ? -1 : 1;
    // The direction of travel at the end point, of length 1, reversed for a clockwise sweep. In
    // the history icon it is about (-0.34, 0.94), so the head points down and slightly left.
    const QPointF ahead(-std::sin(end) * turn, -std::cos(end) * turn);
    const QPointF across(ahead.y(), -ahead.x());
    // The tip lies 3.2 units beyond the end of the arc and the base is 5.6 wide, centred on that
    // end, so the head hides the line's round cap.
    d.fill(polygon({at + ahead * 3.2, at + across * 2.8, at - across * 2.8}));
}

using Drawing = std::function<void(Pen&)>;

// The table is built on the first call and is not changed afterwards. Keys have to be unique: the
// map keeps the first of two equal names and drops the other without notice.
const std::map<QString, Drawing>& drawings() {
    static const std::map<QString, Drawing> table = {
        {"play",
         [](Pen& d) {
             d.fill(polygon({{8, 5}, {19, 12}, {8, 19}}));
         }},
        {"pause",
         [](Pen& d) {
             // Pieces that share one filled path must not overlap, as Qt's default odd-even rule
             // would leave the overlap empty. These two bars stand 4 units apart.
             QPainterPath path;
             path.addRoundedRect(QRectF(6, 5, 4, 14), 1, 1);
             path.addRoundedRect(QRectF(14, 5, 4, 14), 1, 1);
             d.fill(path);
         }},
        {"skip-previous",
         [](Pen& d) {
             // The triangle stops at 9.5 and the bar at 8, which leaves a gap of 1.5 between them.
             // The next icon is the same shape mirrored about x = 12.
             QPainterPath path = polygon({{18, 6}, {9.5, 12}, {18, 18}});
             path.addRect(QRectF(6, 6, 2, 12));
             d.fill(path);
         }},
        {"skip-next",
         [](Pen& d) {
             QPainterPath path = polygon({{6, 6}, {14.5, 12}, {6, 18}});
             path.addRect(QRectF(16, 6, 2, 12));
             d.fill(path);
         }},
        {"repeat",
         [](Pen& d) {
             // Two separate arrows, the upper going right and the lower going left. Each head is
             // an open line whose middle point is the end of its shaft.
             d.stroke(polygon({{5, 11}, {5, 8}, {18, 8}}, false));
             d.stroke(polygon({{15, 5}, {18, 8}, {15, 11}}, false));
             d.stroke(polygon({{19, 13}, {19, 16}, {6, 16}}, false));
             d.stroke(polygon({{9, 19}, {6, 16}, {9, 13}}, false));
         }},
        {"tune",
         [](Pen& d) {
             d.stroke(line(4, 7, 20, 7));
             d.stroke(line(4, 17, 20, 17));
             // The knobs come after the rails and sit on them, so their centres must keep the
             // rails' y values, 7 and 17.
             d.fill(circle(9, 7, 2.6));
             d.fill(circle(15, 17, 2.6));
         }},
        {"grid",
         [](Pen& d) {
             QPainterPath path;
             // Tiles of 7 starting at 4 and 13 leave a gap of 2 and fill the grid from 4 to 20,
             // which keeps the group centred.
             for (const QPointF& at : {QPointF(4, 4), QPointF(13, 4), QPointF(4, 13), QPointF(13, 13)}) {
                 path.addRoundedRect(QRectF(at, QSizeF(7, 7)), 1.5, 1.5);
             }
             d.fill(path);
         }},
        {"list",
         [](Pen& d) {
             for (qreal y : {6.0, 12.0, 18.0}) {
                 d.fill(circle(5, y, 1.4));
                 d.stroke(line(9, y, 20, y));
             }
         }},
        {"settings",
         [](Pen& d) {
             d.stroke(circle(12, 12, 3));
             QPainterPath teeth;
             for (int i = 0; i < 8; ++i) {
                 // A fresh transform for each tooth, so the turns do not add up. Qt applies the
                 // last call first: the tooth is rotated about the origin and then moved to the
                 // centre. With `i` = 2, a turn of 90 degrees, the inner end (0, -6.5) lands at
                 // (18.5, 12).
                 QTransform t;
                 t.translate(12, 12);
                 t.rotate(i * 45.0);
                 teeth.addPath(t.map(line(0, -6.5, 0, -9)));
             }
             d.stroke(teeth, 2.4);
             d.stroke(circle(12, 12, 6.5), 1.8);
         }},
        {"visibility",
         [](Pen& d) {
             QPainterPath eye;
             eye.moveTo(2.5, 12);
             // The curve does not reach its control point: halfway along it is at y = 7.25, not
             // 2.5. The eye is thus 9.5 high, with room for a pupil of radius 3.
             eye.quadTo(12, 2.5, 21.5, 12);
             eye.quadTo(12, 21.5, 2.5, 12);
             d.stroke(eye);
             d.fill(circle(12, 12, 3));
         }},
        {"visibility-off",
         [](Pen& d) {
             // The same eye as in the icon above, written out again, so a change to one belongs in
             // both. This slash rises to the right, unlike the other crossed-out icons, whose
             // slash falls to the right.
             QPainterPath eye;
             eye.moveTo(2.5, 12);
             eye.quadTo(12, 2.5, 21.5, 12);
             eye.quadTo(12, 21.5, 2.5, 12);
             d.stroke(eye);
             d.fill(circle(12, 12, 3));
             d.stroke(line(4, 20, 20, 4), 2.2);
         }},
        {"delete-outline",
         [](Pen& d) {
             // The bin narrows towards the bottom, and its closed top edge lies 2 units under the
             // lid line at y = 6. The handle is open because its feet stand on that lid line.
             d.stroke(polygon({{6.5, 8}, {7.5, 20}, {16.5, 20}, {17.5, 8}}));
             d.stroke(line(4.5, 6, 19.5, 6));
             d.stroke(polygon({{9.5, 6}, {10, 3.5}, {14, 3.5}, {14.5, 6}}, false));
             d.stroke(line(10.5, 11, 10.5, 17), 1.6);
             d.stroke(line(13.5, 11, 13.5, 17), 1.6);
         }},
        {"check-circle",
         [](Pen& d) {
             d.fill(circle(12, 12, 10));
             // The tick needs a colour that shows on the disc, so the pen changes after the disc
             // is filled; the order matters. The test uses Qt's lightness, the mean of the largest
             // and smallest channel: 0xFF08C7C5 gives about 103, so its tick is white, while a
             // near-white icon gets the dark one.
             d.color = d.color.lightness() > 128 ? QColor(0xFF091524) : QColor(Qt::white);
             d.stroke(polygon({{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}}, false), 2.2);
         }},
        {"error",
         [](Pen& d) {
             d.fill(circle(12, 12, 10));
             // The same switch as for the tick above: it must follow the disc and come before the
             // mark, which would otherwise have the disc's own colour and vanish.
             d.color = d.color.lightness() > 128 ? QColor(0xFF091524) : QColor(Qt::white);
             d.stroke(line(12, 7, 12, 13), 2.2);
             d.fill(circle(12, 16.5, 1.3));
         }},
        {"video-camera",
         [](Pen& d) {
             QPainterPath body;
             body.addRoundedRect(QRectF(3, 7, 12, 10), 2, 2);
             d.fill(body);
             // The lens begins at x = 16, one unit right of the body's edge, so the two read as
             // separate parts.
             d.fill(polygon({{16, 10.5}, {21, 7.5}, {21, 16.5}, {16, 13.5}}));
         }},
        {"arrow-upward",
         [](Pen& d) {
             // The shaft ends at the tip of the head, (12, 5), and the round caps hide the join.
             d.stroke(line(12, 20, 12, 5));
             d.stroke(polygon({{6, 11}, {12, 5}, {18, 11}}, false));
         }},
        {"arrow-downward",
         [](Pen& d) {
             d.stroke(line(12, 4, 12, 19));
             d.stroke(polygon({{6, 13}, {12, 19}, {18, 13}}, false));
         }},
        {"download",
         [](Pen& d) {
             d.stroke(line(12, 3.5, 12, 15));
             d.stroke(polygon({{7, 10}, {12, 15}, {17, 10}}, false));
             // The tray is left open at the top so that the arrow seems to drop into it.
             d.stroke(polygon({{4.5, 15.5}, {4.5, 20}, {19.5, 20}, {19.5, 15.5}}, false));
         }},
        {"shield-outline",
         [](Pen& d) {
             QPainterPath shield;
             shield.moveTo(12, 3);
             shield.lineTo(19.5, 6);
             shield.lineTo(19.5, 11.5);
             // The two curves meet at the point (12, 21) and mirror each other about x = 12, so a
             // control point moved on one side needs its twin moved too.
             shield.cubicTo(19.5, 16, 16.5, 19.5, 12, 21);
             shield.cubicTo(7.5, 19.5, 4.5, 16, 4.5, 11.5);
             shield.lineTo(4.5, 6);
             shield.closeSubpath();
             d.stroke(shield);
         }},
        {"more-horiz",
         [](Pen& d) {
             for (qreal x : {5.5, 12.0, 18.5}) {
                 d.fill(circle(x, 12, 2));
             }
         }},
        {"expand-more",
         [](Pen& d) {
             d.stroke(polygon({{6.5, 9.5}, {12, 15}, {17.5, 9.5}}, false), 2.2);
         }},
        {"add",
         [](Pen& d) {
             d.stroke(line(12, 5, 12, 19), 2.2);
             d.stroke(line(5, 12, 19, 12), 2.2);
         }},
        {"close",
         [](Pen& d) {
             d.stroke(line(6, 6, 18, 18), 2.2);
             d.stroke(line(18, 6, 6, 18), 2.2);
         }},
        {"search",
         [](Pen& d) {
             d.stroke(circle(10.5, 10.5, 6));
             // The ring's edge at 45 degrees is near (14.7, 14.7). The handle starts at (15, 15),
             // and its round cap closes the small gap.
             d.stroke(line(15, 15, 20, 20), 2.4);
         }},
        {"edit",
         [](Pen& d) {
             d.stroke(polygon({{4, 20}, {5, 15.5}, {15.5, 5}, {19, 8.5}, {8.5, 19}}));
             // Marks off the end of the pencil. Both ends lie exactly on the long sides: x + y is
             // 20.5 along one and 27.5 along the other.
             d.stroke(line(13, 7.5, 16.5, 11));
         }},
        {"share",
         [](Pen& d) {
             d.fill(circle(6, 12, 2.6));
             d.fill(circle(17.5, 6, 2.6));
             d.fill(circle(17.5, 18, 2.6));
             // The links run between the centres of the dots, so moving a dot means moving the end
             // of its link.
             d.stroke(line(6, 12, 17.5, 6), 1.7);
             d.stroke(line(6, 12, 17.5, 18), 1.7);
         }},
        {"comment",
         [](Pen& d) {
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(3.5, 4.5, 17, 12), 3, 3);
             // The tail is a closed triangle whose top edge lies on the bubble's bottom edge, y =
             // 16.5, so stroking shows that edge straight across its root.
             bubble.addPath(polygon({{8, 16.5}, {8, 20.5}, {12.5, 16.5}}));
             d.stroke(bubble, 1.8);
         }},
        {"person",
         [](Pen& d) {
             d.fill(circle(12, 8, 4));
             QPainterPath body;
             body.moveTo(4, 20.5);
             // The shoulders rise to about y = 15.6, as the curve covers three quarters of the way
             // to its control points. That leaves a gap below the head, which ends at 12.
             body.cubicTo(4, 14, 20, 14, 20, 20.5);
             body.closeSubpath();
             d.fill(body);
         }},
        // The sharing views: the bell of the inbox, the people of a share, a link that no longer
        // leads anywhere, and the back arrow of their pages.
        {"notifications",
         [](Pen& d) {
             d.fill(bellShape());
             d.fill(circle(12, 19.5, 2));
         }},
        {"notifications-outline",
         [](Pen& d) {
             d.stroke(bellShape(), 1.7);
             d.fill(circle(12, 19.5, 2));
         }},
        {"people",
         [](Pen& d) {
             d.fill(circle(9, 8.5, 3.2));
             d.fill(circle(16.5, 9.5, 2.6));
             QPainterPath body;
             body.moveTo(2.5, 19.5);
             body.cubicTo(2.5, 13.5, 15.5, 13.5, 15.5, 19.5);
             body.closeSubpath();
             // The second figure's inner edge curves away from the first. The gap tells the two
             // apart, and it also keeps the pieces from overlapping in one filled path, where the
             // overlap would be left empty.
             body.moveTo(16.5, 19.5);
             body.cubicTo(16.5, 16, 15.8, 14.6, 14.8, 13.9);
             body.cubicTo(18.5, 13.4, 21.5, 15, 21.5, 19.5);
             body.closeSubpath();
             d.fill(body);
         }},
        {"link-off",
         [](Pen& d) {
             QPainterPath links;
             // The corner radius is half the height of 7, so the ends are full half circles. The
             // two links stand one unit apart, which shows them as broken.
             links.addRoundedRect(QRectF(2.5, 8.5, 9, 7), 3.5, 3.5);
             links.addRoundedRect(QRectF(12.5, 8.5, 9, 7), 3.5, 3.5);
             d.stroke(links, 1.7);
             d.stroke(line(4, 4, 20, 20), 1.9);
         }},
        {"undo",
         [](Pen& d) {
             d.stroke(undoArrow());
         }},
        {"redo",
         [](Pen& d) {
             // Mirrors the undo arrow through x' = 24 - x, so the tip at (5, 10) moves to (19,
             // 10). Whatever is changed in `undoArrow` shows up here as well.
             d.stroke(QTransform(-1, 0, 0, 1, 24, 0).map(undoArrow()));
         }},
        {"layers",
         [](Pen& d) {
             d.stroke(polygon({{12, 4}, {21, 9}, {12, 14}, {3, 9}}));
             // Just the two lower edges are drawn, as if the upper sheet covered the rest; a
             // closed shape would show a line across.
             d.stroke(polygon({{3, 13.5}, {12, 18.5}, {21, 13.5}}, false));
         }},
        {"sports",
         [](Pen& d) {
             d.stroke(circle(12, 12, 8.5));
             d.fill(polygon({{12, 8}, {15.8, 10.8}, {14.4, 15.2}, {9.6, 15.2}, {8.2, 10.8}}));
         }},
        // The balls of the sports: a soccer ball (filled or outlined patch), a basketball, a
        // handball and a rugby ball, as the sport marks draw them.
        {"sports-soccer", [](Pen& d) { soccerBall(d, true); }},
        {"sports-soccer-outlined", [](Pen& d) { soccerBall(d, false); }},
        {"sports-basketball",
         [](Pen& d) {
             d.stroke(circle(12, 12, 9), 1.7);
             d.stroke(line(3, 12, 21, 12), 1.7);
             d.stroke(line(12, 3, 12, 21), 1.7);
             QPainterPath seams;
             // The side seams are arcs of circles of radius 6.5 centred at (3, 12) and (21, 12).
             // Their boxes reach outside the grid, but the drawn part does not: from 69 to -69
             // degrees it starts near (5.3, 5.9), on the ball's rim, and bulges in to x = 9.5.
             seams.arcMoveTo(QRectF(-3.5, 5.5, 13, 13), 69);
             seams.arcTo(QRectF(-3.5, 5.5, 13, 13), 69, -138);
             seams.arcMoveTo(QRectF(14.5, 5.5, 13, 13), 111);
             seams.arcTo(QRectF(14.5, 5.5, 13, 13), 111, 138);
             d.stroke(seams, 1.7);
         }},
        {"sports-handball",
         [](Pen& d) {
             d.stroke(circle(12, 12, 9), 1.7);
             QPainterPath seams;
             seams.moveTo(5, 7);
             // The upper seam sags to y = 9.25 in the middle and the lower one rises to 14.75, so
             // they bend towards each other without meeting.
             seams.cubicTo(10, 10, 14, 10, 19, 7);
             seams.moveTo(5, 17);
             seams.cubicTo(10, 14, 14, 14, 19, 17);
             d.stroke(seams, 1.7);
             d.stroke(line(12, 3, 12, 21), 1.7);
         }},
        {"sports-rugby",
         [](Pen& d) {
             QTransform turn;
             // The ball is laid out flat around the origin, which keeps its numbers simple, then
             // tilted and moved to the centre. A turn of -45 degrees lifts the right end, from
             // (10, 0) to about (19.1, 4.9).
             turn.translate(12, 12);
             turn.rotate(-45);
             QPainterPath ball;
             ball.addEllipse(QRectF(-10, -6, 20, 12));
             // Moving without drawing starts a separate piece; the lace and its three cross
             // stitches would otherwise be tied to the outline by stray lines.
             ball.moveTo(-5, 0);
             ball.lineTo(5, 0);
             for (const qreal x : {-3.0, 0.0, 3.0}) {
                 ball.moveTo(x, -1.8);
                 ball.lineTo(x, 1.8);
             }
             d.stroke(turn.map(ball), 1.7);
         }},
        {"photo",
         [](Pen& d) {
             QPainterPath frame;
             frame.addRoundedRect(QRectF(3.5, 5, 17, 14), 2, 2);
             d.stroke(frame, 1.8);
             // Two peaks in one outline. The polygon stays inside the frame, with its base 2 units
             // above the lower edge.
             d.fill(polygon({{6, 17}, {10.5, 11.5}, {13.5, 14.5}, {15.5, 12.5}, {18.5, 17}}));
         }},
        {"sync",
         [](Pen& d) {
             QPainterPath a;
             // Each arc covers 150 degrees, which leaves two gaps of 30 for the heads. The first
             // runs counter-clockwise from 30 to 180 degrees and ends at (5, 12).
             a.arcMoveTo(QRectF(5, 5, 14, 14), 30);
             a.arcTo(QRectF(5, 5, 14, 14), 30, 150);
             d.stroke(a);
             QPainterPath b;
             b.arcMoveTo(QRectF(5, 5, 14, 14), 210);
             b.arcTo(QRectF(5, 5, 14, 14), 210, 150);
             d.stroke(b);
             // The heads sit on the arc ends and follow the turn: down on the left at (5, 12), up
             // on the right at (19, 12). If an arc is moved, its head has to be moved by hand.
             d.fill(polygon({{3, 12}, {7, 12}, {5, 15}}));
             d.fill(polygon({{17, 12}, {21, 12}, {19, 9}}));
         }},
        {"cloud-off",
         [](Pen& d) {
             d.stroke(cloudOutline(), 1.8);
             d.stroke(line(4, 4, 20, 20), 1.8);
         }},
        {"cloud-done",
         [](Pen& d) {
             d.stroke(cloudOutline(), 1.8);
             d.stroke(polygon({{9, 13.5}, {11, 15.5}, {15, 11.5}}, false), 1.8);
         }},
        {"cloud-download",
         [](Pen& d) {
             d.stroke(cloudOutline(), 1.8);
             d.stroke(line(12, 10.5, 12, 16), 1.8);
             // The head's tip meets the foot of the shaft at (12, 16), which keeps the arrow 2
             // units clear of the cloud's base at 18.
             d.stroke(polygon({{9.5, 13.5}, {12, 16}, {14.5, 13.5}}, false), 1.8);
         }},
        {"devices",
         [](Pen& d) {
             QPainterPath screen;
             screen.addRoundedRect(QRectF(3, 5, 14, 10), 1.5, 1.5);
             d.stroke(screen, 1.8);
             d.stroke(line(6, 18, 14, 18), 1.8);
             QPainterPath phone;
             // The phone starts half a unit right of the screen's edge at 17 and stands lower, so
             // the outlines are close but do not cross along their lengths.
             phone.addRoundedRect(QRectF(17.5, 9, 4, 10), 1, 1);
             d.stroke(phone, 1.6);
         }},
        {"warning",
         [](Pen& d) {
             d.stroke(polygon({{12, 3.5}, {21.5, 20}, {2.5, 20}}), 1.8);
             d.stroke(line(12, 9.5, 12, 14), 2);
             // A dot of radius 1.2 at y = 17 starts below the stem's round cap, which reaches 15,
             // so the mark does not run together.
             d.fill(circle(12, 17, 1.2));
         }},
        {"fit-screen",
         [](Pen& d) {
             // Four open brackets, one for each corner. The `fullscreen` icon repeats the same
             // coordinates, so the two look alike unless both are changed.
             d.stroke(polygon({{4, 9}, {4, 4}, {9, 4}}, false));
             d.stroke(polygon({{15, 4}, {20, 4}, {20, 9}}, false));
             d.stroke(polygon({{20, 15}, {20, 20}, {15, 20}}, false));
             d.stroke(polygon({{9, 20}, {4, 20}, {4, 15}}, false));
         }},
        {"restart",
         [](Pen& d) {
             QPainterPath arc;
             arc.arcMoveTo(QRectF(5, 5, 14, 14), 120);
             // The negative sweep runs clockwise, from 120 degrees round to 180, and leaves a gap
             // of 60 at the upper left.
             arc.arcTo(QRectF(5, 5, 14, 14), 120, -300);
             d.stroke(arc);
             // Unlike in `sync`, the head covers the arc's start, near (8.5, 5.9), and not its end
             // at (5, 12).
             d.fill(polygon({{5.5, 4}, {10.5, 6}, {6.5, 10}}));
         }},
        {"bookmark-add-outline",
         [](Pen& d) {
             // The top edge stops at x = 13 and the right side begins at y = 13, which leaves the
             // corner free for the plus sign centred on (18, 6).
             d.stroke(polygon({{6, 4}, {13, 4}}, false));
             d.stroke(polygon({{17, 13}, {17, 20}, {11.5, 16.5}, {6, 20}, {6, 4}}, false));
             d.stroke(line(18, 3, 18, 9));
             d.stroke(line(15, 6, 21, 6));
         }},
        // The tactics library's cards, selection and empty states.
        {"star",
         [](Pen& d) {
             // Outer points and inner notches take turns, ten in all, starting from the top. The
             // order matters: sorted otherwise, the edges would cross.
             d.fill(polygon({{12, 3},
                             {14.6, 8.9},
                             {21, 9.4},
                             {16.1, 13.6},
                             {17.6, 20},
                             {12, 16.6},
                             {6.4, 20},
                             {7.9, 13.6},
                             {3, 9.4},
                             {9.4, 8.9}}));
         }},
        {"star-outline",
         [](Pen& d) {
             // Drawn slightly smaller than the filled star, with its top at 3.5 instead of 3,
             // because half of the 1.7 stroke falls outside the path.
             d.stroke(polygon({{12, 3.5},
                               {14.4, 9.1},
                               {20.5, 9.6},
                               {15.9, 13.6},
                               {17.3, 19.5},
                               {12, 16.3},
                               {6.7, 19.5},
                               {8.1, 13.6},
                               {3.5, 9.6},
                               {9.6, 9.1}}),
                      1.7);
         }},
        {"checklist",
         [](Pen& d) {
             d.stroke(polygon({{3.5, 7}, {5.5, 9}, {9, 5}}, false), 1.9);
             d.stroke(polygon({{3.5, 15}, {5.5, 17}, {9, 13}}, false), 1.9);
             d.stroke(line(12, 7, 20.5, 7), 1.9);
             d.stroke(line(12, 15, 20.5, 15), 1.9);
         }},
        {"select-all",
         [](Pen& d) {
             QPainterPath box;
             box.addRoundedRect(QRectF(4, 4, 16, 16), 2.5, 2.5);
             // `deselect` uses the same box with a dash in place of the tick, so the frame stays
             // still when one icon replaces the other.
             d.stroke(box, 1.8);
             d.stroke(polygon({{8, 12}, {11, 15}, {16.5, 9}}, false), 2);
         }},
        {"deselect",
         [](Pen& d) {
             QPainterPath box;
             box.addRoundedRect(QRectF(4, 4, 16, 16), 2.5, 2.5);
             d.stroke(box, 1.8);
             d.stroke(line(8.5, 12, 15.5, 12), 2);
         }},
        {"chevron-right",
         [](Pen& d) {
             d.stroke(polygon({{9.5, 6.5}, {15, 12}, {9.5, 17.5}}, false), 2.2);
         }},
        {"archive-outline",
         [](Pen& d) {
             QPainterPath lid;
             lid.addRoundedRect(QRectF(3.5, 4, 17, 4.5), 1.2, 1.2);
             d.stroke(lid, 1.7);
             // Open at the top: the sides start at y = 8.5, where the lid ends, and the lid's
             // lower edge closes the box.
             d.stroke(polygon({{5, 8.5}, {5, 19.5}, {19, 19.5}, {19, 8.5}}, false), 1.7);
             d.stroke(line(10, 12, 14, 12), 1.7);
         }},
        {"label-outline",
         [](Pen& d) {
             d.stroke(polygon({{3.5, 7}, {15.5, 7}, {20.5, 12}, {15.5, 17}, {3.5, 17}}), 1.7);
         }},
        {"search-off",
         [](Pen& d) {
             d.stroke(circle(10.5, 10.5, 6));
             d.stroke(line(15, 15, 20, 20), 2.4);
             // The slash is drawn last and thinner than the handle, 1.8 against 2.4. Both follow
             // the same diagonal, so below the ring they merge.
             d.stroke(line(3.5, 3.5, 20.5, 20.5), 1.8);
         }},
        {"filter-off",
         [](Pen& d) {
             // The funnel's sides run in to a neck 4 wide, from x = 10 to 14, and its foot is cut
             // at a slant.
             d.stroke(polygon({{4, 5}, {20, 5}, {14, 12.5}, {14, 19}, {10, 17}, {10, 12.5}}), 1.7);
             d.stroke(line(3.5, 3.5, 20.5, 20.5), 1.8);
         }},
        // Live co-editing: a dot with waves either side, crossed out when unavailable.
        {"sensors",
         [](Pen& d) {
             d.stroke(sensorWaves(true), 1.8);
             d.fill(circle(12, 12, 2.2));
         }},
        {"sensors-off",
         [](Pen& d) {
             // Drawn with half of the arcs, so the slash has less to cross and the icon stays
             // readable when small.
             d.stroke(sensorWaves(false), 1.8);
             d.fill(circle(12, 12, 2.2));
             d.stroke(line(3.5, 3.5, 20.5, 20.5), 1.8);
         }},
        // The tactic editor's chrome.
        {"pointer",
         [](Pen& d) {
             // One outline for the arrow and its tail, given in order round the edge, with the hot
             // corner at the upper left, (6, 3).
             d.fill(polygon({{6, 3}, {18, 13}, {12.5, 13.5}, {15.5, 20}, {13, 21}, {10, 14.5}, {6, 18}}));
         }},
        {"movie",
         [](Pen& d) {
             QPainterPath frame;
             frame.addRoundedRect(QRectF(3.5, 5, 17, 14), 2, 2);
             d.stroke(frame, 1.8);
             // Marks off a strip 4 units high along the top of the frame; the three short lines
             // split it and must end at the same y = 9.
             d.stroke(line(3.5, 9, 20.5, 9), 1.5);
             d.stroke(line(8, 5, 8, 9), 1.5);
             d.stroke(line(13, 5, 13, 9), 1.5);
             d.stroke(line(18, 5, 18, 9), 1.5);
         }},
        {"groups",
         [](Pen& d) {
             d.fill(circle(9, 8, 3.2));
             d.fill(circle(16.5, 9, 2.6));
             QPainterPath bodies;
             bodies.moveTo(3, 19);
             bodies.cubicTo(3, 13, 15, 13, 15, 19);
             bodies.closeSubpath();
             bodies.moveTo(14, 14.5);
             // The second figure starts above and to the right of the first one's shoulder, and
             // its straight inner side slants away from it. The two must stay apart, as they are
             // filled as one path.
             bodies.cubicTo(17, 12.5, 21, 14, 21, 19);
             bodies.lineTo(16.5, 19);
             bodies.closeSubpath();
             d.fill(bodies);
         }},
        {"shapes",
         [](Pen& d) {
             d.stroke(circle(8, 8, 4), 1.8);
             d.stroke(polygon({{16, 4}, {20.5, 11}, {11.5, 11}}), 1.8);
             QPainterPath square;
             square.addRect(QRectF(11, 13, 8, 7));
             d.stroke(square, 1.8);
         }},
        {"cube",
         [](Pen& d) {
             d.stroke(polygon({{12, 3}, {20, 7.5}, {20, 16.5}, {12, 21}, {4, 16.5}, {4, 7.5}}), 1.7);
             // The three inner edges meet at (12, 12) and run out to corners of the outline, which
             // turns the hexagon into a solid seen from above. They are thinner than the outline,
             // so it stays dominant.
             d.stroke(polygon({{4, 7.5}, {12, 12}, {20, 7.5}}, false), 1.5);
             d.stroke(line(12, 12, 12, 21), 1.5);
         }},
        {"sparkles",
         [](Pen& d) {
             // Long points and short notches take turns around (10, 11), giving four rays. The
             // small sparkle repeats the pattern around (18, 17) and does not touch the large one.
             d.fill(polygon({{10, 3}, {12, 9}, {18, 11}, {12, 13}, {10, 19}, {8, 13}, {2, 11}, {8, 9}}));
             d.fill(
                 polygon({{18, 13}, {19, 16}, {22, 17}, {19, 18}, {18, 21}, {17, 18}, {14, 17}, {17, 16}}));
         }},
        {"place",
         [](Pen& d) {
             QPainterPath pin;
             pin.moveTo(12, 21);
             pin.cubicTo(6, 14, 5, 11, 5, 9);
             // The control points at y = 1 lift the curve to y = 3 and no higher, so the pin stays
             // inside the grid. The dot shares the x of its point at the bottom.
             pin.cubicTo(5, 1, 19, 1, 19, 9);
             pin.cubicTo(19, 11, 18, 14, 12, 21);
             pin.closeSubpath();
             d.stroke(pin, 1.8);
             d.fill(circle(12, 9, 2.4));
         }},
        {"drag-indicator",
         [](Pen& d) {
             for (qreal y : {6.0, 12.0, 18.0}) {
                 d.fill(circle(9, y, 1.6));
                 d.fill(circle(15, y, 1.6));
             }
         }},
        {"content-copy",
         [](Pen& d) {
             QPainterPath back;
             back.addRoundedRect(QRectF(4, 3, 11, 13), 1.5, 1.5);
             d.stroke(back, 1.6);
             QPainterPath front;
             front.addRoundedRect(QRectF(9, 8, 11, 13), 1.5, 1.5);
             // The front sheet is filled and lies over the back one's lower right corner, so the
             // hidden lines need no cutting away. The `copy` icon strokes both sheets and has to
             // leave that corner open.
             d.fill(front);
         }},
        {"content-paste",
         [](Pen& d) {
             QPainterPath board;
             board.addRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
             d.stroke(board, 1.7);
             QPainterPath clip;
             clip.addRoundedRect(QRectF(9, 3, 6, 4), 1, 1);
             // The clip straddles the board's top edge at y = 5, from 3 to 7, and its fill hides
             // the line there.
             d.fill(clip);
         }},
        {"checkbox",
         [](Pen& d) {
             QPainterPath box;
             box.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
             d.fill(box);
         }},
        {"checkbox-outline",
         [](Pen& d) {
             QPainterPath box;
             // Half a unit smaller on each side than the filled box, since the stroke adds 0.9
             // outside the path; the two states then look almost the same size.
             box.addRoundedRect(QRectF(4.5, 4.5, 15, 15), 3, 3);
             d.stroke(box, 1.8);
         }},
        {"fullscreen",
         [](Pen& d) {
             d.stroke(polygon({{4, 9}, {4, 4}, {9, 4}}, false));
             d.stroke(polygon({{15, 4}, {20, 4}, {20, 9}}, false));
             d.stroke(polygon({{20, 15}, {20, 20}, {15, 20}}, false));
             d.stroke(polygon({{9, 20}, {4, 20}, {4, 15}}, false));
         }},
        {"fullscreen-exit",
         [](Pen& d) {
             // The brackets of `fullscreen` turned inside out: each corner now lies towards the
             // middle, at 9 or 15, and the arms reach outwards.
             d.stroke(polygon({{4, 9}, {9, 9}, {9, 4}}, false));
             d.stroke(polygon({{15, 4}, {15, 9}, {20, 9}}, false));
             d.stroke(polygon({{20, 15}, {15, 15}, {15, 20}}, false));
             d.stroke(polygon({{9, 20}, {9, 15}, {4, 15}}, false));
         }},
        {"arrow-back",
         [](Pen& d) {
             d.stroke(line(5, 12, 20, 12), 2.2);
             // The head of `arrow-forward` is this one mirrored about x = 12, and so is the shaft;
             // keep the pair in step.
             d.stroke(polygon({{11, 6}, {5, 12}, {11, 18}}, false), 2.2);
         }},
        {"arrow-forward",
         [](Pen& d) {
             d.stroke(line(4, 12, 19, 12), 2.2);
             d.stroke(polygon({{13, 6}, {19, 12}, {13, 18}}, false), 2.2);
         }},
        {"save",
         [](Pen& d) {
             // The slanted edge from (16.5, 4) to (20, 7.5) cuts the upper right corner. The label
             // hangs from the top edge and ends at x = 15, short of the cut.
             d.stroke(polygon({{4, 4}, {16.5, 4}, {20, 7.5}, {20, 20}, {4, 20}}), 1.8);
             QPainterPath label;
             label.addRect(QRectF(8, 4, 7, 5));
             d.fill(label);
             d.fill(circle(12, 14.5, 2.6));
         }},
        {"expand-less",
         [](Pen& d) {
             d.stroke(polygon({{6, 15}, {12, 9}, {18, 15}}, false), 2.2);
         }},
        {"check",
         [](Pen& d) {
             d.stroke(polygon({{5, 12.5}, {10, 17.5}, {19.5, 7}}, false), 2.4);
         }},
        {"mic",
         [](Pen& d) {
             QPainterPath capsule;
             capsule.addRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
             d.fill(capsule);
             QPainterPath cradle;
             cradle.moveTo(6, 11);
             // The cradle's lowest point is y = 17, three quarters of the way from 11 to 19, which
             // is exactly where the stand begins.
             cradle.cubicTo(6, 19, 18, 19, 18, 11);
             d.stroke(cradle, 1.8);
             d.stroke(line(12, 17, 12, 21), 1.8);
         }},
        {"stop",
         [](Pen& d) {
             d.fill(polygon({{6, 6}, {18, 6}, {18, 18}, {6, 18}}));
         }},
        {"info",
         [](Pen& d) {
             d.stroke(circle(12, 12, 8.5), 1.8);
             d.stroke(line(12, 11, 12, 16.5), 2);
             // Here the dot is above the stem; the `error` icon has it below.
             d.fill(circle(12, 7.8, 1.2));
         }},
        {"lock",
         [](Pen& d) {
             QPainterPath body;
             body.addRoundedRect(QRectF(5.5, 10.5, 13, 9.5), 2, 2);
             d.stroke(body, 1.8);
             QPainterPath shackle;
             shackle.moveTo(8.5, 10.5);
             // Both legs of the shackle end at y = 10.5, the top edge of the body, so the lock
             // looks shut. The path is left open, as the body already draws the line between them.
             shackle.lineTo(8.5, 7.5);
             shackle.cubicTo(8.5, 3, 15.5, 3, 15.5, 7.5);
             shackle.lineTo(15.5, 10.5);
             d.stroke(shackle, 1.8);
             d.fill(circle(12, 15.2, 1.4));
         }},
        {"upload",
         [](Pen& d) {
             d.stroke(line(12, 4.5, 12, 15.5), 2);
             d.stroke(polygon({{7.5, 9}, {12, 4.5}, {16.5, 9}}, false), 2);
             d.stroke(polygon({{5, 15.5}, {5, 19.5}, {19, 19.5}, {19, 15.5}}, false), 1.8);
         }},
        {"person-add",
         [](Pen& d) {
             d.stroke(circle(9.5, 8, 3.5), 1.8);
             QPainterPath shoulders;
             shoulders.moveTo(3.5, 19.5);
             shoulders.cubicTo(3.5, 14, 15.5, 14, 15.5, 19.5);
             d.stroke(shoulders, 1.8);
             // The plus is centred on (19, 11), to the right of the shoulders, which end at 15.5.
             d.stroke(line(19, 8, 19, 14), 1.8);
             d.stroke(line(16, 11, 22, 11), 1.8);
         }},
        {"trophy",
         [](Pen& d) {
             QPainterPath cup;
             cup.moveTo(7.5, 4.5);
             cup.lineTo(16.5, 4.5);
             cup.lineTo(16.5, 9);
             // The bowl bottoms out at y = 12.75, and the stem starts just below at 13, under the
             // bowl's stroke.
             cup.cubicTo(16.5, 14, 7.5, 14, 7.5, 9);
             cup.closeSubpath();
             d.stroke(cup, 1.8);
             QPainterPath handles;
             handles.moveTo(7.5, 6);
             handles.cubicTo(3.5, 6, 3.5, 11, 8, 11);
             // The second handle starts with a move, so no line is drawn across the cup. It
             // mirrors the first about x = 12.
             handles.moveTo(16.5, 6);
             handles.cubicTo(20.5, 6, 20.5, 11, 16, 11);
             d.stroke(handles, 1.6);
             d.stroke(line(12, 13, 12, 17), 1.8);
             d.stroke(line(8, 19.5, 16, 19.5), 2);
         }},
        {"calendar",
         [](Pen& d) {
             QPainterPath page;
             page.addRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
             d.stroke(page, 1.8);
             d.stroke(line(4, 10, 20, 10), 1.8);
             // The two rings cross the page's top edge at y = 5.5, reaching above and below it.
             d.stroke(line(8.5, 3.5, 8.5, 7), 1.8);
             d.stroke(line(15.5, 3.5, 15.5, 7), 1.8);
             d.fill(circle(9, 14.5, 1.2));
             d.fill(circle(15, 14.5, 1.2));
         }},
        {"schedule",
         [](Pen& d) {
             d.stroke(circle(12, 12, 8.5), 1.8);
             QPainterPath hands;
             // Both hands are one line bent at the centre, which gives a rounded joint at (12, 12)
             // where they meet.
             hands.moveTo(12, 7);
             hands.lineTo(12, 12);
             hands.lineTo(15.5, 14);
             d.stroke(hands, 1.8);
         }},
        {"sticky-note",
         [](Pen& d) {
             d.stroke(polygon({{4.5, 4.5}, {19.5, 4.5}, {19.5, 14}, {14, 19.5}, {4.5, 19.5}}), 1.8);
             // The fold: its ends are the ends of the cut corner, (19.5, 14) and (14, 19.5), and
             // it bends at (14, 14).
             d.stroke(polygon({{19.5, 14}, {14, 14}, {14, 19.5}}, false), 1.6);
         }},
        // A circled target: where a point goes on a photo.
        {"target",
         [](Pen& d) {
             d.stroke(circle(12, 12, 8.5), 1.8);
             d.stroke(circle(12, 12, 4.5), 1.6);
             d.fill(circle(12, 12, 1.6));
         }},
        // The settings panes' icons.
        {"monitor",
         [](Pen& d) {
             QPainterPath screen;
             screen.addRoundedRect(QRectF(3, 4, 18, 12), 1.8, 1.8);
             d.stroke(screen, 1.8);
             d.stroke(line(12, 16, 12, 20), 1.8);
             d.stroke(line(8, 20, 16, 20), 1.8);
         }},
        {"translate",
         [](Pen& d) {
             // A Latin letter beside a character stroke: two scripts, one meaning.
             d.stroke(line(3, 6, 12, 6), 1.7);
             d.stroke(line(7.5, 4, 7.5, 6), 1.7);
             QPainterPath glyph;
             glyph.moveTo(10.5, 6);
             glyph.cubicTo(9.5, 10, 7, 12.5, 3.5, 14);
             glyph.moveTo(5.5, 8.5);
             glyph.cubicTo(6.5, 11, 8.5, 12.5, 11, 13.5);
             d.stroke(glyph, 1.7);
             d.stroke(polygon({{12.5, 20.5}, {16.5, 10.5}, {20.5, 20.5}}, false), 1.7);
             // The crossbar lies inside the legs, which are at about x = 13.7 and 19.3 at this
             // height, so its caps do not stick out.
             d.stroke(line(14, 17.5, 19, 17.5), 1.7);
         }},
        {"sliders",
         [](Pen& d) {
             for (const qreal x : {6.0, 12.0, 18.0}) {
                 d.stroke(line(x, 4, x, 20), 1.7);
             }
             // The knobs' heights are set by hand, but their x values must match the rails drawn
             // in the loop.
             d.fill(circle(6, 15, 2.4));
             d.fill(circle(12, 8, 2.4));
             d.fill(circle(18, 13, 2.4));
         }},
        {"key",
         [](Pen& d) {
             d.stroke(circle(7.5, 12, 4), 1.8);
             // The shaft starts at x = 11.5, the right edge of the ring (7.5 + 4), so it does not
             // run through the hole.
             d.stroke(line(11.5, 12, 21, 12), 1.8);
             d.stroke(line(17, 12, 17, 15.5), 1.8);
             d.stroke(line(20, 12, 20, 14.5), 1.8);
         }},
        {"workspaces",
         [](Pen& d) {
             d.stroke(circle(12, 7, 3.2), 1.7);
             d.stroke(circle(6.5, 16.5, 3.2), 1.7);
             d.stroke(circle(17.5, 16.5, 3.2), 1.7);
         }},
        {"monitor-heart",
         [](Pen& d) {
             QPainterPath screen;
             screen.addRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
             d.stroke(screen, 1.7);
             // Flat at both ends on y = 12, with the peak and the dips between them. The ends stop
             // 2.5 units inside the screen's sides.
             d.stroke(polygon({{5.5, 12}, {8.5, 12}, {10, 9}, {12.5, 15.5}, {14.5, 10.5}, {15.5, 12}, {18.5, 12}}, false),
                      1.6);
         }},
        {"more-vert",
         [](Pen& d) {
             for (qreal y : {5.5, 12.0, 18.5}) {
                 d.fill(circle(12, y, 2));
             }
         }},
        {"swap",
         [](Pen& d) {
             d.stroke(line(4.5, 8, 18.5, 8));
             d.stroke(polygon({{15, 4.5}, {18.5, 8}, {15, 11.5}}, false));
             d.stroke(line(19.5, 16, 5.5, 16));
             d.stroke(polygon({{9, 12.5}, {5.5, 16}, {9, 19.5}}, false));
         }},
        {"history",
         [](Pen& d) {
             // A counter-clockwise arc of 300 degrees around (13, 12), the point where the clock's
             // hands also bend. Moving one without the other would put the clock off centre.
             arcArrow(d, 13, 12, 8, 220, 300);
             d.stroke(polygon({{13, 7.5}, {13, 12}, {16, 14}}, false), 1.8);
         }},
        {"rotate",
         [](Pen& d) {
             // The negative sweep turns clockwise from 60 degrees and ends at 120, at the upper
             // left, so the head points up and to the right, into the gap.
             arcArrow(d, 12, 13, 7.5, 60, -300, 2);
         }},
        {"pinch",
         [](Pen& d) {
             // Two fingers drawn together along the diagonal.
             d.stroke(line(4, 4, 10, 10));
             // The heads point inwards and stop at 10 and 14, which leaves space around the
             // centre.
             d.stroke(polygon({{10, 5.5}, {10, 10}, {5.5, 10}}, false));
             d.stroke(line(20, 20, 14, 14));
             d.stroke(polygon({{14, 18.5}, {14, 14}, {18.5, 14}}, false));
         }},
        {"phone-portrait",
         [](Pen& d) {
             QPainterPath body;
             body.addRoundedRect(QRectF(7, 2.5, 10, 19), 2.2, 2.2);
             d.stroke(body, 1.8);
             d.stroke(line(10.5, 18.5, 13.5, 18.5), 1.6);
         }},
        {"phone-landscape",
         [](Pen& d) {
             QPainterPath body;
             // The upright phone with x and y swapped: 10 by 19 becomes 19 by 10, and the short
             // bar moves from the bottom to the right.
             body.addRoundedRect(QRectF(2.5, 7, 19, 10), 2.2, 2.2);
             d.stroke(body, 1.8);
             d.stroke(line(18.5, 10.5, 18.5, 13.5), 1.6);
         }},
        {"camera",
         [](Pen& d) {
             QPainterPath body;
             body.moveTo(3, 9);
             // Each rounded corner uses the square corner as its control point, here (3, 7), so
             // the curve leaves one side and joins the next without a kink.
             body.quadTo(3, 7, 5, 7);
             body.lineTo(8, 7);
             body.lineTo(9.5, 4.5);
             body.lineTo(14.5, 4.5);
             body.lineTo(16, 7);
             body.lineTo(19, 7);
             body.quadTo(21, 7, 21, 9);
             body.lineTo(21, 18);
             body.quadTo(21, 20, 19, 20);
             body.lineTo(5, 20);
             body.quadTo(3, 20, 3, 18);
             body.closeSubpath();
             d.stroke(body, 1.7);
             d.stroke(circle(12, 13.3, 3.6), 1.7);
         }},
        {"apple",
         [](Pen& d) {
             QPainterPath fruit;
             fruit.moveTo(12, 8.4);
             fruit.cubicTo(10.4, 7.2, 5.9, 6.6, 4.9, 11);
             fruit.cubicTo(4.1, 15, 7, 20.6, 9.3, 20.6);
             fruit.cubicTo(10.5, 20.6, 11, 19.9, 12, 19.9);
             fruit.cubicTo(13, 19.9, 13.5, 20.6, 14.7, 20.6);
             fruit.cubicTo(17.1, 20.6, 19.9, 15, 19.1, 11);
             fruit.cubicTo(18.1, 6.6, 13.6, 7.2, 12, 8.4);
             fruit.closeSubpath();
             // The bite is cut out of the path and not painted over, so whatever is behind the
             // icon shows through and no background colour is needed.
             d.fill(fruit.subtracted(circle(20.6, 12.2, 2.7)));
             QPainterPath leaf;
             leaf.moveTo(12.2, 6.8);
             leaf.cubicTo(12.2, 4.5, 13.7, 3.1, 16, 2.9);
             leaf.cubicTo(16, 5.2, 14.5, 6.6, 12.2, 6.8);
             d.fill(leaf);
         }},
        {"copy",
         [](Pen& d) {
             QPainterPath back;
             // The back sheet's outline starts at (15, 5) and stops at (6, 16), 3 units short of
             // the front sheet's top and left edges. Both sheets are stroked, so a full outline
             // would show through the front one.
             back.moveTo(15, 5);
             back.lineTo(15, 4.5);
             back.quadTo(15, 3, 13.5, 3);
             back.lineTo(5.5, 3);
             back.quadTo(4, 3, 4, 4.5);
             back.lineTo(4, 14.5);
             back.quadTo(4, 16, 5.5, 16);
             back.lineTo(6, 16);
             d.stroke(back, 1.7);
             QPainterPath front;
             front.addRoundedRect(QRectF(9, 8, 11, 13), 1.5, 1.5);
             d.stroke(front, 1.7);
         }},
        {"shirt",
         [](Pen& d) {
             QPainterPath shirt;
             shirt.moveTo(8.5, 4);
             // The neckline dips to y = 5.6, halfway to its control point at 7.2.
             shirt.quadTo(12, 7.2, 15.5, 4);
             shirt.lineTo(20, 6.2);
             shirt.lineTo(21.5, 10.5);
             shirt.lineTo(18, 11.6);
             shirt.lineTo(18, 20);
             shirt.lineTo(6, 20);
             shirt.lineTo(6, 11.6);
             shirt.lineTo(2.5, 10.5);
             shirt.lineTo(4, 6.2);
             shirt.closeSubpath();
             d.stroke(shirt, 1.7);
         }},
        {"globe",
         [](Pen& d) {
             // The outline, a meridian's ellipse, the equator and two parallels.
             d.stroke(circle(12, 12, 8.5), 1.7);
             QPainterPath meridian;
             meridian.addEllipse(QPointF(12, 12), 3.6, 8.5);
             d.stroke(meridian, 1.5);
             d.stroke(line(3.5, 12, 20.5, 12), 1.5);
             // The parallels end just inside the rim, which at this height is about 7.2 units
             // either side of the centre.
             d.stroke(line(5, 7.5, 19, 7.5), 1.3);
             d.stroke(line(5, 16.5, 19, 16.5), 1.3);
         }},
    };
    return table;
}

}  // namespace

KitIcon::KitIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(_size, _size);
    // One signal covers name, colour and size, so this single connection is enough to repaint
    // after a change to any of the three.
    connect(this, &KitIcon::changed, this, [this] { update(); });
}

void KitIcon::setName(const QString& name) {
    // Setting the same value again does nothing, which saves a repaint and stops bindings that
    // feed each other from going round. The other two setters do the same.
    if (name != _name) {
        _name = name;
        Q_EMIT changed();
    }
}

void KitIcon::setColor(const QColor& color) {
    if (color != _color) {
        _color = color;
        Q_EMIT changed();
    }
}

void KitIcon::setSize(qreal size) {
    if (size != _size) {
        _size = size;
        // Updated before `changed` is emitted, so whoever handles the signal sees the new implicit
        // size. This is a preferred size: `paint` goes by the item's real width and height, which
        // a layout may set differently.
        setImplicitSize(size, size);
        Q_EMIT changed();
    }
}

void KitIcon::paint(QPainter* painter) {
    const auto& table = drawings();
    const auto found = table.find(_name);
    // An unknown name draws nothing and reports nothing, and an item without area is skipped
    // before its size is used as a scale.
    if (found == table.end() || width() <= 0 || height() <= 0) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    // Moving comes before scaling, so the offset is in item units. An item of 48 by 36 gives a
    // side of 36, an offset of (6, 0) and a scale of 1.5; the grid's centre (12, 12) then lands at
    // (24, 18), the middle of the item.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / 24.0, side / 24.0);
    // Made anew for each paint, so a colour switched by `check-circle` or `error` does not carry
    // over to the next one.
    Pen pen{*painter, _color};
    found->second(pen);
}

// The names come out in the map's key order, not in the order they are written in the table.
QStringList KitIcon::names() {
    QStringList list;
    for (const auto& [name, drawing] : drawings()) {
        list << name;
    }
    return list;
}

}  // namespace corvane

#include "moc_kit_icon.cpp"

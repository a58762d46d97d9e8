/*
 * Builds plain point lists for goals: the diagonal strands of a net panel and the faces of a
 * square-section frame. panel works on a grid of whole cells sized by cellCount, while
 * squareSection describes the frame as three boxes and collects their faces from PitchBox.
 */
#include "core/mapping/pitch_net_mesh.h"

#include <cmath>

namespace corvane::mapping {

namespace {

using geometry::PitchPoint;
using geometry::Vec3;

constexpr int kMaxCells = 120;

// round(length / cell) clamped to 1..120; NaN counts as one cell.
int cellCount(double length, double cellSize) {
    const double n = std::round(length / cellSize);
    if (!(n >= 1)) {
        return 1;
    }
    // The cap is compared as a double, before the cast, because converting an out-of-range double
    // to int is undefined; an infinite ratio gives 120.
    return n > kMaxCells ? kMaxCells : static_cast<int>(n);
}

PitchPoint offset(PitchPoint origin, Vec3 v) { return {origin.x + v.x, origin.y + v.y, origin.z + v.z}; }

}  // namespace

std::vector<std::vector<PitchPoint>> PitchNetMesh::panel(Vec3 edgeU, PitchPoint origin, Vec3 edgeV, double cellSize) {
    std::vector<std::vector<PitchPoint>> strands;
    const double lu = edgeU.length();
    const double lv = edgeV.length();
    // Written as negated comparisons so that a NaN length or cell size also gives no strands.
    if (!(lu >= cellSize) || !(lv >= cellSize)) {
        return strands;
    }
    const int nu = cellCount(lu, cellSize);
    const int nv = cellCount(lv, cellSize);
    for (const bool rising : {true, false}) {
        for (int j = -nv; j <= nu; ++j) {
            std::vector<PitchPoint> strand;
            for (int l = 0; l <= nv; ++l) {
                // Each j is one diagonal and l its row, so t is the column the strand reaches in
                // that row. With nu = 3 and nv = 2, the rising strand j = -1 has columns -1, 0, 1
                // and keeps the last two; j = -2 and j = 3 touch only a corner and are dropped
                // below.
                const int t = rising ? j + l : nv + j - l;
                if (t < 0 || t > nu) {
                    continue;
                }
                strand.push_back(offset(origin, edgeU * (static_cast<double>(t) / nu) +
                                                    edgeV * (static_cast<double>(l) / nv)));
            }
            if (strand.size() >= 2) {
                strands.push_back(std::move(strand));
            }
        }
    }
    return strands;
}

// The corners of a face follow its outline. Bottom and top run the same way round, so the winding
// does not tell the outside from the inside.
std::vector<std::vector<PitchPoint>> PitchBox::faces(const PitchBoxBounds& b) {
    return {
        {{b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x0, b.y1, b.z0}},  // bottom
        {{b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}},  // top
        {{b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y0, b.z1}, {b.x0, b.y0, b.z1}},  // side y0
        {{b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}, {b.x1, b.y0, b.z1}},  // side x1
        {{b.x1, b.y1, b.z0}, {b.x0, b.y1, b.z0}, {b.x0, b.y1, b.z1}, {b.x1, b.y1, b.z1}},  // side y1
        {{b.x0, b.y1, b.z0}, {b.x0, b.y0, b.z0}, {b.x0, b.y0, b.z1}, {b.x0, b.y1, b.z1}},  // side x0
    };
}

std::vector<std::vector<PitchPoint>> GoalFrameVolume::squareSection(double heightM, double leftPostX,
                                                                    double rightPostX, double thicknessM,
                                                                    double goalLineY) {
    const double t = thicknessM;
    const double y0 = goalLineY - t / 2;
    const double y1 = goalLineY + t / 2;
    std::vector<std::vector<PitchPoint>> faces;
    faces.reserve(18);
    // With posts at 30 and 37, thickness 0.12 and height 2.44, the left post spans x 29.88..30 and
    // the crossbar x 29.88..37.12, z 2.44..2.56. The bar's underside is thus at heightM, and its
    // ends overlap the post tops.
    for (const PitchBoxBounds& box : {
             PitchBoxBounds{leftPostX - t, leftPostX, y0, y1, 0, heightM + t},
             PitchBoxBounds{rightPostX, rightPostX + t, y0, y1, 0, heightM + t},
             PitchBoxBounds{leftPostX - t, rightPostX + t, y0, y1, heightM, heightM + t},
         }) {
        for (std::vector<PitchPoint>& face : PitchBox::faces(box)) {
            faces.push_back(std::move(face));
        }
    }
    return faces;
}

}  // namespace corvane::mapping

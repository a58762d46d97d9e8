#pragma once

#include <vector>

#include "core/geometry/vec3.h"

namespace corvane::tactics {

/// One panel of the ball's mesh: points on the unit sphere, wound so that the normal points away
/// from the centre.
struct BallPanel {
    std::vector<geometry::Vec3> points;
    bool isPentagon = false;

    /// The mean of the points (inside the sphere, towards the panel's middle).
    geometry::Vec3 centroid() const;
    /// normalized((p1 − p0) × (p2 − p0)).
    geometry::Vec3 normal() const;
};

/// The 32 panels of a truncated icosahedron, built on first use and shared for the life of the
/// process: 0..11 the pentagons of the icosahedron's vertices, 12..31 the hexagons of its faces
/// (face f is panel 12 + f), turned so that the pentagon of vertex 5 is on top (+z).
const std::vector<BallPanel>& footballBallPanels();

/// The turn of a vector about the x axis by `angle` radians: (x, y cos − z sin, y sin + z cos).
geometry::Vec3 rotateAboutX(geometry::Vec3 v, double angle);
/// The turn of a vector about the y axis by `angle` radians: (x cos + z sin, y, −x sin + z cos).
geometry::Vec3 rotateAboutY(geometry::Vec3 v, double angle);

/// The ball's spin σ: a turn about y by 0.3 σ, then about x by σ. The sines and cosines are taken
/// once, as every point of a projection is turned.
class BallSpin {
public:
    explicit BallSpin(double spinRadians);

    geometry::Vec3 apply(geometry::Vec3 v) const;

private:
    double _cosY;
    double _sinY;
    double _cosX;
    double _sinX;
};

}  // namespace corvane::tactics

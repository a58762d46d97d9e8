#pragma once

#include <gtest/gtest.h>

#include "core/geometry/point2.h"

namespace corvane::testing {

/// Both coordinates within `tolerance` of the expected point.
inline void expectNear(geometry::Point2 actual, geometry::Point2 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace corvane::testing

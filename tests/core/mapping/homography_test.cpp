/*
 * Checks the 3 × 3 matrix, the fit of such a matrix to pairs of pitch and image points, and the
 * mapping and projection that use it. Pairs go through Homography::compute, which gives a matrix
 * from canonical to image points and its inverse; FieldMapping holds two such matrices with a
 * visible polygon and an orientation. A point that maps to infinity raises a ValidationException
 * in the matrix and the mapping, while HomographyProjection turns it into an empty or false
 * answer.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/mapping/field_mapping.h"
#include "core/mapping/field_projection.h"
#include "core/mapping/homography.h"

namespace corvane::mapping {
namespace {

using geometry::Point2;

// The code of the ValidationException that `call` throws, or "(none)" / "(no throw)".
std::string failureCode(const std::function<void()>& call) {
    try {
        call();
    } catch (const ValidationException& e) {
        return e.code().value_or("(none)");
    }
    return "(no throw)";
}

// A perspective transform of the pitch into a photo, used to make exact correspondences.
const Matrix3x3 kPhoto({0.6, 0.15, 0.2, -0.05, 0.5, 0.3, 0.1, 0.35, 1.0});

// Over the unit square the divisor 0.1x + 0.35y + 1 runs from 1 to 1.45, so no point goes to
// infinity. For example (1, 1) becomes (0.95 / 1.45, 0.75 / 1.45), about (0.655, 0.517).
std::vector<Correspondence> photoCorrespondences(std::span<const Point2> canonicals) {
    std::vector<Correspondence> result;
    for (const Point2 c : canonicals) {
        result.push_back({c, kPhoto.transform(c)});
    }
    return result;
}

TEST(Matrix3x3, DeterminantInverseAndProduct) {
    const Matrix3x3 m({2, 0, 1, 1, 3, 0, 0, 1, 4});
    EXPECT_DOUBLE_EQ(m.determinant(), 25.0);
    const auto inverse = m.inverted();
    ASSERT_TRUE(inverse);
    const Matrix3x3 product = m.multiply(*inverse);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(product[i], Matrix3x3::identity()[i], 1e-15) << i;
    }
    // The product is this matrix times the argument, stored row by row: the first entry is 1 × 9 +
    // 2 × 6 + 3 × 3 = 30. With the factors swapped it would be 90.
    EXPECT_EQ(Matrix3x3({1, 2, 3, 4, 5, 6, 7, 8, 9}).multiply(Matrix3x3({9, 8, 7, 6, 5, 4, 3, 2, 1})).values(),
              (std::array<double, 9>{30, 24, 18, 84, 69, 54, 138, 114, 90}));
    // Near-singular matrices are refused by value, not by a throw.
    EXPECT_FALSE(Matrix3x3({5e-11, 0, 0, 0, 1, 0, 0, 0, 1}).inverted());
    // A determinant of -2e-10 is accepted while 5e-11 is not, so the limit applies to its size and
    // not to its sign.
    EXPECT_TRUE(Matrix3x3({-2e-10, 0, 0, 0, 1, 0, 0, 0, 1}).inverted());
    // NaN fails every ordered comparison, so a plain "too small" test would let it through.
    EXPECT_FALSE(Matrix3x3({std::nan(""), 0, 0, 0, 1, 0, 0, 0, 1}).inverted());
}

TEST(Matrix3x3, TransformRefusesPointsAtInfinity) {
    // The divisor is 5e-13 here and counts as zero. The -1e-12 used further down is still divided
    // by, which gives 1 / -1e-12 = -1e12.
    const Matrix3x3 tiny({1, 0, 0, 0, 1, 0, 0, 0, 5e-13});
    try {
        tiny.transform({0, 0});
        FAIL() << "no throw";
    } catch (const ValidationException& e) {
        EXPECT_STREQ(e.what(), "Homography produced a point at infinity.");
        EXPECT_FALSE(e.code());
    }
    const Point2 far = Matrix3x3({1, 0, 0, 0, 1, 0, 0, 0, -1e-12}).transform({1, 2});
    EXPECT_DOUBLE_EQ(far.x, -1e12);
    EXPECT_DOUBLE_EQ(far.y, -2e12);
}

TEST(Matrix3x3, StoredAsABareArrayOfNine) {
    EXPECT_EQ(json::compact(Matrix3x3::identity().toJson()), "[1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0]");
    const auto read = Matrix3x3::fromJson(*json::parseOrdered("[1,0,0,0,1,0,0,0,1]"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->values(), Matrix3x3::identity().values());
    EXPECT_EQ(Matrix3x3::fromJson(kPhoto.toJson())->values(), kPhoto.values());
    // Each text parses as JSON, so these failures are about shape: eight or ten entries, a string
    // among the numbers, or no array.
    for (const char* text : {"[1,0,0,0,1,0,0,0]", "[1,0,0,0,1,0,0,0,1,0]", "[1,0,0,0,1,0,0,0,\"1\"]", "{}", "null"}) {
        EXPECT_FALSE(Matrix3x3::fromJson(*json::parseOrdered(text)).ok()) << text;
    }
}

TEST(Homography, FitsFourPointsExactly) {
    const std::array<Point2, 4> corners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // Four pairs give eight equations for the eight free values of a homography, so the fit leaves
    // nothing but rounding errors.
    const HomographyResult fit = Homography::compute(photoCorrespondences(corners));
    ASSERT_EQ(fit.residuals.size(), 4u);
    for (const double r : fit.residuals) {
        EXPECT_LT(r, 1e-12);
    }
    EXPECT_LT(fit.rmsError, 1e-12);
    // Any other point agrees with the photo transform, and the inverse takes it back.
    const Point2 p{0.3, 0.8};
    const Point2 image = fit.matrix.transform(p);
    EXPECT_NEAR(image.x, kPhoto.transform(p).x, 1e-12);
    EXPECT_NEAR(image.y, kPhoto.transform(p).y, 1e-12);
    EXPECT_NEAR(fit.inverse.transform(image).x, p.x, 1e-12);
    EXPECT_NEAR(fit.inverse.transform(image).y, p.y, 1e-12);
}

TEST(Homography, FitsManyPointsAndMeasuresTheirResiduals) {
    std::vector<Point2> grid;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) {
            grid.push_back({i / 5.0, j / 3.0});
        }
    }
    std::vector<Correspondence> pairs = photoCorrespondences(grid);
    const HomographyResult exact = Homography::compute(pairs);
    EXPECT_LT(exact.rmsError, 1e-12);
    for (const Correspondence& c : pairs) {
        EXPECT_NEAR(exact.inverse.transform(c.image).x, c.canonical.x, 1e-12);
        EXPECT_NEAR(exact.inverse.transform(c.image).y, c.canonical.y, 1e-12);
    }
    // One point nudged by 0.01: its residual is the largest and the rms is the root mean square.
    pairs[7].image.x += 0.01;
    // Index 7 is i = 1, j = 3, the point (0.2, 1). The other 23 pairs pull against its shift of
    // 0.01, so part of the error spreads to them, but more than half must stay with it.
    const HomographyResult nudged = Homography::compute(pairs);
    double sum = 0.0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_NEAR(nudged.residuals[i], nudged.matrix.transform(pairs[i].canonical).distanceTo(pairs[i].image), 1e-15);
        EXPECT_LE(nudged.residuals[i], nudged.residuals[7]);
        sum += nudged.residuals[i] * nudged.residuals[i];
    }
    EXPECT_GT(nudged.residuals[7], 0.005);
    // The mean is taken over the 24 points, not over their 48 coordinates.
    EXPECT_NEAR(nudged.rmsError, std::sqrt(sum / 24), 1e-15);
}

TEST(Homography, RefusesBadReferencePointsInOrder) {
    const auto fit = [](std::vector<Correspondence> pairs, bool unitSquare = true) {
        return failureCode([&] { Homography::compute(pairs, unitSquare); });
    };
    const std::vector<Correspondence> square = {{{0, 0}, {0.1, 0.1}}, {{1, 0}, {0.9, 0.1}}, {{1, 1}, {0.9, 0.9}}, {{0, 1}, {0.1, 0.9}}};
    const auto with = [&](std::size_t index, Correspondence c) {
        std::vector<Correspondence> pairs = square;
        pairs[index] = c;
        return pairs;
    };
    EXPECT_EQ(fit(square), "(no throw)");
    EXPECT_EQ(fit({square.begin(), square.begin() + 3}), "too_few_points");
    // These three pairs also contain a duplicate and values out of range, yet the count is
    // reported, so it is checked first.
    EXPECT_EQ(fit({{{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}, {{2, 2}, {-1, -1}}}), "too_few_points");
    // Duplicates: within 1e-6 on either side; 2e-6 apart passes that test.
    std::vector<Correspondence> near = square;
    near.push_back({{5e-7, 0}, {0.5, 0.5}});
    EXPECT_EQ(fit(near), "duplicate_points");
    near.back() = {{0.5, 0.5}, {0.1 + 5e-7, 0.1}};
    EXPECT_EQ(fit(near), "duplicate_points");
    // Points this close may still fail a later check, so just the duplicate code is ruled out.
    near.back() = {{2e-6, 0}, {0.5, 0.5}};
    EXPECT_NE(fit(near), "duplicate_points");
    // Collinear: only sets that lie wholly on one line fail.
    EXPECT_EQ(fit({{{0, 0}, {0.1, 0.1}}, {{0.2, 0.2}, {0.9, 0.1}}, {{0.4, 0.4}, {0.9, 0.9}}, {{1, 1}, {0.1, 0.9}}}),
              "collinear_points");
    // Here the canonical points form a square and the image points share a line, so either side
    // alone is enough to refuse the set.
    EXPECT_EQ(fit({{{0, 0}, {0.1, 0.1}}, {{1, 0}, {0.2, 0.2}}, {{1, 1}, {0.3, 0.3}}, {{0, 1}, {0.4, 0.4}}}),
              "collinear_points");
    // Three of four on one line pass that test (such a set still cannot be fitted).
    EXPECT_NE(fit({{{0, 0}, {0.1, 0.1}}, {{0.5, 0}, {0.5, 0.2}}, {{1, 0}, {0.9, 0.1}}, {{0.5, 1}, {0.5, 0.9}}}),
              "collinear_points");
    // Range, with its tolerance of 1e-9, only in unit-square mode.
    EXPECT_EQ(fit(with(2, {{1.0000000005, 1}, {0.9, 0.9}})), "(no throw)");
    EXPECT_EQ(fit(with(0, {{-0.0000000005, 0}, {0.1, 0.1}})), "(no throw)");
    // The excess is 2e-9 here against 5e-10 above, one on each side of the tolerance.
    EXPECT_EQ(fit(with(2, {{1.000000002, 1}, {0.9, 0.9}})), "out_of_range");
    // The NaN gets past the duplicate and collinear checks, so the range check has to catch it
    // before it enters the equations and spoils the fit.
    EXPECT_EQ(fit(with(2, {{1, 1}, {0.9, std::nan("")}})), "out_of_range");
    EXPECT_EQ(fit(with(2, {{3, 7}, {-4, 0.9}}), false), "(no throw)");
    // Duplicates are reported before an out-of-range coordinate.
    EXPECT_EQ(fit(with(1, {{0, 0}, {1.5, 0.1}})), "duplicate_points");
    // Three image points on one line give no invertible mapping of a quadrilateral.
    EXPECT_EQ(fit({{{0, 0}, {0.1, 0.1}}, {{1, 0}, {0.5, 0.1}}, {{1, 1}, {0.9, 0.1}}, {{0, 1}, {0.5, 0.9}}}), "singular_matrix");
}

TEST(FieldMapping, CoverageComesFromThePolygonThenTheOrientation) {
    const Matrix3x3 id = Matrix3x3::identity();
    EXPECT_EQ(FieldMapping(id, id, {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}}, "goal_b_far").coverage(), FieldViewCoverage::goalA);
    EXPECT_EQ(FieldMapping(id, id, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "goal_b_far").coverage(), FieldViewCoverage::goalB);
    EXPECT_EQ(FieldMapping(id, id, {}, "goal_a_to_goal_b").coverage(), FieldViewCoverage::full);
}

TEST(FieldMapping, VisibilityTestsTheHalfThenTheImageMargin) {
    const Matrix3x3 id = Matrix3x3::identity();
    // With the identity as both matrices, image and canonical points coincide, so the half and
    // margin limits can be read straight off the coordinates.
    const FieldMapping endA(id, id, {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}}, "goal_a_near");
    EXPECT_FALSE(endA.isVisible({0.5, 0.6}));
    // A point 5e-7 past halfway still belongs to the half, so rounding does not hide a marker on
    // the halfway line.
    EXPECT_TRUE(endA.isVisible({0.5, 0.5000005}));
    EXPECT_TRUE(endA.isVisible({1.04, -0.04}));
    const FieldMapping endB(id, id, {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}, "goal_b_near");
    EXPECT_FALSE(endB.isVisible({0.5, 0.4}));
    EXPECT_TRUE(endB.isVisible({0.5, 0.4999995}));
    const FieldMapping full(id, id, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "goal_a_to_goal_b");
    EXPECT_FALSE(full.isVisible({1.0401, 0.5}));
    // NaN has to come out as not visible, which needs a test for being inside the limits rather
    // than for being outside them.
    EXPECT_FALSE(full.isVisible({0.5, std::nan("")}));
    EXPECT_TRUE(full.isVisible({0.2, 0.9}));
}

TEST(FieldMapping, PointsAtInfinityThrowHereButNotThroughTheProjection) {
    // w = x − 0.5 vanishes on the line x = 0.5.
    const Matrix3x3 h({1, 0, 0, 0, 1, 0, 1, 0, -0.5});
    // The second matrix takes image points to canonical ones. With zeros throughout, its divisor
    // is 0 for each point, so imageToCanonical has to throw.
    const FieldMapping mapping(h, Matrix3x3({0, 0, 0, 0, 0, 0, 0, 0, 0}), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "goal_a_to_goal_b");
    EXPECT_THROW(mapping.isVisible({0.5, 0.5}), ValidationException);
    EXPECT_THROW(mapping.canonicalToImage({0.5, 0.2}), ValidationException);
    EXPECT_THROW(mapping.imageToCanonical({0.5, 0.2}), ValidationException);
    const HomographyProjection projection(mapping);
    EXPECT_FALSE(projection.isVisible({0.5, 0.5}));
    EXPECT_FALSE(projection.toView({0.5, 0.5}));
    EXPECT_FALSE(projection.toCanonical({0.3, 0.3}));
    EXPECT_FALSE(projection.toViewElevated({0.5, 0.5}, 2));
    // The divisor is 0.4, giving (2.25, 1.25). The projection returns that point although it lies
    // outside the image, because visibility is a separate question.
    EXPECT_TRUE(projection.toView({0.9, 0.5}));
}

}  // namespace
}  // namespace corvane::mapping

/*
 * Pins down the ball, the placeable objects and the kit of each sport against literal tables.
 * Profiles come from the registry, and some checks compare one part of a profile with another,
 * since the ball's icon and scale are repeated in the object catalog. Parsing of object role codes
 * and the ball radius have tests of their own.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "core/sports/sport_registry.h"

namespace corvane::sports {
namespace {

const SportProfile& sport(const char* id) {
    return SportRegistry::require(id);
}

TEST(BallSpec, TablePerSport) {
    struct Row {
        const char* id;
        BallShape shape;
        // Circumferences are in metres and masses in grams, each given as the lower and upper end
        // of a range.
        double circumferenceMin, circumferenceMax, scale;
        const char* icon;
        double massMin, massMax;
    };
    const Row rows[] = {
        {"football", BallShape::sphere, 0.68, 0.7, 0.62, "assets/IMAGES/football-ball.svg", 410, 450},
        {"futsal", BallShape::sphere, 0.62, 0.64, 0.5, "assets/IMAGES/football-ball.svg", 400, 440},
        {"handball", BallShape::sphere, 0.58, 0.6, 0.36, "assets/IMAGES/handball-ball.svg", 425, 475},
        {"basketball", BallShape::sphere, 0.75, 0.77, 0.3, "assets/IMAGES/basketball-ball.svg", 580, 620},
        {"rugby", BallShape::prolateSpheroid, 0.74, 0.77, 0.7, "assets/IMAGES/rugby-ball.svg", 410, 460},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const BallSpec& ball = sport(row.id).ball();
        EXPECT_EQ(ball.shape, row.shape);
        // Exact comparison of doubles works because the table and the profile are expected to hold
        // the same literals, with no arithmetic in between.
        EXPECT_EQ(ball.circumferenceMinM, row.circumferenceMin);
        EXPECT_EQ(ball.circumferenceMaxM, row.circumferenceMax);
        EXPECT_EQ(ball.scale, row.scale);
        EXPECT_EQ(ball.iconAsset, row.icon);
        EXPECT_EQ(ball.massMinG, row.massMin);
        EXPECT_EQ(ball.massMaxG, row.massMax);
    }
}

TEST(BallSpec, RadiusIsTheMeanCircumferenceOverAFullTurn) {
    // Compared exactly, so radiusM has to round as this expression does. Reordering its arithmetic
    // may change the last bit. For basketball the mean is 0.76, and 0.76 / 6.28319 gives about
    // 0.12096.
    EXPECT_EQ(sport("basketball").ball().radiusM(), (0.75 + 0.77) / 2 / (2 * std::numbers::pi));
    EXPECT_NEAR(sport("basketball").ball().radiusM(), 0.12096, 1e-5);
    EXPECT_NEAR(sport("football").ball().radiusM(), 0.1098, 1e-4);
}

TEST(ObjectCatalog, EverySportOffersItsBall) {
    for (const SportProfile* profile : SportRegistry::profiles()) {
        const std::vector<FieldObject>& objects = profile->objects().objects;
        // Stops the test on a wrong count, since the next check reads the first element.
        ASSERT_EQ(objects.size(), 1u) << profile->id();
        EXPECT_EQ(objects[0],
                  (FieldObject{"ball", "Ball", profile->ball().iconAsset, profile->ball().scale}));
    }
    // The loop compares two parts of the same profile, which could both be wrong, so one scale is
    // also checked against a literal.
    EXPECT_EQ(sport("football").objects().objects[0].scale, 0.62);
}

TEST(ObjectCatalog, ParsesOnlyObjectRoleCodes) {
    const ObjectCatalog& handball = sport("handball").objects();
    const auto ball = handball.parse("object:ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->iconAsset, "assets/IMAGES/handball-ball.svg");
    // Matching is exact: the prefix and the id are case-sensitive, and a trailing space is not
    // trimmed. A bare prefix, a bare id and a player position all give nullopt.
    for (const char* other : {"object:Ball", "object:", "ball", "GK", "Object:ball", "object:ball "}) {
        EXPECT_EQ(handball.parse(other), std::nullopt) << other;
    }
    EXPECT_EQ(handball.parse(std::nullopt), std::nullopt);
}

TEST(KitSpec, TablePerSport) {
    struct Row {
        const char* id;
        KitSilhouette silhouette;
        std::vector<std::string> garments;
        bool goalkeeperKit;
        // Empty exactly where the sport has no goalkeeper kit.
        const char* goalkeeperCode;
    };
    const Row rows[] = {
        {"football",
         KitSilhouette::sleevedShirt,
         {"shirt", "shorts", "socks", "shinguards", "footwear"},
         true,
         "GK"},
        {"futsal",
         KitSilhouette::sleevedShirt,
         {"shirt", "shorts", "socks", "shinguards", "footwear"},
         true,
         "GK"},
        {"handball", KitSilhouette::sleevedShirt, {"shirt", "sports shoes"}, true, "GK"},
        {"basketball", KitSilhouette::singlet, {"shirt", "shorts", "socks"}, false, ""},
        {"rugby", KitSilhouette::rugbyJersey, {"jersey", "shorts", "underwear", "socks", "boots"}, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const KitSpec& kit = sport(row.id).kit();
        EXPECT_EQ(kit.silhouette, row.silhouette);
        EXPECT_EQ(kit.garments, row.garments);
        EXPECT_EQ(kit.hasGoalkeeperKit, row.goalkeeperKit);
        EXPECT_EQ(kit.goalkeeperCode, row.goalkeeperCode);
    }
    // The addresses are compared: both sports share one kit object, so a change made for futsal
    // changes football too.
    EXPECT_EQ(&sport("football").kit(), &sport("futsal").kit());
}

}  // namespace
}  // namespace corvane::sports

// The balls, field objects and kits of the five sports.
#include <array>

#include "core/sports/internal/sport_tables.h"

namespace corvane::sports::internal {

namespace {

using enum BallShape;
using enum KitSilhouette;

// shape, circumference min and max (m), scale, icon, mass min and max (g)
const std::array<BallSpec, kSportCount>& balls() {
    // Rows stand in registry order and are picked by index. Football and futsal share an icon but
    // differ in size, scale and mass.
    static const std::array<BallSpec, kSportCount> table = {{
        {sphere, 0.68, 0.7, 0.62, "assets/IMAGES/football-ball.svg", 410, 450},
        {sphere, 0.62, 0.64, 0.5, "assets/IMAGES/football-ball.svg", 400, 440},
        {sphere, 0.58, 0.6, 0.36, "assets/IMAGES/handball-ball.svg", 425, 475},
        {sphere, 0.75, 0.77, 0.3, "assets/IMAGES/basketball-ball.svg", 580, 620},
        {prolateSpheroid, 0.74, 0.77, 0.7, "assets/IMAGES/rugby-ball.svg", 410, 460},
    }};
    return table;
}

// Football and futsal share one kit.
const KitSpec& sleevedKit() {
    static const KitSpec kit{
        sleevedShirt, {"shirt", "shorts", "socks", "shinguards", "footwear"}, true, "GK"};
    return kit;
}

const KitSpec& handballKit() {
    static const KitSpec kit{sleevedShirt, {"shirt", "sports shoes"}, true, "GK"};
    return kit;
}

const KitSpec& basketballKit() {
    static const KitSpec kit{singlet, {"shirt", "shorts", "socks"}, false, ""};
    return kit;
}

const KitSpec& rugbyKit() {
    static const KitSpec kit{rugbyJersey, {"jersey", "shorts", "underwear", "socks", "boots"}, false, ""};
    return kit;
}

}  // namespace

const BallSpec& ballTable(int sport) {
    // An index outside 0 to 4 throws std::out_of_range, as in the two lookups below.
    return balls().at(static_cast<std::size_t>(sport));
}

// Every sport offers one object, its ball.
const ObjectCatalog& objectTable(int sport) {
    // The lambda runs once, on the first call, and fills all five catalogs.
    static const std::array<ObjectCatalog, kSportCount> catalogs = [] {
        std::array<ObjectCatalog, kSportCount> built;
        for (int i = 0; i < kSportCount; ++i) {
            const BallSpec& ball = ballTable(i);
            // Icon and scale are taken from the ball's own row, so changing balls() also changes
            // the object offered.
            built[static_cast<std::size_t>(i)].objects = {{"ball", "Ball", ball.iconAsset, ball.scale}};
        }
        return built;
    }();
    return catalogs.at(static_cast<std::size_t>(sport));
}

const KitSpec& kitTable(int sport) {
    // Pointers are used because an array cannot hold references. The array is rebuilt on each
    // call, but the kits it points to are statics, so the returned reference outlives it. Entries
    // 0 and 1 are the same object.
    const std::array<const KitSpec*, kSportCount> kits = {&sleevedKit(), &sleevedKit(), &handballKit(),
                                                          &basketballKit(), &rugbyKit()};
    return *kits.at(static_cast<std::size_t>(sport));
}

}  // namespace corvane::sports::internal

#pragma once

#include <string>
#include <vector>

namespace corvane::sports {

enum class KitSilhouette { sleevedShirt, singlet, rugbyJersey };

struct KitSpec {
    KitSilhouette silhouette = KitSilhouette::sleevedShirt;
    /// Garment names, in order.
    std::vector<std::string> garments;
    /// Whether the club editor offers a goalkeeper kit beside the outfield kit.
    bool hasGoalkeeperKit = false;
    /// Empty when there is no goalkeeper kit.
    std::string goalkeeperCode;
};

}  // namespace corvane::sports
